// The 36 markers of the progress map, one per level along the path: where
// each is drawn and how large it is. Six are milestones cut from the misc
// picture; the others are cells of the marker sheet ("progrtra.bmp").
#pragma once

#include <array>
#include <cstdint>

#include "core/surface.h"

constexpr int kMarkerCount = 36;  // index I = level - 1

struct MarkerTable {
  std::array<std::int32_t, kMarkerCount> MarkerX{};
  std::array<std::int32_t, kMarkerCount> MarkerY{};
  std::array<std::int32_t, kMarkerCount> MarkerWidth{};
  std::array<std::int32_t, kMarkerCount> MarkerHeight{};
  // Where each marker's picture comes from: a milestone's source on the misc
  // picture (MarkerCell 0), or the cell of the marker sheet.
  std::array<std::int32_t, kMarkerCount> MarkerCell{};
  std::array<std::int32_t, kMarkerCount> MilestoneX{};
  std::array<std::int32_t, kMarkerCount> MilestoneY{};
};
extern MarkerTable Markers;

// Fills the table once at start-up.
void Fill_Marker_Table();
// The marker's area; empty for an index outside 0..35.
Rect Marker_Rect(int i);
// Copies marker i opaque onto the target at its place (nothing outside 0..35).
void Draw_Marker(Surface& target, int i);
