/*
 * Writes and reads replay files. A file holds a magic and a format number, the game's header
 * fields, and each level's fields with its start record and inputs in one zlib stream, then a
 * CRC-32 of everything before it. Encode_Replay builds the bytes with ByteWriter. Decode_Replay
 * checks the magic, size, format and check sum before reading any field, then hands each level to
 * Read_Level, which bounds the inflated sizes before inflating. Read_Replay_File reads a file with
 * a size cap and puts its path before any error.
 */
#include "replay/replay_file.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "game/levels.h"

namespace {
constexpr std::uint8_t kMagic[kReplayMagicSize] = {'B', 'R', 'I', 'V', 'R', 'P', 'L', 0x1A};
constexpr std::size_t kVersionTextLimit = 32;

// These are the bits of the one flags byte in the header and the one in each level.
enum GameFlags : std::uint8_t { kStartsFromSave = 1, kFinished = 2, kCompleted = 4 };
enum ExtraFlags : std::uint8_t { kRotateHintDone = 1, kCauldronActive = 2, kSetUpWithHints = 4 };

// A 64-bit value is written as two 32-bit halves, low half first.
void U64(ByteWriter& w, std::uint64_t v) {
  w.U32(std::uint32_t(v));
  w.U32(std::uint32_t(v >> 32));
}
std::uint64_t U64(ByteReader& r) {
  std::uint64_t low = r.U32();
  return low | (std::uint64_t(r.U32()) << 32);
}

std::uint32_t Crc(std::span<const std::uint8_t> bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes lengths as uInt: feed large spans in pieces.
  for (std::size_t at = 0; at < bytes.size();) {
    // Pieces of at most 1 GiB fit a uInt and chain through the running crc.
    std::size_t n = std::min<std::size_t>(bytes.size() - at, 1u << 30);
    crc = crc32(crc, bytes.data() + at, uInt(n));
    at += n;
  }
  return std::uint32_t(crc);
}

std::vector<std::uint8_t> Pack(const std::vector<std::uint8_t>& raw) {
  uLongf size = compressBound(uLong(raw.size()));
  std::vector<std::uint8_t> packed(size);
  // A failed compression gives an empty vector.
  if (compress2(packed.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
  packed.resize(size);
  return packed;
}

// Inflates into a buffer of exactly raw_size bytes. A stream that inflates to fewer bytes, or
// would need more, fails.
bool Unpack(std::span<const std::uint8_t> packed, std::size_t raw_size, std::vector<std::uint8_t>& raw) {
  raw.assign(raw_size, 0);
  uLongf size = uLongf(raw_size);
  // A zero-length buffer still needs a valid pointer for zlib.
  std::uint8_t empty = 0;
  int result = uncompress(raw_size ? raw.data() : &empty, &size, packed.data(), uLong(packed.size()));
  return result == Z_OK && size == raw_size;
}

void Write_Level(ByteWriter& w, const ReplayLevel& level) {
  w.I32(level.level);
  w.I32(level.mode);
  w.I32(level.difficulty);
  U64(w, level.seed);
  w.U8(std::uint8_t((level.extras.rotate_hint_done ? kRotateHintDone : 0) |
                    (level.extras.cauldron_active ? kCauldronActive : 0) |
                    (level.set_up_with_hints ? kSetUpWithHints : 0)));
  w.I32(level.extras.drop_popup_slot);
  w.I32(level.extras.hint_cooldown);
  w.U8(std::uint8_t(level.end.ending));
  w.I32(level.end.level_score);
  w.I32(level.end.score);
  w.I32(level.end.lives);
  w.I32(level.end.knights_saved);
  w.U32(level.end.frames);
  // The start record and the inputs share one stream; their two sizes, written before it, let the
  // reader split it again.
  std::vector<std::uint8_t> raw(level.start);
  raw.insert(raw.end(), level.inputs.begin(), level.inputs.end());
  std::vector<std::uint8_t> packed = Pack(raw);
  w.U32(std::uint32_t(level.start.size()));
  w.U32(std::uint32_t(level.inputs.size()));
  w.U32(std::uint32_t(packed.size()));
  for (std::uint8_t b : packed) w.U8(b);
}

bool In_Range(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

// One level; false with `error` set when its fields are out of range or its
// packed part is damaged. `inflated` counts the bytes the levels read so far
// inflated to.
bool Read_Level(ByteReader& r, ReplayLevel& level, std::size_t index, std::size_t& inflated, std::string& error) {
  const std::string where = "level entry " + std::to_string(index + 1) + ": ";
  level.level = r.I32();
  level.mode = r.I32();
  level.difficulty = r.I32();
  level.seed = U64(r);
  std::uint8_t extras = r.U8();
  level.extras.rotate_hint_done = (extras & kRotateHintDone) != 0;
  level.extras.cauldron_active = (extras & kCauldronActive) != 0;
  level.set_up_with_hints = (extras & kSetUpWithHints) != 0;
  level.extras.drop_popup_slot = r.I32();
  level.extras.hint_cooldown = r.I32();
  std::uint8_t ending = r.U8();
  level.end.level_score = r.I32();
  level.end.score = r.I32();
  level.end.lives = r.I32();
  level.end.knights_saved = r.I32();
  level.end.frames = r.U32();
  std::uint32_t start_size = r.U32(), inputs_size = r.U32(), packed_size = r.U32();
  // Fields read past the end are caught here, once, after the fixed part.
  if (!r.Ok()) {
    error = where + "the file is truncated";
    return false;
  }
  // Each bound rejects a value the game cannot have played, such as level 0 or above kLevelCount,
  // difficulty 3, or an ending byte above Lost.
  if (!In_Range(level.level, 1, kLevelCount) || !In_Range(level.mode, 0, 1) || !In_Range(level.difficulty, 0, 2) ||
      ending > std::uint8_t(LevelEnding::Lost) || !In_Range(level.extras.drop_popup_slot, 0, 100) ||
      !In_Range(level.extras.hint_cooldown, 0, 100000) ||
      !In_Range(level.end.lives, 0, 99)) {
    error = where + "a field is out of range (damaged file)";
    return false;
  }
  level.end.ending = LevelEnding(ending);
  // Sizes are checked before inflating, so a small stream cannot make the buffer huge. Adding in
  // size_t keeps two 32-bit sizes from wrapping.
  if (std::size_t(start_size) + inputs_size > kReplayInflatedLimit) {
    error = where + "its inputs are larger than a replay may hold";
    return false;
  }
  inflated += std::size_t(start_size) + inputs_size;
  // The running total across levels caps a file of many levels that each stay under the per-level
  // limit.
  if (inflated > kReplayTotalInflatedLimit) {
    error = where + "the levels' inputs together are larger than a replay may hold";
    return false;
  }
  std::span<const std::uint8_t> packed = r.Bytes(packed_size);
  if (!r.Ok()) {
    error = where + "the file is truncated";
    return false;
  }
  std::vector<std::uint8_t> raw;
  if (!Unpack(packed, std::size_t(start_size) + inputs_size, raw)) {
    error = where + "its compressed inputs are damaged";
    return false;
  }
  level.packed_size = packed_size;
  level.start.assign(raw.begin(), raw.begin() + start_size);
  level.inputs.assign(raw.begin() + start_size, raw.end());
  return true;
}
}  // namespace

const char* Ending_Word(LevelEnding ending) {
  // Any value other than Won or Lost reads as not ended.
  return ending == LevelEnding::Won ? "won" : ending == LevelEnding::Lost ? "lost" : "not ended";
}

std::vector<std::uint8_t> Encode_Replay(const ReplayFile& replay) {
  ByteWriter w;
  for (std::uint8_t b : kMagic) w.U8(b);
  w.U16(replay.format);
  // Versions longer than 32 characters are cut, so the length fits in one byte and passes the
  // reader's limit.
  std::string version = replay.game_version.substr(0, kVersionTextLimit);
  w.U8(std::uint8_t(version.size()));
  for (char c : version) w.U8(std::uint8_t(c));
  U64(w, replay.data_digest);
  w.I32(replay.game_id);
  w.I32(replay.mode);
  w.I32(replay.difficulty);
  w.U8(std::uint8_t((replay.starts_from_save ? kStartsFromSave : 0) | (replay.result.finished ? kFinished : 0) |
                    (replay.result.completed ? kCompleted : 0)));
  w.I32(replay.result.score);
  w.I32(replay.result.level);
  w.I32(replay.result.lives);
  // The level count is written as 16 bits; the reader refuses more than kReplayLevelLimit.
  w.U16(std::uint16_t(replay.levels.size()));
  for (const ReplayLevel& level : replay.levels) Write_Level(w, level);
  std::vector<std::uint8_t> bytes = w.Bytes();
  std::uint32_t crc = Crc(bytes);
  // The check sum covers every byte before it and is appended low byte first.
  for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(crc >> (8 * i)));
  return bytes;
}

std::optional<ReplayFile> Decode_Replay(std::span<const std::uint8_t> bytes, std::string& error) {
  // The magic is tested first, so bytes of another kind get that message rather than a size or
  // format one.
  if (bytes.size() < kReplayMagicSize || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) {
    error = "not a Brivale replay";
    return std::nullopt;
  }
  if (bytes.size() > kReplayFileLimit) {
    error = "larger than a replay may be";
    return std::nullopt;
  }
  ByteReader r(bytes);
  r.Skip(kReplayMagicSize);
  ReplayFile replay;
  replay.format = r.U16();
  // A wrong format is reported only when the field could be read; a file ending inside it falls to
  // the truncation test below.
  if (r.Ok() && replay.format != kReplayFormatVersion) {
    error = "replay format " + std::to_string(replay.format) + ", this game reads format " +
            std::to_string(kReplayFormatVersion);
    return std::nullopt;
  }
  // Fourteen bytes (magic, format and check sum) are the least that can carry a check sum.
  if (bytes.size() < kReplayMagicSize + 2 + 4) {
    error = "the file is truncated";
    return std::nullopt;
  }
  // The last four bytes hold the check sum of all before them. Everything after this reads from
  // body, so the check sum is never taken for a field.
  std::span<const std::uint8_t> body = bytes.first(bytes.size() - 4);
  ByteReader tail(bytes.last(4));
  if (Crc(body) != tail.U32()) {
    error = "the file is truncated or damaged (its check sum differs)";
    return std::nullopt;
  }
  r = ByteReader(body);
  // Reading restarts at the version field, after the magic and the format already checked.
  r.Skip(kReplayMagicSize + 2);
  std::size_t version_size = r.U8();
  if (version_size > kVersionTextLimit) {
    error = "the game version field is damaged";
    return std::nullopt;
  }
  for (std::uint8_t c : r.Bytes(version_size)) {
    if (c < 32 || c > 126) {
      error = "the game version field is damaged";
      return std::nullopt;
    }
    replay.game_version.push_back(char(c));
  }
  replay.data_digest = U64(r);
  replay.game_id = r.I32();
  replay.mode = r.I32();
  replay.difficulty = r.I32();
  std::uint8_t flags = r.U8();
  replay.starts_from_save = (flags & kStartsFromSave) != 0;
  replay.result.finished = (flags & kFinished) != 0;
  replay.result.completed = (flags & kCompleted) != 0;
  replay.result.score = r.I32();
  replay.result.level = r.I32();
  replay.result.lives = r.I32();
  std::size_t count = r.U16();
  if (!r.Ok()) {
    error = "the file is truncated";
    return std::nullopt;
  }
  // The result's level may be 0, unlike a level entry's.
  if (!In_Range(replay.mode, 0, 1) || !In_Range(replay.difficulty, 0, 2) || count > kReplayLevelLimit ||
      !In_Range(replay.result.level, 0, kLevelCount)) {
    error = "a header field is out of range (damaged file)";
    return std::nullopt;
  }
  // count is at most kReplayLevelLimit here, so the resize is bounded.
  replay.levels.resize(count);
  std::size_t inflated = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (!Read_Level(r, replay.levels[i], i, inflated, error)) return std::nullopt;
  // Every byte of the body must belong to a level; extra bytes count as damage.
  if (r.Position() != r.Size()) {
    error = "the file has bytes after its last level (damaged file)";
    return std::nullopt;
  }
  return replay;
}

std::optional<ReplayFile> Read_Replay_File(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  char buffer[65536];
  // Reads 64 KiB at a time and stops as soon as the total passes the limit, so an oversized file
  // is never read whole. The final partial read is kept through gcount.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (bytes.size() > kReplayFileLimit) {
      error = path + ": larger than a replay may be";
      return std::nullopt;
    }
  }
  std::optional<ReplayFile> replay = Decode_Replay(bytes, error);
  if (!replay) error = path + ": " + error;
  return replay;
}
