// The floating texts over the map: points won or lost on bridge crystals,
// chain and white-castle bonuses, a splitting knight group, a promotion and
// a drop into the Cauldron. This module opens, fills, releases and places
// them and builds each one's picture; the tick animates and draws them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/run_tables.h"
#include "gfx/pictures.h"

// One picture, sheet and sprite per slot 1..100 (entry 0 unused).
extern std::array<cSpriteBitmaps, kPopupSlots + 1> PopupSheets;
extern std::array<cSprite, kPopupSlots + 1> PopupSprites;
// The text drawn on each slot's picture, lines joined by "|".
extern std::array<std::string, kPopupSlots + 1> PopupTexts;

constexpr std::int32_t kPopupStartsNextFrame = 1000;

// A hidden bridge-crystal pop-up of the cell that still collects points
// (step 0 and no delay running), or 0.
int Collecting_Popup(int cell);
// Opens a collecting pop-up for a bridge crystal; returns its slot. With
// every slot in use a random one is taken over.
int Open_Collecting_Popup(int cell, std::int32_t points, bool item);
// A knight (kind 202..204) or a collapse (kind 3) passes over the crystal:
// a Baron doubles the points and a Lord makes them four times (the extra
// goes to PendingPoints), then the pop-up gets its text, size, place and
// hold and starts to show.
void Release_Bridge_Popup(int slot, std::int32_t figure_kind);

// The two castle pop-ups: several knights in one frame add to the one
// pop-up of the cell that has not started yet.
enum class CastlePopup { ChainBonus, WhiteCastle };
void Add_Castle_Points(int cell, std::int32_t points, CastlePopup kind);
// "Knight" / "Split" over the castle a second knight leaves in one pass.
void Open_Split_Popup(int cell);
// "Knight" or "Baron" / "to Baron" or "to Lord" over the castle (ranks 0..2).
void Open_Promotion_Popup(int cell, int lower_rank, int higher_rank);
// The cost of a drop into the Cauldron (50 or 500), beside the Cauldron;
// returns its slot.
int Open_Cauldron_Popup(std::int32_t points);

// End of the knight pass: pop-ups waiting for the next frame start, and a
// pop-up with a delay stays hidden until the delay has run out.
void Start_Due_Popups();
