// Arithmetic, number formatting and the shared random generator used by every
// part of the game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Largest whole number not above x.
std::int64_t Int(double x);
// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
std::int64_t Round(double x);
// Round(numerator / denominator) computed exactly for whole numbers
// (denominator > 0), halves to even.
std::int64_t Round_Div(std::int64_t numerator, std::int64_t denominator);

// Writes the decimal digits of n into the pattern from the right: "0" is a
// digit always written, "#" a digit written only when n has one there (the
// leftmost "#" also takes every remaining higher digit), and a character after
// a backslash is written unchanged wherever it stands. A negative n gets its
// sign in front.
// Format(7, "00") = "07", Format(1234, "#\\,###") = "1,234".
std::string Format(std::int64_t n, std::string_view pattern);

// The one random generator of the program: uniform in [0, 1), a fresh number
// at each call. Seeded from the time of day at start-up; tests seed it.
double Rnd();
// The top 24 bits of the next draw: floor(Rnd() * 2^24) of that draw, taken
// without the floating point (the rules draw so many times a frame).
std::uint32_t Rnd_Top24();
void Randomize(std::uint64_t seed);
void Randomize_From_Time_Of_Day();
// Where the shared generator stands, to be put back after something that
// reseeds it for a while (watching a replay re-runs levels from their seeds).
struct RandomState {
  std::uint64_t words[4];
};
RandomState Rnd_State();
void Set_Rnd_State(const RandomState& state);

// A second generator for what only decorates: which of several samples
// sounds and where it pans, the order cells appear and vanish in, the
// sparkles of a won level. Its draws never move the rules' sequence, so a
// level plays the same with sound on or off and drawn or not.
double Rnd_Decor();
std::uint32_t Rnd_Decor_Top24();
void Randomize_Decor(std::uint64_t seed);
