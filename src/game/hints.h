// The in-game hint table: what each hint says, how often it may still show,
// and the requests the rules raise for it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kHintCount = 41;            // hints 0..40
constexpr int kLastUsedHint = 30;
constexpr int kRotateHint = 4;
constexpr int kCrystalBallHint = 16;

struct HintRecord {
  std::string Text;          // lines end with the character "¤"
  std::int32_t TimesLeft = 0;
  std::int32_t Level = 0;    // level on which the hint offers itself; 0: only when triggered
  bool Style = false;
  bool Triggered = false;
  std::int32_t Shown = 0;
  std::int32_t Delay = 0;
  std::int32_t AnchorX = 0, AnchorY = 0;
};
extern std::array<HintRecord, kHintCount> Hints;
