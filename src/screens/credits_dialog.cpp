/*
 * Composes the credits dialog from two fixed tables, one of headings and one of names, and hands
 * control back to the options dialog on any answer.
 */
#include "screens/credits_dialog.h"

#include "gfx/fonts.h"
#include "screens/dialog_catalogue.h"
#include "screens/dialog_flow.h"

namespace {
constexpr int kHeadingEnd = 200;  // headings end here, right-aligned
constexpr int kNameX = 220;
constexpr int kFont = 4;

struct Line {
  int y;
  const char* text;
};
constexpr Line kHeadings[] = {{100, "Game design"}, {120, "Programming"}, {150, "Graphics"}, {200, "Music"},
                              {230, "Producer"},    {260, "Quality check"}, {280, "and testing"}};
constexpr Line kNames[] = {{100, "Tomas Kelleway"}, {150, "Ines Varrow"},  {170, "Jorin Maddox"},
                           {200, "Pell Arvensund"}, {230, "Marit Osgood"}, {260, "Ada Brennick"},
                           {280, "Hollis Quade"},   {300, "Sanne Korvel"}, {320, "Edwin Tarrant"},
                           {340, "Rosa Fenwright"}};
}  // namespace

void Compose_Credits(int slot) {
  // Headings are right-aligned at 200: each starts at 200 less its width in font 4, so a 90-pixel
  // heading starts at x 110.
  for (const Line& heading : kHeadings)
    Draw_Dialog_Text(slot, heading.text, kHeadingEnd - Text_Width(heading.text, kFont), heading.y);
  for (const Line& name : kNames) Draw_Dialog_Text(slot, name.text, kNameX, name.y);
}

// Closing slot 1 and setting OpenDialog back to "options" makes tmrForm_Buttons send the next
// result to the options dialog's answer.
void Answer_Credits() {
  Close_Answered_Dialog(1);
  OpenDialog = "options";
}
