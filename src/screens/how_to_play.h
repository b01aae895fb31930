// "how to play": eight pages, each an embedded help picture, leafed through
// with next and previous; the dialog rebuilds itself in place for each page.
#pragma once

#include "gfx/pictures.h"

constexpr int kHelpPages = 8;

struct HowToPlayState {
  int HelpPage = 1;         // 1..8
  cBitmap HelpPageSurface;  // the picture of HelpPage
};
extern HowToPlayState HowToPlay;

// The buttons a page offers (bit n = button n): close and next on the first,
// previous and close on the last, all three between.
unsigned Help_Page_Buttons(int page);

// Opening: page 1.
void Compose_How_To_Play(int slot);
// Next and previous turn the page, close takes the dialog off (back to the
// level on the game screen); any other result is dropped.
void Answer_How_To_Play();
