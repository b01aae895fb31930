// The eleven bitmap font sheets and their width files.
//
// Text sheets (16 x 7 cells) hold the character set of the game's texts:
// cell = Windows-1252 code - 31 below 196, and å ä ö Å Ä Ö in cells 97..102.
// Number sheets start at "0"; their cells ":" ";" "<" "=" carry what the
// font is used for. Each glyph's visible box (its width in the width file,
// after the font's adjustment) is centred in its cell, as the game draws it.
//
// Width files are shared: font10.bmp has the widths of font1.bmp + 1 (a
// one-pixel shadow), font6.bmp those of font2.bmp + 2 (a one-pixel outline),
// font9.bmp those of font3.bmp and font11.bmp those of font8.bmp (the same
// shapes in other colours).
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace fonts {

struct Sheet {
  std::string file;        // "font2.bmp"
  int columns, rows;
  int cell_w, cell_h;
  canvas::Surface picture;
  std::vector<int> widths;  // visible width of cells 1..N as the game sees them (index 0 unused)
};

struct WidthFile {
  std::string file;     // "font2.ini"
  std::string content;  // whole numbers, 16 to a line
};

struct FontSet {
  std::vector<Sheet> sheets;      // in the order of the game's font numbers 0..10
  std::vector<WidthFile> widths;  // font1.ini, font2.ini, font3.ini, font4.ini, font5.ini, font7.ini, font8.ini
};

FontSet Build();

}  // namespace fonts
