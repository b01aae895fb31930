/*
 * Draws the replay controls and notice over the game picture, and turns mouse events into watch
 * commands. Place_Watch_Controls must run first: it loads both sheets and keeps clean copies of
 * the controls area and the notice frame. Every later redraw restores a control from that copy
 * before drawing its sheet cell. Panel holds the shared state: the held control from a press until
 * its release, and the control lit under the pointer. Press, move and release read and update that
 * state in turn, and only the release returns a command.
 */
#include "screens/watch_panel.h"

#include <array>

#include "core/app_state.h"
#include "core/program_folder.h"
#include "dialogs/dialog_host.h"
#include "dialogs/screen_buttons.h"
#include "gfx/fonts.h"
#include "gfx/pictures.h"
#include "gfx/stage.h"
#include "loop/custom_cursor.h"
#include "loop/loop_state.h"
#include "platform/embedded.h"
#include "screens/form_window.h"

namespace {
// Where the game buttons stand, which the controls take over.
constexpr Rect kControlsArea{600, 500, 174, 74};
// The frame above the map, where the notice stands (its text centred).
// The gilt letters of the map's pop-ups; their cells start above the
// picture, so the letters stand on the wood.
constexpr Rect kNoticeArea{40, 0, 560, 20};
constexpr int kNoticeFont = 3, kNoticeTop = -5;

enum Sheet { kSpeedSheet, kActionSheet };
// Rows of the action sheet.
constexpr int kPauseRow = 0, kPlayRow = 1, kNextRow = 2, kStopRow = 3;

struct Control {
  WatchCommand command;
  Sheet sheet;
  int row;
  Rect box;
};
constexpr std::array<Control, 7> kControls{{
    {WatchCommand::Speed1, kSpeedSheet, 0, {600, 500, 43, 37}},
    {WatchCommand::Speed2, kSpeedSheet, 1, {643, 500, 43, 37}},
    {WatchCommand::Speed4, kSpeedSheet, 2, {687, 500, 43, 37}},
    {WatchCommand::Speed8, kSpeedSheet, 3, {730, 500, 43, 37}},
    {WatchCommand::Pause, kActionSheet, kPauseRow, {600, 537, 58, 37}},
    {WatchCommand::Next, kActionSheet, kNextRow, {658, 537, 58, 37}},
    {WatchCommand::Stop, kActionSheet, kStopRow, {716, 537, 58, 37}},
}};
// The plaque inside a cell: the hit box.
constexpr int kPlaqueInset = 4;

struct PanelState {
  std::array<cSpriteBitmaps, 2> sheets;
  cBitmap clean_controls, clean_notice;  // the game picture's own pixels
  // -1 means no control is held or lit.
  int held = -1, lit = -1;
};
PanelState Panel;

constexpr int kSpeeds[4] = {1, 2, 4, 8};

// Only the four speed controls (indices 0 to 3) can be selected. For example, control 2 shows
// selected when Speed() is 4.
bool Selected(int c, const WatchControls& controls) {
  return c < 4 && controls.Speed() == kSpeeds[c];
}

// The hit box is the box shrunk by kPlaqueInset on each side. Control 0 (600, 500, 43 x 37)
// answers at x 604..638 and y 504..532. The gaps between plaques answer -1.
int Control_At(int x, int y) {
  for (std::size_t c = 0; c < kControls.size(); ++c) {
    const Rect& b = kControls[c].box;
    if (x >= b.x + kPlaqueInset && x < b.Right() - kPlaqueInset && y >= b.y + kPlaqueInset &&
        y < b.Bottom() - kPlaqueInset)
      return int(c);
  }
  return -1;
}

void Copy_To_Window(const Rect& r) {
  if (Form) Blit(Form->Window(), r.x, r.y, Stage.Picture(), r.x, r.y, r.w, r.h);
}

// One control in one of its states, on the Stage over the clean picture. The
// replay's pointer, when drawn over it, is lifted first and put back after.
void Draw_Control(int c, ButtonCell cell, const WatchControls& controls, bool on_window) {
  const Control& control = kControls[std::size_t(c)];
  const Rect& b = control.box;
  // The pointer state and rectangle are read before the pointer is erased, so it can be put back
  // and copied to the window afterwards.
  const bool pointer = LoopRun.CursorDrawn;
  const Rect pointer_area = Loop_Cursor_Rect();
  if (pointer) Erase_Loop_Cursor();
  // clean_controls starts at kControlsArea, so the box is read at its offset within that area.
  Blit(Stage.Picture(), b.x, b.y, Panel.clean_controls.Picture(), b.x - kControlsArea.x, b.y - kControlsArea.y, b.w,
       b.h);
  // While paused, the Pause control shows the play row of its sheet.
  const int row = control.command == WatchCommand::Pause && controls.Paused() ? kPlayRow : control.row;
  cSpriteBitmaps& sheet = Panel.sheets[std::size_t(control.sheet)];
  // Each row holds three cells and the indices start at 1. Row 2 with cell value 1 gives index 8.
  // An index that is not a cell of the sheet draws nothing.
  const int index = row * 3 + int(cell) + 1;
  if (sheet.Valid_Cell(index)) sheet.TransparentDraw(Stage.Picture(), b.x, b.y, index, false);
  if (pointer) Draw_Loop_Cursor();
  if (!on_window) return;
  Copy_To_Window(b);
  if (pointer) Copy_To_Window(pointer_area);
}

// The state a control shows when nothing else is going on over it.
ButtonCell Resting_Cell(int c, const WatchControls& controls) {
  // A selected speed shows pressed even when the pointer lights it.
  if (Selected(c, controls)) return kCellPressed;
  return c == Panel.lit ? kCellHover : kCellNormal;
}

void Draw_All(const WatchControls& controls, bool on_window) {
  for (std::size_t c = 0; c < kControls.size(); ++c)
    Draw_Control(int(c), int(c) == Panel.held ? kCellPressed : Resting_Cell(int(c), controls), controls, on_window);
}

void Keep_Clean(cBitmap& store, const Surface& picture, const Rect& r) {
  store.CreateAtSize(r.w, r.h);
  Blit(store.Picture(), 0, 0, picture, r.x, r.y, r.w, r.h);
}
}  // namespace

