/*
 * Reads and writes the two shape files, one at map scale and one at well scale. Every record in
 * both starts with a crystal list, handled by Read_Crystals and Write_Crystals. Decode_Records and
 * Encode_Records walk the 85 records and call a per-file lambda for the fields after the list.
 * Load_Pieces reads the map-scale file first and reads the well-scale file only if the first
 * decoded completely.
 */
#include "game/piece_file.h"

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "platform/files.h"

namespace {
// Size limit handed to Read_File for each shape file (1 MiB).
constexpr std::size_t kMaxPieceFile = 1 << 20;

// The range is inclusive: -1000 and 1000 pass, 1001 fails.
bool Sound_Pixels(std::int32_t v) { return v >= -kMostShapePixels && v <= kMostShapePixels; }

// Reads the crystal list of one record: the count, then X and Y of crystals
// 1..N (the file holds eight slots of each, slot 0 unused). False when the
// count is not 1..7 or a crystal lies too far out; nothing is stored then.
template <class Shape>
bool Read_Crystals(ByteReader& in, Shape& shape) {
  std::int32_t count = in.I32();
  if (count < 1 || count > kMaxCrystals) return false;
  // All eight slots are read whatever the count, so the fields after the list stay at fixed
  // offsets.
  std::array<std::int32_t, 8> xs{}, ys{};
  for (auto& x : xs) x = in.I32();
  for (auto& y : ys) y = in.I32();
  for (int i = 1; i <= count; ++i)
    if (!Sound_Pixels(xs[i]) || !Sound_Pixels(ys[i])) return false;
  shape.CrystalCount = count;
  // Crystals are copied only after every used one passed. Slots past the count keep the zeros of
  // the fresh record Decode_Records supplies.
  for (int i = 1; i <= count; ++i) {
    shape.CrystalX[i] = xs[i];
    shape.CrystalY[i] = ys[i];
  }
  return true;
}

template <class Shape>
void Write_Crystals(ByteWriter& out, const Shape& shape) {
  out.I32(shape.CrystalCount);
  // Both loops write eight slots, matching Read_Crystals, with unused slots as 0. The count (4
  // bytes) and both lists (64) make 68 bytes, plus 8 for a map shape (76) or 16 for a well shape
  // (84).
  for (int i = 0; i <= kMaxCrystals; ++i) out.I32(i >= 1 && i <= shape.CrystalCount ? shape.CrystalX[i] : 0);
  for (int i = 0; i <= kMaxCrystals; ++i) out.I32(i >= 1 && i <= shape.CrystalCount ? shape.CrystalY[i] : 0);
}

// Runs `read_one` on records 1..85 of `record_size` bytes until one fails.
template <class Table, class ReadOne>
bool Decode_Records(std::span<const std::uint8_t> bytes, std::size_t record_size, Table& table,
                    const std::function<void()>& between, ReadOne read_one) {
  for (int n = 1; n <= kShapeCount; ++n) {
    std::size_t offset = std::size_t(n - 1) * record_size;
    if (offset + record_size > bytes.size()) return false;
    ByteReader in(bytes.subspan(offset, record_size));
    // Each record starts from a zeroed value, so nothing from the previous shape carries over.
    typename Table::value_type shape{};
    if (!read_one(in, shape)) return false;
    // A record is stored only when read_one succeeds; after a failure, this entry and the later
    // ones keep what they held.
    table[n] = shape;
    // With 85 records this runs after records 20, 40, 60 and 80; an empty function is skipped.
    if (n % 20 == 0 && between) between();
  }
  return true;
}
// Records 1..85: the crystal list of each shape, then what `write_tail` adds.
template <class Table, class WriteTail>
std::vector<std::uint8_t> Encode_Records(const Table& table, WriteTail write_tail) {
  ByteWriter out;
  for (int n = 1; n <= kShapeCount; ++n) {
    Write_Crystals(out, table[n]);
    write_tail(out, table[n]);
  }
  return out.Bytes();
}
}  // namespace

bool Decode_Board_Shapes(std::span<const std::uint8_t> bytes, ShapeTable& shapes,
                         const std::function<void()>& between) {
  return Decode_Records(bytes, kBoardShapeRecordSize, shapes, between, [](ByteReader& in, BoardShape& s) {
    if (!Read_Crystals(in, s)) return false;
    s.Width = in.I32();
    s.Height = in.I32();
    // The sizes are checked after they are read, but a refusal still keeps the record out of the
    // table, because it is stored only on success.
    return Sound_Pixels(s.Width) && Sound_Pixels(s.Height);
  });
}

bool Decode_Well_Shapes(std::span<const std::uint8_t> bytes, WellShapeTable& shapes,
                        const std::function<void()>& between) {
  return Decode_Records(bytes, kWellShapeRecordSize, shapes, between, [](ByteReader& in, WellShape& s) {
    if (!Read_Crystals(in, s)) return false;
    s.AdjustX = in.I32();
    s.AdjustY = in.I32();
    s.Width = in.I32();
    s.Height = in.I32();
    return Sound_Pixels(s.AdjustX) && Sound_Pixels(s.AdjustY) && Sound_Pixels(s.Width) && Sound_Pixels(s.Height);
  });
}

std::vector<std::uint8_t> Encode_Board_Shapes(const ShapeTable& shapes) {
  return Encode_Records(shapes, [](ByteWriter& out, const BoardShape& s) {
    out.I32(s.Width);
    out.I32(s.Height);
  });
}

std::vector<std::uint8_t> Encode_Well_Shapes(const WellShapeTable& shapes) {
  return Encode_Records(shapes, [](ByteWriter& out, const WellShape& s) {
    out.I32(s.AdjustX);
    out.I32(s.AdjustY);
    out.I32(s.Width);
    out.I32(s.Height);
  });
}

void Load_Pieces(const std::string& pieces1_path, const std::string& pieces2_path,
                 const std::function<void()>& between) {
  auto board = Read_File(pieces1_path, kMaxPieceFile);
  // A fault in the first file returns before the second is read, so WellShapes is left as it was.
  if (!board || !Decode_Board_Shapes(*board, BoardShapes, between)) return;
  auto well = Read_File(pieces2_path, kMaxPieceFile);
  // Whether the well file decoded fully is not checked.
  if (well) Decode_Well_Shapes(*well, WellShapes, between);
}
