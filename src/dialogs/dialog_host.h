// What the dialog toolkit needs from the window that hosts it: the window's
// front image, the sound effects, the pointer shapes and the clipboard. The
// window object fills these in; tests and headless runs leave the hooks they
// do not need empty, and an empty hook does nothing.
#pragma once

#include <string>

#include "common/sound_numbers.h"
#include "core/surface.h"

struct DialogHostHooks {
  Surface* Window = nullptr;                // the front image ("the window")
  void (*Play_Sound)(int sample) = nullptr; // an effect, when effects are on
  void (*Arrow_Pointer)() = nullptr;
  void (*Text_Pointer)() = nullptr;
  std::string (*Clipboard_Text)() = nullptr;  // Windows-1252, empty when none
  void (*Present)() = nullptr;                // shows the window's changes (animation steps)
};
extern DialogHostHooks Dialog_Host;

void Dialog_Sound(int sample);
void Dialog_Arrow_Pointer();
// Copies the area of the slot's dialog surface at (rel_x, rel_y) to the stage
// at (screen_x, screen_y) and from there to the window.
void Dialog_Area_To_Screen(int slot, int rel_x, int rel_y, int screen_x, int screen_y, int width, int height);
// Copies an area of the stage to the window.
void Stage_To_Window(const Rect& area);
