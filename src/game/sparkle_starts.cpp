#include "game/sparkle_starts.h"

#include <cmath>

#include "common/conventions.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/rule_sounds.h"
#include "game/single_random.h"
#include "game/tick_state.h"

namespace {
constexpr int kCastleBurstSparkles = 15, kPanelBurstSparkles = 10;
constexpr int kCastleBurstPause = 30, kPanelBurstPause = 25, kRankBlinkFrames = 40;
constexpr float kPanelIconX[kRankCount] = {322, 358, 394};
constexpr float kPanelIconY = 524;

float R() { return Rnd_Single(); }
bool Chance_Half() { return R() < 0.5f; }
std::int32_t Rounded(float x) { return std::int32_t(Round(double(x))); }

Sparkle* Free_Sparkle() {
  for (int s = 1; s <= kSparkleSlots; ++s)
    if (!Sparkles[s].Active) return &Sparkles[s];
  return nullptr;
}

// A sparkle is started when the frame left time for it, or by luck while it
// was not too slow. Both draws are made whatever the first test says.
bool Room_For_Sparkle(float fast_below) {
  float frame = float(Tick.FrameTime);
  bool fast = fast_below > frame;
  bool lucky = frame < 30 && R() > 0.6f;
  return fast || lucky;
}

// Starts a burst sparkle at (x, y) flying off to a random side.
void Burst_Sparkle(float x, float y, float life_span, float speed_x, float speed_y, float offset_x,
                   float offset_y) {
  Sparkle* s = Free_Sparkle();
  if (!s) return;
  s->Active = true;
  s->SizeStep = Rounded(R() + 1);
  s->Life = Rounded(R() * life_span + life_span);
  s->DX = R() + speed_x;
  s->DY = R() + speed_y;
  s->X = x;
  s->Y = y;
  if (Chance_Half()) {
    s->X += R() + offset_x;
  } else {
    s->X -= R() + offset_x;
    s->DX = -s->DX;
  }
  if (Chance_Half()) {
    s->Y += R() + offset_y;
  } else {
    s->Y -= R() + offset_y;
    s->DY = -s->DY;
  }
}
}  // namespace

void Start_Trail_Sparkle(const KnightMove& move) {
  float frame = float(Tick.FrameTime);
  bool quick = frame < 25 && R() > 0.7f;
  bool lucky = frame < 30 && R() > 0.8f;
  if (!(quick || lucky)) return;
  Sparkle* s = Free_Sparkle();
  if (!s) return;
  s->Active = true;
  s->SizeStep = 1;
  // The 8-pixel picture centred in a 16 x 16 box at (posX + 13, posY + 10).
  s->X = move.PosX + 13 + 4;
  s->Y = move.PosY + 10 + 4;
  s->Life = Rounded(R() * 15 + 15);
  s->DX = R() * std::fabs(move.DX) / 4 + R();
  s->DY = R() * std::fabs(move.DY) / 4 + R();
  // It flies back against the walk; straight up or down it drifts to a random side.
  bool random_side = Chance_Half();
  if (move.DX > 0 || (move.DX == 0 && random_side)) s->DX = -s->DX;
  if (move.DY > 0) s->DY = -s->DY;
  s->X += 2 * s->DX + (Chance_Half() ? R() : -1.0f);
  s->Y += 2 * s->DY + (Chance_Half() ? R() : -1.0f);
}

void White_Castle_Burst(int cell, int rank) {
  if (!Is_Cell(cell) || rank < 0 || rank >= kRankCount) return;
  const BoardCell& c = Board[cell];
  std::int32_t& castle_pause = Tick.CellBursts[std::size_t(cell)];
  if (castle_pause == 0) {
    for (int n = 1; n <= kCastleBurstSparkles; ++n)
      if (Room_For_Sparkle(25 - n / 2.0f)) Burst_Sparkle(float(c.X + 13), float(c.Y + 10), 20, 0.5f, 0.375f, 0, 0);
    castle_pause = kCastleBurstPause;
  }
  std::int32_t& panel_pause = Tick.RankBursts[std::size_t(rank)];
  if (panel_pause == 0) {
    for (int n = 1; n <= kPanelBurstSparkles; ++n)
      if (Room_For_Sparkle(20 - n / 2.0f))
        Burst_Sparkle(kPanelIconX[rank], kPanelIconY, 15, 0.25f, 0.1875f, 4, 3);
    panel_pause = kPanelBurstPause;
  }
  Tick.RankBlink[std::size_t(rank)] = kRankBlinkFrames;
  Request_Sound_Quieter_While_Playing(kSoundKnightsMarch, 70, 35);
}
