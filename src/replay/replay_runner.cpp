/*
 * Plays a ReplayFile's levels again through the game's frame code and compares them against the
 * recorded taps. The constructor routes Input_Tap to this runner through the file-static Active
 * pointer, saving the previous tap and loop host for the destructor to restore. Run_All takes each
 * entry through Start_Level, Step_Frame until it returns false, and Finish_Level. Each tap the
 * frame code raises reaches At, which reads the next record and checks its point before applying
 * it. Fail keeps only the first difference, and once one exists every step stops.
 */
#include "replay/replay_runner.h"

#include "common/conventions.h"
#include "core/app_state.h"
#include "game/game_state.h"
#include "game/levels.h"
#include "game/progression.h"
#include "game/rules_options.h"
#include "loop/cauldron.h"
#include "loop/game_buttons.h"
#include "loop/game_tick.h"
#include "loop/input_tap.h"
#include "loop/level_entry.h"
#include "loop/loop_state.h"
#include "loop/piece_handling.h"
#include "persist/saved_game.h"
#include "replay/replay_recorder.h"
#include "replay/state_digest.h"
#include "replay/tap_values.h"

namespace {
// Only one runner receives taps at a time. A newer runner takes over, and a destructor clears this
// pointer only if it still points to that runner.
ReplayRunner* Active = nullptr;

const char* Point_Name(TapPoint point) {
  switch (point) {
    case TapPoint::RunStart: return "the start of a run";
    case TapPoint::FrameStart: return "the start of a frame";
    case TapPoint::AfterClick: return "a game button's click";
    case TapPoint::FrameEnd: return "the end of a frame";
    case TapPoint::RunEnd: return "the end of a run";
  }
  return "?";
}

const char* Exit_Name(RunExit exit) { return exit == RunExit::Won ? "won" : exit == RunExit::Lost ? "lost" : "halted"; }

}  // namespace

void Runner_At(TapPoint point) {
  if (Active) Active->At(point);
}

ReplayRunner::ReplayRunner(const ReplayFile& replay, const LoopHostHooks& host)
    : replay_(replay), host_(host), kept_tap_(Input_Tap), kept_host_(Loop_Host) {
  Active = this;
  Input_Tap = {};
  Input_Tap.replaying = true;
  Input_Tap.At = Runner_At;
}

ReplayRunner::~ReplayRunner() {
  if (Active == this) Active = nullptr;
  Input_Tap = kept_tap_;
  Loop_Host = kept_host_;
}

bool ReplayRunner::Fail(const std::string& what) {
  if (difference_.empty()) {
    // The entry is shown counted from 1. A level outside the replay is shown as level 0.
    const ReplayLevel* level = entry_ < replay_.levels.size() ? &replay_.levels[entry_] : nullptr;
    difference_ = "level " + std::to_string(level ? level->level : 0) + " (entry " + std::to_string(entry_ + 1) +
                  "), frame " + std::to_string(frame_) + ": " + what;
  }
  return false;
}

void ReplayRunner::At(TapPoint point) {
  if (Failed()) return;
  if (point == TapPoint::RunStart) {
    // The RunStart record was already read by Enter_Run into run_start_, so it is applied here
    // rather than read again. The digest is compared after it is applied.
    Apply_Tap(run_start_);
    std::uint64_t digest = Rules_State_Digest();
    if (digest != run_start_.digest)
      Fail("the state at the start of a run differs from the recorded game's (" + Digest_Text(digest) + ", recorded " +
           Digest_Text(run_start_.digest) + ")");
    return;
  }
  TapRecord record;
  // A reader error fails the re-run. A clean end of the inputs only marks them over, and
  // Step_Frame stops inside this run.
  if (!reader_.Next(record)) {
    if (!reader_.Error().empty()) Fail(reader_.Error());
    inputs_over_ = true;
    return;
  }
  if (record.point != point) {
    Fail(std::string("the re-run reached ") + Point_Name(point) + " where the replay holds " +
         Point_Name(record.point));
    return;
  }
  if (point == TapPoint::RunEnd) {
    // A RunEnd record is checked against how the run exited and is never applied.
    if (record.exit != Current_Run_Exit())
      Fail(std::string("the run ended ") + Exit_Name(Current_Run_Exit()) + ", the recorded one " +
           Exit_Name(record.exit));
    return;
  }
  Apply_Tap(record);
}

