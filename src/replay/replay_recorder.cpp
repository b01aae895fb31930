/*
 * Records every level played into one ReplayFile held in a function-local static RecorderState.
 * Start_Recording hooks Record_At into Input_Tap. Begin_Recorded_Level and Continue_Recorded_Level
 * add or restore the level being played and choose the kind of the next run. Record_At then writes
 * each tap into the last level. At a run's end it notes the level's ending, and when the game is
 * over it calls Recorder_Events.Game_Ended. Stop_Recording resets the state and unhooks the tap if
 * it is still Record_At.
 */
#include "replay/replay_recorder.h"

#include <random>

#include "common/conventions.h"
#include "core/app_state.h"
#include "game/game_state.h"
#include "game/levels.h"
#include "game/rules_options.h"
#include "loop/cauldron.h"
#include "loop/input_tap.h"
#include "loop/level_entry.h"
#include "loop/piece_handling.h"
#include "persist/saved_game.h"
#include "replay/state_digest.h"
#include "replay/tap_stream.h"
#include "replay/tap_values.h"

RecorderEvents Recorder_Events;

namespace {

struct RecorderState {
  // on means recording is turned on; have means a replay exists. Current_Replay reads have, so a
  // replay stays readable only until Stop_Recording or Start_Recording reset the state.
  bool on = false;
  std::uint64_t data_digest = 0;
  std::string game_version;
  bool have = false;  // a replay is being recorded
  ReplayFile replay;
  // The next run's kind and, for a continued level, its seed.
  RunKind next_kind = RunKind::Resumed;
  std::uint64_t next_seed = 0;
  // Kept between writes so that each new TapWriter is built with the previous frame start.
  FrameValues last_frame;  // the stream's last frame start
};

std::optional<std::uint64_t>& Chosen_Seed() {
  // Set by Choose_Next_Level_Seed and emptied again when Begin_Recorded_Level takes it.
  static std::optional<std::uint64_t> seed;
  return seed;
}

RecorderState& State() {
  static RecorderState state;
  return state;
}

std::uint64_t Fresh_Seed() {
  // Seeded once per process from two random_device draws combined into 64 bits.
  static std::mt19937_64 source{(std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}()};
  return source();
}

ReplayLevel* Open_Level() {
  RecorderState& s = State();
  if (!s.have || s.replay.levels.empty()) return nullptr;
  // Levels are only appended, so the last one is the level being played.
  return &s.replay.levels.back();
}

// A new replay for the game now in memory.
void Start_Replay(bool from_save) {
  RecorderState& s = State();
  // Clears all levels and the result, then copies the header from the recorder and the current
  // game.
  s.replay = ReplayFile{};
  s.replay.game_version = s.game_version;
  s.replay.data_digest = s.data_digest;
  s.replay.game_id = Game.GameId;
  s.replay.mode = Game.GameMode;
  s.replay.difficulty = Game.Difficulty;
  s.replay.starts_from_save = from_save;
  s.have = true;
}

// The replay goes on with this game: the same game, not yet ended.
bool Replay_Fits_Game() {
  const RecorderState& s = State();
  // A replay that is finished, belongs to another game or mode, or has reached kReplayLevelLimit
  // levels makes Begin_Recorded_Level start a new one.
  return s.have && !s.replay.result.finished && s.replay.game_id == Game.GameId && s.replay.mode == Game.GameMode &&
         s.replay.levels.size() < kReplayLevelLimit;
}

ReplayLevel New_Level_Entry() {
  ReplayLevel level;
  level.level = Game.Level;
  level.mode = Game.GameMode;
  level.difficulty = Game.Difficulty;
  // The level's start is captured as saved-game bytes. The extras carry the session state that the
  // runner restores for a replay's first level.
  level.start = Saved_Game_Bytes(true);
  level.extras.rotate_hint_done = RotateHintDone;
  level.extras.cauldron_active = Cauldron.CauldronActive;
  level.extras.drop_popup_slot = Cauldron.DropPopupSlot;
  level.extras.hint_cooldown = Game.HintCooldown;
  level.set_up_with_hints = RulesOptions.ShowHints;
  return level;
}

// At the end of a run: the level's end as it stands, and the game's when this
// was its last level.
void Note_Run_End(ReplayLevel& level) {
  RecorderState& s = State();
  ReplayLevelEnd end = Current_Level_End();
  // A run that ended without ending the level leaves the recorded end as it was.
  if (end.ending == LevelEnding::None) return;
  // The frame count is kept from Record_At's own tally across all runs, not taken from
  // Current_Level_End.
  end.frames = level.end.frames;
  level.end = end;
  const bool completed = end.ending == LevelEnding::Won && Game.Level == kLevelCount;
  // The game is over when the last level was won, or when a loss is neither retried nor leaves any
  // lives.
  const bool over = end.ending == LevelEnding::Lost && !Game.RetryLevel && Game.Lives <= 0;
  if (!completed && !over) return;
  s.replay.result.finished = true;
  s.replay.result.completed = completed;
  s.replay.result.score = Game.Score;
  s.replay.result.level = Game.Level;
  s.replay.result.lives = Game.Lives;
  if (Recorder_Events.Game_Ended) Recorder_Events.Game_Ended(s.replay);
}

void Record_At(TapPoint point) {
  RecorderState& s = State();
  ReplayLevel* level = Open_Level();
  // Nothing is recorded while recording is off or before any level exists.
  if (!s.on || !level) return;
  TapRecord record = Capture_Tap(point);
  if (point == TapPoint::RunStart) {
    record.kind = s.next_kind;
    // The seed is stored only for a Continued run, and the state digest is taken at every run
    // start. The runner re-seeds with the stored seed and checks the digest.
    record.seed = s.next_kind == RunKind::Continued ? s.next_seed : 0;
    record.digest = Rules_State_Digest();
    s.next_kind = RunKind::Resumed;
  }
  // Counted at each frame start; the runner compares this total with the frames it runs.
  if (point == TapPoint::FrameStart) ++level->end.frames;
  TapWriter(level->inputs, s.last_frame).Write(record);
  // The run-end tap is written before the end is noted, so the inputs hold it whether or not the
  // game ended.
  if (point == TapPoint::RunEnd) Note_Run_End(*level);
}
}  // namespace

