// What the one who watches a replay asks for, and what it comes to: the speed
// (the level shown 1, 2, 4 or 8 times as fast as it was played), a pause, the
// next level, or the end of watching. The buttons and keys of the watching
// screen all come down to a command; the viewer reads the outcome between
// frames. No drawing and no window here.
#pragma once

enum class WatchCommand { None, Speed1, Speed2, Speed4, Speed8, Faster, Slower, Pause, Next, Stop };

// The keys: Esc stops, Space pauses (and goes on), 1, 2, 4 and 8 choose the
// speed, N the next level. `key` is the window's key code (letters in capitals).
WatchCommand Watch_Key_Command(int key);
// Typed characters: + and - step the speed up and down.
WatchCommand Watch_Character_Command(unsigned char ch);

class WatchControls {
 public:
  static constexpr double kPlayedFrameMs = 25;  // a frame as the game shows it

  void Apply(WatchCommand command);
  int Speed() const { return speed_; }  // 1, 2, 4 or 8
  bool Paused() const { return paused_; }
  bool Stopped() const { return stopped_; }
  // How long one frame is shown at the speed chosen.
  double Frame_Ms() const { return kPlayedFrameMs / speed_; }
  // Whether the next level was asked for since the last call.
  bool Take_Next();

 private:
  int speed_ = 1;
  bool paused_ = false, stopped_ = false, next_ = false;
};
