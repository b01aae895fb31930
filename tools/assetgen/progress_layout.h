// The progress map's fixed places: the 36 level markers along the road,
// the headers, the decorations and the texts the program writes on it.
#pragma once

#include "canvas.h"

namespace progress {

// Marker of level I + 1 (I = 0..35): top-left, width, height. Six are
// milestones (levels 1, 8, 15, 22, 29, 36); the rest are 20 x 20.
constexpr canvas::Rect kMarkers[36] = {
    {232, 175, 50, 44}, {282, 163, 20, 20}, {309, 147, 20, 20}, {339, 136, 20, 20}, {371, 134, 20, 20},
    {403, 139, 20, 20}, {434, 148, 20, 20}, {462, 134, 40, 71}, {507, 167, 20, 20}, {536, 180, 20, 20},
    {556, 205, 20, 20}, {557, 236, 20, 20}, {562, 267, 20, 20}, {589, 285, 20, 20}, {603, 293, 43, 72},
    {586, 368, 20, 20}, {567, 393, 20, 20}, {540, 410, 20, 20}, {511, 420, 20, 20}, {484, 438, 20, 20},
    {455, 449, 20, 20}, {357, 404, 87, 100}, {327, 440, 20, 20}, {302, 421, 20, 20}, {279, 398, 20, 20},
    {249, 385, 20, 20}, {217, 384, 20, 20}, {187, 376, 20, 20}, {116, 277, 110, 93}, {144, 266, 20, 20},
    {162, 241, 20, 20}, {193, 238, 20, 20}, {223, 250, 20, 20}, {255, 253, 20, 20}, {286, 248, 20, 20},
    {264, 165, 272, 272},
};

constexpr bool IsMilestone(int index) { return index % 7 == 0; }

// The three glittering decorations (cells of lvlprani.bmp, 36 x 36).
constexpr int kDecorationSize = 36;
constexpr canvas::Point kDecorations[3] = {{413, 169}, {548, 332}, {316, 384}};

// Headers by state, as (screen x, y) of each misc region.
struct Placed {
  const char* region;
  int x, y;
};
constexpr Placed kHeaders[6] = {{"header_game_over", 290, 59},  {"header_retry", 292, 66},
                                {"header_continue", 247, 60},   {"header_level_won", 238, 58},
                                {"header_new_game", 227, 59},   {"header_game_completed", 227, 55}};
constexpr Placed kNextLevelLabel{"next_level_label", 331, 508};
constexpr Placed kCompass{"progress_decoration", 635, 353};

// The lives picture of the retry state.
constexpr canvas::Rect kLivesPicture{350, 225, 100, 149};

// The player's ledger (name, level, level score, total score) and the box
// of the level's best score, framed on the map.
constexpr canvas::Rect kPlayerPanel{588, 44, 148, 218};
constexpr canvas::Rect kRecordBox{52, 428, 244, 118};

// The banner the headers are written on. Its band (x0..x1, y0..y1) holds
// every header's lettering, centred on x 400. Its folded tails hang behind
// the band's ends, `tail_drop` lower and reaching `tail_reach` beyond them:
// the mode and difficulty texts end near x 210 on the left and the player's
// ledger starts at x 588 on the right, so the tails stop short of both.
struct BannerShape {
  double x0, x1, y0, y1;
  double tail_reach, tail_drop;
};
constexpr BannerShape kBanner{238, 562, 52, 120, 16, 16};
// The lettering of a header keeps this far inside the band's ends.
constexpr double kBannerPadding = 12;

}  // namespace progress
