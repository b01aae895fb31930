// A replay file: one game's levels in the order they were played, each with
// the state the level started from, its random seed, the inputs of its frames
// and the end it reached, followed by the game's result. The layout is
// described in docs/REPLAYS.md; every field is written one by one,
// little-endian. Reading treats the bytes as hostile: sizes are bounded, the
// inputs are inflated into a bounded buffer, and a damaged file gives one
// line saying what is wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr std::uint16_t kReplayFormatVersion = 1;
constexpr std::size_t kReplayMagicSize = 8;
// The largest replay file read, the most levels a game can hold (36 levels,
// each lost twice before it is won), the most bytes one level's inputs and
// start state may inflate to (a twenty-minute level takes well under 1 MiB)
// and the most all levels together may inflate to, so that a small file
// cannot make the reader hold a gigabyte.
constexpr std::size_t kReplayFileLimit = 16u << 20;
constexpr std::size_t kReplayLevelLimit = 120;
constexpr std::size_t kReplayInflatedLimit = 8u << 20;
constexpr std::size_t kReplayTotalInflatedLimit = 64u << 20;

// How a level ended in the game. A level that was still going when the game
// was saved and left has no end yet.
enum class LevelEnding : std::uint8_t { None = 0, Won = 1, Lost = 2 };
// "won", "lost", "not ended".
const char* Ending_Word(LevelEnding ending);

struct ReplayLevelEnd {
  LevelEnding ending = LevelEnding::None;
  std::int32_t level_score = 0;  // the level's points when it ended
  std::int32_t score = 0;        // the game's score after the level was settled
  std::int32_t lives = 0;        // lives after the level was settled
  std::int32_t knights_saved = 0;
  std::uint32_t frames = 0;      // frames the level ran, halts included
};

// The values the rules keep beyond the saved-game record and carry from one
// level into the next.
struct CarriedExtras {
  bool rotate_hint_done = false;
  bool cauldron_active = false;
  std::int32_t drop_popup_slot = 0;
  std::int32_t hint_cooldown = 0;  // frames before the next hint may show
};

struct ReplayLevel {
  std::int32_t level = 0, mode = 0, difficulty = 0;
  std::uint64_t seed = 0;             // the rules' generator, seeded before the level is set up
  std::vector<std::uint8_t> start;    // the saved-game record of the state the level started from
  CarriedExtras extras;
  // The hints option the level was set up with: the set-up reads it (the
  // first well's crystal ball waits for its hint), before the first run of
  // the loop records the options it plays with.
  bool set_up_with_hints = false;
  std::vector<std::uint8_t> inputs;   // the tap stream (see tap_stream.h)
  ReplayLevelEnd end;
  // Read from a file: the size of the level's compressed part there (not
  // written; the writer packs afresh).
  std::size_t packed_size = 0;
};

// What the game's replay says of the game as a whole.
struct ReplayGameResult {
  bool finished = false;   // the game ended: level 36 won, or the last life lost
  bool completed = false;  // level 36 was won
  std::int32_t score = 0, level = 0, lives = 0;
};

struct ReplayFile {
  std::uint16_t format = kReplayFormatVersion;
  std::string game_version;    // the game that recorded it, e.g. "1.06"
  std::uint64_t data_digest = 0;  // of levels.dat, pieces1.dat and pieces2.dat
  std::int32_t game_id = 0, mode = 0, difficulty = 0;
  // The first level was continued from a saved game whose play this replay
  // does not hold (a game saved before replays were kept).
  bool starts_from_save = false;
  std::vector<ReplayLevel> levels;
  ReplayGameResult result;
};

// The file's bytes; the inputs and start states are compressed with zlib.
std::vector<std::uint8_t> Encode_Replay(const ReplayFile& replay);

// The replay, or nothing with `error` set to one line: not a replay, another
// format version, truncated, damaged.
std::optional<ReplayFile> Decode_Replay(std::span<const std::uint8_t> bytes, std::string& error);

// Reads and decodes a file; the error line names the file.
std::optional<ReplayFile> Read_Replay_File(const std::string& path, std::string& error);
