#include "persist/player_table.h"

#include <algorithm>
#include <set>

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/conventions.h"
#include "game/game_state.h"
#include "persist/data_folder.h"
#include "platform/files.h"
#include "persist/record_text.h"
#include "persist/saved_game.h"

PlayerTableState PlayerTable;
std::string PlayerName;

namespace {
constexpr const char* kFileName = "ptable.dat";
constexpr std::size_t kReadLimit = 1u << 20;

std::string Table_Path() { return Data_Folder(0) + kFileName; }

std::int32_t New_Id() { return std::int32_t(Int(Rnd() * kIdLimit)); }

PlayerRecord Free_Record(std::int32_t number, std::int32_t id) { return {"", number, 0, 0, id}; }

bool Name_Taken(const std::string& name, int before_slot) {
  for (int s = 0; s < before_slot; ++s) {
    const PlayerRecord& p = PlayerTable.Players[std::size_t(s)];
    if (p.InUse == 1 && p.Name == name) return true;
  }
  return false;
}

// A used slot whose name has nothing left after dropping the characters a
// name may not hold, or that repeats an earlier player's name, is called
// "Player 1", "Player 2", ... (the first such name that is free): the player
// and his saved games stay, and every name stays unique.
void Repair_Names() {
  for (int s = 0; s < kPlayerSlots; ++s) {
    PlayerRecord& p = PlayerTable.Players[std::size_t(s)];
    if (p.InUse != 1 || (!p.Name.empty() && !Name_Taken(p.Name, s))) continue;
    for (int n = 1;; ++n) {
      std::string name = "Player " + std::to_string(n);
      bool taken = false;
      for (const PlayerRecord& q : PlayerTable.Players) taken = taken || (q.InUse == 1 && q.Name == name);
      if (!taken) {
        p.Name = name;
        break;
      }
    }
  }
}

// Saved-game files are named by Number, so numbers must be distinct. Used
// players keep theirs (the first of two players with one number keeps it);
// a free slot takes its slot index as before. Whoever would repeat a number
// gets the smallest number no other slot holds. This settles the case of a
// deleted player's number handed to slot 9 meeting a moved-up player that
// carries 9 after a restart.
void Make_Numbers_Distinct() {
  std::set<std::int32_t> taken;
  std::array<bool, kPlayerSlots> renumber{};
  for (int pass = 0; pass < 2; ++pass) {
    for (int s = 0; s < kPlayerSlots; ++s) {
      PlayerRecord& p = PlayerTable.Players[std::size_t(s)];
      if ((p.InUse == 1) != (pass == 0)) continue;
      renumber[std::size_t(s)] = !taken.insert(p.Number).second;
    }
  }
  for (int s = 0; s < kPlayerSlots; ++s) {
    if (!renumber[std::size_t(s)]) continue;
    std::int32_t n = 0;
    while (taken.count(n)) ++n;
    PlayerTable.Players[std::size_t(s)].Number = n;
    taken.insert(n);
  }
}

void Take_Current(int slot) {
  const PlayerRecord& p = PlayerTable.Players[std::size_t(slot)];
  PlayerTable.PlayerSlot = slot;
  PlayerTable.PlayerNumber = p.Number;
  PlayerTable.PlayerId = p.Id;
  PlayerName = p.InUse == 1 ? p.Name : "";
}

bool Is_Slot(int slot) { return slot >= 0 && slot < kPlayerSlots; }
}  // namespace

void Load_Player_Bytes(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes.first(std::min(bytes.size(), kPlayerTableSize)));
  int current = -1;
  for (int s = 0; s < kPlayerSlots; ++s) {
    PlayerRecord& p = PlayerTable.Players[std::size_t(s)];
    p.Name = Read_Name(r, kPlayerNameLength);
    p.Number = r.I32();
    p.InUse = r.I32();
    p.Selected = r.I32();
    p.Id = r.I32();
    // Only 1 marks a used slot; any other value is a free one.
    if (p.InUse != 1) {
      p = Free_Record(s, New_Id());
    } else if (p.Selected == 1) {
      current = s;  // when several are marked, the last one wins
    }
  }
  for (int s = 0; s < kPlayerSlots; ++s)
    PlayerTable.Players[std::size_t(s)].Selected = s == current ? 1 : 0;
  Repair_Names();
  Make_Numbers_Distinct();
  if (current >= 0) {
    Take_Current(current);
  } else {
    // No current player: slot 0's number and id, no name.
    Take_Current(0);
    PlayerName.clear();
  }
}

std::vector<std::uint8_t> Player_Table_Bytes() {
  ByteWriter w;
  for (const PlayerRecord& p : PlayerTable.Players) {
    w.Text(p.Name, kPlayerNameLength);
    w.I32(p.Number);
    w.I32(p.InUse);
    w.I32(p.Selected);
    w.I32(p.Id);
  }
  return w.Bytes();
}

void Load_Players() {
  auto bytes = Read_File(Table_Path(), kReadLimit);
  Load_Player_Bytes(bytes ? std::span<const std::uint8_t>(*bytes) : std::span<const std::uint8_t>{});
}

void Save_Players() { Write_File_Atomic(Table_Path(), Player_Table_Bytes()); }

int First_Free_Slot() {
  for (int s = 0; s < kPlayerSlots; ++s)
    if (PlayerTable.Players[std::size_t(s)].InUse != 1) return s;
  return -1;
}

int Find_Player(const std::string& name) {
  for (int s = 0; s < kPlayerSlots; ++s) {
    const PlayerRecord& p = PlayerTable.Players[std::size_t(s)];
    if (p.InUse == 1 && p.Name == name) return s;
  }
  return -1;
}

void Select_Player(int slot) {
  if (!Is_Slot(slot)) return;
  for (PlayerRecord& p : PlayerTable.Players) p.Selected = 0;
  PlayerTable.Players[std::size_t(slot)].Selected = 1;
  Take_Current(slot);
}

void Create_Player(int slot, const std::string& name) {
  if (!Is_Slot(slot)) return;
  for (PlayerRecord& p : PlayerTable.Players) p.Selected = 0;
  PlayerRecord& p = PlayerTable.Players[std::size_t(slot)];
  p.InUse = 1;
  p.Name = Trim_Spaces(name).substr(0, kPlayerNameLength);
  p.Selected = 1;
}

void Delete_Player(int slot) {
  if (!Is_Slot(slot)) return;
  PlayerRecord gone = PlayerTable.Players[std::size_t(slot)];
  PlayerTable.PlayerNumber = gone.Number;
  PlayerTable.PlayerId = gone.Id;
  // Both saved games are written as absent; the mode is left on Arcade, the
  // last one written.
  for (std::int32_t mode : {kAdventure, kArcade}) {
    Game.GameMode = mode;
    Save_Game(false);
  }
  for (int s = slot; s < kPlayerSlots - 1; ++s)
    PlayerTable.Players[std::size_t(s)] = PlayerTable.Players[std::size_t(s + 1)];
  PlayerTable.Players[kPlayerSlots - 1] = Free_Record(gone.Number, gone.Id);
  for (PlayerRecord& p : PlayerTable.Players) p.Selected = 0;
  int first = -1;
  for (int s = 0; s < kPlayerSlots && first < 0; ++s)
    if (PlayerTable.Players[std::size_t(s)].InUse == 1) first = s;
  if (first >= 0) PlayerTable.Players[std::size_t(first)].Selected = 1;
}