bool ReplayRunner::Set_Up(const ReplayLevel& level) {
  const bool first = entry_ == 0;
  // The previous level's end values are captured before the load below overwrites Game.
  const std::int32_t score = Game.Score, lives = Game.Lives, game_id = Game.GameId;
  // The level Level_After gives from the last level and whether it was won, checked against the
  // loaded level.
  const std::int32_t due = Level_After(Game.Level, previous_won_);
  if (first) {
    Clear_Game_Counters();
    Forget_Session_Extras();
    Game = GameState{};
    Game.GameMode = replay_.mode;
  }
  // The size is checked before loading, so a short or long record never reaches
  // Load_Saved_Game_Bytes.
  if (level.start.size() != kSavedGameSize) return Fail("the state the level starts from is damaged");
  Load_Saved_Game_Bytes(level.start);
  if (!SavedGamePresent) return Fail("the state the level starts from is damaged");
  Game.GameMode = replay_.mode;
  if (first) {
    RotateHintDone = level.extras.rotate_hint_done;
    Cauldron.CauldronActive = level.extras.cauldron_active;
    Cauldron.DropPopupSlot = level.extras.drop_popup_slot;
    Game.HintCooldown = level.extras.hint_cooldown;
    // Unless the replay starts from a save, the first level must start at score 0 with 3 lives.
    if (!replay_.starts_from_save && (Game.Score != 0 || Game.Lives != 3))
      return Fail("the game does not start as a new game does (score " + std::to_string(Game.Score) + ", lives " +
                  std::to_string(Game.Lives) + ")");
    if (Game.GameId != replay_.game_id) return Fail("the level belongs to another game");
  } else if (Game.Score != score || Game.Lives != lives || Game.Level != due || Game.GameId != game_id) {
    return Fail("the level does not start where the last one ended: level " + std::to_string(Game.Level) +
                ", score " + std::to_string(Game.Score) + ", lives " + std::to_string(Game.Lives) +
                " where the re-run has level " + std::to_string(due) + ", score " + std::to_string(score) +
                ", lives " + std::to_string(lives));
  }
  if (Game.Level != level.level || level.mode != replay_.mode || Game.Difficulty != replay_.difficulty ||
      level.difficulty != replay_.difficulty)
    return Fail("the level's header differs from the state it starts from");
  // A replay that starts from a save skips set-up for its first level; its Continued run settles
  // the level in Enter_Run instead.
  if (!(first && replay_.starts_from_save)) {
    // The set-up reads the hints option; the one the watcher has now does not count.
    RulesOptions.ShowHints = level.set_up_with_hints;
    Randomize(level.seed);
    Set_Up_Level_State();
  }
  // The game buttons where the game screen puts them: the frame reads a click
  // on one (Leave, Pause, Esc) from their places, as the game does.
  Place_Game_Buttons();
  return true;
}

bool ReplayRunner::Start_Level() {
  if (Failed() || next_ >= replay_.levels.size()) return false;
  // next_ moves on even if Set_Up fails. The failure then stops the next Start_Level.
  entry_ = next_++;
  frame_ = 0;
  in_loop_ = inputs_over_ = false;
  playing_ = true;
  const ReplayLevel& level = replay_.levels[entry_];
  // Each level's inputs get a fresh reader, and the loop host is put in place again.
  reader_ = TapReader(level.inputs);
  Loop_Host = host_;
  return Set_Up(level);
}

bool ReplayRunner::Enter_Run() {
  TapRecord record;
  if (!reader_.Next(record)) {
    if (!reader_.Error().empty()) return Fail(reader_.Error());
    inputs_over_ = true;
    return false;
  }
  if (record.point != TapPoint::RunStart)
    return Fail(std::string("the replay holds ") + Point_Name(record.point) + " where a run starts");
  // A Fresh run may only be the first run of a level's frames.
  if (record.kind == RunKind::Fresh && frame_ != 0) return Fail("a level set up again inside its own play");
  if (record.kind == RunKind::Continued) {
    // Repeats what Continue_Recorded_Level did while recording: settle the state, then seed with
    // the recorded seed.
    Settle_Continued_Level();
    Randomize(record.seed);
  }
  run_start_ = record;
  // Between two runs the game's window timer settles the halt that ended
  // the last one (the pause or options dialog answered, the focus back):
  // no run starts with a halt pending.
  Flags.HaltRequest = Flags.DeactivationPending = false;
  Enter_Level_Loop();
  in_loop_ = true;
  return !Failed();
}

