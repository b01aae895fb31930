// Test fixture for the dialog toolkit: a misc picture whose every pixel tells
// where on the misc picture it came from, a background tile whose pixels tell
// their place in the tile, and the sheets the dialogs draw from, written as
// BMP files and loaded the way the game loads them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "gfx/resources.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialog_state.h"
#include "gfx/stage.h"
#include "support/bmp_fixture.h"

// Misc pixel (x, y) has red x % 256, green y % 256 and blue 1 + 3 * (x / 256) + y / 256.
inline Pixel Misc_Colour(int x, int y) { return Rgb(x % 256, y % 256, 1 + 3 * (x / 256) + y / 256); }
constexpr int kTileBlue = 200;  // tile pixel (x, y) is Rgb(x, y, kTileBlue)

struct Source {
  bool tile = false;
  int x = -1, y = -1;
  bool operator==(const Source&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Source& s) {
  return out << (s.tile ? "tile(" : "misc(") << s.x << ", " << s.y << ")";
}
// Which tile or misc pixel a dialog pixel was copied from.
inline Source Source_Of(Pixel p) {
  if (Blue(p) == kTileBlue) return {true, Red(p), Green(p)};
  int b = Blue(p) - 1;
  if (b < 0 || b > 8) return {};
  return {false, Red(p) + 256 * (b / 3), Green(p) + 256 * (b % 3)};
}

// A sheet of columns x rows cells; cell c is filled with Rgb(c, 50, 60) except
// its top-left 4 x 4 pixels, which are the transparent colour.
inline void Load_Test_Sheet(cSpriteBitmaps& sheet, const TempFolder& folder, const std::string& name, int columns,
                            int rows, int cell_width, int cell_height, Pixel key) {
  Surface s(columns * cell_width, rows * cell_height);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      int cell = r * columns + c + 1;
      Fill(s, {c * cell_width, r * cell_height, cell_width, cell_height}, Rgb(cell, 50, 60));
      Fill(s, {c * cell_width, r * cell_height, 4, 4}, key);
    }
  Write_Bytes(folder / name, Encode_Bmp(s));
  ASSERT_TRUE(sheet.CreateFromFile(folder / name, columns, rows, "", key));
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs = DialogsState();
    Resources.DialogSprites = {};
    Resources.DialogSurfaces = {};
    MiscBitmap.CreateAtSize(574, 737);
    for (int y = 0; y < 737; ++y)
      for (int x = 0; x < 574; ++x) MiscBitmap.Picture().At(x, y) = Misc_Colour(x, y);
    Resources.BgTile.CreateAtSize(198, 72);
    for (int y = 0; y < 72; ++y)
      for (int x = 0; x < 198; ++x) Resources.BgTile.Picture().At(x, y) = Rgb(x, y, kTileBlue);
    Stage.CreateAtSize(800, 600);
    Load_Test_Sheet(Resources.DialogHeaders, folder_, "headers.bmp", 1, 13, 101, 20, kMagenta);
    Load_Test_Sheet(Resources.DialogButtons, folder_, "frmbtn.bmp", 3, 16, 139, 50, kWhite);
    Load_Test_Sheet(Resources.WideButtons, folder_, "frmbtn2.bmp", 3, 5, 186, 50, kWhite);
    Sounds().clear();
    Dialog_Host = {};
    Dialog_Host.Window = &window_;
    Dialog_Host.Play_Sound = [](int sample) { Sounds().push_back(sample); };
  }
  void TearDown() override { Dialog_Host = {}; }
  // The sound effects played, in order.
  static std::vector<int>& Sounds() {
    static std::vector<int> sounds;
    return sounds;
  }
  Surface& Dialog(int slot) { return Resources.DialogSurfaces[std::size_t(slot)].Picture(); }

  TempFolder folder_;
  Surface window_{800, 600};
};
