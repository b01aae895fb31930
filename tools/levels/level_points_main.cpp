// brivale-level-points: writes the C++ table of the most points each level
// can give, by game type and difficulty, for the Hall of Fame server.
//   brivale-level-points LEVELS_DAT PIECES1_DAT OUTPUT_CPP
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/command_words.h"
#include "game/level_file.h"
#include "game/levels.h"
#include "game/piece_file.h"
#include "game/score_bound.h"
#include "game/shapes.h"
#include "platform/files.h"

namespace {
constexpr const char* kUsage =
    "Usage: brivale-level-points LEVELS_DAT PIECES1_DAT OUTPUT_CPP\n"
    "       brivale-level-points --help\n"
    "\n"
    "Writes OUTPUT_CPP, the table of the most points each level of LEVELS_DAT can\n"
    "give in each game type and difficulty (pieces from PIECES1_DAT), for the\n"
    "Hall of Fame server.\n";
constexpr const char* kModes[] = {"Adventure", "Arcade"};
constexpr const char* kDifficulties[] = {"Easy", "Normal", "Hard"};

bool Load(const std::string& levels_path, const std::string& pieces_path, LevelTable& levels) {
  auto level_bytes = Read_File(levels_path);
  if (!level_bytes || !Decode_Levels(*level_bytes, levels)) {
    std::fprintf(stderr, "brivale-level-points: %s: cannot be read as 36 levels\n", levels_path.c_str());
    return false;
  }
  auto piece_bytes = Read_File(pieces_path);
  if (!piece_bytes || !Decode_Board_Shapes(*piece_bytes, BoardShapes)) {
    std::fprintf(stderr, "brivale-level-points: %s: cannot be read as 85 shapes\n", pieces_path.c_str());
    return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (auto status =
          Answer_Help_Or_Unknown("brivale-level-points", kUsage, std::vector<std::string>(argv + 1, argv + argc)))
    return *status;
  if (argc != 4) {
    std::fprintf(stderr,
                 "brivale-level-points: LEVELS_DAT, PIECES1_DAT and OUTPUT_CPP are needed (brivale-level-points --help "
                 "lists the options)\n");
    return kUsageRefused;
  }
  LevelTable levels;
  if (!Load(argv[1], argv[2], levels)) return 1;

  std::ostringstream out;
  out << "// Made by brivale-level-points from levels.dat and pieces1.dat; do not edit.\n"
         "// Per level: crystals + knights + items + clock = the most points it can give.\n"
         "#include \"server/level_points.h\"\n\n"
         "namespace hofd {\n"
         "const LevelPointsTable kLevelPoints = {{\n";
  for (int mode = 0; mode < 2; ++mode) {
    out << "  {{\n";
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
      out << "    // " << kModes[mode] << ", " << kDifficulties[difficulty] << "\n    {0,\n";
      for (int n = 1; n <= kLevelCount; ++n) {
        LevelPointsBound bound;
        std::string problem;
        if (!Level_Points_Bound(levels[std::size_t(n)], n, mode, difficulty, bound, problem)) {
          std::fprintf(stderr, "brivale-level-points: level %d: %s\n", n, problem.c_str());
          return 1;
        }
        out << "     " << bound.Total() << ",  // level " << n << ": " << bound.crystals << " + " << bound.knights
            << " + " << bound.items << " + " << bound.clock << "\n";
      }
      out << "    },\n";
    }
    out << "  }},\n";
  }
  out << "}};\n}  // namespace hofd\n";
  if (!Write_File_Atomic(argv[3], out.str())) {
    std::fprintf(stderr, "brivale-level-points: %s: cannot be written\n", argv[3]);
    return 1;
  }
  return 0;
}
