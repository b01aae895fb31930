/*
 * Builds every picture and text file into one Catalogue, tagging each with its target folder and a
 * note on its layout. Some pictures are cut from others or drawn from them, so the order of the
 * Add calls matters. The surfaces from game::Build and progress::Build are cut into sheets before
 * they are moved into the catalogue, and later builders look earlier entries up by file name
 * through Find.
 */
#include "make_all.h"

#include <cstdio>
#include <string>

#include "button_sheets.h"
#include "cauldron.h"
#include "dialog_art.h"
#include "effect_pictures.h"
#include "font_sheets.h"
#include "game_picture.h"
#include "help_pages.h"
#include "hof_picture.h"
#include "map_cells.h"
#include "menu_picture.h"
#include "misc_atlas.h"
#include "progress_picture.h"
#include "story_picture.h"
#include "well_sheets.h"

namespace makeall {

namespace {

using catalogue::Folder;

void Fonts(catalogue::Catalogue& made) {
  fonts::FontSet set = fonts::Build();
  for (fonts::Sheet& sheet : set.sheets) {
    // The note is formatted into 64 bytes, and snprintf truncates anything longer.
    char note[64];
    std::snprintf(note, sizeof note, "%d x %d cells of %d x %d, magenta", sheet.columns, sheet.rows, sheet.cell_w,
                  sheet.cell_h);
    made.Add(sheet.file, Folder::Images, std::move(sheet.picture), note);
  }
  // Width files go straight into texts, with their content moved.
  for (fonts::WidthFile& w : set.widths) made.texts.push_back({w.file, std::move(w.content)});
}

void Game(catalogue::Catalogue& made) {
  game::Pictures pictures = game::Build();
  // These sheets are made from pictures.picture and without_cauldron while this function still
  // owns them; the game.bmp line moves pictures.picture away afterwards, so these calls must come
  // before it.
  made.Add("cauldrop.bmp", Folder::Images, cauldron::Sheet(pictures.without_cauldron.get()),
           "2 x 5 cells of 113 x 42, white, copied opaque");
  made.Add("crystalb.bmp", Folder::Images, wells::CrystalBalls(pictures.picture.get()),
           "8 x 1 cells of 80 x 80, magenta (none: each cell carries the well)");
  made.Add("knights.bmp", Folder::Images, wells::KnightIcons(pictures.picture.get()), "3 x 1 cells of 35 x 36, magenta");
  made.Add("game.bmp", Folder::Embedded, std::move(pictures.picture), "800 x 600");
  made.Add("game2.bmp", Folder::Embedded, std::move(pictures.second), "623 x 467, shown at (24, 22)");
  made.Add("cellsbig.bmp", Folder::Images, cells::Build(), "7 x 30 cells of 40 x 34, magenta");
  made.Add("cellssm.bmp", Folder::Images, wells::SmallCells(), "7 x 9 cells of 22 x 18, magenta");
}

void Progress(catalogue::Catalogue& made) {
  canvas::Surface map = progress::Build();
  // Markers and decorations are cut from the map before the map itself is moved into the
  // catalogue.
  made.Add("progrtra.bmp", Folder::Images, progress::Markers(map.get()), "6 x 5 cells of 20 x 20, white, copied opaque");
  made.Add("lvlprani.bmp", Folder::Images, progress::Decorations(map.get()),
           "7 x 3 cells of 36 x 36, white, copied opaque");
  made.Add("progress.bmp", Folder::Embedded, std::move(map), "800 x 600");
}

}  // namespace

catalogue::Catalogue Everything() {
  catalogue::Catalogue made;
  Fonts(made);
  Game(made);
  Progress(made);
  made.Add("menu.bmp", Folder::Embedded, menu::Build(), "800 x 600");
  made.Add("hof.bmp", Folder::Embedded, hof::Build(), "800 x 600");
  made.Add("story.bmp", Folder::Embedded, story::Build(), "800 x 600");
  // misc looks up progress.bmp and game.bmp, which Progress and Game added above.
  made.Add("misc.bmp", Folder::Embedded, misc::Build({made.Find("progress.bmp"), made.Find("game.bmp")}),
           "574 x 737 atlas");
  // The button sheets are made from the five screens, so this loop follows the Add calls for menu,
  // hof and story.
  for (buttons::Made& b : buttons::AllSheets({made.Find("menu.bmp"), made.Find("game.bmp"), made.Find("hof.bmp"),
                                              made.Find("story.bmp"), made.Find("progress.bmp")}))
    made.Add(b.file, Folder::Images, std::move(b.picture), b.note);
  std::vector<canvas::Surface> pages = help::Pages(made.Find("cellsbig.bmp"), made.Find("cellssm.bmp"),
                                                   made.Find("knights.bmp"), made.Find("misc.bmp"),
                                                   made.Find("crystalb.bmp"));
  // The pages are numbered from 1, as help1.bmp, help2.bmp and so on, one file per surface
  // returned.
  for (std::size_t i = 0; i < pages.size(); ++i)
    made.Add("help" + std::to_string(i + 1) + ".bmp", Folder::Embedded, std::move(pages[i]), "522 x 318");
  made.Add("bg.bmp", Folder::Images, dialogs::Tile(), "198 x 72, the dialogs' tile");
  made.Add("headers.bmp", Folder::Images, dialogs::Titles(), "1 x 13 cells of 320 x 40, magenta");
  made.Add("scrbull.bmp", Folder::Images, dialogs::Knobs(), "2 x 1 cells of 20 x 32, magenta");
  made.Add("inhelp.bmp", Folder::Images, dialogs::Bubbles(), "4 x 1 cells of 323 x 151, magenta");
  made.Add("diffball.bmp", Folder::Images, dialogs::DifficultyIcons(), "3 x 1 cells of 14 x 14, magenta");
  made.Add("replaymk.bmp", Folder::Images, dialogs::ReplayMarks(), "2 x 1 cells of 14 x 14, magenta");
  made.Add("goldglit.bmp", Folder::Images, effects::Glitter(), "234 x 52: opacity above, colour below");
  made.Add("welldone.bmp", Folder::Images, effects::WellDone(), "283 x 48, no key colour");
  made.Add("trcolor.bmp", Folder::Images, effects::TransparentFill(), "256 x 256 magenta");
  made.Add("gfailed.bmp", Folder::Images, effects::LivesLeft(), "200 x 149: 1 life at x 0, 2 at x 100, magenta");
  made.Add("version.bmp", Folder::Embedded, effects::Version(), "at (686, 8) while loading");
  made.Add("icon.bmp", Folder::Embedded, effects::Icon(), "64 x 64 window icon");
  return made;
}

}  // namespace makeall
