// brivale-levels: compiles the level sources level01.txt .. level36.txt of a
// folder into "levels.dat", refusing any level that breaks the rules.
//   brivale-levels SOURCE_FOLDER OUTPUT_FILE
#include <cstdio>
#include <string>
#include <vector>

#include "common/command_words.h"
#include "game/level_file.h"
#include "level_compiler.h"
#include "platform/files.h"

namespace {
// Printed by Answer_Help_Or_Unknown when a help word is given.
constexpr const char* kUsage =
    "Usage: brivale-levels SOURCE_FOLDER OUTPUT_FILE\n"
    "       brivale-levels --help\n"
    "\n"
    "Compiles the level sources level01.txt .. level36.txt of SOURCE_FOLDER into\n"
    "OUTPUT_FILE (levels.dat), refusing any level that breaks the rules.\n";
}  // namespace

int main(int argc, char** argv) {
  // A status comes back only when a help word or unknown option was answered; otherwise compiling
  // goes on.
  if (auto status = Answer_Help_Or_Unknown("brivale-levels", kUsage, std::vector<std::string>(argv + 1, argv + argc)))
    return *status;
  if (argc != 3) {
    std::fprintf(stderr, "brivale-levels: SOURCE_FOLDER and OUTPUT_FILE are needed (brivale-levels --help lists the options)\n");
    // A status kept apart from the 1 used for source faults.
    return kUsageRefused;
  }
  std::string folder = argv[1], output = argv[2];
  std::vector<std::uint8_t> bytes;
  bool failed = false;
  // Every level is compiled even after a failure, so one run reports all faults.
  for (int n = 1; n <= kLevelCount; ++n) {
    std::string path = folder + "/" + Level_Source_Name(n);
    auto text = Read_File(path);
    SourceErrors errors;
    LevelRecord level;
    if (!text)
      errors.push_back({0, "cannot be read"});
    else
      level = Compile_Level(n, std::string(text->begin(), text->end()), errors);
    if (!errors.empty()) {
      std::fputs(Describe(path, errors).c_str(), stderr);
      failed = true;
      continue;
    }
    auto record = Encode_Level_Record(level);
    // Records are appended in level order, so their position gives the level number.
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  if (failed) return 1;
  // Reached only when every level passed, so a failing run leaves the output untouched.
  if (!Write_File_Atomic(output, bytes)) {
    std::fprintf(stderr, "%s: cannot be written\n", output.c_str());
    return 1;
  }
  return 0;
}
