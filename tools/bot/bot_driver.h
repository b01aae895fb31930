// The bot's hands: it plays through the real game tick the way a player
// does, with the mouse of a headless window. Every frame is one run of the
// tick followed by 25 ms of virtual time.
#pragma once

#include <vector>

#include "core/clock.h"
#include "platform/null_display.h"
#include "plan_map.h"
#include "bot_strategy.h"

// Where a click picks the piece of well w, in picture pixels: the middle of
// its crystal-ball box, or of its piece's picture.
void Well_Point(int w, int& x, int& y);

class BotDriver {
 public:
  BotDriver(NullDisplay& display, VirtualClock& clock, int frame_cap);

  // One frame; false once the level's loop has ended or the cap is reached.
  bool Step();
  // Frames until `done` holds or `most` frames passed; false when the game ended first.
  template <class Done>
  bool Step_Until(Done done, int most) {
    for (int i = 0; i < most; ++i) {
      if (done()) return true;
      if (!Step()) return false;
    }
    return done();
  }
  bool Ended() const { return ended_; }
  bool Cap_Hit() const { return cap_hit_; }
  int Frames() const { return frames_; }

  // The player may pick, lay and press now.
  static bool Free_To_Act();
  // Nothing is walking, collapsing or being removed on the map.
  static bool Board_Calm();
  // The pieces the wells show (a crystal ball hides its piece).
  static std::vector<SeenPiece> Seen_Pieces();
  // The piece in hand, seen as a piece in a well of its rotation 0.
  static SeenPiece Piece_In_Hand();

  // Clicks the piece (or crystal ball) of well w; true when it is in hand.
  bool Pick(int well);
  // Turns the piece in hand to `rotation` and lays it with its first crystal
  // on `anchor`; true when it was laid.
  bool Lay(const PlanMap& map, int rotation, int anchor);
  // Throws the piece in hand into the Crystal Cauldron.
  bool Drop_In_Cauldron();
  // Clicks the game screen's Leave button, as a player leaving the level
  // does; the loop halts once the board is calm (the window's timer asks it to).
  void Leave();

 private:
  void Click(int x, int y, int button);

  NullDisplay& display_;
  VirtualClock& clock_;
  int frame_cap_;
  int frames_ = 0;
  bool ended_ = false, cap_hit_ = false;
  int held_ = 0;  // the buttons pressed for the last frame
};
