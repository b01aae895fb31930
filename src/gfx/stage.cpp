/*
 * Storage for the Stage and misc picture, shared by every screen.
 */
#include "gfx/stage.h"

cBitmap Stage;
cBitmap MiscBitmap;
