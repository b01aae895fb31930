/*
 * Tests loading, saving, filling and updating the hall of fame through the SavesTest fixture,
 * whose Hof() gives the file path. HallOfFame holds a 15-place table per game mode (index 0 for
 * kAdventure, 1 for kArcade), and LevelRecords one best result per mode and level. Files are built
 * by hand with Put_Text and Put32, so the byte layout is checked independently of the writer, and
 * Load_Hall_Of_Fame_Bytes lets damaged data be fed without a file.
 */
#include <gtest/gtest.h>

#include "common/conventions.h"
#include "support/saves_fixture.h"

namespace {
using HallOfFameTest = SavesTest;

// Records are numbered from 1 and packed from byte 0.
std::size_t Record_At(int record) { return std::size_t(record - 1) * kHallOfFameRecordSize; }

// Mode m's table with scores 1500, 1400, ..., 100 and names "E0".."E14".
void Fill_Table(int mode) {
  for (int p = 0; p < kHallOfFamePlaces; ++p)
    HallOfFame[std::size_t(mode)][std::size_t(p)] = {"E" + std::to_string(p), 5, 1500 - 100 * p, kNormal};
}
}  // namespace

TEST_F(HallOfFameTest, AHandWrittenFileLoadsInItsRecordOrderAndIsWrittenBackByteForByte) {
  std::vector<std::uint8_t> file(kHallOfFameSize, 0);
  // Layout: a 40-byte name, level at 40, score at 44, a 12-byte text at 48 and difficulty at 60;
  // levels r % 37 and difficulties r % 3 keep records distinct.
  for (int r = 1; r <= 102; ++r) {
    std::size_t at = Record_At(r);
    Put_Text(file, at, "Name" + std::to_string(r), 40);
    Put32(file, at + 40, r % 37);
    Put32(file, at + 44, 1000 * r);
    Put_Text(file, at + 48, "123456789012", 12);
    Put32(file, at + 60, r % 3);
  }
  ASSERT_TRUE(Write_File_Atomic(Hof(), file));
  Load_Hall_Of_Fame();
  // Records 1 to 15 fill mode 0's table and 16 to 30 mode 1's; from 31 level records alternate by
  // mode, so level l of mode m is record 31 + 2(l - 1) + m, e.g. 102 for level 36 of mode 1.
  EXPECT_EQ(HallOfFame[0][0], (HallOfFameEntry{"Name1", 1, 1000, 1}));
  EXPECT_EQ(HallOfFame[0][14].Score, 15000);
  EXPECT_EQ(HallOfFame[1][0].Name, "Name16");
  EXPECT_EQ(HallOfFame[1][14].Name, "Name30");
  EXPECT_EQ(LevelRecords[0][1].Name, "Name31");
  EXPECT_EQ(LevelRecords[1][1].Name, "Name32");
  EXPECT_EQ(LevelRecords[0][36].Name, "Name101");
  EXPECT_EQ(LevelRecords[1][36].Score, 102000);
  EXPECT_EQ(LevelRecords[0][0].Name, "") << "index 0 is never stored";

  Save_Hall_Of_Fame();
  EXPECT_EQ(Read_File(Hof()), file);
}

TEST_F(HallOfFameTest, TheDefaultTableFallsStrictlyWithinItsRangesAndIsWritten) {
  // Several seeds check that the bounds hold across different random draws.
  for (std::uint64_t seed : {1u, 2u, 99u}) {
    Randomize(seed);
    Fill_Default_Hall_Of_Fame();
    for (int m = 0; m < kHallOfFameModes; ++m)
      for (int p = 0; p + 1 < kHallOfFamePlaces; ++p) EXPECT_GT(HallOfFame[std::size_t(m)][std::size_t(p)].Score, HallOfFame[std::size_t(m)][std::size_t(p + 1)].Score);
    EXPECT_GE(HallOfFame[0][0].Score, 44500);
    EXPECT_LE(HallOfFame[0][0].Score, 47400);
    EXPECT_GE(HallOfFame[0][14].Score, 2500);
    EXPECT_LE(HallOfFame[0][14].Score, 5400);
    EXPECT_GE(HallOfFame[1][0].Score, 30000);
    EXPECT_LE(HallOfFame[1][0].Score, 31900);
    EXPECT_GE(HallOfFame[1][14].Score, 2000);
    EXPECT_LE(HallOfFame[1][14].Score, 3900);
    for (int p = 0; p < kHallOfFamePlaces; ++p) {
      const HallOfFameEntry& e = HallOfFame[0][std::size_t(p)];
      EXPECT_EQ(e.Name, "Wendra");
      // Place p is i = 14 - p from the bottom, and its level lies between i + 3 and i + 6, so the
      // top place shows level 17 to 20.
      int i = kHallOfFamePlaces - 1 - p;
      EXPECT_GE(e.Level, i + 3);
      EXPECT_LE(e.Level, i + 6);
      EXPECT_GE(e.Difficulty, 0);
      EXPECT_LE(e.Difficulty, 2);
    }
    for (int l = 1; l <= kRecordLevels; ++l) EXPECT_EQ(LevelRecords[1][std::size_t(l)], (HallOfFameEntry{"Wendra", l, 0, 0}));
  }
  auto file = Read_File(Hof());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size(), kHallOfFameSize);
  EXPECT_EQ(std::string(file->begin() + 48, file->begin() + 60), "123456789012");
}

