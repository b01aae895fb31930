// The list of the Hall of Fame screen: the fifteen results of each game mode
// side by side (Adventure Game on the left, Arcade Game on the right), drawn
// row by row on the Stage and the window from the table of the selected tab.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "online/hof_transfer.h"
#include "persist/hall_of_fame.h"

using HallOfFameTables = online::InternetTables;
// The table last fetched from the Internet Hall of Fame.
using online::InternetHallOfFame;

// A score as the list shows it: thousands separated by commas from 1,001 on,
// the plain digits below.
std::string Hof_Score_Text(std::int64_t score);

// Restores the empty list area and draws the table of the selected tab, one
// row at a time with a short pause before each; a button pressed meanwhile
// (SkipWaits without a pending deactivation) stops it after the current row.
// The local results and the level records that have a replay to watch carry
// its mark (hof_replays.h).
void Draw_Hall_Of_Fame_List();

// Empties the list area on the Stage and the window.
void Clear_Hall_Of_Fame_List();

// The tab buttons: the local tab shows the local table again; the Internet
// tab empties the list and fetches the Internet table; the levels tab shows
// the level records, twelve levels a page, and turns to the next page (after
// the last, the first) each time it is clicked again.
void Show_Local_Hof_Tab();
void Show_Internet_Hof_Tab();
void Show_Level_Records_Tab();
