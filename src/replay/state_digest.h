// Digests of the rules' state, field by field (never struct bytes, which hold
// padding): what a replay compares to know that a re-run stands where the
// recorded game stood.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// FNV-1a, 64 bits: enough to tell two states or two data sets apart. It is
// no seal against a forger, and nothing here relies on it being one: a
// re-run always plays with its own data and its own rules.
class Fnv64 {
 public:
  void Bytes(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) hash_ = (hash_ ^ b) * 0x100000001B3ull;
  }
  void I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) hash_ = (hash_ ^ std::uint8_t(std::uint32_t(v) >> (8 * i))) * 0x100000001B3ull;
  }
  void Flag(bool b) { I32(b ? 1 : 0); }
  void Float(float f);
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// A digest as it is shown: 16 hexadecimal digits.
std::string Digest_Text(std::uint64_t digest);

// Everything the rules read and keep between frames: the game, the board,
// the wells, the hints, the run tables (pop-ups, sparkles, walks), the piece
// in hand, the Cauldron, the tick's values and the halts. Neither the mouse
// (read anew each frame) nor anything that is only drawn.
std::uint64_t Rules_State_Digest();

// The same with the frame's input values, for comparing two runs frame by frame.
std::uint64_t Frame_State_Digest();
