// Any bytes as ptable.dat: the table read is sound (one current player at
// most, distinct numbers, names of name characters only, unique names) and
// reads back as written.
#include <cstdint>
#include <set>

#include "persist/player_table.h"
#include "persist/record_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Load_Player_Bytes({data, size});
  std::set<std::int32_t> numbers;
  std::set<std::string> names;
  int selected = 0;
  for (const PlayerRecord& p : PlayerTable.Players) {
    numbers.insert(p.Number);
    if (p.InUse != 0 && p.InUse != 1) __builtin_trap();
    if (p.InUse == 1 && (p.Name.empty() || !names.insert(p.Name).second)) __builtin_trap();
    for (char c : p.Name)
      if (!Is_Name_Character(c)) __builtin_trap();
    selected += p.Selected;
  }
  if (numbers.size() != kPlayerSlots || selected > 1) __builtin_trap();
  std::vector<std::uint8_t> written = Player_Table_Bytes();
  if (written.size() != kPlayerTableSize) __builtin_trap();
  auto table = PlayerTable.Players;
  Load_Player_Bytes(written);
  for (int s = 0; s < kPlayerSlots; ++s)
    if (table[std::size_t(s)].InUse == 1 && !(table[std::size_t(s)] == PlayerTable.Players[std::size_t(s)])) __builtin_trap();
  return 0;
}
