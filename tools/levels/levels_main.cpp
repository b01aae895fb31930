// brivale-levels: compiles the level sources level01.txt .. level36.txt of a
// folder into "levels.dat", refusing any level that breaks the rules.
//   brivale-levels SOURCE_FOLDER OUTPUT_FILE
#include <cstdio>
#include <string>
#include <vector>

#include "game/level_file.h"
#include "level_compiler.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: brivale-levels SOURCE_FOLDER OUTPUT_FILE\n");
    return 2;
  }
  std::string folder = argv[1], output = argv[2];
  std::vector<std::uint8_t> bytes;
  bool failed = false;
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
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  if (failed) return 1;
  if (!Write_File_Atomic(output, bytes)) {
    std::fprintf(stderr, "%s: cannot be written\n", output.c_str());
    return 1;
  }
  return 0;
}
