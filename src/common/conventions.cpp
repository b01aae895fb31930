#include "common/conventions.h"

#include <chrono>
#include <cmath>
#include <vector>

std::int64_t Int(double x) { return std::int64_t(std::floor(x)); }

std::int64_t Round(double x) { return std::int64_t(std::nearbyint(x)); }  // FE_TONEAREST: ties to even

std::int64_t Round_Div(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t q = numerator / denominator, r = numerator % denominator;
  if (r < 0) { r += denominator; --q; }  // floor division
  std::int64_t twice = 2 * r;
  if (twice > denominator || (twice == denominator && (q & 1))) ++q;
  return q;
}

std::string Format(std::int64_t n, std::string_view pattern) {
  bool negative = n < 0;
  std::string digits = std::to_string(negative ? -static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n));
  if (digits == "0") digits.clear();  // zero has no digits of its own: "0" slots write it

  // Tokenise: each entry is either a digit slot ('0' or '#') or a literal.
  struct Token { char kind; char ch; };  // kind 'd' = digit slot, 'l' = literal
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '\\' && i + 1 < pattern.size()) tokens.push_back({'l', pattern[++i]});
    else if (c == '0' || c == '#') tokens.push_back({'d', c});
    else tokens.push_back({'l', c});
  }
  std::size_t leftmost_slot = tokens.size();
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == 'd') { leftmost_slot = i; break; }

  // Fill from the right. Literals are written wherever they stand; callers pick
  // a pattern that suits the size of the number.
  std::string out;
  std::size_t next = digits.size();  // digits still to write are [0, next)
  for (std::size_t k = tokens.size(); k-- > 0;) {
    const Token& t = tokens[k];
    if (t.kind == 'l') out.insert(out.begin(), t.ch);
    else if (next > 0 && k == leftmost_slot) { out.insert(0, digits.substr(0, next)); next = 0; }
    else if (next > 0) out.insert(out.begin(), digits[--next]);
    else if (t.ch == '0') out.insert(out.begin(), '0');
  }
  return (negative ? "-" : "") + out;
}

namespace {
// xoshiro256** seeded through splitmix64: small, fast and well distributed.
struct Generator {
  std::uint64_t s[4];
  void Seed(std::uint64_t seed) {
    for (auto& word : s) {
      seed += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t Next() {
    std::uint64_t result = Rotl(s[1] * 5, 7) * 9, t = s[1] << 17;
    s[2] ^= s[0]; s[3] ^= s[1]; s[1] ^= s[2]; s[0] ^= s[3]; s[2] ^= t; s[3] = Rotl(s[3], 45);
    return result;
  }
};
Generator& Shared() {
  static Generator g = [] { Generator x; x.Seed(1); return x; }();
  return g;
}

Generator& Decor() {
  static Generator g = [] { Generator x; x.Seed(0x5EED); return x; }();
  return g;
}
}  // namespace

double Rnd() { return double(Shared().Next() >> 11) * 0x1.0p-53; }
double Rnd_Decor() { return double(Decor().Next() >> 11) * 0x1.0p-53; }
// Rnd() is the top 53 bits over 2^53; its first 24 bits are the top 24.
std::uint32_t Rnd_Top24() { return std::uint32_t(Shared().Next() >> 40); }
std::uint32_t Rnd_Decor_Top24() { return std::uint32_t(Decor().Next() >> 40); }
void Randomize_Decor(std::uint64_t seed) { Decor().Seed(seed); }
void Randomize(std::uint64_t seed) { Shared().Seed(seed); }
RandomState Rnd_State() {
  RandomState state;
  for (int i = 0; i < 4; ++i) state.words[i] = Shared().s[i];
  return state;
}
void Set_Rnd_State(const RandomState& state) {
  for (int i = 0; i < 4; ++i) Shared().s[i] = state.words[i];
}
void Randomize_From_Time_Of_Day() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  Randomize(std::uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}
