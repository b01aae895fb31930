/*
 * Plays the game through a headless display's mouse state. Each Step runs one tick of the game
 * loop, then advances the virtual clock by 25 ms. Click sets the mouse position and button bits
 * that the next tick reads. Pick, Lay, Leave and Drop_In_Cauldron are sequences of clicks and
 * steps that judge success from the global game state (Game, Hand). The static queries read the
 * globals without stepping.
 */
#include "bot_driver.h"

#include "bot_trace.h"

#include "game/board.h"
#include "game/game_state.h"
#include "game/run_tables.h"
#include "game/shapes.h"
#include "game/wells.h"
#include "loop/game_tick.h"
#include "loop/hand.h"
#include "loop/piece_handling.h"

namespace {
// 25000 microseconds per frame is 40 frames per second.
constexpr int kFrameUs = 25000;
constexpr int kCauldronX = 515, kCauldronY = 536;  // the middle of the Cauldron's mouth
constexpr int kLeaveX = 600 + 43, kLeaveY = 500 + 18;  // the middle of the Leave button
constexpr int kFramesForADrop = 8;  // the preview may wait for cells to be redrawn

}  // namespace

// A hidden piece is clicked on its crystal-ball box at x 715, y 122w - 12 (110 for well 1, 232 for
// well 2); this never applies to the single-crystal well.
void Well_Point(int w, int& x, int& y) {
  const WellPiece& piece = Wells[std::size_t(w)];
  if (piece.Hidden && w != kSingleCrystalWell) {
    x = 715;
    y = 122 * w - 12;
    return;
  }
  // Shapes are looked up by shape + rotation, and the point is the middle of that shape's bounding
  // box at the piece's position.
  const WellShape& shape = WellShapes[std::size_t(piece.Shape + piece.Rotation)];
  x = piece.X + shape.Width / 2;
  y = piece.Y + shape.Height / 2;
}

BotDriver::BotDriver(NullDisplay& display, VirtualClock& clock, int frame_cap)
    : display_(display), clock_(clock), frame_cap_(frame_cap) {}

bool BotDriver::Step() {
  if (ended_) return false;
  // The cap is checked before the tick, so at most frame_cap_ frames run. Setting ended_ as well
  // makes every later Step return false at once.
  if (frames_ >= frame_cap_) {
    cap_hit_ = ended_ = true;
    return false;
  }
  // held_ records the buttons as they are when this frame's tick runs; Click reads it to spot a
  // button that is still down.
  held_ = display_.pressed_buttons;
  ended_ = Run_Frame(false);
  clock_.Advance_Us(kFrameUs);
  ++frames_;
  return !ended_;
}

bool BotDriver::Free_To_Act() { return ::Free_To_Act(); }

bool BotDriver::Board_Calm() {
  // Knight-move slots and cells are numbered from 1; any active move or any cell being removed
  // means the board is not calm.
  for (int s = 1; s <= kKnightMoveSlots; ++s)
    if (KnightMoves[std::size_t(s)].Active) return false;
  for (int k = 1; k <= kCellCount; ++k)
    if (Board[std::size_t(k)].Removing) return false;
  return true;
}

std::vector<SeenPiece> BotDriver::Seen_Pieces() {
  std::vector<SeenPiece> seen;
  for (int w = 1; w <= kWellCount; ++w) {
    const WellPiece& piece = Wells[std::size_t(w)];
    // A new piece waits unseen before it fades in.
    if (piece.Shape < 1 || piece.AppearStep > 7) continue;
    SeenPiece s;
    s.well = w;
    // A hidden piece is reported by its well alone, with shape and colours left at their defaults.
    s.hidden = piece.Hidden && w != kSingleCrystalWell;
    if (!s.hidden) {
      s.shape = piece.Shape;
      s.colours = piece.Colour;
    }
    seen.push_back(s);
  }
  return seen;
}

SeenPiece BotDriver::Piece_In_Hand() {
  SeenPiece piece;
  piece.shape = Hand.CarriedShape;
  for (int i = 1; i <= Hand.CarriedCount; ++i)
    piece.colours[std::size_t(i)] = Hand.CarriedCrystals[std::size_t(i)].Colour;
  return piece;
}

void BotDriver::Click(int x, int y, int button) {
  display_.mouse_x = x;
  display_.mouse_y = y;
  // A button pressed in the last frame must be seen up once before it clicks again.
  if (held_ & button) Step();
  display_.pressed_buttons |= button;
}

bool BotDriver::Pick(int well) {
  // A piece already in hand counts as picked, and no click is made.
  if (Game.Carrying) return true;
  int x = 0, y = 0;
  Well_Point(well, x, y);
  Click(x, y, Button_Left);
  Step();
  return Game.Carrying;
}

bool BotDriver::Lay(const PlanMap& map, int rotation, int anchor) {
  // Each right click turns the piece. The loop gives up after six clicks, or as soon as the hand
  // is empty or the game has ended.
  for (int turns = 0; turns < 6 && Game.Carrying && Hand.CarriedRotation != rotation; ++turns) {
    Click(display_.mouse_x, display_.mouse_y, Button_Right);
    if (!Step()) return false;
  }
  if (!Game.Carrying || Hand.CarriedRotation != rotation) return false;
  PlanMap::Grip grip = map.Grip_Of(Hand.CarriedShape + rotation, anchor);
  display_.mouse_x = grip.x;
  display_.mouse_y = grip.y;
  // The mouse moves to the grip without clicking, and the drop waits up to 8 frames for the
  // preview to report a valid drop while the player is free to act.
  if (!Step_Until([] { return Hand.DropValid && Free_To_Act(); }, kFramesForADrop)) {
    Bot_Trace("  the piece does not lie on cell %d in rotation %d\n", anchor, rotation);
    return false;
  }
  Click(grip.x, grip.y, Button_Left);
  Step();
  // The lay succeeded only if the hand is empty after the click.
  return !Game.Carrying;
}

void BotDriver::Leave() {
  Click(kLeaveX, kLeaveY, Button_Left);
  Step();
}

bool BotDriver::Drop_In_Cauldron() {
  Click(kCauldronX, kCauldronY, Button_Left);
  Step();
  // Success means the piece has left the hand.
  return !Game.Carrying;
}
