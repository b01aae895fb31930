// Any text as the source of a level: the compiler refuses it with reasons
// that name a line of the text, or gives a record the game takes in, written
// into levels.dat and read back as the same record, whose map is drawn back
// as source that reads as the same map.
#include <cstdint>
#include <string>

#include "game/level_file.h"
#include "level_compiler.h"
#include "level_source.h"
#include "fuzz_check.h"

namespace {
std::string Padded(std::string note) {
  note.resize(kNoteLength, ' ');
  return note;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int n = 1 + data[0] % kLevelCount;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  int line_count = 1;
  for (char c : text) line_count += c == '\n';

  SourceErrors errors;
  LevelRecord level = Compile_Level(n, text, errors);
  if (!errors.empty()) {
    for (const SourceError& e : errors) Require(e.line >= 0 && e.line <= line_count && !e.reason.empty());
    return 0;
  }
  Require(Level_Record_Sound(n, level));
  auto record = Encode_Level_Record(level);
  std::vector<std::uint8_t> file;
  for (int k = 1; k <= kLevelCount; ++k) file.insert(file.end(), record.begin(), record.end());
  LevelTable back{};
  Decode_Levels(file, back);
  LevelRecord expected = level;
  expected.Note1 = Padded(level.Note1);
  expected.Note2 = Padded(level.Note2);
  expected.Note3 = Padded(level.Note3);
  Require(back[std::size_t(n)] == expected);

  LevelLines lines;
  SourceErrors map_errors;
  LevelRecord redrawn = Parse_Level_Source("map\n" + Draw_Level_Map(level) + "end\n", lines, map_errors);
  Require(redrawn.ContentLayer == level.ContentLayer && redrawn.ItemLayer == level.ItemLayer &&
          redrawn.KnightLayer == level.KnightLayer);
  return 0;
}
