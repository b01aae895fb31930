/*
 * Tests the binary codecs for the piece shape files and the level file, and the loaders that fill
 * the global BoardShapes, WellShapes and Levels tables. Helper tables are encoded, checked at
 * fixed byte offsets, then decoded and compared, which pins both the record layout and the round
 * trip. Fault cases patch one int32 or cut the byte vector. They expect decoding to stop before
 * the faulty record, return false, and leave that record and every later one default-constructed.
 */
#include <gtest/gtest.h>

#include "common/byte_reader.h"
#include "game/level_file.h"
#include "game/piece_file.h"
#include "support/bmp_fixture.h"
#include "support/game_fixture.h"

namespace {
std::int32_t I32_At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  ByteReader in(bytes);
  in.Seek(offset);
  return in.I32();
}

// Gives every shape distinct values: shape n has 1 + n % 7 crystals (1 to 7), crystal i at (10n +
// i, -(10n + i)), and size (100 + n) by (200 + n). For n = 5 that is six crystals, the first at
// (51, -51), size 105 by 205.
ShapeTable Numbered_Shapes() {
  ShapeTable shapes;
  for (int n = 1; n <= kShapeCount; ++n) {
    shapes[n].CrystalCount = 1 + n % 7;
    for (int i = 1; i <= shapes[n].CrystalCount; ++i) {
      shapes[n].CrystalX[i] = n * 10 + i;
      shapes[n].CrystalY[i] = -(n * 10 + i);
    }
    shapes[n].Width = 100 + n;
    shapes[n].Height = 200 + n;
  }
  return shapes;
}

WellShapeTable Numbered_Well_Shapes() {
  WellShapeTable wells;
  ShapeTable board = Numbered_Shapes();
  for (int n = 1; n <= kShapeCount; ++n) {
    wells[n].CrystalCount = board[n].CrystalCount;
    wells[n].CrystalX = board[n].CrystalX;
    wells[n].CrystalY = board[n].CrystalY;
    wells[n].AdjustX = n;
    wells[n].AdjustY = -n;
    wells[n].Width = board[n].Width;
    wells[n].Height = board[n].Height;
  }
  return wells;
}

TEST(PieceFiles, LayoutByteForByte) {
  ShapeTable board = Numbered_Shapes();
  auto bytes = Encode_Board_Shapes(board);
  // Each board record is 76 bytes: the count, eight X slots and eight Y slots (slot 0 unused),
  // then width and height, repeated for 85 shapes.
  ASSERT_EQ(bytes.size(), 85u * 76);
  std::size_t r = 76 * 4;  // record of shape 5: three crystals
  // The count is 1 + 5 % 7 = 6; Y slots start at byte 36, so CrystalY(6) sits at 36 + 24 and holds
  // -(50 + 6).
  EXPECT_EQ(I32_At(bytes, r), 6);
  EXPECT_EQ(I32_At(bytes, r + 4), 0);             // element 0 unused
  EXPECT_EQ(I32_At(bytes, r + 8), 51);            // CrystalX(1)
  EXPECT_EQ(I32_At(bytes, r + 36 + 4 * 6), -56);  // CrystalY(6)
  EXPECT_EQ(I32_At(bytes, r + 68), 105);
  EXPECT_EQ(I32_At(bytes, r + 72), 205);

  auto wells = Encode_Well_Shapes(Numbered_Well_Shapes());
  // Well records are 84 bytes: the same first 68 bytes, then AdjustX, AdjustY, width and height,
  // so the size fields sit 8 bytes later than on the board.
  ASSERT_EQ(wells.size(), 85u * 84);
  std::size_t w = 84 * 4;
  EXPECT_EQ(I32_At(wells, w + 68), 5);    // AdjustX
  EXPECT_EQ(I32_At(wells, w + 72), -5);   // AdjustY
  EXPECT_EQ(I32_At(wells, w + 76), 105);  // Width
  EXPECT_EQ(I32_At(wells, w + 80), 205);  // Height

  ShapeTable read;
  EXPECT_TRUE(Decode_Board_Shapes(bytes, read));
  EXPECT_EQ(read, board);
  WellShapeTable read_wells;
  EXPECT_TRUE(Decode_Well_Shapes(wells, read_wells));
  EXPECT_EQ(read_wells, Numbered_Well_Shapes());
}

