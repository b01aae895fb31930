/*
 * Runs the horizontal scroll bars drawn on dialog surfaces: layout, dragging, paging and hover,
 * with results reported through Scrollbar_Hooks. Add_Scrollbar draws the track and sets up a scale
 * of 101 positions. Press_Scrollbar_At records the active slot and bar in Scrollbar_State, then
 * either starts a drag or pages at once and arms the timer; each timer tick pages again.
 * Move_Scrollbar_Pointer drags, and Release_Scrollbars stops everything. Every move goes through
 * Settle, which snaps the offset to a position, redraws the bullet and reports a changed value.
 */
#include "dialogs/scroll_bars.h"

#include "gfx/resources.h"
#include "common/conventions.h"
#include "dialogs/dialog_atlas.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialog_state.h"
#include "gfx/stage.h"

ScrollbarsState Scrollbar_State;
ScrollbarHooks Scrollbar_Hooks;

namespace {
// The track is 184 pixels long, and the bullet's left edge moves within 0 to 184 minus the bullet
// width.
constexpr int kTravel = 184;
constexpr int kFirstDelayMs = 350;
constexpr int kRepeatMs = 50;

float Bullet_Width() { return float(Resources.ScrollBullets.CellWidth()); }
float Bullet_Height() { return float(Resources.ScrollBullets.CellHeight()); }

ScrollbarRecord* Bar(int slot, int bar) {
  if (!Valid_Dialog_Slot(slot) || bar < 0 || bar >= kScrollbars) return nullptr;
  return &Scrollbar_State.Scrollbars[std::size_t(slot)][std::size_t(bar)];
}

void Set_Timer(bool enabled, int interval_ms) {
  if (Scrollbar_Hooks.Set_Timer) Scrollbar_Hooks.Set_Timer(enabled, interval_ms);
}

// Snaps the bar to its new offset and shows what changed.
void Settle(int slot, int bar_index, ScrollbarRecord& bar, float offset) {
  // Old values are kept so that a redraw happens only when the offset moved, and a report only
  // when the rounded value changed.
  float old_offset = bar.offset;
  std::int64_t old_value = Round(bar.value);
  bar.offset = offset;
  Snap_Offset(bar, Bullet_Width());
  if (bar.offset != old_offset) Draw_Bullet(slot, bar_index, true);
  if (Round(bar.value) != old_value && Scrollbar_Hooks.Value_Changed) Scrollbar_Hooks.Value_Changed(bar_index, bar.value);
}
}  // namespace

void Snap_Offset(ScrollbarRecord& bar, float bullet_width) {
  // With a bullet 24 wide, the last offset is 184 - 24 = 160.
  float last = float(bar.travel) - bullet_width;
  if (bar.offset < 0) {
    bar.offset = 0;
    bar.value = 1;
  } else if (bar.offset > last) {
    bar.offset = last;
    bar.value = float(bar.positions);
  } else {
    // With step 1.6, an offset of 9 gives 9 / 1.6 = 5.625, which rounds to 6, so the value is 7
    // and the offset snaps to 9.6. A step of zero or less keeps the value at 1.
    std::int64_t value = bar.step > 0 ? 1 + Round(bar.offset / bar.step) : 1;
    if (value < 1) value = 1;
    if (value > bar.positions) value = bar.positions;
    bar.value = float(value);
    bar.offset = float(value - 1) * bar.step;
  }
}

int Add_Scrollbar(int slot, int x, int y) {
  if (!Valid_Dialog_Slot(slot)) return -1;
  for (int i = 0; i < kScrollbars; ++i) {
    ScrollbarRecord& bar = *Bar(slot, i);
    if (bar.inUse) continue;
    const cEasySprite& sprite = Resources.DialogSprites[std::size_t(slot)];
    Surface& surface = Resources.DialogSurfaces[std::size_t(slot)].Picture();
    const Rect& track = dialog_atlas::ScrollbarTrack;
    Blit(surface, x, y, MiscBitmap.Picture(), track.x, track.y, track.w, track.h);
    bar = ScrollbarRecord{};
    bar.inUse = true;
    bar.relX = x + 2, bar.relY = y;
    // The screen position is taken from the sprite's place at the time of adding, so the sprite
    // must already be placed; Move_Dialog does not update it.
    bar.screenX = sprite.x + x + 2, bar.screenY = sprite.y + y;
    bar.travel = kTravel;
    bar.height = 32;
    bar.maximum = 101, bar.minimum = 1, bar.positions = 101;
    // Spreading the free travel over 100 steps gives positions 1 to 101. With a bullet 24 wide,
    // the step is 160 / 100 = 1.6 pixels.
    bar.step = (float(kTravel) - Bullet_Width()) / 100.0f;
    bar.pageStep = 11;
    // A page is 11 positions; with a step of 1.6 it moves 17.6 pixels.
    bar.pageStepPixels = 11 * bar.step;
    cSprite& bullet = Scrollbar_State.Bullets[std::size_t(slot)][std::size_t(i)];
    bullet.SpriteData(&Resources.ScrollBullets);
    bullet.Create();
    bullet.NoDraw(x + 2, y + 1, 1);
    return i;
  }
  return -1;
}

