/*
 * Tests the player table as it lies in ptable.dat and in memory. Each slot of the file is a fixed
 * record: a 40-byte name, then number, in-use flag, selected flag and id as 32-bit values at
 * offsets 40, 44, 48 and 52. Put_Record writes such records into a zero-filled buffer;
 * Fill_Players sets the records in memory. The file then goes through Load_Players, or its bytes
 * go straight to Load_Player_Bytes. The tests check loading, writing back, selecting, creating,
 * deleting with the table closed up and saved games cleared, and the repair of damaged tables.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/conventions.h"
#include "support/saves_fixture.h"

namespace {
using PlayerTableTest = SavesTest;

// A table of players in the first `count` slots, "P0", "P1", ..., numbered
// 100 + slot, with ids 500 + slot.
void Fill_Players(int count) {
  // Players get number 100 + slot and id 500 + slot. Free slots get their index as number and id
  // 900 + slot.
  for (int s = 0; s < kPlayerSlots; ++s)
    PlayerTable.Players[std::size_t(s)] =
        s < count ? PlayerRecord{"P" + std::to_string(s), 100 + s, 1, 0, 500 + s} : PlayerRecord{"", s, 0, 0, 900 + s};
}

// Slots no Put_Record call reaches stay all zero.
std::vector<std::uint8_t> Table_File() { return std::vector<std::uint8_t>(kPlayerTableSize, 0); }

void Put_Record(std::vector<std::uint8_t>& b, int slot, const std::string& name, std::int32_t number,
                std::int32_t in_use, std::int32_t selected, std::int32_t id) {
  std::size_t at = std::size_t(slot) * kPlayerRecordSize;
  Put_Text(b, at, name, 40);
  Put32(b, at + 40, number);
  Put32(b, at + 44, in_use);
  Put32(b, at + 48, selected);
  Put32(b, at + 52, id);
}
}  // namespace

TEST_F(PlayerTableTest, AHandWrittenTableLoadsAndIsWrittenBackByteForByte) {
  std::vector<std::uint8_t> file = Table_File();
  Put_Record(file, 0, "Merlin", 0, 1, 0, 17);
  // The leading spaces are dropped on load. The id close to the 32-bit maximum must come back
  // unchanged.
  Put_Record(file, 1, "  Morgan le Fay", 12, 1, 1, 2147483646);
  for (int s = 2; s < kPlayerSlots; ++s) Put_Record(file, s, "", s, 0, 0, 1000 + s);
  ASSERT_TRUE(Write_File_Atomic(Saved("ptable.dat"), file));

  Load_Players();
  EXPECT_EQ(PlayerTable.Players[0], (PlayerRecord{"Merlin", 0, 1, 0, 17}));
  EXPECT_EQ(PlayerTable.Players[1].Name, "Morgan le Fay");
  EXPECT_EQ(PlayerTable.PlayerSlot, 1);
  EXPECT_EQ(PlayerName, "Morgan le Fay");
  EXPECT_EQ(PlayerTable.PlayerNumber, 12);
  EXPECT_EQ(PlayerTable.PlayerId, 2147483646);

  // Free slots get new random ids when read, so they are written back as read
  // only in their other fields.
  for (int s = 2; s < kPlayerSlots; ++s) Put32(file, std::size_t(s) * kPlayerRecordSize + 52, PlayerTable.Players[std::size_t(s)].Id);
  // Slot 1's name is expected back in its trimmed form.
  Put_Text(file, kPlayerRecordSize, "Morgan le Fay", 40);
  Save_Players();
  EXPECT_EQ(Read_File(Saved("ptable.dat")), file);
}

TEST_F(PlayerTableTest, FirstRunGivesTenFreeSlotsWithDistinctIdsAndNoCurrentPlayer) {
  // The fixed seed makes the random ids repeatable. With no file, each slot is free, numbered by
  // its index, and has an id in [0, kIdLimit).
  Randomize(7);
  Load_Players();
  std::set<std::int32_t> ids;
  for (int s = 0; s < kPlayerSlots; ++s) {
    const PlayerRecord& p = PlayerTable.Players[std::size_t(s)];
    EXPECT_EQ(p.Number, s);
    EXPECT_EQ(p.InUse, 0);
    EXPECT_GE(p.Id, 0);
    EXPECT_LT(p.Id, kIdLimit);
    ids.insert(p.Id);
  }
  EXPECT_EQ(ids.size(), 10u);
  EXPECT_EQ(PlayerName, "");
  EXPECT_EQ(First_Free_Slot(), 0);
}

TEST_F(PlayerTableTest, WhenSeveralAreSelectedTheLastWinsAndOnlyItStaysSelected) {
  std::vector<std::uint8_t> file = Table_File();
  Put_Record(file, 0, "Ann", 0, 1, 1, 1);
  Put_Record(file, 1, "Bob", 1, 1, 0, 2);
  Put_Record(file, 2, "Cid", 2, 1, 1, 3);
  // Both slot 0 and slot 2 are marked selected. The load keeps only the last one.
  Load_Player_Bytes(file);
  EXPECT_EQ(PlayerName, "Cid");
  EXPECT_EQ(PlayerTable.Players[0].Selected, 0);
  EXPECT_EQ(PlayerTable.Players[2].Selected, 1);
}

TEST_F(PlayerTableTest, DeletingSlotThreeOfFiveClosesUpTheTableAndClearsTheSavedGames) {
  Fill_Players(5);
  PlayerTable.Players[3].Selected = 1;
  // Both modes are saved under number 103, the number of the player to be deleted.
  for (std::int32_t mode : {kAdventure, kArcade}) {
    Game.GameMode = mode;
    PlayerTable.PlayerNumber = 103;
    Game.Level = 6;
    Save_Game(true);
  }

  Delete_Player(3);
  // P4 moves up with its number and id. The free slots behind it also move up one place and keep
  // their numbers, so slot s ends up holding number s + 1.
  EXPECT_EQ(PlayerTable.Players[3], (PlayerRecord{"P4", 104, 1, 0, 504}));
  for (int s = 4; s <= 8; ++s) {
    EXPECT_EQ(PlayerTable.Players[std::size_t(s)].InUse, 0) << s;
    EXPECT_EQ(PlayerTable.Players[std::size_t(s)].Number, s + 1) << "the former free slot " << s + 1;
  }
  // Slot 9 receives the deleted player's number 103 and id 503.
  EXPECT_EQ(PlayerTable.Players[9], (PlayerRecord{"", 103, 0, 0, 503}));
  EXPECT_EQ(PlayerTable.Players[0].Selected, 1);
  for (int s = 1; s < kPlayerSlots; ++s) EXPECT_EQ(PlayerTable.Players[std::size_t(s)].Selected, 0);
  EXPECT_EQ(PlayerTable.PlayerNumber, 103);
  // The deletion changes neither the current number nor the game mode last set.
  EXPECT_EQ(Game.GameMode, kArcade);

  // The file names are built from the number 103. Both files still exist but hold 0 in their first
  // 32-bit value.
  for (const char* file : {"103puzzle.dat", "103timed.dat"}) {
    auto bytes = Read_File(Saved(file));
    ASSERT_TRUE(bytes) << file;
    EXPECT_EQ(Get32(*bytes, 0), 0) << file << " holds no game";
  }
}

TEST_F(PlayerTableTest, CreatingAndSelectingPlayers) {
  Fill_Players(9);
  PlayerTable.Players[2].Selected = 1;
  int slot = First_Free_Slot();
  ASSERT_EQ(slot, 9);
  Create_Player(slot, "  Lancelot ");
  // The new player keeps the free slot's number 9 and id 909 and is marked selected, which clears
  // the earlier selection in slot 2.
  EXPECT_EQ(PlayerTable.Players[9], (PlayerRecord{"Lancelot", 9, 1, 1, 909}));
  EXPECT_EQ(PlayerTable.Players[2].Selected, 0);
  EXPECT_EQ(PlayerName, "") << "the current player changes only when selected";
  EXPECT_EQ(Find_Player("Lancelot"), 9);
  EXPECT_EQ(Find_Player("lancelot"), -1) << "names are compared exactly";
  EXPECT_EQ(First_Free_Slot(), -1) << "an eleventh player has no room";

  Select_Player(9);
  EXPECT_EQ(PlayerName, "Lancelot");
  EXPECT_EQ(PlayerTable.PlayerSlot, 9);
  EXPECT_EQ(PlayerTable.PlayerNumber, 9);
  EXPECT_EQ(PlayerTable.PlayerId, 909);
}

TEST_F(PlayerTableTest, NumbersStayDistinctAfterADeletionAndARestart) {
  Fill_Players(10);
  for (int s = 0; s < kPlayerSlots; ++s) PlayerTable.Players[std::size_t(s)].Number = s;
  Delete_Player(0);  // slot 8 now holds number 9, free slot 9 keeps number 0
  Save_Players();
  Load_Players();  // free slot 9 would take its index, 9, again
  std::set<std::int32_t> numbers;
  for (const PlayerRecord& p : PlayerTable.Players) numbers.insert(p.Number);
  EXPECT_EQ(numbers.size(), 10u);
  EXPECT_EQ(PlayerTable.Players[8].Number, 9) << "a player keeps his number";
  EXPECT_EQ(PlayerTable.Players[9].Number, 0) << "the free slot takes the number nobody holds";
}

// Damaged tables: only InUse 1 is a player; names keep only the characters a
// name may hold, and a player left without a usable name is given one.
TEST_F(PlayerTableTest, DamagedTablesGiveSoundPlayers) {
  std::vector<std::uint8_t> file = Table_File();
  // The control byte and \xFF are dropped, which leaves "Gawain".
  Put_Record(file, 0, "Ga\x01wain\xFF", 3, 1, 0, 1);
  // No byte of this name is a name character, so the player is named after its slot.
  Put_Record(file, 1, "\x7F\x02", 4, 1, 0, 2);
  // The name repeats slot 0's, so this player is also named after its slot.
  Put_Record(file, 2, "Gawain", 5, 1, 0, 3);
  // InUse 2 is not a player: the name is cleared, and its selected flag makes nobody current.
  Put_Record(file, 3, "Garbage", 7, 2, 1, 4);
  Put_Record(file, 4, "Twin", 3, 1, 0, 5);
  // The cut leaves slot 4 its name, number, in-use flag and half of its selected field; the id is
  // read as 0.
  file.resize(4 * kPlayerRecordSize + 50);  // slot 4 cut short: its id reads as 0
  Load_Player_Bytes(file);
  EXPECT_EQ(PlayerTable.Players[0].Name, "Gawain");
  EXPECT_EQ(PlayerTable.Players[1].Name, "Player 1");
  EXPECT_EQ(PlayerTable.Players[2].Name, "Player 2") << "a second Gawain";
  EXPECT_EQ(PlayerTable.Players[3].InUse, 0);
  EXPECT_EQ(PlayerTable.Players[3].Name, "");
  EXPECT_EQ(PlayerTable.Players[4].Name, "Twin");
  EXPECT_EQ(PlayerTable.Players[4].Id, 0);
  EXPECT_EQ(PlayerName, "") << "a free slot is never current";
  std::set<std::int32_t> numbers;
  for (const PlayerRecord& p : PlayerTable.Players) numbers.insert(p.Number);
  EXPECT_EQ(numbers.size(), 10u);
  EXPECT_EQ(PlayerTable.Players[0].Number, 3);
  // Number 3 is held by both slot 0 and slot 4. The first keeps it, and every number in the table
  // ends up distinct.
  EXPECT_NE(PlayerTable.Players[4].Number, 3) << "the later player with number 3 is renumbered";
}
