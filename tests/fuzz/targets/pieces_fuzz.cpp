// Any bytes as pieces1.dat and as pieces2.dat: a shape taken in has 1..7
// crystals and positions and sizes within the bounds the reader promises,
// every record after the first refused one stays empty, and what was read is
// written back as a file that reads as the same shapes.
#include <cstdint>

#include "game/piece_file.h"
#include "fuzz_check.h"

namespace {
bool Sound(std::int32_t v) { return v >= -kMostShapePixels && v <= kMostShapePixels; }

template <class Shape>
int Check_Read(const std::array<Shape, kShapeCount + 1>& table, bool whole) {
  Require(table[0] == Shape{});
  int read = 0;
  while (read < kShapeCount && table[std::size_t(read + 1)].CrystalCount != 0) ++read;
  Require(whole == (read == kShapeCount));
  for (int n = 1; n <= kShapeCount; ++n) {
    const Shape& s = table[std::size_t(n)];
    if (n > read) {
      Require(s == Shape{});
      continue;
    }
    Require(s.CrystalCount >= 1 && s.CrystalCount <= kMaxCrystals && Sound(s.Width) && Sound(s.Height));
    Require(s.CrystalX[0] == 0 && s.CrystalY[0] == 0);
    for (int i = 1; i <= kMaxCrystals; ++i)
      Require(i <= s.CrystalCount ? Sound(s.CrystalX[i]) && Sound(s.CrystalY[i])
                                  : s.CrystalX[i] == 0 && s.CrystalY[i] == 0);
  }
  return read;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ShapeTable board{};
  int board_read = Check_Read(board, Decode_Board_Shapes({data, size}, board));
  auto board_bytes = Encode_Board_Shapes(board);
  ShapeTable board_back{};
  Decode_Board_Shapes(board_bytes, board_back);
  Require(board_back == board);
  // A whole file is written back byte for byte but for the slots it never reads.
  if (board_read == kShapeCount) Require(Encode_Board_Shapes(board_back) == board_bytes);

  WellShapeTable wells{};
  int wells_read = Check_Read(wells, Decode_Well_Shapes({data, size}, wells));
  for (int n = 1; n <= wells_read; ++n) {
    const WellShape& s = wells[std::size_t(n)];
    Require(Sound(s.AdjustX) && Sound(s.AdjustY));
  }
  WellShapeTable wells_back{};
  Decode_Well_Shapes(Encode_Well_Shapes(wells), wells_back);
  Require(wells_back == wells);
  return 0;
}
