// The progress map: the path of 36 markers shown before the first level,
// after every level and when a saved game is resumed, and what its buttons do.
#pragma once

struct ProgressState {
  bool ContinuePrompt = false;   // asks whether to continue the saved game
  bool DifficultyChoice = false; // offers the three difficulty radio boxes
};
extern ProgressState Progress;

// Applies the progression rules, composes the screen and opens it.
void Start_Progress();
// The animation of the progress screen: frames of at least 40 ms until a
// wait is cut short (a button press, a deactivation); run at the end of
// Start_Progress and again by tmrGame while the screen stays up.
void Show_Progress();
// The screen-button timer's action on the progress screen: serves the first
// clicked button of the current state. False when no button was clicked.
bool Progress_Screen_Action();
// The button of the served state that leads back to the menu; -1 when the
// state has none (a finished game offers only the button that goes on).
int Progress_Menu_Button();

// What the screen offers, chosen when it is composed.
enum class ProgressScreenState {
  Continue,    // the saved game: new game, continue, menu
  Difficulty,  // a new game: the difficulty, start, menu
  Retry,       // a level lost with lives left: "Try Again?"
  LevelWon,    // "Play Next Level?"
  GameEnded,   // game over or game completed: one button to go on
};
// The state whose prompt and buttons are drawn.
ProgressScreenState Progress_Screen_State();
// The state whose buttons the screen-button timer serves. The states are
// tested in this order: continue prompt, difficulty choice, retry, a won level
// (game not completed), game over or completed.
ProgressScreenState Progress_Action_State();
