/*
 * Draws the score pop-ups onto the Stage and puts back what lay beneath them. Erase_Popups
 * restores saved backgrounds, Step_Popups advances each active pop-up's step and raises it, and
 * Draw_Popups saves the Stage under each shown pop-up before drawing it, at full strength on the
 * hold step or blended on a fading step. Copy_Popups_To_Window then sends the drawn areas to the
 * window. g_drawn is the state that erase, draw and copy share; Forget_Drawn_Popups clears it, and
 * Free_Finished_Popups retires pop-ups that reached step 18.
 */
#include "loop/popup_drawing.h"

#include <array>

#include "game/popups.h"
#include "game/run_tables.h"
#include "gfx/effects.h"
#include "gfx/drawing_switch.h"
#include "gfx/stage.h"
#include "loop/dirty_rects.h"
#include "loop/loop_host.h"
#include "platform/display.h"

namespace {
// Step 9 is the hold, drawn without blending; step 18 means finished: no longer shown and waiting
// to be freed.
constexpr int kShownStep = 9, kFinishedStep = 18;

// Only steps 1..17 are drawn, so a pop-up at step 0 or 18 leaves the Stage alone.
bool Is_Shown(const ScorePopup& p) { return p.Active && p.Step >= 1 && p.Step < kFinishedStep; }

// What lay under each slot's last drawing, and where; and the place of the
// drawing before it (the window gets the area covering both).
struct DrawnPopup {
  bool drawn = false;
  Surface background;
  Rect area, previous;
};
// Index 0 is unused; slots 1..kPopupSlots line up with ScorePopups and PopupSheets.
std::array<DrawnPopup, kPopupSlots + 1> g_drawn;

// Blends cell 1 of the pop-up's sheet over the Stage at (left, top): the
// picture, its transparent pixels magenta again, goes through the keyed blend.
void Blend_Popup(const cSpriteBitmaps& sheet, int left, int top, int opacity) {
  int w = sheet.CellWidth(), h = sheet.CellHeight();
  cDIBSection picture, stage;
  // If either buffer cannot be made, the pop-up is not drawn in this frame.
  if (!picture.Create(w, h) || !stage.Create(w, h)) return;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Pixel p = sheet.Mask(x, y) ? sheet.Image().At(x, y) : kMagenta;
      std::uint8_t* d = picture.Pixel_At(x, y);
      d[0] = std::uint8_t(Blue(p)), d[1] = std::uint8_t(Green(p)), d[2] = std::uint8_t(Red(p));
    }
  // The Stage area under the pop-up is copied out, blended with the picture and painted back in
  // the same place.
  stage.LoadPictureBlt(Stage.Picture(), left, top);
  Blend_Keyed(picture, stage, opacity, true);
  stage.PaintPicture(Stage.Picture(), left, top);
}
}  // namespace

// Opacity rises by 28 per step while fading in and falls by 28 while fading out: step 1 gives 28,
// step 8 gives 224, step 10 gives 227 and step 17 gives 31.
int Popup_Opacity(int step) { return step <= 8 ? 28 * step : 507 - 28 * step; }

void Erase_Popups() {
  if (!Drawing.on) return;
  // Last drawn, first put back: where pictures overlap, each background
  // holds the pictures drawn before it.
  for (int s = kPopupSlots; s >= 1; --s) {
    DrawnPopup& d = g_drawn[std::size_t(s)];
    if (!d.drawn) continue;
    // Cleared first, so that a second erase before the next draw does not put the same background
    // back again.
    d.drawn = false;
    Blit(Stage.Picture(), d.area.x, d.area.y, d.background);
    Add_Dirty_Rect(d.area);
  }
}

void Step_Popups() {
  for (int s = 1; s <= kPopupSlots; ++s) {
    ScorePopup& p = ScorePopups[std::size_t(s)];
    if (!p.Active) continue;
    if (p.Step >= 1 && p.Step <= 8) {
      ++p.Step;
    } else if (p.Step == kShownStep) {
      if (--p.Hold <= 0) ++p.Step;
    } else if (p.Step >= 10 && p.Step <= 17) {
      ++p.Step;
    }
    // A pop-up that has just gone from 17 to 18 does not move; one that has just left the hold for
    // step 10 does.
    if (p.Step >= 1 && p.Step <= 17) --p.Top;
  }
}

void Draw_Popups() {
  if (!Drawing.on) return;
  for (int s = 1; s <= kPopupSlots; ++s) {
    const ScorePopup& p = ScorePopups[std::size_t(s)];
    if (!Is_Shown(p)) continue;
    cSpriteBitmaps& sheet = PopupSheets[std::size_t(s)];
    if (sheet.Empty()) continue;
    DrawnPopup& d = g_drawn[std::size_t(s)];
    // The old place is kept so that the window copy can cover both where the pop-up was and where
    // it is now.
    d.previous = d.area;
    d.area = {p.Left, p.Top, sheet.CellWidth(), sheet.CellHeight()};
    // The buffer is rebuilt only when the sheet's cell size differs from the saved one.
    if (d.background.Width() != d.area.w || d.background.Height() != d.area.h) d.background = Surface(d.area.w, d.area.h);
    // Saved before the pop-up is drawn, so that Erase_Popups can restore the Stage exactly.
    Blit(d.background, 0, 0, Stage.Picture(), d.area.x, d.area.y, d.area.w, d.area.h);
    if (p.Step == kShownStep) sheet.TransparentDraw(Stage.Picture(), p.Left, p.Top, 1, false);
    else Blend_Popup(sheet, p.Left, p.Top, Popup_Opacity(p.Step));
    d.drawn = true;
  }
}

void Copy_Popups_To_Window() {
  if (!Loop_Host.Window) return;
  for (int s = 1; s <= kPopupSlots; ++s) {
    const DrawnPopup& d = g_drawn[std::size_t(s)];
    if (!d.drawn) continue;
    // When a slot has no previous place, as on its first drawing, the current area stands in for
    // it.
    const Rect& from = d.previous.Empty() ? d.area : d.previous;
    Copy_Moved_Area(Loop_Host.Window->Front(), Stage.Picture(), from.x, from.y, d.area.x, d.area.y, d.area.w, d.area.h);
  }
}

// Every slot becomes undrawn with empty areas, so no stale background is put back and the next
// copy starts from the current area.
void Forget_Drawn_Popups() { g_drawn = {}; }

void Free_Finished_Popups() {
  for (int s = 1; s <= kPopupSlots; ++s) {
    ScorePopup& p = ScorePopups[std::size_t(s)];
    // Only step 18 frees a slot; a pop-up holding at step 9 stays active.
    if (p.Active && p.Step == kFinishedStep) p.Active = false;
  }
}

bool Any_Popup() {
  for (int s = 1; s <= kPopupSlots; ++s)
    if (ScorePopups[std::size_t(s)].Active) return true;
  return false;
}
