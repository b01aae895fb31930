// Run-time tables of a level in play: score pop-ups, glitter particles and
// knights walking along bridges. Slots are numbered from 1; a slot is free
// when it is not active.
#pragma once

#include <array>
#include <cstdint>

constexpr int kPopupSlots = 100;
constexpr int kSparkleSlots = 100;
constexpr int kKnightMoveSlots = 30;
constexpr std::int32_t kCollapseMove = 3;  // kind of a collapsing row; 202..204 are knights

struct ScorePopup {
  bool Active = false;
  std::int32_t Cell = 0;
  std::int32_t Points = 0;
  bool ItemFlag = false;     // a bonus item was taken with these points
  std::int32_t Step = 0;     // 0 hidden and collecting, 1..17 showing, 18 finished
  std::int32_t Delay = 0;
  std::int32_t Hold = 0;
  std::int32_t Width = 0, Height = 0, Left = 0, Top = 0;
};

struct Sparkle {
  bool Active = false;
  std::int32_t SizeStep = 0;
  std::int32_t Life = 0;
  float X = 0, Y = 0;
  float DX = 0, DY = 0;
};

struct KnightMove {
  bool Active = false;
  std::int32_t Kind = 0;  // 202..204 by rank, or a collapse
  std::int32_t TargetX = 0, TargetY = 0;
  float PosX = 0, PosY = 0;
  float DX = 0, DY = 0;
  bool Departed = false;
};

extern std::array<ScorePopup, kPopupSlots + 1> ScorePopups;
extern std::array<Sparkle, kSparkleSlots + 1> Sparkles;
extern std::array<KnightMove, kKnightMoveSlots + 1> KnightMoves;
