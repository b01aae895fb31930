// The replay file: what is written reads back the same, and each kind of
// damage is refused with its own one line.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>

#include "replay/replay_file.h"
#include "replay/tap_stream.h"
#include "support/bmp_fixture.h"

namespace {
// Builds a record that carries only its point; every other field keeps its default, which is all a
// FrameEnd or a bare marker needs here.
TapRecord At(TapPoint point) {
  TapRecord r;
  r.point = point;
  return r;
}

// A game of two levels: the first won, the second not ended.
ReplayFile Sample_Replay() {
  // Fills every header field with a nonzero value that the format can hold, so a field that is
  // dropped or swapped on the way through shows up in Expect_Same.
  ReplayFile replay;
  replay.game_version = "1.06";
  replay.data_digest = 0x8877665544332211ull;
  replay.game_id = 31337;
  replay.mode = 1;
  replay.difficulty = 2;
  replay.result = {false, false, 0, 0, 0};
  for (int n = 0; n < 2; ++n) {
    ReplayLevel level;
    level.level = 4 + n;
    level.mode = 1;
    level.difficulty = 2;
    level.seed = 0xF00DF00DF00Dull + std::uint64_t(n);
    // The start block is 600 copies of one byte with a single 99 at index 17, so it compresses
    // well but is not uniform; level 1 uses 1s and level 2 uses 2s.
    level.start.assign(600, std::uint8_t(n + 1));
    level.start[17] = 99;
    level.extras = {true, n == 0, 7, 120 * n};
    level.set_up_with_hints = n == 1;
    // Each level gets its own `last`, so the writer for level 2 does not continue from level 1's
    // final frame values.
    FrameValues last;
    TapWriter writer(level.inputs, last);
    TapRecord run;
    run.point = TapPoint::RunStart;
    run.digest = 0xABCDEF;
    writer.Write(run);
    // Writes fifty frames, each a FrameStart and then a FrameEnd. The pointer moves from x 100 to
    // 149 at y -3, a negative value. The only click is on frame 20, and every frame lasts 25 ms.
    for (int f = 0; f < 50; ++f) {
      TapRecord frame;
      frame.point = TapPoint::FrameStart;
      frame.frame.mouse_x = 100 + f;
      frame.frame.mouse_y = -3;
      frame.frame.left_click = f == 20;
      frame.frame.frame_time = 25;
      writer.Write(frame);
      writer.Write(At(TapPoint::FrameEnd));
    }
    // Only the first level closes its run with a Won RunEnd; the second level's inputs stop
    // mid-run, as for a level that was left.
    if (n == 0) {
      TapRecord end = At(TapPoint::RunEnd);
      end.exit = RunExit::Won;
      writer.Write(end);
    }
    // The second level has a default end, and both then get 50 frames, so even the unfinished
    // level records its frame count.
    level.end = n == 0 ? ReplayLevelEnd{LevelEnding::Won, 1500, 1800, 3, 6, 50} : ReplayLevelEnd{};
    level.end.frames = 50;
    replay.levels.push_back(level);
  }
  return replay;
}

// Compares every field that is written. packed_size is left out because it comes from the file
// itself; the first test checks it on its own.
void Expect_Same(const ReplayFile& a, const ReplayFile& b) {
  EXPECT_EQ(a.format, b.format);
  EXPECT_EQ(a.game_version, b.game_version);
  EXPECT_EQ(a.data_digest, b.data_digest);
  EXPECT_EQ(std::tie(a.game_id, a.mode, a.difficulty, a.starts_from_save),
            std::tie(b.game_id, b.mode, b.difficulty, b.starts_from_save));
  EXPECT_EQ(std::tie(a.result.finished, a.result.completed, a.result.score, a.result.level, a.result.lives),
            std::tie(b.result.finished, b.result.completed, b.result.score, b.result.level, b.result.lives));
  ASSERT_EQ(a.levels.size(), b.levels.size());
  for (std::size_t i = 0; i < a.levels.size(); ++i) {
    SCOPED_TRACE("level entry " + std::to_string(i + 1));
    const ReplayLevel &x = a.levels[i], &y = b.levels[i];
    EXPECT_EQ(std::tie(x.level, x.mode, x.difficulty, x.seed), std::tie(y.level, y.mode, y.difficulty, y.seed));
    EXPECT_EQ(std::tie(x.extras.rotate_hint_done, x.extras.cauldron_active, x.extras.drop_popup_slot,
                       x.extras.hint_cooldown),
              std::tie(y.extras.rotate_hint_done, y.extras.cauldron_active, y.extras.drop_popup_slot,
                       y.extras.hint_cooldown));
    EXPECT_EQ(x.set_up_with_hints, y.set_up_with_hints);
    EXPECT_EQ(std::tie(x.end.ending, x.end.level_score, x.end.score, x.end.lives, x.end.knights_saved, x.end.frames),
              std::tie(y.end.ending, y.end.level_score, y.end.score, y.end.lives, y.end.knights_saved, y.end.frames));
    EXPECT_EQ(x.start, y.start);
    EXPECT_EQ(x.inputs, y.inputs);
  }
}

// Writes little-endian: 0x11223344 is stored as the bytes 44 33 22 11 at at..at+3.
void Put_U32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// The check sum put right again after a change.
std::vector<std::uint8_t> Resealed(std::vector<std::uint8_t> bytes) {
  // The last four bytes hold the CRC-32 of everything before them. Recomputing it lets a changed
  // field get past the check sum and reach the check that the case is meant to trigger.
  const std::size_t body = bytes.size() - 4;
  Put_U32(bytes, body, std::uint32_t(crc32(crc32(0L, Z_NULL, 0), bytes.data(), uInt(body))));
  return bytes;
}

// Where the fields of Sample_Replay's file lie ("1.06" is four bytes).
constexpr std::size_t kFormatAt = 8, kVersionAt = 11, kModeAt = 15 + 12, kCountAt = 15 + 33, kLevelAt = 15 + 35;
// Inputs size and packed size are 4-byte fields that sit next to each other, and the packed bytes
// follow them straight away.
constexpr std::size_t kInputsSizeAt = kLevelAt + 54, kPackedSizeAt = kLevelAt + 58, kPackedAt = kLevelAt + 62;
}  // namespace

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const ReplayFile replay = Sample_Replay();
  const std::vector<std::uint8_t> bytes = Encode_Replay(replay);
  std::string error;
  std::optional<ReplayFile> read = Decode_Replay(bytes, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(error, "");
  Expect_Same(*read, replay);
  EXPECT_EQ(Count_Frames(read->levels[0].inputs), 50);
  // The packed size is the one in the file; the start and inputs compress.
  EXPECT_EQ(read->levels[0].packed_size, bytes[kPackedSizeAt] | (bytes[kPackedSizeAt + 1] << 8));
  // Holds because the 600-byte start block is almost all one value.
  EXPECT_LT(read->levels[0].packed_size, read->levels[0].start.size() / 4);
  // Encoding is deterministic: a decoded file encodes back to the same bytes.
  EXPECT_EQ(Encode_Replay(*read), bytes);

  // A game with results and flags set, and one with no level at all.
  ReplayFile finished = replay;
  finished.starts_from_save = true;
  finished.result = {true, true, 123456, 36, 2};
  finished.levels[1].end = {LevelEnding::Lost, -40, 1760, 2, 0, 50};
  read = Decode_Replay(Encode_Replay(finished), error);
  ASSERT_TRUE(read) << error;
  Expect_Same(*read, finished);
  // A default ReplayFile with no level must also survive the round trip.
  ReplayFile empty;
  read = Decode_Replay(Encode_Replay(empty), error);
  ASSERT_TRUE(read) << error;
  Expect_Same(*read, empty);

  TempFolder folder;
  std::ofstream(folder / "game.brivale-replay", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  read = Read_Replay_File(folder / "game.brivale-replay", error);
  ASSERT_TRUE(read) << error;
  Expect_Same(*read, replay);
  EXPECT_FALSE(Read_Replay_File(folder / "missing.brivale-replay", error));
  // A read error is prefixed with the path and a colon.
  EXPECT_EQ(error, folder / "missing.brivale-replay: cannot be opened");
}

TEST(ReplayFile, EachKindOfDamageIsRefusedWithItsOwnLine) {
  const std::vector<std::uint8_t> good = Encode_Replay(Sample_Replay());
  // Copies the good file with one byte set and leaves the check sum stale, so a case that needs
  // the later checks wraps the result in Resealed.
  auto changed = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  auto with_u32 = [&](std::size_t at, std::uint32_t value) {
    std::vector<std::uint8_t> bytes = good;
    Put_U32(bytes, at, value);
    return bytes;
  };
  std::vector<std::uint8_t> appended = good;
  // Inserts three bytes in front of the check sum, so they lie after the last level but still
  // inside the sealed body.
  appended.insert(appended.end() - 4, {1, 2, 3});
  std::vector<std::uint8_t> huge = good;
  // Zero padding past kReplayFileLimit is enough: the size is refused before any content is looked
  // at.
  huge.resize(kReplayFileLimit + 1);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string says;
  };
  // The cases fix an order of checks. A damaged file of format 9 still reports its format, and a
  // cut inside the first 12 bytes reports truncation rather than the check sum, so the format and
  // header-length checks both come before the sum.
  const Case cases[] = {
      {"empty", {}, "not a Brivale replay"},
      {"another magic", changed(3, 'X'), "not a Brivale replay"},
      {"a picture", {'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0}, "not a Brivale replay"},
      {"larger than the limit", huge, "larger than a replay may be"},
      {"a later format", Resealed(changed(kFormatAt, 2)), "replay format 2, this game reads format 1"},
      {"a later format, damaged too", changed(kFormatAt, 9), "replay format 9, this game reads format 1"},
      {"cut inside the header", {good.begin(), good.begin() + 12}, "the file is truncated"},
      {"cut in half", {good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)},
       "the file is truncated or damaged (its check sum differs)"},
      {"one byte changed", changed(kPackedAt + 3, std::uint8_t(good[kPackedAt + 3] ^ 0x10)),
       "the file is truncated or damaged (its check sum differs)"},
      {"cut inside the last level, sealed again", Resealed({good.begin(), good.end() - 20}),
       "level entry 2: the file is truncated"},
      {"a control character in the version", Resealed(changed(kVersionAt + 1, 7)),
       "the game version field is damaged"},
      {"a version longer than 32", Resealed(changed(kVersionAt - 1, 33)), "the game version field is damaged"},
      {"mode 2", Resealed(changed(kModeAt, 2)), "a header field is out of range (damaged file)"},
      {"121 levels", Resealed(changed(kCountAt, 121)), "a header field is out of range (damaged file)"},
      {"level 37", Resealed(changed(kLevelAt, 37)), "level entry 1: a field is out of range (damaged file)"},
      {"a negative hint pause", Resealed(with_u32(kLevelAt + 25, 0xFFFFFFFFu)),
       "level entry 1: a field is out of range (damaged file)"},
      {"inputs over 8 MiB", Resealed(with_u32(kInputsSizeAt, 9u << 20)),
       "level entry 1: its inputs are larger than a replay may hold"},
      {"inputs said longer", Resealed(with_u32(kInputsSizeAt, 5000)), "level entry 1: its compressed inputs are damaged"},
      {"packed part changed", Resealed(changed(kPackedAt + 5, std::uint8_t(good[kPackedAt + 5] ^ 0xFF))),
       "level entry 1: its compressed inputs are damaged"},
      {"packed part said longer than the file", Resealed(with_u32(kPackedSizeAt, 1u << 20)),
       "level entry 1: the file is truncated"},
      {"bytes after the last level", Resealed(appended), "the file has bytes after its last level (damaged file)"},
  };
  // Each case must be refused, and with exactly its own line, so two kinds of damage that produce
  // the same message for the wrong reason are still caught.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Decode_Replay(c.bytes, error)) << c.what;
    EXPECT_EQ(error, c.says) << c.what;
  }
}