TEST(PieceFiles, FaultsStopReadingAndLeaveZeros) {
  ShapeTable board = Numbered_Shapes();
  struct Case {
    const char* name;
    std::size_t size;      // bytes kept
    int bad_at;            // record given a bad value, 0 for none
    std::size_t offset;    // where in that record
    std::int32_t value;
    int last_read;         // last record read
  };
  // Counts 8, 0 and -1 lie outside 1 to 7; offset 8 is CrystalX(1), 40 is CrystalY(1) and 68 the
  // width. The last case writes into CrystalX(7) of shape 1, which has only 1 + 1 % 7 = 2
  // crystals, so the slot is ignored and all 85 shapes load.
  const Case cases[] = {
      {"whole", 85 * 76, 0, 0, 0, 85},
      {"cut inside record 41", 40 * 76 + 10, 0, 0, 0, 40},
      {"empty", 0, 0, 0, 0, 0},
      {"count 8 in record 10", 85 * 76, 10, 0, 8, 9},
      {"count 0 in record 10", 85 * 76, 10, 0, 0, 9},
      {"count -1 in record 10", 85 * 76, 10, 0, -1, 9},
      {"a crystal's X far out in record 3", 85 * 76, 3, 8, 2147483647, 2},
      {"a crystal's Y far out in record 3", 85 * 76, 3, 40, -1001, 2},
      {"a width far out in record 85", 85 * 76, 85, 68, 1001, 84},
      {"an unused slot is not looked at", 85 * 76, 1, 4 + 4 * 7, 2147483647, 85},
  };
  for (const Case& c : cases) {
    auto bytes = Encode_Board_Shapes(board);
    if (c.bad_at) {
      std::size_t at = std::size_t(c.bad_at - 1) * 76 + c.offset;
      // Writes the value lowest byte first, one byte per 8-bit shift.
      for (int b = 0; b < 4; ++b) bytes[at + std::size_t(b)] = std::uint8_t(std::uint32_t(c.value) >> (8 * b));
    }
    // Truncation comes after the patch; 40 × 76 + 10 leaves 40 whole records and 10 bytes of
    // record 41.
    bytes.resize(c.size);
    ShapeTable read;
    // Success means all 85 records were read; shapes after last_read, the faulty one included,
    // must stay BoardShape{}.
    EXPECT_EQ(Decode_Board_Shapes(bytes, read), c.last_read == 85) << c.name;
    for (int n = 1; n <= kShapeCount; ++n)
      EXPECT_EQ(read[n], n <= c.last_read ? board[n] : BoardShape{}) << c.name << " shape " << n;
  }
}

TEST(PieceFiles, LoadingStopsAtTheFirstFaultyFile) {
  TempFolder folder;
  Write_Bytes(folder / "pieces2.dat", Encode_Well_Shapes(Numbered_Well_Shapes()));
  int between = 0;
  Reset_Game_Model(false);
  // With the board file missing, the well file is not read even though it exists.
  Load_Pieces(folder / "pieces1.dat", folder / "pieces2.dat", [&] { ++between; });
  EXPECT_EQ(WellShapes[1], WellShape{}) << "a missing first file leaves the well shapes unread";

  Write_Bytes(folder / "pieces1.dat", Encode_Board_Shapes(Numbered_Shapes()));
  Load_Pieces(folder / "pieces1.dat", folder / "pieces2.dat", [&] { ++between; });
  EXPECT_EQ(BoardShapes[85], Numbered_Shapes()[85]);
  EXPECT_EQ(WellShapes[85], Numbered_Well_Shapes()[85]);
  // The callback fires after records 20, 40, 60 and 80 of each 85-record file, 4 + 4 = 8, so the
  // failed first load added none.
  EXPECT_EQ(between, 8) << "after every 20th record of each file";
}

