// The command line of brivale-play.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PlayOptions {
  std::int32_t level = 1;
  std::int32_t mode = 0;        // 0 Adventure, 1 Arcade
  std::int32_t difficulty = 1;  // 0 Easy, 1 Normal, 2 Hard
  std::optional<std::uint64_t> seed;  // the random generator's seed; the time of day without one
  bool help = false;                  // --help anywhere: the usage, and nothing else
};

// Reads `[LEVEL] [--mode adventure|arcade] [--difficulty easy|normal|hard]
// [--seed N] [--help]`; on a bad argument returns nothing and says why in
// `error` (one line, without the program's name).
std::optional<PlayOptions> Read_Play_Options(const std::vector<std::string>& args, std::string& error);

// What --help prints.
std::string Play_Usage_Text();
