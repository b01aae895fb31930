/*
 * Checks that the saved-game record maps onto the global game state (Game, Board, Wells,
 * WellStock, Hints) in both directions. A byte image built by hand at fixed offsets is loaded and
 * then written back, and it must match byte for byte. The other tests cover how files are named
 * and sized, a round trip through disk, files without a game, damaged files and files of the wrong
 * length, and hint entries that are rebuilt instead of read. The last test checks that a failed
 * write leaves the old file in place and does not call the Saved_Game_Written hook.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "game/hint_texts.h"
#include "support/saves_fixture.h"

namespace {
// Record layout used by the tests. Wells start at byte 68 with 56 bytes each, cells start at 348
// with 72 bytes each, and hints start at 18948 with 228 bytes each. WellStock starts at 48, so it
// has 20 bytes, room for five 32-bit entries, before the first well.
constexpr std::size_t kWells = 68, kWellSize = 56, kCells = 348, kCellSize = 72, kHintsAt = 18948, kHintSize = 228;

// Byte offset of board cell k. For example, cell 100 is at 348 + 100 * 72 = 7548.
std::size_t Cell_At_Offset(int k) { return kCells + std::size_t(k) * kCellSize; }
// Byte offset of hint h. For example, hint 3 is at 18948 + 3 * 228 = 19632.
std::size_t Hint_At(int h) { return kHintsAt + std::size_t(h) * kHintSize; }

// A saved game written by hand at the file's offsets: Hard, level 7, one
// piece in well 3, a knight castle in cell 100, a flashing crystal in cell 5,
// hint 3 half used. The hint texts are the program's own (a loaded game takes
// those whatever the file says), so the record reads back byte for byte.
std::vector<std::uint8_t> Reference_File() {
  // The record is zero-filled, so every field that is not set below reads as zero or false on load
  // and must be written back as zero.
  std::vector<std::uint8_t> b(kSavedGameSize, 0);
  Put32(b, 0, -1);
  Put32(b, 4, 7);        // Level
  Put32(b, 8, kHard);    // Difficulty
  Put32(b, 12, 3);       // TimeMinutes
  Put32(b, 16, 45);      // TimeSeconds
  // True flags are stored as -1. Here TimeUp loads as true.
  Put32(b, 20, -1);      // TimeUp
  Put32(b, 24, -40);     // LevelScore
  Put32(b, 28, 56789);   // Score
  Put32(b, 32, 50);      // PendingPoints
  Put32(b, 36, 2);       // Lives
  Put32(b, 40, 4);       // TreasuresLeft
  Put32(b, 44, 1);       // SpecialsLeft
  // WellStock[2] is at 48 + 8 = 56.
  Put32(b, 48 + 2 * 4, 11);  // WellStock[2]
  // Well 3 is at 68 + 3 * 56 = 236.
  std::size_t w = kWells + 3 * kWellSize;
  Put32(b, w + 0, 2);    // Shape
  Put32(b, w + 4, 3);    // Rotation
  Put32(b, w + 8 + 1 * 4, 5);  // Colour[1]
  Put32(b, w + 8 + 2 * 4, 6);  // Colour[2]
  // The flag fields are 16 bits wide, and -1 means true.
  Put16(b, w + 40, -1);  // Hidden
  Put16(b, w + 42, -1);  // Highlighted
  Put32(b, w + 44, 9);   // AppearStep
  Put32(b, w + 48, 610);
  // Offset 52 of a well reads back as Wells[3].Y, which the test checks is 220.
  Put32(b, w + 52, 220);
  std::size_t c = Cell_At_Offset(100);
  Put32(b, c + 0, kBaronCastle);
  Put32(b, c + 4, kBrownCastle);
  Put32(b, c + 8, 3);    // PreviewColour
  Put32(b, c + 12, 21);  // Item
  Put32(b, c + 16, 4000);
  Put32(b, c + 20, 12);
  // Sets the five 16-bit flags at offsets 24, 26, 28, 30 and 32 to true. The last one, Removing,
  // is checked. Emptied is not among them and loads false.
  for (std::size_t f = 24; f <= 32; f += 2) Put16(b, c + f, -1);  // DropTarget..Removing
  // After the 16-bit flags the 32-bit fields are no longer 4-aligned: FadeTimer sits at 34.
  Put32(b, c + 34, -1000);  // FadeTimer
  // Cell 100 leaves offset 42 at zero. That offset is the Flashing flag set in cell 5, so cell 100
  // loads as not flashing.
  Put32(b, c + 38, 77);     // Age
  Put32(b, c + 44, 300);    // X
  Put32(b, c + 48, 188);    // Y
  Put16(b, c + 52, -1);     // Dirty
  Put32(b, c + 54, 2);      // Knights
  Put16(b, c + 60, -1);     // Arrived
  Put32(b, c + 64, 1);      // DepartureCount
  Put16(b, c + 70, -1);     // MultiBridge
  // Cell 5 is at 348 + 5 * 72 = 708.
  std::size_t f5 = Cell_At_Offset(5);
  Put32(b, f5 + 0, 4);
  Put32(b, f5 + 4, kEmptyHex);
  // Loading counts the flashing cells, and only this cell has the flag, so Game.FlashingCount
  // becomes 1.
  Put16(b, f5 + 42, -1);    // Flashing
  // KnightsByRank (at 18924) and KnightsSaved (at 18936) are 12 bytes apart, and hints start 12
  // bytes later. That gives each array room for three 32-bit entries.
  Put32(b, 18924 + 1 * 4, 2);  // KnightsByRank[1]
  Put32(b, 18936 + 2 * 4, 5);  // KnightsSaved[2]
  // Each hint starts with a 200-byte text field followed by 28 bytes of numbers. The texts are the
  // program's own Hard texts, because that is what loading installs and what saving writes back.
  for (int h = 0; h < kHintCount; ++h) Put_Text(b, Hint_At(h), Hint_Text(h, kHard), 200);
  std::size_t h3 = Hint_At(3);
  Put32(b, h3 + 200, 4);    // TimesLeft
  Put32(b, h3 + 204, 1);    // Level
  Put16(b, h3 + 208, -1);   // Style
  Put16(b, h3 + 210, -1);   // Triggered
  Put32(b, h3 + 212, 150);  // Shown
  Put32(b, h3 + 216, 30);   // Delay
  Put32(b, h3 + 220, 400);
  // Offset 224 of a hint reads back as AnchorY, which the test checks is 80.
  Put32(b, h3 + 224, 80);
  // The trailing game totals start 9348 bytes after the first hint, which is room for 41 records
  // of 228 bytes.
  Put32(b, 28296, 123456789);  // GameId
  Put32(b, 28300, 6);          // CauldronDrops
  Put32(b, 28304, 8);          // TreasuresCollected
  Put32(b, 28308, 3);          // PenaltiesCollected
  return b;
}

using SavedGameTest = SavesTest;
}  // namespace

TEST_F(SavedGameTest, AHandWrittenFileLoadsIntoTheStateAndIsWrittenBackByteForByte) {
  std::vector<std::uint8_t> file = Reference_File();
  // Loads straight from memory, so no file is involved in this test.
  Load_Saved_Game_Bytes(file);

  EXPECT_TRUE(SavedGamePresent);
  EXPECT_EQ(Game.Level, 7);
  EXPECT_EQ(Game.Difficulty, kHard);
  EXPECT_EQ(Game.TimeMinutes, 3);
  EXPECT_EQ(Game.TimeSeconds, 45);
  EXPECT_TRUE(Game.TimeUp);
  EXPECT_EQ(Game.LevelScore, -40);
  EXPECT_EQ(Game.Score, 56789);
  EXPECT_EQ(Game.Lives, 2);
  EXPECT_EQ(WellStock[2], 11);
  EXPECT_EQ(Wells[3].Shape, 2);
  EXPECT_EQ(Wells[3].Rotation, 3);
  EXPECT_EQ(Wells[3].Colour[2], 6);
  EXPECT_TRUE(Wells[3].Hidden);
  EXPECT_EQ(Wells[3].Y, 220);
  const BoardCell& cell = Board[100];
  EXPECT_EQ(cell.Content, kBaronCastle);
  EXPECT_EQ(cell.Item, 21);
  EXPECT_TRUE(cell.Removing);
  EXPECT_EQ(cell.FadeTimer, -1000);
  EXPECT_EQ(cell.Age, 77);
  EXPECT_FALSE(cell.Flashing);
  EXPECT_EQ(cell.X, 300);
  EXPECT_EQ(cell.Knights, 2);
  EXPECT_FALSE(cell.Emptied);
  EXPECT_TRUE(cell.Arrived);
  EXPECT_TRUE(cell.MultiBridge);
  EXPECT_TRUE(Board[5].Flashing);
  // The count is recomputed from the cell flags, not read from the file.
  EXPECT_EQ(Game.FlashingCount, 1);
  EXPECT_EQ(Game.KnightsByRank[1], 2);
  EXPECT_EQ(Game.KnightsSaved[2], 5);
  EXPECT_EQ(Hints[3].TimesLeft, 4);
  EXPECT_TRUE(Hints[3].Style);
  EXPECT_TRUE(Hints[3].Triggered);
  EXPECT_EQ(Hints[3].AnchorY, 80);
  EXPECT_EQ(Game.GameId, 123456789);
  EXPECT_EQ(Game.CauldronDrops, 6);
  EXPECT_EQ(Game.PenaltiesCollected, 3);

  // The write-back must reproduce every byte, including the zero padding and the hint texts.
  EXPECT_EQ(Saved_Game_Bytes(true), file);
}

// Names are the player number, then "puzzle" for Adventure or "timed" for Arcade, then ".dat". For
// example, player 12 in Adventure gives "12puzzle.dat".
TEST_F(SavedGameTest, FilesAreNamedByPlayerNumberAndModeAndHoldOneRecord) {
  struct Case {
    std::int32_t number, mode;
    const char* file;
  };
  for (Case c : {Case{0, kAdventure, "0puzzle.dat"}, Case{3, kArcade, "3timed.dat"}, Case{12, kAdventure, "12puzzle.dat"}}) {
    PlayerTable.PlayerNumber = c.number;
    Game.GameMode = c.mode;
    Save_Game(true);
    auto bytes = Read_File(Saved(c.file));
    // An ASSERT inside the loop ends the whole test at the first file that is missing.
    ASSERT_TRUE(bytes) << c.file;
    EXPECT_EQ(bytes->size(), kSavedGameSize);
  }
}

TEST_F(SavedGameTest, SavedAndLoadedGameKeepsTheStateAndANegativeClockIsStoredAsZero) {
  Game.Level = 12;
  Game.Difficulty = kEasy;
  // A negative clock value goes into the file as 0 and comes back as 0.
  Game.TimeMinutes = -1;
  Game.Score = 900;
  Game.Lives = 1;
  Board[257].Content = kWhiteCastle;
  Board[257].Base = kWhiteCastle;
  Board[30].Content = 7;
  Board[30].Base = 10;
  Board[30].Flashing = true;
  Board[31].Content = 1;
  Board[31].Base = kEmptyHex;
  Board[31].Flashing = true;
  Hints[9].TimesLeft = 2;
  Hints[4].TimesLeft = -15;
  Save_Game(true);
  // Offset 12 holds TimeMinutes.
  EXPECT_EQ(Get32(*Read_File(Saved("0puzzle.dat")), 12), 0);

  // The board is copied before the state is cleared, so the whole loaded board can be compared
  // against it.
  BoardTable board = Board;
  Game = {};
  Board = {};
  Hints = {};
  Load_Game();
  EXPECT_TRUE(SavedGamePresent);
  EXPECT_EQ(Game.Level, 12);
  EXPECT_EQ(Game.TimeMinutes, 0);
  EXPECT_EQ(Game.Score, 900);
  // Cells 30 and 31 were flashing, so the count is 2.
  EXPECT_EQ(Game.FlashingCount, 2);
  EXPECT_EQ(Board, board);
  EXPECT_EQ(Hints[9].TimesLeft, 2);
  // Unlike the clock, a negative TimesLeft is kept as it is.
  EXPECT_EQ(Hints[4].TimesLeft, -15);
  // The text is chosen by the loaded difficulty, which is Easy here, and that text contains
  // "five".
  EXPECT_EQ(Hints[5].Text, Hint_Text(5, kEasy)) << "the scoring hint follows the loaded difficulty";
  EXPECT_NE(Hints[5].Text.find("five"), std::string::npos);
}

TEST_F(SavedGameTest, AFileWithoutAGameStillFillsTheStateAndAMissingFileReadsAsNone) {
  Game.Level = 5;
  // Saving with false writes a full record whose game is marked absent.
  Save_Game(false);
  Game.Level = 0;
  SavedGamePresent = true;
  Load_Game();
  EXPECT_FALSE(SavedGamePresent);
  // The fields are still copied even though the game is marked absent.
  EXPECT_EQ(Game.Level, 5);

  // No file was written for player 7 in this test, so the load finds nothing.
  PlayerTable.PlayerNumber = 7;
  SavedGamePresent = true;
  Load_Game();
  EXPECT_FALSE(SavedGamePresent);
  EXPECT_EQ(Game.Level, 0) << "a missing file reads as zeros";
}

// Damaged files: any value out of its range means the saved game is not
// continued and the state is left alone; a short file is no saved game.
TEST_F(SavedGameTest, DamagedFilesAreNotContinued) {
  struct Case {
    const char* what;
    std::size_t at;
    std::int32_t value;
  };
  // Cell 40 is at 348 + 40 * 72 = 3228.
  const std::size_t cell = Cell_At_Offset(40);
  // Each case overwrites one 32-bit value in an otherwise valid record. For example, "rotation 6"
  // writes at 68 + 3 * 56 + 4 = 240.
  for (Case c : {Case{"level 9999", 4, 9999}, Case{"negative level", 4, -1}, Case{"difficulty 3", 8, 3},
                 Case{"negative lives", 36, -2}, Case{"lives 4", 36, 4}, Case{"content 500", cell, 500},
                 Case{"negative content", cell, -7}, Case{"content 100", cell, 100}, Case{"base 500", cell + 4, 500},
                 Case{"item 99", cell + 12, 99}, Case{"negative item", cell + 12, -1},
                 Case{"unknown shape", kWells + 2 * kWellSize, 999},
                 Case{"rotation 6", kWells + 3 * kWellSize + 4, 6},
                 Case{"colour 9", kWells + 3 * kWellSize + 8 + 4, 9}}) {
    std::vector<std::uint8_t> file = Reference_File();
    Put32(file, c.at, c.value);
    Game = {};
    // Level 33 is a sentinel value: if it survives the load, nothing was copied from the rejected
    // file.
    Game.Level = 33;
    Load_Saved_Game_Bytes(file);
    EXPECT_FALSE(SavedGamePresent) << c.what;
    EXPECT_EQ(Game.Level, 33) << c.what << ": nothing is copied";
  }

  std::vector<std::uint8_t> file = Reference_File();
  // A half-length record is read with zeros in place of the missing bytes. Level (offset 4)
  // survives, but GameId (offset 28296) reads 0, and the game is not marked present.
  file.resize(kSavedGameSize / 2);
  Load_Saved_Game_Bytes(file);
  EXPECT_FALSE(SavedGamePresent) << "a short file";
  EXPECT_EQ(Game.Level, 7) << "its fields are still read, zeros for the missing part";
  EXPECT_EQ(Game.GameId, 0);

  file = Reference_File();
  // 5000 trailing bytes of 0xEE are ignored.
  file.resize(kSavedGameSize + 5000, 0xEE);
  Load_Saved_Game_Bytes(file);
  EXPECT_TRUE(SavedGamePresent) << "bytes after the record are not part of it";
}

// Hint texts come from the program for the loaded difficulty. An entry such as hint 20 is zeroed
// even when the file fills it in.
TEST_F(SavedGameTest, HintsNeverTakeTheirTextOrAnUnusedEntryFromTheFile) {
  std::vector<std::uint8_t> file = Reference_File();
  Put_Text(file, Hint_At(8), "A text without any line end", 200);
  Put_Text(file, Hint_At(20), "Never shown", 200);
  Put32(file, Hint_At(20) + 200, 5);     // TimesLeft
  Put32(file, Hint_At(20) + 204, 7);     // Level: the level of the game
  Put16(file, Hint_At(20) + 210, -1);    // Triggered
  Load_Saved_Game_Bytes(file);
  ASSERT_TRUE(SavedGamePresent);
  EXPECT_EQ(Hints[8].Text, Hint_Text(8, kHard));
  // The program's hint 8 text contains the byte 0xA4, which the text written into the file lacks.
  EXPECT_NE(Hints[8].Text.find('\xA4'), std::string::npos);
  // Hint 20's text, TimesLeft and Triggered from the file are all discarded.
  EXPECT_EQ(Hints[20].Text, "");
  EXPECT_EQ(Hints[20].TimesLeft, 0);
  EXPECT_FALSE(Hints[20].Triggered);
}

namespace {
// Records the arguments of the last Saved_Game_Written call and how many calls have been made.
struct WrittenSave {
  std::int32_t number = -1, mode = -1;
  bool present = false;
  int times = 0;
};
// Kept at namespace scope so that the free function installed as the hook can reach it.
WrittenSave Told;
void Note_Written(std::int32_t number, std::int32_t mode, bool present) {
  // Adds one to the previous count, so repeated saves can be counted.
  Told = {number, mode, present, Told.times + 1};
}
}  // namespace

TEST_F(SavedGameTest, AFileThatCannotBeWrittenKeepsItsContentsAndIsNotTold) {
  Told = {};
  // The hook is reset to nullptr at the end so it does not outlive this test.
  Saved_Game_Written = Note_Written;
  Game.Level = 4;
  PlayerTable.PlayerNumber = 3;
  Game.GameMode = kArcade;
  Save_Game(true);
  EXPECT_EQ(Told.times, 1);
  EXPECT_EQ(Told.number, 3);
  EXPECT_EQ(Told.mode, kArcade);
  EXPECT_TRUE(Told.present);
  // Keeps the file's current contents so they can be compared after the failed save.
  auto before = Read_File(Saved("3timed.dat"));
  // The new contents go to a temporary file first; a folder in its way makes
  // the write fail.
  ASSERT_TRUE(Create_Folder(Saved("3timed.dat.tmp-" + std::to_string(::getpid()))));
  Game.Level = 9;
  // This save changes the level to 9, but it fails because a folder blocks its temporary file.
  Save_Game(false);
  EXPECT_EQ(Read_File(Saved("3timed.dat")), before);
  EXPECT_EQ(Told.times, 1) << "a save that failed is not told";
  Saved_Game_Written = nullptr;
}
