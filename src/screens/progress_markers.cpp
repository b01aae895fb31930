/*
 * Fills the table of the progress path's markers and draws them. Every marker has a fixed place.
 * The six milestones take their own size and their source area on the misc picture, and every
 * other marker is a 20 by 20 cell of the marker sheet. Draw_Marker chooses between the two by
 * MarkerCell: a positive cell means the sheet, and zero means a milestone. Fill_Marker_Table must
 * run before Marker_Rect or Draw_Marker give real areas.
 */
#include "screens/progress_markers.h"

#include "gfx/resources.h"
#include "gfx/stage.h"

MarkerTable Markers;

namespace {
constexpr int kSheetMarkerSize = 20;

struct Milestone {
  int index;  // I of the marker it stands for
  int source_x, source_y, width, height;
};
// The six milestones of the path, with their source on the misc picture.
constexpr std::array<Milestone, 6> kMilestones = {{
    {0, 273, 215, 50, 44},
    {7, 402, 0, 40, 71},
    {14, 384, 121, 43, 72},
    {21, 342, 308, 87, 100},
    {28, 273, 121, 110, 93},
    {35, 0, 0, 272, 272},
}};

struct Place {
  int x, y;
};
constexpr std::array<Place, kMarkerCount> kPlaces = {{
    {232, 175}, {282, 163}, {309, 147}, {339, 136}, {371, 134}, {403, 139}, {434, 148}, {462, 134}, {507, 167},
    {536, 180}, {556, 205}, {557, 236}, {562, 267}, {589, 285}, {603, 293}, {586, 368}, {567, 393}, {540, 410},
    {511, 420}, {484, 438}, {455, 449}, {357, 404}, {327, 440}, {302, 421}, {279, 398}, {249, 385}, {217, 384},
    {187, 376}, {116, 277}, {144, 266}, {162, 241}, {193, 238}, {223, 250}, {255, 253}, {286, 248}, {264, 165},
}};

bool Valid_Marker(int i) { return i >= 0 && i < kMarkerCount; }
}  // namespace

void Fill_Marker_Table() {
  // The table is cleared first so that milestones keep MarkerCell 0, which is how Draw_Marker
  // recognises them.
  Markers = {};
  // The sheet cells run along the path, skipping the milestones.
  int cell = 0;
  // kMilestones is sorted by index, so a single cursor is enough. Cells are numbered from 1 and
  // skip milestones: markers 1 to 6 take cells 1 to 6, marker 7 is a milestone, and marker 8 takes
  // cell 7.
  std::size_t next_milestone = 0;
  for (int i = 0; i < kMarkerCount; ++i) {
    auto k = std::size_t(i);
    Markers.MarkerX[k] = kPlaces[k].x;
    Markers.MarkerY[k] = kPlaces[k].y;
    if (next_milestone < kMilestones.size() && kMilestones[next_milestone].index == i) {
      const Milestone& m = kMilestones[next_milestone++];
      Markers.MarkerWidth[k] = m.width;
      Markers.MarkerHeight[k] = m.height;
      Markers.MilestoneX[k] = m.source_x;
      Markers.MilestoneY[k] = m.source_y;
      continue;
    }
    Markers.MarkerWidth[k] = kSheetMarkerSize;
    Markers.MarkerHeight[k] = kSheetMarkerSize;
    Markers.MarkerCell[k] = ++cell;
  }
}

Rect Marker_Rect(int i) {
  // An index outside 0 to 35 gives an empty rectangle, and Draw_Marker draws nothing for it.
  if (!Valid_Marker(i)) return {};
  auto k = std::size_t(i);
  return {Markers.MarkerX[k], Markers.MarkerY[k], Markers.MarkerWidth[k], Markers.MarkerHeight[k]};
}

void Draw_Marker(Surface& target, int i) {
  if (!Valid_Marker(i)) return;
  auto k = std::size_t(i);
  if (Markers.MarkerCell[k] > 0) {
    Resources.ProgressMarkers.DirectBltSprite(target, Markers.MarkerX[k], Markers.MarkerY[k], Markers.MarkerCell[k]);
    return;
  }
  Blit(target, Markers.MarkerX[k], Markers.MarkerY[k], MiscBitmap.Picture(), Markers.MilestoneX[k],
       Markers.MilestoneY[k], Markers.MarkerWidth[k], Markers.MarkerHeight[k]);
}
