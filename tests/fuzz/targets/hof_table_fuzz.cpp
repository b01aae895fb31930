// Any bytes as the Internet table: reading never fails, names stay within 40
// characters, and a table read in full is written and read back unchanged.
#include <cstdint>
#include <string_view>

#include "online/hof_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  hof::Table table;
  int results = hof::Read_Table(text, table);
  if (results < 0 || std::size_t(results) * 2 > size) __builtin_trap();
  for (const auto& mode : table)
    for (const hof::TableEntry& e : mode)
      if (e.name.size() > hof::kNameLength) __builtin_trap();
  if (results < hof::kModes * hof::kResultsPerMode) return 0;
  hof::Table back;
  if (hof::Read_Table(hof::Write_Table(table), back) != hof::kModes * hof::kResultsPerMode) __builtin_trap();
  for (int m = 0; m < hof::kModes; ++m)
    for (int i = 0; i < hof::kResultsPerMode; ++i) {
      const hof::TableEntry& a = table[std::size_t(m)][std::size_t(i)];
      const hof::TableEntry& b = back[std::size_t(m)][std::size_t(i)];
      if (a.name != b.name || a.score != b.score || a.level != b.level || a.difficulty != b.difficulty) __builtin_trap();
    }
  return 0;
}
