#include "loop/map_drawing.h"

#include <array>

#include "core/app_state.h"
#include "game/rule_sounds.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/single_random.h"
#include "gfx/stage.h"
#include "core/timing.h"
#include "loop/cell_processing.h"
#include "loop/cell_sprites.h"
#include "loop/hand.h"
#include "loop/level_complete.h"
#include "loop/loop_host.h"
#include "platform/display.h"

cBitmap MapBackground;

namespace {
constexpr int kManyCells = 61;  // from this many cells the erase waits after every second one

using CellMarks = std::array<bool, kCellCount + 1>;

int Random_Cell() { return int(Rnd_Single_Decor() * float(kCellCount)) + 1; }

// A random marked cell: cells are drawn until a marked one comes up.
int Random_Marked_Cell(const CellMarks& marks) {
  int k = Random_Cell();
  while (!marks[std::size_t(k)]) k = Random_Cell();
  return k;
}

void Copy_To_Window(int k) {
  if (!Loop_Host.Window) return;
  Copy_Cell_To_Window(k, Loop_Host.Window->Front());
  Present_Window();
}

// The cells that hold something, and how many.
int Mark_Cells(CellMarks& marks) {
  int count = 0;
  for (int k = 1; k <= kCellCount; ++k) {
    marks[std::size_t(k)] = Board[std::size_t(k)].Content >= 1;
    if (marks[std::size_t(k)]) ++count;
  }
  return count;
}

// An item's glitter step is shown within 0..12 (the level's set-up limited
// it already); drawing changes nothing the rules keep.
void Draw_Map_Cell(int k) {
  Draw_Cell_Content(k);
  Draw_Lock_Mark(k);
  Copy_To_Window(k);
}

// The lost level's picture: the cells vanish one by one.
void Erase_Cells(CellMarks& marks, int count) {
  for (int erased = 1; erased <= count; ++erased) {
    int k = Random_Marked_Cell(marks);
    marks[std::size_t(k)] = false;
    Erase_Cell(k);
    Copy_To_Window(k);
    if (count < kManyCells || erased % 2 == 0) Wait(10, false);
  }
}

void Hide_Map() {
  Blit(Stage.Picture(), kMapArea.x, kMapArea.y, MapBackground.Picture());
  if (!Loop_Host.Window) return;
  Blit(Loop_Host.Window->Front(), kMapArea.x, kMapArea.y, Stage.Picture(), kMapArea.x, kMapArea.y, kMapArea.w,
       kMapArea.h);
  Present_Window();
}
}  // namespace

void Present_Window() {
  if (Loop_Host.Window) Loop_Host.Window->Present();
}

void Save_Map_Background() {
  MapBackground.CreateAtSize(kMapArea.w, kMapArea.h);
  Blit(MapBackground.Picture(), 0, 0, Stage.Picture(), kMapArea.x, kMapArea.y, kMapArea.w, kMapArea.h);
}

void Draw_Map(bool instant, bool level_entry) {
  CellMarks undrawn{};
  int count = Mark_Cells(undrawn);
  bool reveal = !instant && level_entry;
  for (int drawn = 1; drawn <= count; ++drawn) {
    int k = 0;
    if (instant) {
      while (!undrawn[std::size_t(++k)]) {
      }
    } else {
      k = Random_Marked_Cell(undrawn);
    }
    undrawn[std::size_t(k)] = false;
    if (reveal && drawn == 1 && Options.SoundOn) {
      Wait(20, false);
      Request_Sound(kSoundMapAppears, 35);
    }
    Draw_Map_Cell(k);
    if (reveal) {
      if (drawn % 5 == 0) Request_Sound(kSoundCrystalBall, 30);
      Wait(10, false);
    }
  }
}

void Clear_Map(bool instant) {
  // The piece in hand and the drop preview go first.
  Take_Hand_Off_Screen();
  for (int k = 1; k <= kCellCount; ++k) {
    if (!Board[std::size_t(k)].DropTarget) continue;
    Draw_Cell_Content(k);
    if (Loop_Host.Window) Copy_Cell_To_Window(k, Loop_Host.Window->Front());
  }
  CellMarks marks{};
  int count = Mark_Cells(marks);
  if (instant) Hide_Map();
  else if (Game.LevelWon) Level_Complete_Sequence(marks);
  else Erase_Cells(marks, count);
}
