// Any bytes as hof.dat: every entry is in its ranges and the tables read back
// as written; a result can then be entered.
#include <cstdint>

#include "game/game_state.h"
#include "persist/hall_of_fame.h"
#include "persist/record_text.h"

namespace {
void Check(const HallOfFameEntry& e) {
  if (e.Score < 0 || e.Level < 0 || e.Level > kRecordLevels || e.Difficulty < 0 || e.Difficulty > 2) __builtin_trap();
  for (char c : e.Name)
    if (!Is_Name_Character(c)) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Load_Hall_Of_Fame_Bytes({data, size});
  for (const auto& table : HallOfFame)
    for (const HallOfFameEntry& e : table) Check(e);
  for (const auto& records : LevelRecords)
    for (const HallOfFameEntry& e : records) Check(e);
  std::vector<std::uint8_t> written = Hall_Of_Fame_Bytes();
  if (written.size() != kHallOfFameSize) __builtin_trap();
  Load_Hall_Of_Fame_Bytes(written);
  if (Hall_Of_Fame_Bytes() != written) __builtin_trap();
  Game.GameMode = size % 2;
  Game.Score = size > 0 ? data[0] * 100 : 0;
  if (Qualifies_For_Hall_Of_Fame()) Insert_Hall_Of_Fame("Fuzz");
  return 0;
}