// Content is an empty hex on every third cell, items cycle 0 to 22 and knights 0 to 3; cell 7
// holds the stored no-hex code, and Note1 is shorter than its field so the padding shows.
LevelRecord Sample_Level() {
  LevelRecord level;
  for (int k = 1; k <= kCellCount; ++k) {
    level.ContentLayer[k] = k % 3 == 0 ? kEmptyHex : kNoHex;
    level.ItemLayer[k] = k % 23;
    level.KnightLayer[k] = k % 4;
  }
  level.ContentLayer[7] = kStoredNoHex;
  level.WellPieces = {0, 11, 12, 13, 14};
  level.ShapeClasses = 9;
  level.ColourMask = 0x7E;
  level.MultiCrystalPieces = 1;
  level.CrystalBallChance = 25;
  level.Treasures = 4;
  level.TreasureGrade = 5;
  level.SpecialItems = 2;
  level.SpecialGrade = 3;
  level.TimeMinutes = 4;
  level.TimeSeconds = 30;
  level.Note1 = "The Ford";
  level.MapOffsetY = -17;
  return level;
}

TEST(LevelFile, LayoutByteForByte) {
  auto bytes = Encode_Level_Record(Sample_Level());
  // Each layer takes 1032 bytes (258 int32, slot 0 first), so ItemLayer starts at 1032 and
  // KnightLayer at 2064; the settings follow from 3096.
  ASSERT_EQ(bytes.size(), kLevelRecordSize);
  EXPECT_EQ(I32_At(bytes, 0), 0);
  EXPECT_EQ(I32_At(bytes, 4 * 3), kEmptyHex);     // ContentLayer(3)
  EXPECT_EQ(I32_At(bytes, 1032 + 4 * 5), 5);      // ItemLayer(5)
  EXPECT_EQ(I32_At(bytes, 2064 + 4 * 6), 2);      // KnightLayer(6)
  const std::pair<std::size_t, std::int32_t> fields[] = {
      {3096, 0}, {3100, 11}, {3112, 14}, {3116, 9}, {3120, 0x7E}, {3124, 1}, {3128, 25}, {3132, 4},
      {3136, 5}, {3140, 2},  {3144, 3},  {3148, 4}, {3152, 30},   {3306, -17}};
  for (auto [offset, value] : fields) EXPECT_EQ(I32_At(bytes, offset), value) << "offset " << offset;
  // Note1 fills 50 bytes from 3156 padded with spaces; the next 50-byte text field is all spaces
  // when empty.
  std::string note(bytes.begin() + 3156, bytes.begin() + 3206);
  EXPECT_EQ(note, "The Ford" + std::string(42, ' '));
  EXPECT_EQ(std::string(bytes.begin() + 3206, bytes.begin() + 3256), std::string(50, ' '));
}

TEST(LevelFile, ReadsRecordsAndMapsStored15ToNoHex) {
  LevelRecord sample = Sample_Level();
  std::vector<std::uint8_t> bytes;
  for (int n = 1; n <= kLevelCount; ++n) {
    sample.TimeSeconds = n;
    auto record = Encode_Level_Record(sample);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  LevelTable levels;
  EXPECT_TRUE(Decode_Levels(bytes, levels));
  EXPECT_EQ(levels[36].TimeSeconds, 36);
  // Stored as kStoredNoHex, cell 7 reads back as kNoHex.
  EXPECT_EQ(levels[1].ContentLayer[7], kNoHex);
  EXPECT_EQ(levels[1].ContentLayer[9], kEmptyHex);
  EXPECT_EQ(levels[1].Note1, "The Ford" + std::string(42, ' '));
  EXPECT_EQ(levels[0], LevelRecord{}) << "record 0 is never read";

  // Two whole records and 100 bytes of the third: decoding fails, keeps levels 1 and 2, and leaves
  // level 3 default.
  bytes.resize(2 * kLevelRecordSize + 100);  // record 3 cut short
  LevelTable cut;
  EXPECT_FALSE(Decode_Levels(bytes, cut));
  EXPECT_EQ(cut[2].TimeSeconds, 2);
  EXPECT_EQ(cut[3], LevelRecord{});
}

TEST(LevelFile, MissingFileLeavesZeros) {
  TempFolder folder;
  Reset_Game_Model(false);
  Load_Levels(folder / "levels.dat");
  EXPECT_EQ(Levels[1], LevelRecord{});
}
}  // namespace

