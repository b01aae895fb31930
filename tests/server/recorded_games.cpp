#include "recorded_games.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "replay/tap_stream.h"

namespace hofd_test {

std::vector<std::uint8_t> Record_Whole_Game(const std::string& bin, const std::string& folder, const std::string& mode,
                                            std::string& error) {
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
  std::ifstream in(folder + "/game-normal-" + mode + "-seed1.brivale-replay", std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.empty()) error = "no replay written: " + out;
  return bytes;
}

std::size_t Frame_End_At(const std::vector<std::uint8_t>& inputs, int frame) {
  TapReader reader(inputs);
  TapRecord record;
  int frames = 0;
  for (std::size_t at = 0; reader.Next(record); at = reader.Position()) {
    frames += record.point == TapPoint::FrameStart;
    if (record.point == TapPoint::FrameEnd && frames == frame) return at;
  }
  return inputs.size();
}

ReplayFile Inflated_With_Idle_Frames(ReplayFile replay) {
  ReplayLevel& level = replay.levels.at(0);
  std::vector<TapRecord> records;
  TapReader reader(level.inputs);
  for (TapRecord r; reader.Next(r);) records.push_back(r);
  if (records.size() < 3 || records[1].point != TapPoint::FrameStart || records[2].point != TapPoint::FrameEnd)
    return replay;
  std::vector<std::uint8_t> inflated;
  FrameValues last;
  TapWriter writer(inflated, last);
  writer.Write(records[0]);
  while (inflated.size() + level.start.size() + level.inputs.size() + 64 < kReplayInflatedLimit) {
    writer.Write(records[1]);
    writer.Write(records[2]);
  }
  for (std::size_t i = 1; i < records.size(); ++i) writer.Write(records[i]);
  level.inputs = std::move(inflated);
  return replay;
}

}  // namespace hofd_test
