/*
 * Loads every picture into the single global Resources, which lives for the whole run. Each of the
 * two file tables pairs a file under images/ with a pointer to the ResourcesState field it fills,
 * so one loop per table reaches every field. Plain surfaces load first, then sprite sheets with
 * their grid and key colour, then the blank working surfaces are made at fixed sizes. The optional
 * callback runs after each of these three groups.
 */
#include "gfx/resources.h"

#include "core/program_folder.h"

ResourcesState Resources;

namespace {
// A sheet's grid of columns by rows and its key colour go to CreateFromFile with the file.
struct SheetFile {
  cSpriteBitmaps ResourcesState::*sheet;
  const char* file;
  int columns, rows;
  Pixel key;
};

const SheetFile kSheets[] = {
    {&ResourcesState::CellsBig, "cellsbig.bmp", 7, 30, kMagenta},
    {&ResourcesState::CellsSmall, "cellssm.bmp", 7, 9, kMagenta},
    {&ResourcesState::CrystalBalls, "crystalb.bmp", 8, 1, kMagenta},
    {&ResourcesState::KnightSheet, "knights.bmp", 3, 1, kMagenta},
    {&ResourcesState::ProgressAnim, "lvlprani.bmp", 7, 3, kWhite},
    {&ResourcesState::DifficultyBalls, "diffball.bmp", 3, 1, kMagenta},
    {&ResourcesState::HintBubbles, "inhelp.bmp", 4, 1, kMagenta},
    {&ResourcesState::ProgressMarkers, "progrtra.bmp", 6, 5, kWhite},
    {&ResourcesState::DialogHeaders, "headers.bmp", 1, 13, kMagenta},
    {&ResourcesState::CauldronSheet, "cauldrop.bmp", 2, 5, kWhite},
    {&ResourcesState::ScrollBullets, "scrbull.bmp", 2, 1, kMagenta},
    {&ResourcesState::DialogButtons, "frmbtn.bmp", 3, 16, kWhite},
    {&ResourcesState::WideButtons, "frmbtn2.bmp", 3, 5, kWhite},
};

struct SurfaceFile {
  cBitmap ResourcesState::*surface;
  const char* file;
};

const SurfaceFile kSurfaces[] = {
    {&ResourcesState::BgTile, "bg.bmp"},
    {&ResourcesState::WellDone, "welldone.bmp"},
    {&ResourcesState::TransparentFill, "trcolor.bmp"},
    {&ResourcesState::LivesPictures, "gfailed.bmp"},
    {&ResourcesState::GoldGlitter, "goldglit.bmp"},
};

// step may be null, so a caller with no loading indicator passes nullptr.
void Step(void (*step)()) {
  if (step) step();
}
}  // namespace

void Load_Resources(void (*step)()) {
  ResourcesState& r = Resources;
  // r.*f.surface picks this table entry's field of the one Resources object.
  for (const SurfaceFile& f : kSurfaces) (r.*f.surface).CreateFromFile(Program_Path(std::string("images/") + f.file));
  Step(step);
  for (const SheetFile& f : kSheets)
    (r.*f.sheet).CreateFromFile(Program_Path(std::string("images/") + f.file), f.columns, f.rows, "", f.key);
  Step(step);

  // Entry 0 is unused, so KnightBackgrounds 1..30 are made and entry 0 stays empty;
  // SparkleBackgrounds below likewise get 1..100.
  for (std::size_t i = 1; i < r.KnightBackgrounds.size(); ++i) r.KnightBackgrounds[i].CreateAtSize(40, 34);
  r.HintBackground.CreateAtSize(323, 151);
  r.PointerBackground.CreateAtSize(32, 32);
  r.WellBackground.CreateAtSize(90, 90);
  r.Well4Background.CreateAtSize(90, 35);
  r.ScorePanelBackground.CreateAtSize(113, 23);
  r.ClockPanelBackground.CreateAtSize(71, 23);
  r.KnightsPanelBackground.CreateAtSize(114, 51);
  for (std::size_t i = 1; i < r.SparkleBackgrounds.size(); ++i) r.SparkleBackgrounds[i].CreateAtSize(26, 26);
  r.HofListBackground.CreateAtSize(620, 290);
  // DialogSprites start inactive; DialogSurfaces are given no size here.
  for (std::size_t i = 0; i < r.DialogSprites.size(); ++i) r.DialogSprites[i].active = false;
  Step(step);
}
