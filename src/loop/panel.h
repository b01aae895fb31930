// The game panel around the map: the stock of each Crystal Well, the score,
// the clock (Arcade) or the no-clock sign (Adventure), the lives, the level
// number and the knights of each rank on the map and saved. Everything is
// drawn on the Stage; redraws during play add their area to DirtyRects.
#pragma once

#include <cstdint>
#include <string>

#include "core/surface.h"

// The panel areas of the game picture.
Rect Well_Area(int well);  // 90 x 90 for wells 1..3, 90 x 35 for well 4
constexpr Rect kScoreArea{199, 514, 113, 23};
constexpr Rect kClockArea{199, 539, 71, 23};
constexpr Rect kKnightsArea{307, 510, 114, 51};
constexpr Rect kLivesArea{90, 535, 53, 28};

// Saves the clean backgrounds of the wells and the panel areas from the
// Stage (done when the game screen is built, before anything is drawn on them).
void Save_Panel_Backgrounds();

// The texts of the panel.
std::string Score_Text(std::int32_t score);  // "##0", then ";" between thousands
std::string Clock_Text(std::int32_t minutes, std::int32_t seconds);  // "mm:ss"
std::string Stock_Text(std::int32_t stock);  // "#0"

void Draw_Well_Background(int well);
void Draw_Stock_Number(int well);
void Draw_Score();
void Draw_Clock();
void Draw_No_Clock_Sign();
void Draw_Lives();
void Draw_Level_Number();
// The knights panel; `hide_blinking` leaves out the icon of every rank whose
// blink counter is running.
void Draw_Knights_Panel(bool hide_blinking);
// Everything once, at level start.
void Draw_Panel();

// Frame step of the panel: the knights panel while a rank blinks or the
// knights changed, then the score when it changed; and the lives when a
// shield gave one.
void Update_Panel();