void Draw_Bullet(int slot, int bar_index, bool toScreen) {
  ScrollbarRecord* bar = Bar(slot, bar_index);
  if (!bar) return;
  Surface& surface = Resources.DialogSurfaces[std::size_t(slot)].Picture();
  cSprite& bullet = Scrollbar_State.Bullets[std::size_t(slot)][std::size_t(bar_index)];
  // The bullet stands on whole pixels: its offset rounded, halves to even.
  int x = bar->relX + int(Round(bar->offset)), y = bar->relY + 1;
  // Restoring before storing puts back what lay under the old bullet before the new spot is saved,
  // so moving the bullet leaves no trace behind it.
  bullet.RestoreBackground(surface);
  bullet.StoreBackground(surface, x, y);
  bullet.TransparentDraw(surface, x, y, bar->bulletHover ? 2 : 1, false);
  // The whole track area is copied, so both the old and the new bullet places reach the window.
  if (toScreen) Dialog_Area_To_Screen(slot, bar->relX, bar->relY, bar->screenX, bar->screenY, bar->travel, bar->height);
}

bool Press_Scrollbar_At(int slot, int x, int y) {
  if (!Valid_Dialog_Slot(slot)) return false;
  for (int i = 0; i < kScrollbars; ++i) {
    ScrollbarRecord& bar = *Bar(slot, i);
    if (!bar.inUse || x < bar.screenX || x > bar.screenX + bar.travel || y < bar.screenY ||
        y > bar.screenY + bar.height)
      continue;
    Scrollbar_State.ActiveScrollbarSlot = slot;
    Scrollbar_State.ActiveScrollbar = i;
    bar.pressed = true;
    bar.pointerX = float(x - bar.screenX);
    // grab is where the pointer lies within the bullet. A value from 1 up to the bullet width
    // starts a drag; anything else pages, to the left when grab is below 1 and to the right
    // otherwise.
    bar.grab = bar.pointerX - bar.offset;
    bar.direction = bar.grab >= 1 ? 1 : -1;
    // A page happens at once, and the timer repeats it after 350 ms.
    if (bar.grab < 1 || bar.grab > Bullet_Width()) {
      Scrollbar_form_LargeMove_Bullet();
      Set_Timer(true, kFirstDelayMs);
      bar.repeating = true;
    }
    if (Scrollbar_Hooks.Pressed) Scrollbar_Hooks.Pressed(i, bar.value);
    return true;
  }
  return false;
}

void Scrollbar_form_LargeMove_Bullet() {
  int slot = Scrollbar_State.ActiveScrollbarSlot, index = Scrollbar_State.ActiveScrollbar;
  ScrollbarRecord* bar = Bar(slot, index);
  if (!bar || !bar->inUse) return;
  float offset = bar->offset;
  // Paging goes right only while the pointer is past the bullet's right end, and left only while
  // it is before its left end. Once the bullet reaches the pointer, the offset is left as it is.
  if (bar->grab >= 1 || bar->direction == 1) {
    if (bar->grab > Bullet_Width() && bar->direction == 1) offset += bar->pageStepPixels;
  } else {
    offset -= bar->pageStepPixels;
  }
  Settle(slot, index, *bar, offset);
  // Measuring grab again lets the next tick see whether the pointer is still beyond the bullet.
  bar->grab = bar->pointerX - bar->offset;
}

void tmrForm_Scrollbars_Timer() {
  ScrollbarRecord* bar = Bar(Scrollbar_State.ActiveScrollbarSlot, Scrollbar_State.ActiveScrollbar);
  // A tick that arrives after repeating was cleared does nothing.
  if (!bar || !bar->repeating) return;
  Scrollbar_form_LargeMove_Bullet();
  // After the first 350 ms delay, paging repeats every 50 ms.
  Set_Timer(true, kRepeatMs);
}

void Move_Scrollbar_Pointer(int slot, int x, int y, bool button_down) {
  if (!Valid_Dialog_Slot(slot)) return;
  for (int i = 0; i < kScrollbars; ++i) {
    ScrollbarRecord& bar = *Bar(slot, i);
    if (!bar.inUse) continue;
    if (button_down) {
      // A bar with fewer than 2 positions cannot be dragged.
      if (!bar.pressed || bar.positions < 2) continue;
      bar.pointerX = float(x - bar.screenX);
      // While paging, updating pointerX moves the point where paging stops to wherever the pointer
      // is now.
      if (bar.grab < 0 || bar.grab > Bullet_Width()) {
        Set_Timer(true, kFirstDelayMs);  // paging goes on, after the first delay again
        continue;
      }
      bar.repeating = false;
      Set_Timer(false, kFirstDelayMs);
      // Subtracting grab keeps the same point of the bullet under the pointer throughout the drag.
      Settle(slot, i, bar, bar.pointerX - bar.grab);
      continue;
    }
    float left = float(bar.screenX) + bar.offset;
    // The hover box covers the bullet's cell, edges included, from its current left edge.
    bool over = float(x) >= left && float(x) <= left + Bullet_Width() - 1 && y >= bar.screenY &&
                float(y) <= float(bar.screenY) + Bullet_Height() - 1;
    if (over == bar.bulletHover) continue;
    bar.bulletHover = over;
    Draw_Bullet(slot, i, true);
  }
}

void Release_Scrollbars() {
  for (int slot = 0; slot <= 1; ++slot)
    for (ScrollbarRecord& bar : Scrollbar_State.Scrollbars[std::size_t(slot)]) {
      if (!bar.inUse) continue;
      bar.pressed = false;
      bar.repeating = false;
      // The timer is switched off once for each bar in use, and the Released hook runs even when
      // no bar is in use.
      Set_Timer(false, kFirstDelayMs);
    }
  if (Scrollbar_Hooks.Released) Scrollbar_Hooks.Released();
}