// A record holding a value the game cannot play stops reading there, as a
// record cut short does: the game never sees it.
TEST(LevelFile, UnsoundRecordStopsReading) {
  struct Case {
    const char* name;
    std::size_t offset;  // in record 5
    std::int32_t value;
    bool read;
  };
  // Pairs bracket each limit: item kind 22 passes and 23 fails, nine knights pass and ten fail,
  // shape classes 0 and 16 fail, a mask of 0 or with bit 7 set fails, and a map offset of -600
  // passes while 601 fails.
  const Case cases[] = {
      {"a known content code", 4 * 3, kLordCastle, true},
      {"an unknown content code", 4 * 3, 16, false},
      {"a negative content code", 4 * 3, -1, false},
      {"item kind 22", 1032 + 4 * 5, 22, true},
      {"item kind 23", 1032 + 4 * 5, 23, false},
      {"nine knights", 2064 + 4 * 6, 9, true},
      {"ten knights", 2064 + 4 * 6, 10, false},
      {"999 pieces in well 1", 3100, 999, true},
      {"-1 pieces in well 4", 3112, -1, false},
      {"no shape class", 3116, 0, false},
      {"16 shape classes", 3116, 16, false},
      {"no colour", 3120, 0, false},
      {"a colour bit beyond the seven", 3120, 0xFF, false},
      {"mixed pieces 2", 3124, 2, false},
      {"crystal balls 101 percent", 3128, 101, false},
      {"100 treasures", 3132, 100, false},
      {"treasure grade 9", 3136, 9, false},
      {"special grade 4", 3144, 4, false},
      {"an overflowing time limit", 3148, 2147483647, false},
      {"60 seconds", 3152, 60, false},
      {"a map moved 600 pixels up", 3306, -600, true},
      {"a map moved far down", 3306, 601, false},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes;
    for (int n = 1; n <= kLevelCount; ++n) {
      auto record = Encode_Level_Record(Sample_Level());
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
    std::size_t at = 4 * kLevelRecordSize + c.offset;
    for (int b = 0; b < 4; ++b) bytes[at + std::size_t(b)] = std::uint8_t(std::uint32_t(c.value) >> (8 * b));
    LevelTable levels;
    EXPECT_EQ(Decode_Levels(bytes, levels), c.read) << c.name;
    // Level 4 precedes the patched record and keeps Sample_Level's 30 seconds.
    EXPECT_EQ(levels[4].TimeSeconds, 30) << c.name;
    EXPECT_EQ(levels[5] == LevelRecord{}, !c.read) << c.name;
    EXPECT_EQ(levels[6] == LevelRecord{}, !c.read) << c.name;
  }
  // Before level 4, well 4 draws plain colours: a mask of multi-coloured
  // crystals alone is refused there while well 4 has pieces, and taken later.
  LevelRecord multi_only = Sample_Level();
  multi_only.ContentLayer[7] = kNoHex;  // as read: the stored 15 is no content code
  // Level_Record_Sound judges a record for a given level number, so one record can fail on level 3
  // and pass on level 4.
  multi_only.ColourMask = 1;
  EXPECT_FALSE(Level_Record_Sound(3, multi_only));
  EXPECT_TRUE(Level_Record_Sound(4, multi_only));
  multi_only.WellPieces[4] = 0;
  EXPECT_TRUE(Level_Record_Sound(3, multi_only));
}
