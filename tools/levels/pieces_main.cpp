// brivale-pieces: compiles the readable piece source into "pieces1.dat" and
// "pieces2.dat".
//   brivale-pieces SOURCE OUTPUT_FOLDER
#include <cstdio>
#include <string>
#include <vector>

#include "common/command_words.h"
#include "game/piece_file.h"
#include "piece_source.h"
#include "platform/files.h"

namespace {
// Printed by Answer_Help_Or_Unknown when a help word is given.
constexpr const char* kUsage =
    "Usage: brivale-pieces SOURCE OUTPUT_FOLDER\n"
    "       brivale-pieces --help\n"
    "\n"
    "Compiles the piece source (assets/pieces.txt) into pieces1.dat and\n"
    "pieces2.dat in OUTPUT_FOLDER.\n";
}  // namespace

int main(int argc, char** argv) {
  if (auto status = Answer_Help_Or_Unknown("brivale-pieces", kUsage, std::vector<std::string>(argv + 1, argv + argc)))
    return *status;
  if (argc != 3) {
    std::fprintf(stderr, "brivale-pieces: SOURCE and OUTPUT_FOLDER are needed (brivale-pieces --help lists the options)\n");
    // A status kept apart from the 1 used for faults.
    return kUsageRefused;
  }
  std::string source_path = argv[1], folder = argv[2];
  auto bytes = Read_File(source_path);
  if (!bytes) {
    std::fprintf(stderr, "%s: cannot be read\n", source_path.c_str());
    return 1;
  }
  SourceErrors errors;
  PieceSource source = Parse_Piece_Source(std::string(bytes->begin(), bytes->end()), errors);
  ShapeTable board;
  WellShapeTable well;
  // Shapes are built only from a source that parsed without fault; their own faults join the same
  // list and print the same way.
  if (errors.empty()) Build_Shapes(source, board, well, errors);
  if (!errors.empty()) {
    std::fputs(Describe(source_path, errors).c_str(), stderr);
    return 1;
  }
  // When pieces1.dat cannot be written, pieces2.dat is not tried.
  if (!Write_File_Atomic(folder + "/pieces1.dat", Encode_Board_Shapes(board)) ||
      !Write_File_Atomic(folder + "/pieces2.dat", Encode_Well_Shapes(well))) {
    std::fprintf(stderr, "%s: the piece files cannot be written\n", folder.c_str());
    return 1;
  }
  return 0;
}