TEST_F(HallOfFameTest, ResultsEnterAboveEqualScoresAndTheLastDropsOut) {
  struct Case {
    std::int32_t score;
    int place;  // -1: does not enter
  };
  // Against 1500 down to 100: an equal 1500 enters at place 0 above the holder, 1450 at place 1,
  // 100 ties the last and takes place 14, and 99 stays out.
  for (Case c : {Case{1500, 0}, Case{99999, 0}, Case{1450, 1}, Case{100, 14}, Case{99, -1}}) {
    Fill_Table(kArcade);
    Game.GameMode = kArcade;
    Game.Score = c.score;
    Game.Level = 12;
    Game.Difficulty = kHard;
    EXPECT_EQ(Qualifies_For_Hall_Of_Fame(), c.place >= 0) << c.score;
    EXPECT_EQ(Insert_Hall_Of_Fame(" Percival "), c.place) << c.score;
    if (c.place < 0) {
      EXPECT_EQ(HallOfFame[1][14].Name, "E14") << c.score;
      continue;
    }
    EXPECT_EQ(HallOfFame[1][std::size_t(c.place)], (HallOfFameEntry{"Percival", 12, c.score, kHard})) << c.score;
    if (c.place < 14) {
      EXPECT_EQ(HallOfFame[1][std::size_t(c.place + 1)].Name, "E" + std::to_string(c.place)) << c.score;
    }
    // E14 drops out, so E13 is last unless the new entry took place 14.
    EXPECT_EQ(HallOfFame[1][14].Name, c.place == 14 ? "Percival" : "E13") << c.score;
    EXPECT_EQ(HallOfFame[0][0].Name, "") << "the other mode is untouched";
  }
}

TEST_F(HallOfFameTest, AScoreOfZeroNeverEntersEvenATableOfZeros) {
  Game.Score = 0;
  // A zero score is refused even where every place holds zero, so a tie does not admit it.
  EXPECT_EQ(Insert_Hall_Of_Fame("Nobody"), -1);
  EXPECT_EQ(HallOfFame[0][0].Name, "");
}

TEST_F(HallOfFameTest, LevelRecordsTakeAReachedScoreAboveZero) {
  Fill_Default_Hall_Of_Fame();
  PlayerName = "Tristan";
  Game.GameMode = kAdventure;
  Game.Level = 3;
  Game.LevelScore = 0;
  // A level record needs a level score above zero; level 37 lies past the stored levels.
  EXPECT_FALSE(Update_Level_Record());
  Game.LevelScore = 250;
  EXPECT_TRUE(Update_Level_Record());
  EXPECT_EQ(LevelRecords[0][3].Score, 250);
  EXPECT_EQ(LevelRecords[0][3].Name, "Tristan");
  PlayerName = "Isolde";
  EXPECT_TRUE(Update_Level_Record()) << "an equal score replaces the holder";
  EXPECT_EQ(LevelRecords[0][3].Name, "Isolde");
  Game.Level = 37;
  EXPECT_FALSE(Update_Level_Record());
}

// Damaged files: short files read zeros for the missing records, values are
// brought into their ranges and names keep only name characters; a file that
// cannot be read leaves the tables as they are.
TEST_F(HallOfFameTest, DamagedFilesGiveSoundTables) {
  Fill_Table(kAdventure);
  Load_Hall_Of_Fame();
  EXPECT_EQ(HallOfFame[0][3].Name, "E3") << "no file: the tables stay";

  // One whole record and 30 bytes of the next.
  std::vector<std::uint8_t> file(kHallOfFameRecordSize + 30, 0);
  Put_Text(file, 0, "Bad\x01\x9DName", 40);
  Put32(file, 40, 9999);
  Put32(file, 44, -500);
  Put32(file, 60, 99);
  Load_Hall_Of_Fame_Bytes(file);
  // Non-name bytes are dropped, level 9999 becomes 36, score -500 becomes 0 and difficulty 99
  // becomes 2.
  EXPECT_EQ(HallOfFame[0][0], (HallOfFameEntry{"BadName", 36, 0, 2}));
  EXPECT_EQ(HallOfFame[0][1], (HallOfFameEntry{"", 0, 0, 0})) << "a record cut short";
  EXPECT_EQ(LevelRecords[1][36], (HallOfFameEntry{"", 0, 0, 0}));

  std::vector<std::uint8_t> big(kHallOfFameSize + 4096, 0x41);
  // Bytes past the table size are ignored, and a full 40-byte name is kept.
  Load_Hall_Of_Fame_Bytes(big);
  EXPECT_EQ(HallOfFame[1][2].Name, std::string(40, 'A'));
}