bool ReplayRunner::Step_Frame() {
  if (Failed() || !playing_ || inputs_over_) return false;
  if (!in_loop_ && !Enter_Run()) return false;
  // Run_Frame raises the taps that reach At while this frame runs.
  const bool ended = Run_Frame(paced);
  // A frame cut short by the end of the inputs is not counted.
  if (inputs_over_) return false;  // the replay stops inside this run
  ++frame_;
  if (after_frame) after_frame();
  if (ended) {
    // The run is wrapped up, and the next Step_Frame enters a new run through Enter_Run.
    Wrap_Up_Loop();
    in_loop_ = false;
  }
  return !Failed();
}

bool ReplayRunner::Finish_Level() {
  if (!playing_) return false;
  // Cleared first, so each level is finished at most once.
  playing_ = false;
  if (Failed()) return false;
  const ReplayLevel& level = replay_.levels[entry_];
  LevelOutcome out;
  out.level = level.level;
  out.mode = level.mode;
  out.difficulty = level.difficulty;
  out.frames = frame_;
  // A level whose inputs end inside a run of the loop has not ended.
  const ReplayLevelEnd now = Current_Level_End();
  out.ending = in_loop_ ? LevelEnding::None : now.ending;
  out.level_score = now.level_score;
  out.score = now.score;
  out.lives = now.lives;
  out.knights_saved = now.knights_saved;
  outcomes_.push_back(out);
  // Set before the comparisons, so the next Set_Up computes the level that is due from this
  // outcome.
  previous_won_ = out.ending == LevelEnding::Won;
  const ReplayLevelEnd& rec = level.end;
  if (out.ending != rec.ending)
    return Fail(std::string("the level ended ") + Ending_Word(out.ending) + ", the recorded one " +
                Ending_Word(rec.ending));
  if (out.frames != rec.frames)
    return Fail("the level took " + std::to_string(out.frames) + " frames, the recorded one " +
                std::to_string(rec.frames));
  // Scores, lives and knights are compared only for levels that ended.
  if (rec.ending != LevelEnding::None &&
      (out.level_score != rec.level_score || out.score != rec.score || out.lives != rec.lives ||
       out.knights_saved != rec.knights_saved))
    return Fail("the level ended with level score " + std::to_string(out.level_score) + ", score " +
                std::to_string(out.score) + ", lives " + std::to_string(out.lives) + ", knights saved " +
                std::to_string(out.knights_saved) + "; the replay says " + std::to_string(rec.level_score) + ", " +
                std::to_string(rec.score) + ", " + std::to_string(rec.lives) + ", " +
                std::to_string(rec.knights_saved));
  // Only the last entry of a replay may lack an ending.
  if (rec.ending == LevelEnding::None && entry_ + 1 < replay_.levels.size())
    return Fail("a level without an end is followed by another");
  return true;
}

bool ReplayRunner::Run_All() {
  while (Start_Level()) {
    // All the work happens in Step_Frame; the loop body is empty.
    while (Step_Frame()) {
    }
    if (!Finish_Level()) return false;
  }
  // Start_Level also returns false after a failure, so Failed is checked once the loop ends.
  return !Failed();
}

bool ReplayRunner::Check_Result() {
  if (Failed()) return false;
  const ReplayGameResult& r = replay_.result;
  // A replay that never finished records no result to compare.
  if (!r.finished) return true;
  const bool completed = !outcomes_.empty() && outcomes_.back().ending == LevelEnding::Won && Game.Level == kLevelCount;
  if (r.completed != completed || r.score != Game.Score || r.level != Game.Level || r.lives != Game.Lives)
    return Fail("the game ended with score " + std::to_string(Game.Score) + " on level " +
                std::to_string(Game.Level) + "; the replay says " + std::to_string(r.score) + " on level " +
                std::to_string(r.level));
  return true;
}