// Each level may inflate to 8 MiB, all of them together to 64 MiB: a file of
// a few hundred kilobytes cannot make the reader hold more.
TEST(ReplayFile, TheLevelsTogetherInflateToABoundedSize) {
  ReplayFile replay = Sample_Replay();
  replay.levels.resize(1);
  // Start plus inputs fill one level to exactly kReplayInflatedLimit.
  replay.levels[0].inputs.assign(kReplayInflatedLimit - replay.levels[0].start.size(), 0);
  // With 8 MiB per level and 64 MiB in total, this gives 8 levels, which must still decode.
  const std::size_t allowed = kReplayTotalInflatedLimit / kReplayInflatedLimit;
  replay.levels.resize(allowed, replay.levels[0]);
  std::string error;
  EXPECT_TRUE(Decode_Replay(Encode_Replay(replay), error)) << error;
  // A ninth full level goes over the total, and the error must name entry 9.
  replay.levels.push_back(replay.levels[0]);
  const std::vector<std::uint8_t> bytes = Encode_Replay(replay);
  // The zero inputs compress so far that the whole file stays under 1 MiB, so the limit is the
  // only thing that refuses it.
  EXPECT_LT(bytes.size(), 1u << 20);
  EXPECT_FALSE(Decode_Replay(bytes, error));
  EXPECT_EQ(error, "level entry " + std::to_string(allowed + 1) +
                       ": the levels' inputs together are larger than a replay may hold");
}
