// brivale-pieces: compiles the readable piece source into "pieces1.dat" and
// "pieces2.dat".
//   brivale-pieces SOURCE OUTPUT_FOLDER
#include <cstdio>
#include <string>

#include "game/piece_file.h"
#include "piece_source.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: brivale-pieces SOURCE OUTPUT_FOLDER\n");
    return 2;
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
  if (errors.empty()) Build_Shapes(source, board, well, errors);
  if (!errors.empty()) {
    std::fputs(Describe(source_path, errors).c_str(), stderr);
    return 1;
  }
  if (!Write_File_Atomic(folder + "/pieces1.dat", Encode_Board_Shapes(board)) ||
      !Write_File_Atomic(folder + "/pieces2.dat", Encode_Well_Shapes(well))) {
    std::fprintf(stderr, "%s: the piece files cannot be written\n", folder.c_str());
    return 1;
  }
  return 0;
}