void Start_Recording(std::uint64_t data_digest, const std::string& game_version) {
  RecorderState& s = State();
  // A full reset: any replay from before is forgotten.
  s = RecorderState{};
  s.on = true;
  s.data_digest = data_digest;
  s.game_version = game_version;
  Input_Tap = {};
  Input_Tap.At = Record_At;
}

void Stop_Recording() {
  State() = RecorderState{};
  // The tap is cleared only while it is still Record_At, so a runner's tap installed since is left
  // alone.
  if (Input_Tap.At == Record_At) Input_Tap = {};
}

bool Recording() { return State().on; }

void Begin_Recorded_Level(std::optional<std::uint64_t> chosen_seed) {
  RecorderState& s = State();
  // An explicit seed wins and leaves any chosen seed waiting. Otherwise the swap takes the chosen
  // seed once and leaves Chosen_Seed empty.
  if (!chosen_seed) std::swap(chosen_seed, Chosen_Seed());
  const std::uint64_t seed = chosen_seed ? *chosen_seed : Fresh_Seed();
  if (s.on) {
    // A level left without an end (a new game over a saved one) is dropped.
    if (ReplayLevel* open = Open_Level(); open && Replay_Fits_Game() && open->end.ending == LevelEnding::None)
      s.replay.levels.pop_back();
    if (!Replay_Fits_Game()) Start_Replay(false);
    ReplayLevel level = New_Level_Entry();
    level.seed = seed;
    s.replay.levels.push_back(std::move(level));
    s.next_kind = RunKind::Fresh;
  }
  // Seeding and set-up happen whether or not recording is on.
  Randomize(seed);
  Set_Up_Level_State();
}

void Settle_Continued_Level() {
  // Round-trips the state through its saved-game bytes so that only what the record holds
  // survives. Enter_Run in the runner calls this for Continued runs so both sides start alike.
  std::vector<std::uint8_t> record = Saved_Game_Bytes(true);
  Clear_Game_Counters();
  Load_Saved_Game_Bytes(record);
  Forget_Session_Extras();
  Resume_Saved_Level_State();
}

void Continue_Recorded_Level() {
  RecorderState& s = State();
  Settle_Continued_Level();
  // The seed is drawn and applied even when recording is off.
  const std::uint64_t seed = Fresh_Seed();
  Randomize(seed);
  if (!s.on) return;
  std::optional<ReplayFile> kept = Recorder_Events.Kept_Replay ? Recorder_Events.Kept_Replay() : std::nullopt;
  // The kept replay is taken up only if it is unfinished, belongs to this game and mode, and its
  // last level is this level without an ending.
  const bool fits = kept && !kept->result.finished && kept->game_id == Game.GameId && kept->mode == Game.GameMode &&
                    !kept->levels.empty() && kept->levels.back().level == Game.Level &&
                    kept->levels.back().end.ending == LevelEnding::None;
  if (fits) {
    s.replay = std::move(*kept);
    s.have = true;
  } else {
    // The new replay is marked as starting from a save, and its level start is captured after the
    // settle above.
    Start_Replay(true);
    ReplayLevel level = New_Level_Entry();
    s.replay.levels.push_back(std::move(level));
  }
  // The next RunStart tap records the run as Continued, carrying this seed.
  s.next_kind = RunKind::Continued;
  s.next_seed = seed;
}

void Choose_Next_Level_Seed(std::uint64_t seed) { Chosen_Seed() = seed; }

const ReplayFile* Current_Replay() { return State().have ? &State().replay : nullptr; }
