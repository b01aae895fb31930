/*
 * Holds the table of named atlas rectangles, each paired with the function that paints it, and
 * builds the atlas from that table. Build fills the whole surface black, then walks the table in
 * order: for each region with a painter it clips to the rectangle, moves the origin to its corner
 * and hands the painter a Target carrying context, surface, rectangle and sources. A later region
 * therefore paints over an earlier one where they overlap; text_field_small has no painter, so its
 * pixels come from milestone_36. Find looks a region up by name, and CopyFrom lets a painter start
 * from a screen picture.
 */
#include "misc_atlas.h"

#include <cstring>

#include "misc_pieces.h"

namespace misc {

namespace {

// The game's source rectangles, (x, y, w, h) in atlas pixels.
const Region kRegions[] = {
    // The small text field lies inside milestone 36; no dialog uses it, so
    // the milestone owns those pixels.
    {"text_field_small", {0, 77, 52, 32}, nullptr},
    {"milestone_36", {0, 0, 272, 272}, DrawMilestone36},
    {"milestone_29", {273, 121, 110, 93}, DrawMilestone29},
    {"milestone_1", {273, 215, 50, 44}, DrawMilestone1},
    {"milestone_8", {402, 0, 40, 71}, DrawMilestone8},
    {"milestone_15", {384, 121, 43, 72}, DrawMilestone15},
    {"no_clock_sign", {384, 194, 30, 19}, DrawNoClockSign},
    {"progress_decoration", {324, 215, 99, 92}, DrawProgressDecoration},
    {"milestone_22", {342, 308, 87, 100}, DrawMilestone22},
    {"scroll_track", {342, 409, 188, 34}, DrawScrollTrack},
    {"edge_left", {442, 0, 32, 404}, DrawLeftEdge},
    {"edge_right", {475, 0, 28, 404}, DrawRightEdge},
    {"corner_top_left", {504, 0, 54, 51}, DrawCornerTopLeft},
    {"corner_top_right", {504, 52, 54, 51}, DrawCornerTopRight},
    {"corner_bottom_left", {504, 104, 54, 51}, DrawCornerBottomLeft},
    {"corner_bottom_right", {504, 156, 54, 51}, DrawCornerBottomRight},
    {"check_off", {504, 208, 31, 31}, DrawCheckOff},
    {"check_on", {536, 208, 31, 31}, DrawCheckOn},
    {"check_off_lit", {504, 240, 31, 31}, DrawCheckOffLit},
    {"check_on_lit", {536, 240, 31, 31}, DrawCheckOnLit},
    {"lives_1", {504, 272, 53, 28}, DrawLives1},
    {"lives_2", {504, 301, 53, 28}, DrawLives2},
    {"lives_3", {504, 330, 53, 28}, DrawLives3},
    {"header_level_won", {0, 273, 320, 58}, DrawHeaderLevelWon},
    {"header_continue", {0, 332, 304, 49}, DrawHeaderContinue},
    {"header_game_completed", {0, 382, 341, 62}, DrawHeaderGameCompleted},
    {"text_field_medium", {268, 445, 151, 32}, DrawTextField},
    {"header_game_over", {0, 471, 218, 51}, DrawHeaderGameOver},
    {"text_field_large", {219, 489, 354, 32}, DrawTextField},
    {"header_new_game", {0, 522, 343, 44}, DrawHeaderNewGame},
    {"header_retry", {344, 522, 223, 38}, DrawHeaderRetry},
    {"edge_top", {0, 571, 561, 32}, DrawTopEdge},
    {"edge_bottom", {0, 604, 561, 28}, DrawBottomEdge},
    {"curtain", {573, 0, 1, 600}, DrawCurtain},
    {"next_level_label", {0, 632, 116, 32}, DrawNextLevelLabel},
    {"hint_4", {171, 632, 120, 82}, DrawHint4},
    {"hint_7", {292, 632, 91, 80}, DrawHint7},
    {"loading_word", {383, 632, 128, 34}, DrawLoadingWord},
    {"loading_frame_0", {512, 632, 16, 7}, DrawLoadingFrame0},
    {"loading_frame_1", {512, 640, 16, 7}, DrawLoadingFrame1},
    {"loading_frame_2", {512, 648, 16, 7}, DrawLoadingFrame2},
    {"hint_26", {0, 665, 56, 72}, DrawHint26},
    {"hint_27", {57, 665, 56, 72}, DrawHint27},
    {"hint_25", {114, 665, 56, 72}, DrawHint25},
    {"close_normal", {383, 667, 62, 29}, DrawCloseNormal},
    {"close_lit", {445, 667, 62, 29}, DrawCloseLit},
    {"close_pressed", {507, 667, 62, 29}, DrawClosePressed},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run and keeps the table's
// drawing order.
std::span<const Region> Regions() { return kRegions; }

// Linear scan with strcmp; the names in the table are all distinct, so the first match is the only
// one, and an unknown name yields nullptr.
const Region* Find(const char* name) {
  for (const Region& r : kRegions)
    if (std::strcmp(r.name, name) == 0) return &r;
  return nullptr;
}

// The context is already translated to the region's corner, so offsetting the source by (-x, -y)
// puts picture pixel (x, y) at the region's top-left, and the clip limits the copy to the region.
// For example, the no-clock sign passes (200, 539), so game pixel (200, 539) lands on atlas pixel
// (384, 194).
void CopyFrom(const Target& t, cairo_surface_t* picture, int x, int y) {
  // With no picture, the region keeps the black that Build painted.
  if (!picture) return;
  // Save and restore keep the picture from remaining the source for the painter's later drawing.
  cairo_save(t.cr);
  cairo_set_source_surface(t.cr, picture, -x, -y);
  cairo_paint(t.cr);
  cairo_restore(t.cr);
}

canvas::Surface Build(const Sources& sources) {
  canvas::Surface atlas = canvas::NewSurface(kWidth, kHeight);
  canvas::Context cr = canvas::NewContext(atlas.get());
  // Black under everything, so gaps between regions and any region left unpainted stay black.
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
  for (const Region& region : kRegions) {
    // A null painter marks pixels owned by an overlapping region, as with text_field_small inside
    // milestone_36.
    if (!region.draw) continue;
    const canvas::Rect& r = region.rect;
    // Save and restore undo each region's clip and translation, so the next region starts from
    // atlas coordinates again.
    cairo_save(cr.get());
    cairo_rectangle(cr.get(), r.x, r.y, r.w, r.h);
    cairo_clip(cr.get());
    cairo_translate(cr.get(), r.x, r.y);
    region.draw({cr.get(), atlas.get(), r, &sources});
    cairo_restore(cr.get());
  }
  // Finishes pending drawing before the caller reads the surface's pixels.
  cairo_surface_flush(atlas.get());
  return atlas;
}

}  // namespace misc