void Place_Watch_Controls(const WatchControls& controls) {
  Panel.sheets[kSpeedSheet].CreateFromFile(Program_Path("images/watchspd.bmp"), 3, 4, "", kWhite);
  Panel.sheets[kActionSheet].CreateFromFile(Program_Path("images/watchbtn.bmp"), 3, 4, "", kWhite);
  cBitmap game;
  // When the embedded game picture cannot be loaded, the clean copies are taken from the Stage as
  // it stands.
  if (game.CreateFromPicture(Embedded_Resource("game"))) {
    Keep_Clean(Panel.clean_controls, game.Picture(), kControlsArea);
    Keep_Clean(Panel.clean_notice, game.Picture(), kNoticeArea);
  } else {
    Keep_Clean(Panel.clean_controls, Stage.Picture(), kControlsArea);
    Keep_Clean(Panel.clean_notice, Stage.Picture(), kNoticeArea);
  }
  Blit(Stage.Picture(), kControlsArea.x, kControlsArea.y, Panel.clean_controls.Picture());
  // Press state left over from an earlier run does not carry into this one.
  Panel.held = Panel.lit = -1;
  Draw_All(controls, false);
}

void Show_Watch_Controls(const WatchControls& controls) { Draw_All(controls, true); }

WatchCommand Watch_Control_At(int x, int y) {
  const int c = Control_At(x, y);
  return c < 0 ? WatchCommand::None : kControls[std::size_t(c)].command;
}

void Press_Watch_Control(int x, int y, const WatchControls& controls) {
  const int c = Control_At(x, y);
  if (c < 0) return;
  Panel.held = c;
  Dialog_Sound(kSoundButtonPress);
  Draw_Control(c, kCellPressed, controls, true);
}

void Move_Over_Watch_Controls(int x, int y, bool button_down, const WatchControls& controls) {
  const int c = Control_At(x, y);
  if (Panel.held >= 0) {
    // While a control is held, only that control is redrawn, and only with the button down. It
    // shows pressed over itself and resting elsewhere.
    if (button_down) Draw_Control(Panel.held, c == Panel.held ? kCellPressed : Resting_Cell(Panel.held, controls),
                                  controls, true);
    return;
  }
  // The same lit control as before needs no redraw.
  if (c == Panel.lit) return;
  const int before = Panel.lit;
  Panel.lit = c;
  if (before >= 0) Draw_Control(before, Resting_Cell(before, controls), controls, true);
  if (c >= 0) Draw_Control(c, Resting_Cell(c, controls), controls, true);
}

WatchCommand Release_Watch_Control(int x, int y, const WatchControls& controls) {
  const int held = Panel.held;
  if (held < 0) return WatchCommand::None;
  Panel.held = -1;
  // Lit is set before the redraw, so a release over the held control leaves it showing hover.
  Panel.lit = Control_At(x, y);
  Draw_Control(held, Resting_Cell(held, controls), controls, true);
  return Control_At(x, y) == held ? kControls[std::size_t(held)].command : WatchCommand::None;
}

std::string Watch_Notice_Text(int level, const std::string& player) {
  std::string text = "Replay of level " + std::to_string(level);
  if (!player.empty()) text += ", played by " + player;
  return text;
}

void Draw_Watch_Notice(const std::string& text, bool on_window) {
  // The notice is drawn only after Place_Watch_Controls has kept the clean frame at the area's
  // width of 560.
  if (Panel.clean_notice.Width() != kNoticeArea.w) return;
  Blit(Stage.Picture(), kNoticeArea.x, kNoticeArea.y, Panel.clean_notice.Picture());
  // The text is centred on x 320, the middle of the frame.
  const int centre = kNoticeArea.x + kNoticeArea.w / 2;
  Draw_Text(text, Centred_Text_Left(text, centre, kNoticeFont), kNoticeArea.y + kNoticeTop, Stage.Picture(),
            kNoticeFont);
  if (on_window) Copy_To_Window(kNoticeArea);
}
