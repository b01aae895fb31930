#include "button_sheets.h"

#include <cstdio>

#include "buttons.h"

namespace buttons {

namespace {

Made Make(const Plan& plan) {
  char note[80];
  std::snprintf(note, sizeof note, "3 x %zu cells of %d x %d, white", plan.rows.size(), plan.cell_w, plan.cell_h);
  return {plan.file, note, Sheet(plan)};
}

}  // namespace

std::vector<Made> AllSheets(const Screens& s) {
  std::vector<Made> out;
  // The menu's five buttons; rows 5 and 6 are not used.
  out.push_back(Make({"mnubtn.bmp", 189, 53,
                      {{"How to Play", {527, 413}},
                       {"Hall of Fame", {441, 470}},
                       {"Options", {173, 470}},
                       {"Exit", {92, 413}},
                       {"Select Player", {305, 342}},
                       {"", {}},
                       {"", {}}},
                      s.menu}));
  out.push_back({"mnubtn2.bmp", "3 x 2 cells of 179 x 207, white", LargeMenuButtons(s.menu)});
  // The game's four buttons: leave, pause, how to play, options.
  out.push_back(Make({"gamebtn.bmp", 87, 37,
                      {{"Leave", {600, 500}}, {"Pause", {687, 500}}, {"Help", {600, 537}}, {"Options", {687, 537}}},
                      s.game}));
  // The Hall of Fame: the local and Internet tabs, back to the menu, and the
  // tab of the level records.
  out.push_back(Make({"hofbtn.bmp", 139, 50,
                      {{"Local", {70, 497}}, {"Internet", {227, 497}}, {"Menu", {593, 497}}, {"Levels", {384, 497}}},
                      s.hof}));
  // Watching a replay, in the game buttons' place: the four speeds above,
  // pause (play while paused), next level and stop below.
  out.push_back(Make({"watchspd.bmp", 43, 37,
                      {{"\xd7" "1", {600, 500}}, {"\xd7" "2", {643, 500}}, {"\xd7" "4", {687, 500}}, {"\xd7" "8", {730, 500}}},
                      s.game}));
  out.push_back(Make({"watchbtn.bmp", 58, 37,
                      {{"Pause", {600, 537}}, {"Play", {600, 537}}, {"Next", {658, 537}}, {"Stop", {716, 537}}},
                      s.game}));
  // The story: back to the menu, start playing.
  out.push_back(Make({"storybtn.bmp", 142, 53, {{"Menu", {74, 494}}, {"Play", {330, 494}}}, s.story}));
  // The progress map: go on after the game, new game, continue the saved
  // game, menu (continue prompt), start at the chosen difficulty, menu.
  out.push_back(Make({"progrbtn.bmp", 142, 53,
                      {{"Go On", {548, 492}},
                       {"New Game", {455, 501}},
                       {"Continue", {601, 501}},
                       {"Menu", {301, 501}},
                       {"Start", {548, 501}},
                       {"Menu", {346, 501}}},
                      s.progress}));
  // Play (the next level, or the same one again) and menu.
  out.push_back(Make({"progbtn2.bmp", 97, 53, {{"Play", {520, 495}}, {"Menu", {629, 495}}}, s.progress}));
  // Dialog buttons 0..15 (rows 2, 4, 10 and 11 are not used).
  out.push_back(Make({"frmbtn.bmp", 139, 50,
                      {{"Cancel", {}},
                       {"OK", {}},
                       {"", {}},
                       {"Leave", {}},
                       {"", {}},
                       {"Select", {}},
                       {"New", {}},
                       {"Retry", {}},
                       {"No", {}},
                       {"Yes", {}},
                       {"", {}},
                       {"", {}},
                       {"Next", {}},
                       {"Close", {}},
                       {"Previous", {}},
                       {"Delete", {}}},
                      nullptr}));
  // Wide dialog buttons: clear the local Hall of Fame, the credits. Their
  // one place is a column at x 130 on the 430-wide options dialog, where
  // the middle of a 186-wide cell (x 223) lies 8 pixels right of the
  // dialog's middle (215); the plaques are drawn that much left of the
  // cells' middle so that they stand centred on the dialog, in line with
  // its centred OK and cancel row.
  constexpr int kOptionsWidth = 430, kWideColumnX = 130, kWideWidth = 186;
  Plan wide{"frmbtn2.bmp", kWideWidth, 50,
            {{"Clear Hall of Fame", {}}, {"Credits", {}}, {"", {}}, {"", {}}, {"", {}}},
            nullptr};
  wide.shift = kOptionsWidth / 2.0 - (kWideColumnX + kWideWidth / 2.0);
  out.push_back(Make(wide));
  return out;
}

}  // namespace buttons
