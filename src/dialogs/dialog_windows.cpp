#include "dialogs/dialog_windows.h"

#include "gfx/resources.h"
#include "common/conventions.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialog_state.h"
#include "dialogs/scroll_bars.h"
#include "gfx/effects.h"
#include "gfx/stage.h"
#include "core/timing.h"

namespace {
constexpr int kStripRows = 22;     // rows of the frame carried outwards by the opening
constexpr double kStepMs = 2;

cEasySprite& Sprite(int slot) { return Resources.DialogSprites[std::size_t(slot)]; }

Rect Sprite_Area(const cEasySprite& s) { return {s.DrawnX(), s.DrawnY(), s.Width(), s.Height()}; }

void Darken_Stage() {
  Surface& stage = Stage.Picture();
  cDIBSection pixels;
  if (!pixels.Create(stage.Width(), stage.Height())) return;
  pixels.LoadPictureBlt(stage, 0, 0);
  Darken(pixels);
  pixels.PaintPicture(stage, 0, 0);
}

void Present() {
  if (Dialog_Host.Present) Dialog_Host.Present();
}

// Stage rows [from, from + rows) to window rows from `to`, across the dialog.
void Rows_To_Window(int x, int width, int from, int to, int rows) {
  if (Dialog_Host.Window) Blit(*Dialog_Host.Window, x, to, Stage.Picture(), x, from, width, rows);
}

// Waits until `ms` have passed since `start`; false when told to skip waits.
bool Spin_Until(double start, double ms) {
  while (Now_Ms() - start < ms) {
    if (Timing.SkipWaits) return false;
    if (Timing.clock) Timing.clock->Idle(ms - (Now_Ms() - start));
  }
  return true;
}

// Opens the window from the dialog's centre line outwards: two strips of the
// frame (at most 22 rows each) move apart, revealing the dialog between them.
void Open_Animation(const cEasySprite& s) {
  const int x = s.DrawnX(), y = s.DrawnY(), w = s.Width(), h = s.Height();
  const int yc = int(Round_Div(2 * y + h, 2)), n = int(Round_Div(h, 2));
  for (int k = 0; k < n; ++k) {
    double t = Now_Ms();
    if (k < kStripRows) {
      Rows_To_Window(x, w, y, yc - k - 1, k + 1);
      Rows_To_Window(x, w, y + h - k - 1, yc, k + 1);
    } else {
      Rows_To_Window(x, w, yc - k + 21, yc - k + 21, 1);
      Rows_To_Window(x, w, y, yc - k - 1, kStripRows);
      Rows_To_Window(x, w, yc + k - 22, yc + k - 22, 1);
      Rows_To_Window(x, w, y + h - kStripRows, yc + k - 21, kStripRows);
    }
    Present();
    if (!Spin_Until(t, kStepMs)) break;
  }
}
}  // namespace

bool Any_Dialog_Active() {
  for (const cEasySprite& s : Resources.DialogSprites)
    if (s.active) return true;
  return false;
}

void Show_Dialog(int slot, bool animate, bool dim) {
  if (!Valid_Dialog_Slot(slot)) return;
  cEasySprite& s = Sprite(slot);
  if (dim && !Any_Dialog_Active()) {
    Dialogs.UndimmedStage.CreateAtSize(Stage.Width(), Stage.Height());
    Blit(Dialogs.UndimmedStage.Picture(), 0, 0, Stage.Picture());
    Darken_Stage();
    Stage_To_Window(Stage.Picture().Bounds());
    Dialogs.DialogDimmed[std::size_t(slot)] = true;
  }
  // A dialog shown again where it stands replaces its own picture: the stage
  // under it comes back first. (A hidden dialog's store is stale and stays unused.)
  if (!animate && s.active) s.RestoreBackground(Stage.Picture());
  s.StoreBackground(Stage.Picture(), s.x, s.y);
  s.DirectBltSprite(Stage.Picture(), s.x, s.y);
  if (animate) Open_Animation(s);
  Stage_To_Window(Sprite_Area(s));
  s.active = true;
  Dialog_Arrow_Pointer();
}

void Move_Dialog(int slot, int x, int y) {
  if (!Valid_Dialog_Slot(slot)) return;
  cEasySprite& s = Sprite(slot);
  if (x != -1) s.x = x;
  if (y != -1) s.y = y;
  s.RestoreBackground(Stage.Picture());
  s.StoreBackground(Stage.Picture(), s.x, s.y);
  s.DirectBltSprite(Stage.Picture(), s.x, s.y);
  if (Dialog_Host.Window) s.StageToScreen(*Dialog_Host.Window, Stage.Picture());
}

void Hide_Dialog(int slot, bool toScreen, bool undim) {
  if (!Valid_Dialog_Slot(slot)) return;
  const std::size_t i = std::size_t(slot);
  for (ButtonRecord& b : Dialogs.FormButtons[i]) b.visible = false;
  for (ButtonRecord& b : Dialogs.WideFormButtons[i]) b.visible = false;
  for (TextFieldRecord& f : Dialogs.TextFields[i]) f.inUse = false;
  for (CheckBoxRecord& b : Dialogs.CheckBoxes[i]) b.inUse = false;
  for (ScrollbarRecord& b : Scrollbar_State.Scrollbars[i]) b.inUse = false;

  cEasySprite& s = Sprite(slot);
  // Only a shown dialog has the stage under it stored; hiding a free slot
  // leaves the stage alone.
  if (s.active) {
    s.RestoreBackground(Stage.Picture());
    if (toScreen) Stage_To_Window(Sprite_Area(s));
  }
  s.active = false;
  if (toScreen && undim && !Any_Dialog_Active() && Dialogs.DialogDimmed[i]) {
    Blit(Stage.Picture(), 0, 0, Dialogs.UndimmedStage.Picture());
    Stage_To_Window(Stage.Picture().Bounds());
    Dialogs.UndimmedStage = cBitmap();
    Dialogs.DialogDimmed[i] = false;
  }
  Dialog_Arrow_Pointer();
}
