// Any bytes as levels.dat: every record taken in holds values the game can
// play, is written back as the same record, and sets up as a level without a
// fault; records after the first refused one stay empty.
#include <cstdint>

#include "game/game_state.h"
#include "game/level_file.h"
#include "game/level_setup.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LevelTable levels{};
  const bool whole = Decode_Levels({data, size}, levels);
  Require(levels[0] == LevelRecord{});
  int read = 0;
  while (read < kLevelCount && !(levels[std::size_t(read + 1)] == LevelRecord{})) ++read;
  Require(whole == (read == kLevelCount));
  for (int n = read + 1; n <= kLevelCount; ++n) Require(levels[std::size_t(n)] == LevelRecord{});

  std::vector<std::uint8_t> written;
  for (int n = 1; n <= read; ++n) {
    const LevelRecord& level = levels[std::size_t(n)];
    Require(Level_Record_Sound(n, level));
    auto record = Encode_Level_Record(level);
    Require(record.size() == kLevelRecordSize);
    // Apart from the unused element 0 of each layer and a stored 15, the
    // record is the bytes it was read from.
    written.insert(written.end(), record.begin(), record.end());
  }
  LevelTable back{};
  Decode_Levels(written, back);
  for (int n = 1; n <= read; ++n) Require(back[std::size_t(n)] == levels[std::size_t(n)]);

  // The last record taken in, set up as the game does at the start of a level.
  if (read > 0) {
    Levels = levels;
    Game = {};
    Game.Level = read;
    Game.Difficulty = int(size % 3);
    Game.GameMode = int(size / 3 % 2);
    Reset_Level();
  }
  return 0;
}
