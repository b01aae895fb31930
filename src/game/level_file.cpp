/*
 * Reads, checks and writes the fixed-size level records. Load_Levels reads the file and hands the
 * bytes to Decode_Levels, which cuts them into records, parses each one with Read_Record and
 * passes it to Level_Record_Sound. A record is copied into the table only if it passes.
 * Encode_Level_Record writes fields in the same order and at the same offsets that Read_Record
 * reads them.
 */
#include "game/level_file.h"

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "game/board.h"
#include "game/items.h"
#include "platform/files.h"

LevelTable Levels;

namespace {
// Size limit handed to Read_File (4 MiB); a full file of 36 records is 119,160 bytes.
constexpr std::size_t kMaxLevelFile = 4 << 20;

std::string Read_Note(ByteReader& in) {
  auto bytes = in.Bytes(kNoteLength);
  return std::string(bytes.begin(), bytes.end());
}

// Fields follow file order and must add up to kLevelRecordSize: three layers of 258 values (3,096
// bytes), the skipped well slot and four wells (20), ten settings (40), three notes (150) and the
// map shift (4) make 3,310.
void Read_Record(ByteReader& in, LevelRecord& level) {
  auto read_layer = [&](std::array<std::int32_t, 258>& layer) {
    in.I32();  // element 0 is not used
    for (int k = 1; k <= kCellCount; ++k) layer[k] = in.I32();
  };
  read_layer(level.ContentLayer);
  // The stored no-hex code is replaced before validation, so Level_Record_Sound sees kNoHex and
  // accepts it.
  for (int k = 1; k <= kCellCount; ++k)
    if (level.ContentLayer[k] == kStoredNoHex) level.ContentLayer[k] = kNoHex;
  read_layer(level.ItemLayer);
  read_layer(level.KnightLayer);
  // Well slot 0 is read and dropped so wells 1..4 stay in place.
  in.I32();
  for (int w = 1; w <= 4; ++w) level.WellPieces[w] = in.I32();
  level.ShapeClasses = in.I32();
  level.ColourMask = in.I32();
  level.MultiCrystalPieces = in.I32();
  level.CrystalBallChance = in.I32();
  level.Treasures = in.I32();
  level.TreasureGrade = in.I32();
  level.SpecialItems = in.I32();
  level.SpecialGrade = in.I32();
  level.TimeMinutes = in.I32();
  level.TimeSeconds = in.I32();
  level.Note1 = Read_Note(in);
  level.Note2 = Read_Note(in);
  level.Note3 = Read_Note(in);
  level.MapOffsetY = in.I32();
}

bool Within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }
}  // namespace

bool Level_Record_Sound(int level_number, const LevelRecord& level) {
  constexpr int kMostKnights = 9, kMostWellPieces = 999, kShapeClassCount = 15, kMostItems = 99;
  constexpr int kMostMapShift = 600, kMultiFromLevel = 4;
  for (int k = 1; k <= kCellCount; ++k) {
    std::int32_t c = level.ContentLayer[k];
    if (!(c == kNoHex || Is_Crystal(c) || Is_Free_Hex(c) || Is_Castle(c))) return false;
    if (!Within(level.ItemLayer[k], 0, kItemKinds) || !Within(level.KnightLayer[k], 0, kMostKnights)) return false;
  }
  for (int w = 1; w <= 4; ++w)
    if (!Within(level.WellPieces[w], 0, kMostWellPieces)) return false;
  // Bits 0..6 stand for colours 1..7. At least one must be set and none above them, so 0 and 0x80
  // are both refused.
  if ((level.ColourMask & 0x7F) == 0 || !Within(level.ColourMask, 0, 0x7F)) return false;
  // Example: at level 2 with pieces in well 4, a mask of 0x01 (colour 1 only) is refused, while
  // 0x03 passes.
  if (level_number < kMultiFromLevel && level.WellPieces[4] > 0 && (level.ColourMask & 0x7E) == 0) return false;
  return Within(level.ShapeClasses, 1, kShapeClassCount) && Within(level.MultiCrystalPieces, 0, 1) &&
         Within(level.CrystalBallChance, 0, 100) && Within(level.Treasures, 0, kMostItems) &&
         Within(level.TreasureGrade, 0, 8) && Within(level.SpecialItems, 0, kMostItems) &&
         Within(level.SpecialGrade, 0, 3) && Within(level.TimeMinutes, 0, 99) && Within(level.TimeSeconds, 0, 59) &&
         Within(level.MapOffsetY, -kMostMapShift, kMostMapShift);
}

bool Decode_Levels(std::span<const std::uint8_t> bytes, LevelTable& levels) {
  for (int n = 1; n <= kLevelCount; ++n) {
    std::size_t offset = std::size_t(n - 1) * kLevelRecordSize;
    // A short file stops decoding here. Records 1..n-1 are already stored, and the rest keep their
    // previous contents.
    if (offset + kLevelRecordSize > bytes.size()) return false;
    ByteReader in(bytes.subspan(offset, kLevelRecordSize));
    LevelRecord level;
    Read_Record(in, level);
    // An unsound record is never copied in, and it ends the loop, so later records are not tried.
    if (!Level_Record_Sound(n, level)) return false;
    levels[n] = level;
  }
  return true;
}

std::vector<std::uint8_t> Encode_Level_Record(const LevelRecord& level) {
  ByteWriter out;
  for (const auto* layer : {&level.ContentLayer, &level.ItemLayer, &level.KnightLayer}) {
    // Slot 0 of each layer is written as 0, matching the value Read_Record skips.
    out.I32(0);
    for (int k = 1; k <= kCellCount; ++k) out.I32((*layer)[k]);
  }
  out.I32(0);
  for (int w = 1; w <= 4; ++w) out.I32(level.WellPieces[w]);
  for (std::int32_t v : {level.ShapeClasses, level.ColourMask, level.MultiCrystalPieces, level.CrystalBallChance,
                         level.Treasures, level.TreasureGrade, level.SpecialItems, level.SpecialGrade,
                         level.TimeMinutes, level.TimeSeconds})
    out.I32(v);
  out.Text(level.Note1, kNoteLength);
  out.Text(level.Note2, kNoteLength);
  out.Text(level.Note3, kNoteLength);
  out.I32(level.MapOffsetY);
  return out.Bytes();
}

void Load_Levels(const std::string& path) {
  auto bytes = Read_File(path, kMaxLevelFile);
  // If Read_File yields nothing, Levels is left as it was. The decode result is ignored, so a
  // partly read table stays in use.
  if (bytes) Decode_Levels(*bytes, Levels);
}
