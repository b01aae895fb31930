// How large the window shows the 800 x 600 picture on a large desktop: a whole
// factor k, each picture pixel a sharp k x k block. Free of SDL: the desktop's
// numbers come in, the factor goes out.
//
// The rule, for a usable desktop area (the desktop without its panels) of
// usable_w x usable_h pixels:
// - k fits when 800k <= usable_w and 600k <= usable_h; 1 always counts as
//   fitting (a desktop smaller than the picture still shows it 1:1).
// - Automatic (setting 0): the largest k that fits. A desktop scale factor s
//   of 2 or more therefore gives at least s wherever s fits (the largest
//   fitting factor is then s or more); where s does not fit, the panels win
//   and the factor is the largest that does.
// - 1, 2 or 3: the player's choice, reduced to the largest k that fits when
//   it does not fit.
// - Any other setting counts as automatic.
// - A usable area that is not known (a side of 0 or less) rules nothing out:
//   automatic then takes the desktop scale factor as it is (at least 1), a
//   player's choice stays as chosen.
#pragma once

#include <string>

constexpr int kLargestChosenWindowScale = 3;

int Choose_Window_Scale(int usable_w, int usable_h, int desktop_scale, int setting);

// The window's place on the screen, one direction at a time. The game places
// and reads back an 800 x 600 window; the window k times as large keeps that
// window's centre, `shift` = (k - 1) times half the picture's extent further
// left or up. The shift never carries the window past the usable area's edge
// (`usable_edge`, its left or top); a place already beyond it stays as given.
int Place_On_Screen(int game_place, int shift, int usable_edge);

// The desktop's own scale factor, a whole number >= 1: GDK_SCALE when it is a
// whole number of 1 or more, else the X resource Xft.dpi (from the text of the
// X server's resource database) divided by 96 and rounded down, else 1.
// `gdk_scale` may be null (not set).
int Desktop_Scale_Factor(const char* gdk_scale, const std::string& x_resources);
