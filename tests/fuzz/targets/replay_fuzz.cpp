// Any bytes as a replay file. Decoding either takes the file in or refuses it
// with one line saying why; a replay taken in has every field in range, is
// written back as a file that reads as the same replay, and each level's
// inputs read record by record to their end or to one error, with
// Count_Frames counting the frame starts read (-1 on the error). Records
// read are written again and read back the same.
//
// Any change to a file breaks its check sum, so the bytes are also read with
// the check sum put right (the fuzzer then reaches the fields behind it), and
// read directly as one level's inputs (which are compressed in a file).
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "replay/replay_file.h"
#include "replay/tap_stream.h"

namespace {
bool Same_Record(const TapRecord& a, const TapRecord& b) {
  if (a.point != b.point) return false;
  switch (a.point) {
    case TapPoint::RunStart:
      return a.kind == b.kind && a.show_hints == b.show_hints && a.rules_hints == b.rules_hints &&
             a.left_held == b.left_held && a.right_held == b.right_held && a.seed == b.seed && a.digest == b.digest;
    case TapPoint::FrameStart: return a.frame == b.frame;
    case TapPoint::AfterClick:
    case TapPoint::FrameEnd: return a.halt_request == b.halt_request && a.deactivation == b.deactivation;
    case TapPoint::RunEnd: return a.exit == b.exit;
  }
  return false;
}

// Reads a stream to its end or its error; the records read are written again
// and must read back the same, and Count_Frames must agree.
void Walk_Inputs(std::span<const std::uint8_t> stream) {
  TapReader reader(stream);
  TapRecord record;
  std::vector<TapRecord> records;
  long frames = 0;
  while (reader.Next(record)) {
    Require(record.frame.key_well >= 0 && record.frame.key_well <= 4);
    Require(record.frame.frame_time >= 0 && record.frame.frame_time <= 255);
    Require(reader.Position() <= stream.size());
    frames += record.point == TapPoint::FrameStart;
    records.push_back(record);
  }
  const bool damaged = !reader.Error().empty();
  Require(damaged || reader.At_End());
  Require(reader.Error().find('\n') == std::string::npos);
  Require(!reader.Next(record));  // a reader that stopped stays stopped
  Require(Count_Frames(stream) == (damaged ? -1 : frames));

  std::vector<std::uint8_t> written;
  FrameValues last;
  TapWriter writer(written, last);
  for (const TapRecord& r : records) writer.Write(r);
  TapReader again(written);
  for (const TapRecord& r : records) Require(again.Next(record) && Same_Record(record, r));
  Require(!again.Next(record) && again.Error().empty());
  // The writer never writes more than it was given: an unchanged value costs nothing.
  Require(damaged || written.size() <= stream.size());
}

bool Same_Replay(const ReplayFile& a, const ReplayFile& b) {
  if (a.format != b.format || a.game_version != b.game_version || a.data_digest != b.data_digest ||
      a.game_id != b.game_id || a.mode != b.mode || a.difficulty != b.difficulty ||
      a.starts_from_save != b.starts_from_save || a.result.finished != b.result.finished ||
      a.result.completed != b.result.completed || a.result.score != b.result.score ||
      a.result.level != b.result.level || a.result.lives != b.result.lives || a.levels.size() != b.levels.size())
    return false;
  for (std::size_t i = 0; i < a.levels.size(); ++i) {
    const ReplayLevel &x = a.levels[i], &y = b.levels[i];
    if (x.level != y.level || x.mode != y.mode || x.difficulty != y.difficulty || x.seed != y.seed ||
        x.start != y.start || x.inputs != y.inputs || x.extras.rotate_hint_done != y.extras.rotate_hint_done ||
        x.extras.cauldron_active != y.extras.cauldron_active ||
        x.extras.drop_popup_slot != y.extras.drop_popup_slot || x.set_up_with_hints != y.set_up_with_hints ||
        x.end.ending != y.end.ending ||
        x.end.level_score != y.end.level_score || x.end.score != y.end.score || x.end.lives != y.end.lives ||
        x.end.knights_saved != y.end.knights_saved || x.end.frames != y.end.frames)
      return false;
  }
  return true;
}

void Check_Taken_In(const ReplayFile& replay, std::size_t size) {
  Require(replay.format == kReplayFormatVersion);
  Require(replay.game_version.size() <= 32);
  for (char c : replay.game_version) Require(c >= 32 && c <= 126);
  Require(replay.mode >= 0 && replay.mode <= 1 && replay.difficulty >= 0 && replay.difficulty <= 2);
  Require(replay.result.level >= 0 && replay.result.level <= 36);
  Require(replay.levels.size() <= kReplayLevelLimit);
  for (const ReplayLevel& level : replay.levels) {
    Require(level.level >= 1 && level.level <= 36 && level.mode >= 0 && level.mode <= 1);
    Require(level.difficulty >= 0 && level.difficulty <= 2);
    Require(level.end.ending <= LevelEnding::Lost);
    Require(level.start.size() + level.inputs.size() <= kReplayInflatedLimit);
    Require(level.packed_size <= size);
    Walk_Inputs(level.inputs);
  }
  std::string error;
  const std::vector<std::uint8_t> written = Encode_Replay(replay);
  std::optional<ReplayFile> back = Decode_Replay(written, error);
  Require(back && error.empty() && Same_Replay(*back, replay));
}

void Decode(std::span<const std::uint8_t> bytes) {
  std::string error;
  std::optional<ReplayFile> replay = Decode_Replay(bytes, error);
  if (!replay) {
    Require(!error.empty() && error.find('\n') == std::string::npos);
    return;
  }
  Check_Taken_In(*replay, bytes.size());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  Decode(bytes);
  if (size > 4) {
    std::vector<std::uint8_t> fixed(data, data + size);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), fixed.data(), uInt(size - 4));
    for (int i = 0; i < 4; ++i) fixed[size - 4 + std::size_t(i)] = std::uint8_t(crc >> (8 * i));
    Decode(fixed);
  }
  Walk_Inputs(bytes);
  return 0;
}
