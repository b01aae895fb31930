// The player table: up to ten named players in "ptable.dat" (ten records of
// 56 bytes), and who the current player is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/player_name.h"

constexpr int kPlayerSlots = 10;
constexpr std::size_t kPlayerRecordSize = 56;
constexpr std::size_t kPlayerTableSize = kPlayerSlots * kPlayerRecordSize;
constexpr std::int32_t kIdLimit = 2147483647;  // ids are 0..kIdLimit - 1

struct PlayerRecord {
  std::string Name;          // trimmed in memory, padded with spaces on disk
  std::int32_t Number = 0;   // names the player's saved-game files
  std::int32_t InUse = 0;    // 1: the slot holds a player
  std::int32_t Selected = 0; // 1: the current player
  std::int32_t Id = 0;       // random id sent with Internet results
  bool operator==(const PlayerRecord&) const = default;
};

struct PlayerTableState {
  std::array<PlayerRecord, kPlayerSlots> Players;  // slots 0..9
  std::int32_t PlayerSlot = 0;
  std::int32_t PlayerNumber = 0;
  std::int32_t PlayerId = 0;
};
extern PlayerTableState PlayerTable;

// The current player's name (Windows-1252, trimmed); empty when there is none.
extern std::string PlayerName;

// Reads the table at start-up and makes the selected player current.
void Load_Players();
// Writes all ten records, slot 0 first, over the whole file.
void Save_Players();

// The table from the bytes of a file (a short file reads zeros for the
// missing part), and the bytes of the table.
void Load_Player_Bytes(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> Player_Table_Bytes();

// The first slot not in use, or -1 when all ten are.
int First_Free_Slot();
// The slot of the used player called `name` (compared exactly), or -1.
int Find_Player(const std::string& name);
// Makes slot s the only selected one and the current player.
void Select_Player(int slot);
// Puts a new player called `name` (trimmed) into the free slot s and marks it
// selected; its number and id stay. The current player is not changed.
void Create_Player(int slot, const std::string& name);
// Deletes the player in slot s: both his saved games are written as absent,
// the slots below move up, slot 9 becomes free with his number and id, and the
// first used slot becomes the selected one. PlayerNumber and PlayerId are left
// on the deleted player; the caller makes a player current afterwards.
void Delete_Player(int slot);
