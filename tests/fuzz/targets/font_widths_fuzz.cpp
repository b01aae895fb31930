// Any bytes as a font width file, for every font: widths stay within
// -1000..1000 plus the font's adjustment, cell 0 stays 0, the 112 widths
// written back as a width file read as the same, and any text measures without
// overflow.
#include <cstdint>
#include <string>
#include <string_view>

#include "gfx/fonts.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int font = 0; font < kFontCount; ++font) {
    Parse_Font_Widths(text, font);
    const int adjust = Font_Table(font).adjust;
    const auto widths = Fonts.FontWidths[std::size_t(font)];
    Require(widths[0] == 0);
    std::string written;
    for (int cell = 1; cell <= kFontCells; ++cell) {
      const int raw = widths[std::size_t(cell)] - adjust;
      Require(raw >= -kMostGlyphWidth && raw <= kMostGlyphWidth);
      written += std::to_string(raw) + (cell % 16 ? "," : "\n");
    }
    Parse_Font_Widths(written, font);
    Require(Fonts.FontWidths[std::size_t(font)] == widths);
    Text_Width(text, font);
  }
  return 0;
}
