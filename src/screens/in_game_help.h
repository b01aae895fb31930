// The in-game help: the hint the game tick chooses to show, the speech-bubble
// picture that carries it over the map, and the bubble's close button.
#pragma once

constexpr int kDefaultHintX = -9999;  // Show_InGameHelp: place the bubble at its default spot
constexpr int kHintBubbleWidth = 323, kHintBubbleHeight = 151;

// Where the bubble that is up lies, and whether its close button is lit.
struct HintBubbleState {
  int X = 0, Y = 0;
  int CloseX = 0, CloseY = 0;  // top-left of the close button
  bool CloseLit = false;
};
extern HintBubbleState HintBubble;

// Shows hint `hint` (0..40) in a bubble at (x, y) of the Stage, saving the
// area under it; kDefaultHintX for x or y stands for 238 and 224.
void Show_InGameHelp(int hint, int x = kDefaultHintX, int y = kDefaultHintX);

// Once a frame while no bubble is up: goes through the hints in order and
// shows the first one whose moment has come.
void Select_Hint();

// Once a frame while a bubble is up: lights the close button under the mouse;
// a click on it closes the bubble and puts the map back.
void Serve_Hint_Bubble();
