/*
 * Keeps the local Hall of Fame tables in memory and moves them to and from hof.dat.
 * For_Each_Stored_Entry fixes the record order shared by loading and saving: the 15 places of mode
 * 0, then those of mode 1, then for each level 1..36 the record of mode 0 and of mode 1, which
 * makes 30 + 72 = 102 records. Insertion and level records act on Game's current mode, level and
 * score.
 */
#include "persist/hall_of_fame.h"

#include <algorithm>

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/conventions.h"
#include "common/default_results.h"
#include "game/game_state.h"
#include "game/progression.h"
#include "persist/data_folder.h"
#include "platform/files.h"
#include "persist/player_table.h"
#include "persist/record_text.h"

std::array<std::array<HallOfFameEntry, kHallOfFamePlaces>, kHallOfFameModes> HallOfFame;
std::array<std::array<HallOfFameEntry, kRecordLevels + 1>, kHallOfFameModes> LevelRecords;

static_assert(kDefaultResultModes == kHallOfFameModes && kDefaultResultPlaces == kHallOfFamePlaces);

namespace {
constexpr std::size_t kTagLength = 12;
constexpr const char* kTag = "123456789012";  // written in every record, never read
constexpr std::size_t kReadLimit = 1u << 20;

void Write_Entry(ByteWriter& w, const HallOfFameEntry& e) {
  w.Text(e.Name, kPlayerNameLength);
  w.I32(e.Level);
  w.I32(e.Score);
  w.Text(kTag, kTagLength);
  w.I32(e.Difficulty);
}

// Names keep only the characters a name may hold; scores are never negative;
// a level lies in 0..36 and a difficulty in 0..2 (the list draws one of three
// markers by it). Any other value in the file is brought to the nearest one.
HallOfFameEntry Read_Entry(ByteReader& r) {
  HallOfFameEntry e;
  e.Name = Read_Name(r, kPlayerNameLength);
  e.Level = std::clamp(r.I32(), 0, kRecordLevels);
  e.Score = std::max(r.I32(), 0);
  // The tag is skipped, so whatever the file holds there has no effect.
  r.Skip(kTagLength);
  e.Difficulty = std::clamp(r.I32(), std::int32_t(kEasy), std::int32_t(kHard));
  return e;
}

template <typename Visit>
void For_Each_Stored_Entry(Visit visit) {
  for (auto& table : HallOfFame)
    for (auto& entry : table) visit(entry);
  // Level-major order: level 1 of both modes comes before level 2, and entry 0 is left out.
  for (int level = 1; level <= kRecordLevels; ++level)
    for (auto& records : LevelRecords) visit(records[std::size_t(level)]);
}

bool Is_Mode(int mode) { return mode >= 0 && mode < kHallOfFameModes; }

}  // namespace

std::string Hall_Of_Fame_Path() { return Data_Folder(1) + "hof.dat"; }

void Load_Hall_Of_Fame_Bytes(std::span<const std::uint8_t> bytes) {
  // Bytes past the 102 records are ignored.
  ByteReader r(bytes.first(std::min(bytes.size(), kHallOfFameSize)));
  For_Each_Stored_Entry([&r](HallOfFameEntry& e) { e = Read_Entry(r); });
}

std::vector<std::uint8_t> Hall_Of_Fame_Bytes() {
  ByteWriter w;
  For_Each_Stored_Entry([&w](HallOfFameEntry& e) { Write_Entry(w, e); });
  return w.Bytes();
}

void Load_Hall_Of_Fame() {
  auto bytes = Read_File(Hall_Of_Fame_Path(), kReadLimit);
  if (bytes) Load_Hall_Of_Fame_Bytes(*bytes);
}

void Save_Hall_Of_Fame() { Write_File_Atomic(Hall_Of_Fame_Path(), Hall_Of_Fame_Bytes()); }

bool Qualifies_For_Hall_Of_Fame() {
  if (!Is_Mode(Game.GameMode)) return false;
  const auto& table = HallOfFame[std::size_t(Game.GameMode)];
  // Reaching any one entry is enough, and an equal score counts.
  return std::any_of(table.begin(), table.end(), [](const HallOfFameEntry& e) { return Game.Score >= e.Score; });
}

// A score of 0 or less never enters, whatever the table holds.
int Insert_Hall_Of_Fame(const std::string& name) {
  if (!Is_Mode(Game.GameMode) || Game.Score <= 0) return -1;
  auto& table = HallOfFame[std::size_t(Game.GameMode)];
  // The first entry the score reaches is the place: with scores 500, 400, 400 and a game score of
  // 400, place 1; the entries from there shift down one and the last one is lost.
  auto place = std::find_if(table.begin(), table.end(), [](const HallOfFameEntry& e) { return Game.Score >= e.Score; });
  if (place == table.end()) return -1;
  std::move_backward(place, table.end() - 1, table.end());
  *place = {Trim_Spaces(name).substr(0, kPlayerNameLength), Game.Level, Game.Score, Game.Difficulty};
  return int(place - table.begin());
}

void Fill_Default_Hall_Of_Fame() {
  DefaultResults defaults = Draw_Default_Results();
  for (int mode = 0; mode < kHallOfFameModes; ++mode)
    for (int place = 0; place < kHallOfFamePlaces; ++place) {
      const DefaultResult& d = defaults[std::size_t(mode)][std::size_t(place)];
      HallOfFame[std::size_t(mode)][std::size_t(place)] = {d.Name, d.Level, d.Score, d.Difficulty};
    }
  // Level records get a name, their level and a zero score; their difficulty is left as it was.
  for (auto& records : LevelRecords)
    for (int level = 1; level <= kRecordLevels; ++level) {
      HallOfFameEntry& e = records[std::size_t(level)];
      e.Name = kDefaultResultName;
      e.Level = level;
      e.Score = 0;
    }
  Save_Hall_Of_Fame();
}

bool Update_Level_Record() {
  // Level 0 and levels above 36 have no record, so nothing changes for them.
  if (!Is_Mode(Game.GameMode) || Game.Level < 1 || Game.Level > kRecordLevels) return false;
  HallOfFameEntry& record = LevelRecords[std::size_t(Game.GameMode)][std::size_t(Game.Level)];
  return Progress_Level_Record(record.Score, record.Name, PlayerName);
}
