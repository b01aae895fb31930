// Scroll bars on dialogs: value sliders of 101 positions (the volume bars).
// A bullet travels along a 184-pixel track; it snaps to whole values. A press
// beside the bullet pages towards the pointer, at once and then repeated by
// tmrForm_Scrollbars (350 ms first, 50 ms after) until the bullet covers the
// pointer; a press on the bullet drags it.
#pragma once

#include <array>

#include "gfx/pictures.h"

constexpr int kScrollbars = 2;

struct ScrollbarRecord {
  int relX = 0;  // left end of the bullet's travel on the dialog (track x + 2)
  int relY = 0;  // top of the track
  int screenX = 0, screenY = 0;
  int travel = 0;
  int height = 0;
  bool inUse = false;
  bool bulletHover = false;
  bool pressed = false;
  float pointerX = 0;  // pointer x - screenX at the last press or move
  float grab = 0;      // pointerX - offset: where on or beside the bullet it was taken
  float offset = 0;    // bullet position in the travel, 0 .. travel - bullet width
  float value = 1;     // 1 .. positions
  int positions = 0;
  int maximum = 0;
  int minimum = 0;
  float step = 0;            // pixels per value
  float pageStepPixels = 0;
  float pageStep = 0;        // values moved by one page step
  bool repeating = false;
  int direction = 0;         // +1 pages right, -1 left
};

struct ScrollbarsState {
  std::array<std::array<ScrollbarRecord, kScrollbars>, 3> Scrollbars;
  std::array<std::array<cSprite, kScrollbars>, 3> Bullets;
  int ActiveScrollbarSlot = 0;
  int ActiveScrollbar = 0;
};
extern ScrollbarsState Scrollbar_State;

// What the bars need from their host: the repeat timer, and what a new value,
// a press and a release do (the options dialog sets the volumes and plays the
// sound preview). Empty hooks do nothing.
struct ScrollbarHooks {
  void (*Set_Timer)(bool enabled, int interval_ms) = nullptr;  // tmrForm_Scrollbars
  void (*Value_Changed)(int bar, float value) = nullptr;
  // After a press has made its first page step, with the bar's value then.
  void (*Pressed)(int bar, float value) = nullptr;
  // After a release has let go of every bar.
  void (*Released)() = nullptr;
};
extern ScrollbarHooks Scrollbar_Hooks;

// Takes the slot's first free bar (0..1) with its track drawn at (x, y) of
// the dialog surface and its bullet at the left end; returns its index or -1.
int Add_Scrollbar(int slot, int x, int y);
// Moves the bullet to its offset on the dialog surface; with toScreen the
// bar reaches the stage and the window.
void Draw_Bullet(int slot, int bar, bool toScreen);
// Snaps an offset to the nearest value (halves to even), keeping it on the track.
void Snap_Offset(ScrollbarRecord& bar, float bullet_width);

// A press at screen point (x, y) on an in-use bar of the slot.
bool Press_Scrollbar_At(int slot, int x, int y);
// One page step of the active bar.
void Scrollbar_form_LargeMove_Bullet();
// tmrForm_Scrollbars: a page step of a repeating bar, then 50 ms steps.
void tmrForm_Scrollbars_Timer();
// The pointer moved to (x, y): drags or pages a pressed bar while a button is
// down, else shows whether the pointer is over a bullet.
void Move_Scrollbar_Pointer(int slot, int x, int y, bool button_down);
// Any release: no bar of slots 0 and 1 stays pressed or repeating.
void Release_Scrollbars();
