// brivale-sim: runs a scenario script against the real game code, headless.
//   brivale-sim [SCRIPT]      (standard input without SCRIPT)
// It uses the level and piece files of the folder it sits in.
#include <fstream>
#include <iostream>

#include "platform/files.h"
#include "scenario.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: brivale-sim [SCRIPT]\n";
    return 2;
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
