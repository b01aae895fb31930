// The story screen: the fourteen lines of the tale of Brivale, each one
// revealed on the window by a sparkling dissolve that runs from left to right.
#pragma once

#include "screens/story_text.h"

// Draws each line on the Stage, centred, and dissolves it onto the window.
// A pressed story button (SkipWaits without a pending deactivation) ends the
// story at once; the lines not reached are not drawn. A deactivation does not
// end it: the remaining lines are then revealed without pauses.
void Show_Story();
