// Cost of one frame of the game tick on a busy level: fifteen knights walking
// up fifteen columns at once, each over a bridge of crystals that open score
// pop-ups and trail sparkles, bursts at the white castles, the knights panel
// blinking. The bridges are laid again whenever the walks are over, so every
// measured frame is busy. Prints the CPU time of one frame with every picture
// drawn (target under 1 ms) and the headless frame rate of the scenario
// runner, which draws with no pictures loaded (target 5,000 or more).
#include <time.h>

#include <cstdio>

#include "core/program_folder.h"
#include "gfx/resources.h"
#include "common/conventions.h"
#include "game/board.h"
#include "game/bridges.h"
#include "game/game_state.h"
#include "game/level_file.h"
#include "game/piece_file.h"
#include "game/run_tables.h"
#include "gfx/fonts.h"
#include "gfx/stage.h"
#include "core/timing.h"
#include "loop/game_tick.h"
#include "loop/loop_host.h"
#include "persist/data_folder.h"
#include "core/clock.h"
#include "platform/null_display.h"

namespace {
constexpr int kBusyColumns = 15;

double Cpu_Seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Columns 1..15: a white castle on top, a castle of many Knights at the
// bottom, plain hexes between.
void Busy_Board() {
  for (int k = 1; k <= kCellCount; ++k) {
    Board[k] = {};
    Board[k].Content = Board[k].Base = kEmptyHex;
  }
  for (int c = 1; c <= kBusyColumns; ++c) {
    int top = First_Cell_Of_Column(c), bottom = top + Rows_In_Column(c) - 1;
    Board[top].Content = Board[top].Base = kWhiteCastle;
    Board[bottom].Content = Board[bottom].Base = kKnightCastle;
    Board[bottom].Knights = 1000;
  }
  Game.KnightsByRank = {kBusyColumns * 1000, 0, 0};
  Place_Cells();
}

int Walking() {
  int n = 0;
  for (int s = 1; s <= kKnightMoveSlots; ++s) n += KnightMoves[s].Active;
  return n;
}

// When the knights have arrived, every column gets its bridge again (each
// crystal with a treasure on it, so the pop-ups carry items).
void Keep_Busy() {
  if (Walking() > 0) return;
  for (int c = 1; c <= kBusyColumns; ++c) {
    int top = First_Cell_Of_Column(c), bottom = top + Rows_In_Column(c) - 1;
    for (int k = top + 1; k < bottom; ++k) {
      BoardCell& cell = Board[k];
      if (cell.Content != kEmptyHex || cell.Removing) return;  // the last bridge is still going
    }
  }
  for (int c = 1; c <= kBusyColumns; ++c) {
    int top = First_Cell_Of_Column(c), bottom = top + Rows_In_Column(c) - 1;
    for (int k = top + 1; k < bottom; ++k) {
      BoardCell& cell = Board[k];
      cell.Content = 4;
      cell.Fresh = cell.Dirty = true;
      if (k % 3 == 0) {
        cell.Item = 6;
        cell.ItemLife = 5000;
      }
    }
  }
  Check_Bridges(false);
}

struct Measure {
  double frame_us = 0;
  int frames = 0, busiest_popups = 0, busiest_sparkles = 0;
};

Measure Run(int frames, VirtualClock& clock) {
  Measure m;
  Busy_Board();
  Enter_Level_Loop();
  double start = Cpu_Seconds();
  for (int f = 0; f < frames; ++f) {
    Keep_Busy();
    Game.PendingPoints = 0;  // the score is counted elsewhere; no end of the level here
    Run_Frame(false);
    clock.Advance_Us(25000);
    int popups = 0, sparkles = 0;
    for (int s = 1; s <= kPopupSlots; ++s) popups += ScorePopups[s].Active;
    for (int s = 1; s <= kSparkleSlots; ++s) sparkles += Sparkles[s].Active;
    m.busiest_popups = std::max(m.busiest_popups, popups);
    m.busiest_sparkles = std::max(m.busiest_sparkles, sparkles);
  }
  double spent = Cpu_Seconds() - start;
  Wrap_Up_Loop();
  m.frames = frames;
  m.frame_us = spent / frames * 1e6;
  return m;
}
}  // namespace

int main() {
  std::string folder = BRIVALE_BIN_DIR;
  ProgramFolder = folder;
  Load_Pieces(folder + "/pieces1.dat", folder + "/pieces2.dat");
  Load_Levels(folder + "/levels.dat");
  NullDisplay display;
  VirtualClock clock;
  Init_Clock(clock);
  Loop_Host.Window = &display;
  Stage.CreateAtSize(800, 600);
  Randomize(1);
  Game.Level = 20;
  Game.TimeMinutes = 99;

  // Headless, as the scenario runner runs: no pictures.
  Measure headless = Run(20000, clock);
  std::printf("headless frames (no pictures), busy level: %.0f frames/s, %.1f us a frame (target >= 5000/s); "
              "up to %d pop-ups and %d sparkles\n",
              1e6 / headless.frame_us, headless.frame_us, headless.busiest_popups, headless.busiest_sparkles);

  Load_Resources(nullptr);
  Load_Fonts(folder + "/images", nullptr);
  if (Resources.CellsBig.Empty()) {
    std::fprintf(stderr, "the pictures are missing from %s/images\n", folder.c_str());
    return 1;
  }
  Measure drawn = Run(5000, clock);
  std::printf("one frame with every picture drawn, busy level: %.1f us CPU (target < 1000 us); "
              "up to %d pop-ups and %d sparkles\n",
              drawn.frame_us, drawn.busiest_popups, drawn.busiest_sparkles);
  return 0;
}
