// brivale-sim: runs a scenario script against the real game code, headless.
//   brivale-sim [SCRIPT]      (standard input without SCRIPT)
// It uses the level and piece files of the folder it sits in.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "common/command_words.h"
#include "platform/files.h"
#include "scenario.h"

namespace {
constexpr const char* kUsage =
    "Usage: brivale-sim [SCRIPT]\n"
    "       brivale-sim --help\n"
    "\n"
    "Runs a scenario script (standard input without SCRIPT) against the game's own\n"
    "code, headless, with the level and piece files of the folder it sits in, and\n"
    "prints what the script dumps (examples: tests/scenarios/*.sim). Scripts are\n"
    "UTF-8. `expect` lines state the values the game must show (tools/sim/README.md).\n"
    "\n"
    "Exit status: 0 when every line ran and every expect held, 1 when an expect\n"
    "did not, 2 for a line that cannot be run or a script that cannot be read.\n";
}  // namespace

int main(int argc, char** argv) {
  if (auto status = Answer_Help_Or_Unknown("brivale-sim", kUsage, std::vector<std::string>(argv + 1, argv + argc)))
    return *status;
  if (argc > 2) {
    std::cerr << "brivale-sim: one script at most (brivale-sim --help lists the options)\n";
    return kUsageRefused;
  }
  Start_Scenario(Executable_Folder());
  if (argc == 1) return Run_Scenario(std::cin, std::cout, std::cerr);
  std::ifstream script(argv[1]);
  if (!script) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 2;
  }
  return Run_Scenario(script, std::cout, std::cerr);
}
