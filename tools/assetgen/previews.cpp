/*
 * Composes preview pictures of game screens from the game's own bitmaps: each composer loads a
 * backdrop and sprite sheets from the two folders, then draws sprites, misc.bmp blits and text at
 * fixed positions into a Surface. Build resets and loads the fonts first, since every text call
 * depends on them, then converts each Surface to a cairo surface and labels it. Dialog is shared
 * by Options and SelectPlayer to draw the frame before their contents.
 */
#include "previews.h"

#include <cstdint>

#include "common/conventions.h"
#include "gfx/fonts.h"
#include "gfx/pictures.h"
#include "noise.h"
#include "screens/story_text.h"

namespace previews {

namespace {

struct Files {
  std::string images, embedded;
  std::string Image(const std::string& f) const { return images + "/" + f; }
  std::string Embedded(const std::string& f) const { return embedded + "/" + f; }
};

// Cairo may pad image rows, so each row is reached through the stride; flush before writing and
// mark_dirty after are required by cairo around direct pixel access.
canvas::Surface ToCairo(const Surface& s) {
  canvas::Surface out = canvas::NewSurface(s.Width(), s.Height());
  cairo_surface_flush(out.get());
  unsigned char* data = cairo_image_surface_get_data(out.get());
  const int stride = cairo_image_surface_get_stride(out.get());
  for (int y = 0; y < s.Height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    // Setting the top byte to 0xFF makes every pixel opaque when the surface is ARGB32, and is
    // ignored when it is RGB24.
    for (int x = 0; x < s.Width(); ++x) row[x] = 0xFF000000u | s.At(x, y);
  }
  cairo_surface_mark_dirty(out.get());
  return out;
}

Surface Screen(const Files& f, const char* picture) {
  cBitmap b;
  // An unreadable backdrop gives a black 800 x 600 surface, so the other previews still build.
  if (!b.CreateFromFile(f.Embedded(picture))) return Surface(800, 600, kBlack);
  return b.Picture();
}

cSpriteBitmaps Sheet(const Files& f, const char* file, int columns, int rows, Pixel key) {
  cSpriteBitmaps s;
  // The sheet is cut into columns x rows cells, with key as the colour left out by
  // TransparentDraw; the load result is not checked.
  s.CreateFromFile(f.Image(file), columns, rows, "", key);
  return s;
}

void Text(Surface& target, const std::string& text, int x, int y, int font) { Draw_Text(text, x, y, target, font); }
void Centred(Surface& target, const std::string& text, int centre, int y, int font) {
  Draw_Text(text, Centred_Text_Left(text, centre, font), y, target, font);
}

Surface Menu(const Files& f) {
  Surface stage = Screen(f, "menu.bmp");
  cSpriteBitmaps buttons = Sheet(f, "mnubtn.bmp", 3, 7, kWhite);
  cSpriteBitmaps large = Sheet(f, "mnubtn2.bmp", 3, 2, kWhite);
  const int places[5][2] = {{527, 413}, {441, 470}, {173, 470}, {92, 413}, {305, 342}};
  // Each button takes cell b * 3 + 1, the same column of its own row in this three-column sheet;
  // button 1 takes one cell further on (5 rather than 4).
  for (int b = 0; b < 5; ++b) buttons.TransparentDraw(stage, places[b][0], places[b][1], b * 3 + 1 + (b == 1 ? 1 : 0), false);
  large.TransparentDraw(stage, 49, 176, 1, false);
  large.TransparentDraw(stage, 571, 176, 5, false);  // under the pointer
  Centred(stage, "Welcome", 397, 286, 5);
  Centred(stage, "Sir Gawain", 399, 306, 5);
  return stage;
}

// A made-up level: a field of hexes, crystals, items, castles and locked
// stones on the map lattice, pieces in the wells, the panel filled in.
Surface Game(const Files& f) {
  Surface stage = Screen(f, "game.bmp");
  cSpriteBitmaps cells = Sheet(f, "cellsbig.bmp", 7, 30, kMagenta);
  cSpriteBitmaps small = Sheet(f, "cellssm.bmp", 7, 9, kMagenta);
  cSpriteBitmaps balls = Sheet(f, "crystalb.bmp", 8, 1, kMagenta);
  cSpriteBitmaps knights = Sheet(f, "knights.bmp", 3, 1, kMagenta);
  cSpriteBitmaps buttons = Sheet(f, "gamebtn.bmp", 3, 4, kWhite);
  cSpriteBitmaps bubbles = Sheet(f, "inhelp.bmp", 4, 1, kMagenta);
  cBitmap misc;
  misc.CreateFromFile(f.Embedded("misc.bmp"));
  // A fixed seed gives the same made-up map on every run.
  noise::Rng rng(0x9A3Eu);
  for (int c = 0; c < 19; ++c)
    for (int r = 0; r < (c % 2 ? 13 : 13); ++r) {
      // Hexes are 31 pixels apart across and 34 down, with odd columns dropped 17 pixels to
      // interlock.
      const int x = 36 + 31 * c, y = 29 + 34 * r + (c % 2 ? 17 : 0);
      // One draw picks the kind: below 0.08 a hole, then plain base cells 9 to 14, cells 1 to 7,
      // 22 to 175, 176 to 189 and 15 to 21, else cell 8. The branches take a second draw, so every
      // later cell depends on the draws before it.
      const double u = rng.Uniform();
      int cell = 8, base = 8;
      if (u < 0.08) continue;  // a hole in the map
      if (u < 0.2) cell = base = 9 + int(rng.Uniform() * 6);
      else if (u < 0.5) cell = 1 + int(rng.Uniform() * 7);
      else if (u < 0.56) cell = 22 + int(rng.Uniform() * 154);
      else if (u < 0.58) cell = 176 + int(rng.Uniform() * 14);
      else if (u < 0.6) cell = 15 + int(rng.Uniform() * 7);
      // Fixed cells are set after the random pick so they land in the same places whatever the
      // draws gave.
      if ((c == 2 && r == 3) || (c == 15 && r == 9)) cell = 198;
      if ((c == 5 && r == 8) || (c == 12 && r == 2) || (c == 9 && r == 6)) cell = 199 + (c + r) % 3;
      if (c == 7 && r == 10) cell = 197;
      const bool locked = (c == 10 && r == 4) || (c == 4 && r == 1);
      // A locked stone draws its base cell and then base + 189 over it: column 10 gives base 2 + 4
      // = 6 and overlay 195.
      if (locked) cell = base = 2 + (c % 6);
      cells.TransparentDraw(stage, x, y, cell, false);
      if (locked) cells.TransparentDraw(stage, x, y, base + 189, false);
      // Cells 199 to 201 also get a centred digit from 1 to 4, taken from the cell's position.
      if (cell >= 199 && cell <= 201) Centred(stage, std::to_string(1 + (c + r) % 4), x + 20, y + 24, 6);
    }
  cells.TransparentDraw(stage, 36 + 31 * 8 + 14, 29 + 34 * 5 + 8, 203, false);  // a Baron walking
  // Wells: a bent three in well 1, a crystal ball in well 2, a piece fading
  // in in well 3, a lit single crystal in well 4.
  const int bent[3][3] = {{0, 0, 2}, {16, 9, 5}, {0, 18, 1}};
  for (const auto& k : bent) small.TransparentDraw(stage, 697 + k[0], 92 + k[1], k[2], false);
  balls.TransparentDraw(stage, 676, 191, 1, false);
  const int four[4][3] = {{0, 0, 3}, {16, 9, 4}, {32, 0, 7}, {16, 27, 6}};
  // These four pieces use row 3 of the seven-column small sheet (7 * 3 + k).
  for (const auto& k : four) small.TransparentDraw(stage, 688 + k[0], 327 + k[1], 7 * 3 + k[2], false);
  small.TransparentDraw(stage, 705, 442, 7 * 8 + 6, false);
  const int stock_tops[4] = {68, 190, 312, 440};
  const char* stocks[4] = {"12", "7", "3", "9"};
  // Stock counts are right-aligned on x 758 by subtracting their width in font 2.
  for (int w = 0; w < 4; ++w) Text(stage, stocks[w], 758 - Text_Width(stocks[w], 2), stock_tops[w], 2);
  // Panel.
  Text(stage, Format(12345, "###\\;###"), 200, 514, 1);
  Text(stage, "03:25", 200, 539, 1);
  Centred(stage, "7", 115, 514, 1);
  Blit(stage, 90, 535, misc.Picture(), 504, 2 * 29 + 243, 53, 28);
  const int icon_x[3] = {313, 350, 386}, centre[3] = {328, 365, 402};
  const int saved[3] = {2, 1, 0}, total[3] = {5, 3, 1};
  for (int r = 0; r < 3; ++r) {
    knights.TransparentDraw(stage, icon_x[r], 510, r + 1, false);
    const std::string all = std::to_string(saved[r]) + ":" + std::to_string(total[r]);
    // The whole "saved:total" is measured in font 7 to centre it, then the saved count is drawn in
    // font 10 and ":total" in font 7 right after the saved count's font-7 width; for r = 0 that is
    // "2:5" centred on 328.
    const int left = centre[r] - Text_Width(all, 7) / 2;
    Text(stage, std::to_string(saved[r]), left, 546, 10);
    Text(stage, ":" + std::to_string(total[r]), left + Text_Width(std::to_string(saved[r]), 7), 546, 7);
  }
  const int button_places[4][2] = {{600, 500}, {687, 500}, {600, 537}, {687, 537}};
  // Same cell rule as the menu: b * 3 + 1, with the last button one cell further on.
  for (int b = 0; b < 4; ++b) buttons.TransparentDraw(stage, button_places[b][0], button_places[b][1], b * 3 + 1 + (b == 3 ? 1 : 0), false);
  // Pop-ups: points won, points lost, the Cauldron's cost.
  Text(stage, "150p", 36 + 31 * 6, 29 + 34 * 7 + 17 + 9 - 6, 3);
  Text(stage, "Knight", 36 + 31 * 14, 29 + 34 * 10 - 6, 3);
  Text(stage, "Split", 36 + 31 * 14 + 10, 29 + 34 * 10 + 16, 3);
  Text(stage, ":500;", 36 + 31 * 11, 29 + 34 * 11, 0);
  Text(stage, ":50;", 514 - (Text_Width(":50;", 8) + 4) / 2 + 2, 525, 8);
  // A hint bubble with its text and close button.
  bubbles.TransparentDraw(stage, 120, 115, 1, false);
  Text(stage, "Your mission is to guide all the", 134, 115 + 26, 4);
  Text(stage, "knights on the map...", 134, 115 + 46, 4);
  Blit(stage, 120 + 243, 115 + 1 + 68, misc.Picture(), 383, 667, 62, 29);
  return stage;
}

Surface Progress(const Files& f, bool new_game) {
  Surface stage = Screen(f, "progress.bmp");
  cBitmap misc;
  misc.CreateFromFile(f.Embedded("misc.bmp"));
  cSpriteBitmaps markers = Sheet(f, "progrtra.bmp", 6, 5, kWhite);
  cSpriteBitmaps decorations = Sheet(f, "lvlprani.bmp", 7, 3, kWhite);
  Blit(stage, 635, 353, misc.Picture(), 324, 215, 99, 92);
  decorations.DirectBltSprite(stage, 413, 169, 5);
  // A new game returns from inside this branch, so the rest of the function draws only the map
  // after a level.
  if (new_game) {
    Blit(stage, 227, 59, misc.Picture(), 0, 522, 343, 44);
    Text(stage, "Select Difficulty", 540, 435, 9);
    const int boxes[3] = {497, 577, 674}, labels[3] = {530, 609, 706};
    const char* names[3] = {"Easy", "Normal", "Hard"};
    for (int i = 0; i < 3; ++i) {
      // The middle box takes its cell from x 536, the other two from x 504.
      Blit(stage, boxes[i], 467, misc.Picture(), i == 1 ? 536 : 504, 208, 31, 31);
      Text(stage, names[i], labels[i], 468, 4);
    }
    Text(stage, "Adventure Game", 78, 67, 4);
    cSpriteBitmaps buttons = Sheet(f, "progrbtn.bmp", 3, 6, kWhite);
    buttons.TransparentDraw(stage, 548, 501, 13, false);
    buttons.TransparentDraw(stage, 346, 501, 16, false);
    Centred(stage, "Sir Gawain", 662, 74, 9);
    Text(stage, "1", 679, 122, 9);
    Centred(stage, "0", 662, 178, 9);
    Centred(stage, "0", 662, 232, 9);
    Centred(stage, "4,250", 174, 454, 9);
    Centred(stage, "Lancelot", 174, 501, 9);
    return stage;
  }
  Blit(stage, 238, 58, misc.Picture(), 0, 273, 320, 58);
  Blit(stage, 331, 508, misc.Picture(), 0, 632, 116, 32);
  Text(stage, "13", 448, 508, 9);
  Text(stage, "Arcade Game", 92, 56, 4);
  Text(stage, "Difficulty - Normal", 70, 75, 4);
  const int milestones[2][4] = {{0, 273, 215, 50}, {7, 402, 0, 40}};
  const int heights[2] = {44, 71};
  for (int m = 0; m < 2; ++m) {
    static const int xs[2] = {232, 462}, ys[2] = {175, 134};
    // Only columns 1 to 3 of each milestones row are used, as source x, y and width; heights come
    // from the separate array.
    Blit(stage, xs[m], ys[m], misc.Picture(), milestones[m][1], milestones[m][2], milestones[m][3], heights[m]);
  }
  const int xs[11] = {282, 309, 339, 371, 403, 434, 507, 536, 556, 557, 562};
  const int ys[11] = {163, 147, 136, 134, 139, 148, 167, 180, 205, 236, 267};
  // Markers 1 to 11 are drawn one per point, in order along the path.
  for (int i = 0; i < 11; ++i) markers.DirectBltSprite(stage, xs[i], ys[i], i + 1);
  Centred(stage, "Sir Gawain", 662, 74, 9);
  Text(stage, "13", 679, 122, 9);
  Centred(stage, Format(1840, "###\\,###"), 662, 178, 9);
  Centred(stage, Format(23950, "###\\,###"), 662, 232, 9);
  Centred(stage, Format(2600, "###\\,###"), 174, 454, 9);
  Centred(stage, "Percival", 174, 501, 9);
  cSpriteBitmaps buttons = Sheet(f, "progbtn2.bmp", 3, 2, kWhite);
  Text(stage, "Play Next Level?", 527, 455, 9);
  buttons.TransparentDraw(stage, 520, 495, 1, false);
  buttons.TransparentDraw(stage, 629, 495, 4, false);
  return stage;
}

Surface Hof(const Files& f) {
  Surface stage = Screen(f, "hof.bmp");
  cSpriteBitmaps buttons = Sheet(f, "hofbtn.bmp", 3, 3, kWhite);
  cSpriteBitmaps icons = Sheet(f, "diffball.bmp", 3, 1, kMagenta);
  buttons.TransparentDraw(stage, 70, 497, 3, false);
  buttons.TransparentDraw(stage, 227, 497, 4, false);
  buttons.TransparentDraw(stage, 593, 497, 7, false);
  const char* names[15] = {"Lancelot", "Gawain", "Percival", "Galahad", "Tristan", "Bedivere", "Kay", "Gareth",
                           "Lamorak", "Bors", "Mordred", "Agravain", "Dagonet", "Pellinore", "\xC5sa"};
  // Fifteen ranks in two tables; mode 0 is the left table and mode 1 the right, whose names start
  // five further along the list.
  for (int r = 1; r <= 15; ++r) {
    const int y = 164 + 19 * (r - 1);
    for (int mode = 0; mode < 2; ++mode) {
      const int rank_x = mode ? 442 : 99, name_x = mode ? 456 : 113, level_x = mode ? 614 : 272, score_r = mode ? 701 : 359;
      const std::string name = names[(r - 1 + mode * 5) % 15];
      Centred(stage, std::to_string(r), rank_x, y, 4);
      Text(stage, name, name_x, y, 4);
      icons.TransparentDraw(stage, name_x + Text_Width(name, 4) + 6, y + 9, 1 + (r + mode) % 3, false);
      Centred(stage, std::to_string(37 - r - mode * 3), level_x, y, 4);
      // Scores fall by 3517 per rank and the right table by another 911, so rank 1 on the left is
      // 56483; it is right-aligned on score_r.
      const std::string score = Format(60000 - r * 3517 - mode * 911, "###\\,###");
      Text(stage, score, score_r - Text_Width(score, 4), y, 4);
    }
  }
  return stage;
}

Surface Story(const Files& f) {
  Surface stage = Screen(f, "story.bmp");
  cSpriteBitmaps buttons = Sheet(f, "storybtn.bmp", 3, 2, kWhite);
  buttons.TransparentDraw(stage, 74, 494, 1, false);
  buttons.TransparentDraw(stage, 330, 494, 4, false);
  // Lines run from index 1 to kStoryLineCount inclusive; entry 0 of StoryLines is not drawn.
  for (int i = 1; i <= kStoryLineCount; ++i)
    Centred(stage, std::string(StoryLines[std::size_t(i)].text), kStoryCentre, StoryLines[std::size_t(i)].y, kStoryFont);
  return stage;
}

// A dialog composed as the game composes it: tile, edges, corners.
Surface Dialog(const Files& f, int w, int h) {
  Surface d(w, h, kBlack);
  cBitmap tile, misc;
  tile.CreateFromFile(f.Image("bg.bmp"));
  misc.CreateFromFile(f.Embedded("misc.bmp"));
  // The background tile is laid from 32 pixels in, every 198 across and 72 down; for 430 x 552
  // that is x 32 and 230 and seven rows from y 32 to 464.
  for (int x = 32; x <= w - 29; x += 198)
    for (int y = 32; y <= h - 29; y += 72) Blit(d, x, y, tile.Picture());
  // Edges repeat every 561 pixels across and 404 down; the corners are drawn last so they cover
  // the edge ends where they meet.
  for (int x = 54; x <= w - 55; x += 561) {
    Blit(d, x, 0, misc.Picture(), 0, 571, 561, 32);
    Blit(d, x, h - 28, misc.Picture(), 0, 604, 561, 28);
  }
  for (int y = 51; y <= h - 52; y += 404) {
    Blit(d, 0, y, misc.Picture(), 442, 0, 32, 404);
    Blit(d, w - 28, y, misc.Picture(), 475, 0, 28, 404);
  }
  // The four corners are 54 x 51 cells stacked in misc.bmp at x 504, y 0, 52, 104 and 156.
  Blit(d, 0, 0, misc.Picture(), 504, 0, 54, 51);
  Blit(d, w - 54, 0, misc.Picture(), 504, 52, 54, 51);
  Blit(d, 0, h - 51, misc.Picture(), 504, 104, 54, 51);
  Blit(d, w - 54, h - 51, misc.Picture(), 504, 156, 54, 51);
  return d;
}

Surface Options(const Files& f) {
  Surface d = Dialog(f, 430, 552);
  cBitmap misc;
  misc.CreateFromFile(f.Embedded("misc.bmp"));
  cSpriteBitmaps titles = Sheet(f, "headers.bmp", 1, 13, kMagenta);
  cSpriteBitmaps buttons = Sheet(f, "frmbtn.bmp", 3, 16, kWhite);
  cSpriteBitmaps wide = Sheet(f, "frmbtn2.bmp", 3, 5, kWhite);
  cSpriteBitmaps knob = Sheet(f, "scrbull.bmp", 2, 1, kMagenta);
  // The title is centred from the sheet's cell width rather than from the drawn pixels.
  titles.TransparentDraw(d, int(Round((430 - titles.CellWidth()) / 2.0)), 45 - 3, 8, false);
  const auto centred = [&](const std::string& t, int y) { Text(d, t, int(Round((430 - Text_Width(t, 4)) / 2.0)), y, 4); };
  centred("Sound FX Volume", 85);
  centred("Music Volume", 150);
  Blit(d, 125, 112, misc.Picture(), 342, 409, 188, 34);
  Blit(d, 125, 177, misc.Picture(), 342, 409, 188, 34);
  knob.TransparentDraw(d, 127 + 120, 113, 1, false);
  knob.TransparentDraw(d, 127 + 80, 178, 2, false);
  const char* labels[4] = {"Full Screen", "Custom Cursors", "Show Hints", "Upload Results to Internet"};
  for (int i = 0; i < 4; ++i) {
    // Rows alternate between the cells at x 536 and 504, and the third row is taken from y 240
    // instead of 208.
    Blit(d, 100, 220 + 35 * i, misc.Picture(), i % 2 ? 504 : 536, i == 2 ? 240 : 208, 31, 31);
    Text(d, labels[i], 135, 221 + 35 * i, 4);
  }
  wide.TransparentDraw(d, 130, 360, 1, false);
  wide.TransparentDraw(d, 130, 410, 5, false);
  buttons.TransparentDraw(d, 61, 467, 4, false);
  buttons.TransparentDraw(d, 230, 467, 2, false);
  return d;
}

Surface SelectPlayer(const Files& f) {
  Surface d = Dialog(f, 470, 450);
  cBitmap misc;
  misc.CreateFromFile(f.Embedded("misc.bmp"));
  cSpriteBitmaps titles = Sheet(f, "headers.bmp", 1, 13, kMagenta);
  cSpriteBitmaps buttons = Sheet(f, "frmbtn.bmp", 3, 16, kWhite);
  titles.TransparentDraw(d, int(Round((470 - titles.CellWidth()) / 2.0)), 45 - 3, 10, false);
  const char* names[6] = {"Lancelot", "Gawain", "Percival", "\xC5ke \xD6str\xF6m", "Galahad", "Tristan"};
  for (int i = 0; i < 6; ++i) {
    Blit(d, 60, 85 + 32 * i, misc.Picture(), i == 1 ? 536 : 504, 208, 31, 31);
    Text(d, names[i], 95, 86 + 32 * i, 4);
  }
  const int rows[4] = {5, 6, 15, 0}, ys[4] = {105, 175, 245, 315};
  // Buttons take cell row * 3 + 1 from the rows list, the third one two cells further on.
  for (int i = 0; i < 4; ++i) buttons.TransparentDraw(d, 280, ys[i], rows[i] * 3 + 1 + (i == 2 ? 2 : 0), false);
  Blit(d, 60, 300, misc.Picture(), 268, 445, 151, 32);
  Text(d, "Sir Bedivere|", 68, 301, 4);
  return d;
}

}  // namespace

std::vector<Preview> Build(const std::string& images_folder, const std::string& embedded_folder) {
  const Files f{images_folder, embedded_folder};
  // Fonts is reset to its default state before loading, so a second Build starts from the same
  // font state as the first.
  Fonts = FontsState{};
  Load_Fonts(images_folder, nullptr);
  std::vector<Preview> out;
  out.push_back({"preview: the menu (button 1 lit, Adventure Game lit)", ToCairo(Menu(f))});
  out.push_back({"preview: a level in play", ToCairo(Game(f))});
  out.push_back({"preview: progress map after level 12", ToCairo(Progress(f, false))});
  out.push_back({"preview: progress map of a new game", ToCairo(Progress(f, true))});
  out.push_back({"preview: Hall of Fame", ToCairo(Hof(f))});
  out.push_back({"preview: the story", ToCairo(Story(f))});
  out.push_back({"preview: options dialog", ToCairo(Options(f))});
  out.push_back({"preview: select player dialog", ToCairo(SelectPlayer(f))});
  // Eight previews, in the order they were pushed.
  return out;
}

}  // namespace previews
