// Plays a replay's levels again through the game's own frame code: each level
// from the state it started from and its seed, each frame with the inputs the
// game read there. What the re-run reaches is compared with what the replay
// says at every point it can be: the state at the start of each run of the
// loop, the end of each run, the end of each level, the game's result. The
// first difference stops the re-run and names the level and frame.
//
// The host gives the loop its window (none for a re-run without drawing) and
// the in-game help hooks; the runner takes the loop's input tap and host
// while it lives and gives back the ones it found (the game's recorder goes
// on recording after a replay was watched).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "loop/input_tap.h"
#include "loop/loop_host.h"
#include "replay/replay_file.h"
#include "replay/tap_stream.h"

struct LevelOutcome {
  std::int32_t level = 0, mode = 0, difficulty = 0;
  LevelEnding ending = LevelEnding::None;  // None: the replay stops inside the level
  std::int32_t level_score = 0, score = 0, lives = 0, knights_saved = 0;
  std::uint32_t frames = 0;
};

class ReplayRunner {
 public:
  ReplayRunner(const ReplayFile& replay, const LoopHostHooks& host);
  ~ReplayRunner();
  ReplayRunner(const ReplayRunner&) = delete;
  ReplayRunner& operator=(const ReplayRunner&) = delete;

  // Called after every frame (digests, drawing, pacing while watching).
  std::function<void()> after_frame;
  // Each frame waits out its 25 ms through the clock, as the game's do;
  // otherwise frames run back to back.
  bool paced = false;

  // Sets up the next level; false when none is left or a difference stopped
  // the re-run.
  bool Start_Level();
  // One frame of the level; false when its inputs are used up or a
  // difference stopped the re-run. Then Finish_Level.
  bool Step_Frame();
  // Compares the level's end with the replay's; false on a difference.
  bool Finish_Level();
  // Every remaining level, without pause; false on a difference.
  bool Run_All();
  // After the last level: the game's result against the replay's.
  bool Check_Result();

  bool Failed() const { return !difference_.empty(); }
  // "level 3 (entry 4), frame 120: ..." for the first difference.
  const std::string& Difference() const { return difference_; }
  const std::vector<LevelOutcome>& Outcomes() const { return outcomes_; }
  // The entry now playing (0-based) and its frame count so far.
  std::size_t Entry() const { return entry_; }
  std::uint32_t Frame() const { return frame_; }
  const ReplayFile& Replay() const { return replay_; }

 private:
  friend void Runner_At(TapPoint point);
  void At(TapPoint point);
  bool Fail(const std::string& what);
  bool Set_Up(const ReplayLevel& level);
  bool Enter_Run();

  const ReplayFile& replay_;
  LoopHostHooks host_;
  InputTapHooks kept_tap_;
  LoopHostHooks kept_host_;
  std::size_t next_ = 0;   // the entry Start_Level sets up next
  std::size_t entry_ = 0;  // the entry playing
  bool playing_ = false, in_loop_ = false, inputs_over_ = false;
  std::uint32_t frame_ = 0;
  TapReader reader_{{}};
  TapRecord run_start_;
  bool previous_won_ = false;
  std::vector<LevelOutcome> outcomes_;
  std::string difference_;
};
