// The generator's constants by difficulty (Easy, Normal, Hard).
#pragma once

#include <array>
#include <span>

namespace generator {

struct DifficultyConstants {
  float small1;  // full-map test by ratio
  float small2;  // full-map test by difference
  float mix1;    // split colours
  float mix2;    // one random colour
  float ball;    // crystal ball
};
constexpr std::array<DifficultyConstants, 3> kDifficultyConstants = {{
    {0.85f, 0.65f, 0.95f, 0.975f, 0.85f},
    {0.9f, 0.75f, 0.925f, 0.97f, 0.8f},
    {0.95f, 0.85f, 0.9f, 0.96f, 0.6f},
}};

// One class adjustment: when a fresh R is above `threshold` and the class is
// `from`, the class becomes `to` (kSet), or grows or shrinks by
// Int(R * spread + least) with a further fresh R.
struct ClassAdjustment {
  enum Kind { kSet, kPlus, kMinus };
  float threshold;
  int from;
  Kind kind;
  int to;
  float spread, least;
};
using A = ClassAdjustment;

constexpr std::array<ClassAdjustment, 9> kEasyAdjustments = {{
    {0.35f, 2, A::kSet, 1, 0, 0},
    {0.25f, 3, A::kMinus, 0, 3, 1},
    {0.55f, 4, A::kMinus, 0, 3, 1},
    {0.25f, 5, A::kMinus, 0, 3, 1},
    {0.25f, 6, A::kMinus, 0, 4, 1},
    {0.4f, 3, A::kMinus, 0, 3, 1},
    {0.3f, 7, A::kMinus, 0, 4, 2},
    {0.3f, 8, A::kMinus, 0, 5, 2},
    {0.9f, 0, A::kPlus, 0, 2, 1},
}};
constexpr std::array<ClassAdjustment, 9> kNormalAdjustments = {{
    {0.35f, 2, A::kSet, 1, 0, 0},
    {0.35f, 3, A::kMinus, 0, 3, 1},
    {0.6f, 4, A::kMinus, 0, 3, 1},
    {0.3f, 5, A::kMinus, 0, 3, 1},
    {0.3f, 6, A::kMinus, 0, 4, 1},
    {0.5f, 3, A::kMinus, 0, 3, 1},
    {0.4f, 7, A::kMinus, 0, 4, 2},
    {0.4f, 8, A::kMinus, 0, 5, 2},
    {0.8f, 0, A::kPlus, 0, 2, 1},
}};
constexpr std::array<ClassAdjustment, 11> kHardAdjustments = {{
    {0.9f, 2, A::kPlus, 0, 2, 1},
    {0.85f, 1, A::kPlus, 0, 2, 1},
    {0.4f, 2, A::kSet, 1, 0, 0},
    {0.4f, 3, A::kMinus, 0, 3, 1},
    {0.7f, 4, A::kMinus, 0, 3, 1},
    {0.35f, 5, A::kMinus, 0, 3, 1},
    {0.35f, 6, A::kMinus, 0, 4, 1},
    {0.6f, 3, A::kMinus, 0, 3, 1},
    {0.5f, 7, A::kMinus, 0, 4, 2},
    {0.5f, 8, A::kMinus, 0, 5, 2},
    {0.7f, 0, A::kPlus, 0, 2, 1},
}};

inline std::span<const ClassAdjustment> Class_Adjustments(int difficulty) {
  switch (difficulty) {
    case 0: return kEasyAdjustments;
    case 2: return kHardAdjustments;
    default: return kNormalAdjustments;
  }
}

}  // namespace generator
