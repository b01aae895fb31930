/*
 * Runs the bot program through a shell to record whole games into a folder, then reads the replay
 * file it wrote back as bytes. Recorded_Whole_Games keeps both recordings in function-local
 * statics, so the bot runs at most once per program and any later bin argument is ignored. Decoded
 * turns bytes into a replay under a test expectation, and Inflated_With_Idle_Frames rewrites a
 * replay's first level so it starts with many repeated frames.
 */
#include "recorded_games.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "hofd_process.h"
#include "replay/tap_stream.h"

namespace hofd_test {

std::vector<std::uint8_t> Record_Whole_Game(const std::string& bin, const std::string& folder, const std::string& mode,
                                            std::string& error) {
  // 2>&1 merges the bot's error output into what is read back, so a failure message carries its
  // diagnostics.
  const std::string command = bin + "/brivale-bot --record " + folder +
                              " --game --seeds 1 --difficulty normal --mode " + mode + " --jobs 1 --quiet 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    error = "cannot run " + command;
    return {};
  }
  std::array<char, 4096> buffer;
  std::string out;
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
  if (pclose(pipe) != 0) {
    error = command + " failed: " + out;
    return {};
  }
  // The file name is built from the same difficulty, mode and seed the command fixed, so both must
  // change together.
  std::ifstream in(folder + "/game-normal-" + mode + "-seed1.brivale-replay", std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.empty()) error = "no replay written: " + out;
  return bytes;
}


const WholeGames& Recorded_Whole_Games(const std::string& bin) {
  static TempFolder folder;
  static const WholeGames games = [&bin] {
    WholeGames g;
    std::string error;
    g.completed = Record_Whole_Game(bin, folder.Path(), "arcade", error);
    if (!error.empty()) g.error = error;
    g.game_over = Record_Whole_Game(bin, folder.Path(), "adventure", error);
    // error is not cleared between the two calls, so after a failed Arcade recording this check
    // fires again; when both fail, the later message wins.
    if (!error.empty()) g.error = error;
    return g;
  }();
  return games;
}

ReplayFile Decoded(const std::vector<std::uint8_t>& bytes) {
  std::string error;
  std::optional<ReplayFile> replay = Decode_Replay(bytes, error);
  EXPECT_TRUE(replay) << error;
  return replay.value_or(ReplayFile{});
}

ReplayFile Inflated_With_Idle_Frames(ReplayFile replay) {
  ReplayLevel& level = replay.levels.at(0);
  std::vector<TapRecord> records;
  TapReader reader(level.inputs);
  for (TapRecord r; reader.Next(r);) records.push_back(r);
  // The stretching needs a first record followed by a FrameStart and FrameEnd pair; any other
  // shape is returned unchanged.
  if (records.size() < 3 || records[1].point != TapPoint::FrameStart || records[2].point != TapPoint::FrameEnd)
    return replay;
  std::vector<std::uint8_t> inflated;
  FrameValues last;
  TapWriter writer(inflated, last);
  writer.Write(records[0]);
  // Pairs are written until the level's estimated size, with 64 bytes of margin, reaches
  // kReplayInflatedLimit; the rest then follows from records[1], so the real first frame comes
  // after the idle ones.
  while (inflated.size() + level.start.size() + level.inputs.size() + 64 < kReplayInflatedLimit) {
    writer.Write(records[1]);
    writer.Write(records[2]);
  }
  for (std::size_t i = 1; i < records.size(); ++i) writer.Write(records[i]);
  level.inputs = std::move(inflated);
  return replay;
}

}  // namespace hofd_test
