/*
 * Fills both modes' default Hall of Fame tables from the shared Rnd(), so the results depend on
 * where it stands. The loop draws from place 14 upward, alternating modes, and each place reads
 * the score just drawn below it.
 */
#include "common/default_results.h"

#include "common/conventions.h"

namespace {
// Place 14 - i: base + step x i + up to (thousands - 1) thousands + up to 900.
void Draw_Place(std::array<DefaultResult, kDefaultResultPlaces>& table, int i, std::int32_t step,
                std::int32_t thousands, std::int32_t base) {
  int p = kDefaultResultPlaces - 1 - i;
  DefaultResult& e = table[std::size_t(p)];
  e.Name = kDefaultResultName;
  // The level is 3..6 plus i: place 14 (i 0) gets 3..6, place 0 (i 14) gets 17..20.
  e.Level = std::int32_t(Int(Rnd() * 4)) + i + 3;
  do {
    e.Score = i * step + std::int32_t(Int(Rnd() * thousands)) * 1000 + std::int32_t(Int(Rnd() * 10)) * 100 + base;
  } while (i >= 1 && e.Score <= table[std::size_t(p + 1)].Score);
  e.Difficulty = std::int32_t(Int(Rnd() * 3));
}
}  // namespace

DefaultResults Draw_Default_Results() {
  DefaultResults results;
  for (int i = 0; i < kDefaultResultPlaces; ++i) {
    Draw_Place(results[0], i, 3000, 3, 2500);
    Draw_Place(results[1], i, 2000, 2, 2000);
  }
  return results;
}
