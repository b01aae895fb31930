// Any text as the source of the crystal pieces: the compiler refuses it with
// reasons that name a line of the text, or builds shapes that the game's
// readers take in whole from the files written of them.
#include <cstdint>
#include <string>

#include "game/piece_file.h"
#include "piece_source.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int line_count = 1;
  for (char c : text) line_count += c == '\n';
  SourceErrors errors;
  PieceSource source = Parse_Piece_Source(text, errors);
  ShapeTable board{};
  WellShapeTable well{};
  if (errors.empty()) Build_Shapes(source, board, well, errors);
  if (!errors.empty()) {
    for (const SourceError& e : errors) Require(e.line >= 0 && e.line <= line_count && !e.reason.empty());
    return 0;
  }
  ShapeTable board_back{};
  WellShapeTable well_back{};
  Require(Decode_Board_Shapes(Encode_Board_Shapes(board), board_back) && board_back == board);
  Require(Decode_Well_Shapes(Encode_Well_Shapes(well), well_back) && well_back == well);
  return 0;
}
