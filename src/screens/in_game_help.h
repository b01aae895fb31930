// The in-game help: the hint the game tick chooses to show, the speech-bubble
// picture that carries it over the map, and the bubble's close button.
#pragma once

constexpr int kDefaultHintX = -9999;  // Show_InGameHelp: place the bubble at its default spot
constexpr int kHintBubbleWidth = 323, kHintBubbleHeight = 151;

// The four bubble forms of the hint sheet (inhelp.bmp). Forms 1 and 2 hang
// above the point they show, with the tail on the left or on the right;
// forms 3 and 4 hang below it, their body 40 pixels lower.
enum HintBubbleForm { kBubbleDownLeft = 1, kBubbleDownRight = 2, kBubbleUpLeft = 3, kBubbleUpRight = 4 };
// Where a form's tail ends, from the bubble's top-left corner.
constexpr int kLeftTailX = 50, kRightTailX = 300, kDownTailY = 148, kUpTailY = 2;

// Where the bubble that is up lies, which form it has, and whether its
// close button is lit.
struct HintBubbleState {
  int X = 0, Y = 0;
  int CloseX = 0, CloseY = 0;  // top-left of the close button
  bool CloseLit = false;
  int Form = kBubbleDownLeft;
};
extern HintBubbleState HintBubble;

// Shows hint `hint` (0..40) in a bubble at (x, y) of the Stage, saving the
// area under it; kDefaultHintX for x or y stands for 238 and 224.
void Show_InGameHelp(int hint, int x = kDefaultHintX, int y = kDefaultHintX);

// Shows a raised hint in a bubble whose tail ends at its anchor point: the
// bubble at (x - 50, y - 145), turned below the point near the top of the
// screen. A bubble with its tail on the left that would be pushed back from
// the right edge takes its tail on the right instead, so that the tail
// still ends at the point (a cell in the map's last columns) and not a
// cell or two to its left.
void Show_Hint_At_Anchor(int hint, int x, int y);

// Once a frame while no bubble is up: goes through the hints in order and
// shows the first one whose moment has come.
void Select_Hint();

// Once a frame while a bubble is up: lights the close button under the mouse;
// a click on it closes the bubble and puts the map back.
void Serve_Hint_Bubble();
