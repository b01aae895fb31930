// The player's hand inside a frame: following the mouse, turning, laying,
// the Cauldron, picking from the wells, the four game buttons, the drop
// preview and the wells' looks; and the keys that pick and turn.
#pragma once

// Nothing holds the player back: no loss is counting down, no halt is asked
// for and the level is not won.
bool Free_To_Act();
// While a lost level counts down with a piece in hand, the piece blinks.
void Loss_Blink();
// The piece-handling phase of a frame (clears both clicks).
void Handle_Piece();
// A key pressed while a level runs: Space turns the piece in hand, 1..4 and
// F1..F4 pick from that well when the hand is empty. Returns whether the key
// was the game's.
bool Key_Down_In_Game(int key);

// The rotation hint has been retired for good (turning a piece on level 3 or
// later).
extern bool RotateHintDone;
