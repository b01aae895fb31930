// The two pictures every screen shares: the Stage, the 800 x 600 surface on
// which each screen is composed before it reaches the window, and the misc
// picture, the sheet of small interface pictures compiled into the program.
#pragma once

#include "gfx/pictures.h"

extern cBitmap Stage;
extern cBitmap MiscBitmap;
