#include "bot_game.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include "bot_driver.h"
#include "bot_trace.h"
#include "bot_strategy.h"
#include "common/conventions.h"
#include "core/app_state.h"
#include "core/clock.h"
#include "core/timing.h"
#include "game/game_state.h"
#include "game/hint_texts.h"
#include "game/level_file.h"
#include "game/level_setup.h"
#include "game/levels.h"
#include "game/piece_file.h"
#include "game/rules_options.h"
#include "game/shapes.h"
#include "game/wells.h"
#include "gfx/stage.h"
#include "loop/game_buttons.h"
#include "loop/game_tick.h"
#include "loop/loop_host.h"
#include "platform/null_display.h"
#include "loop/level_entry.h"
#include "replay/data_digest.h"
#include "replay/replay_recorder.h"

namespace {
constexpr int kFramesPerSecond = 40;
// A level that is neither won nor lost after 20 minutes of game time counts as lost.
constexpr int kFrameCap = 20 * 60 * kFramesPerSecond;
// A careful player looks at the board before each piece: the bot takes two
// seconds, which is what makes the Arcade Game's clock count.
constexpr int kThinkFrames = 2 * kFramesPerSecond;
// Knights walking and bridges going: the bot waits for the board to settle,
// as a player watches the animation, but not for ever.
constexpr int kMostCalmWait = 6 * kFramesPerSecond;

const char* const kMoveNames[] = {"lay", "Cauldron", "open the crystal ball of"};

struct DataFile {
  const char* name;
  std::uintmax_t least_size;
};
const DataFile kDataFiles[] = {
    {"levels.dat", std::uintmax_t(kLevelCount) * 3310},
    {"pieces1.dat", std::uintmax_t(kShapeCount) * kBoardShapeRecordSize},
    {"pieces2.dat", std::uintmax_t(kShapeCount) * kWellShapeRecordSize},
};

// What is still to build with: the colours of the level's pieces, and whether
// multi-coloured crystals come (from its pieces, or from the fourth well from
// level 4 on while that well has any left).
PlanColours Colours_To_Come(int level) {
  const LevelRecord& record = Levels[std::size_t(level)];
  PlanColours colours;
  colours.colours = (std::uint32_t(record.ColourMask) << 1) & 0xFC;
  bool fourth_well = level >= 4 && (Wells[kSingleCrystalWell].Shape >= 1 || WellStock[kSingleCrystalWell] > 0);
  colours.multi = (record.ColourMask & 1) != 0 || fourth_well;
  return colours;
}

// The map with only what never moves: locked stones, hexes and castles.
PlanState Empty_Map(const PlanState& state) {
  PlanState empty = state;
  for (int k = 1; k <= kCellCount; ++k) {
    std::size_t i = std::size_t(k);
    if (Is_Crystal(empty.content[i])) empty.content[i] = empty.base[i];
    empty.item[i] = 0;
  }
  return empty;
}

std::string& Bot_Data_Folder() {
  static std::string folder;
  return folder;
}

// A new game's state, as the game has it before its first level.
void New_Game(const BotGameSetup& setup) {
  Game = {};
  Reset_App_State();
  Forget_Session_Extras();
  Options.ShowHints = RulesOptions.ShowHints = false;
  Options.SoundOn = false;
  Game.Level = setup.level;
  Game.Difficulty = setup.difficulty;
  Game.GameMode = setup.mode;
  Game.Lives = 3;
  Game.GameId = std::int32_t(setup.seed % 2147483647u);
  Refill_Hints(setup.difficulty);
  if (setup.record) {
    auto digest = Game_Data_Digest(Bot_Data_Folder());
    Start_Recording(digest.value_or(0), BRIVALE_VERSION);
  } else {
    Stop_Recording();
  }
}

// What the window's screen-button timer does first when a game button was
// clicked while the level runs: it asks the loop to halt.
void Halt_On_Game_Button() {
  if (Game.TickActive) Flags.HaltRequest = true;
}

// The level on the board starts running in a headless window, with the game
// buttons where the game screen has them.
void Enter_Loop(NullDisplay& display, VirtualClock& clock) {
  Loop_Host = {};
  Loop_Host.Window = &display;
  Loop_Host.Run_tmrWait = Halt_On_Game_Button;
  Place_Game_Buttons();
  Init_Clock(clock);
  if (Stage.Width() != 800 || Stage.Height() != 600) Stage.CreateAtSize(800, 600);
  Forget_Moving_Pictures();
  Enter_Level_Loop();
}

void Set_Up_Level(std::uint64_t seed, NullDisplay& display, VirtualClock& clock) {
  Begin_Recorded_Level(seed);
  Enter_Loop(display, clock);
}

// Takes the piece of the move and lays or drops it; a crystal ball is looked
// at once it is open. Returns whether a piece left the hand.
bool Carry_Out(BotDriver& hands, const BotStrategy& strategy, const PlanMap& map, BotMove move, BotGameResult& result) {
  if (!hands.Pick(move.well)) return false;
  if (move.kind == BotMove::kOpenBall) move = strategy.Best_Use(PlanState::From_Board(Board), BotDriver::Piece_In_Hand());
  if (move.kind == BotMove::kLay && hands.Lay(map, move.rotation, move.anchor)) {
    ++result.pieces_laid;
    return true;
  }
  // The board changed under the planned place: think again with the piece in hand.
  if (move.kind == BotMove::kLay && !hands.Ended()) {
    BotMove again = strategy.Best_Use(PlanState::From_Board(Board), BotDriver::Piece_In_Hand());
    if (again.kind == BotMove::kLay && hands.Lay(map, again.rotation, again.anchor)) {
      ++result.pieces_laid;
      return true;
    }
  }
  return !hands.Ended() && hands.Drop_In_Cauldron();
}
}  // namespace

bool Load_Bot_Game_Data(const std::string& folder, std::string& error) {
  Bot_Data_Folder() = folder;
  for (const DataFile& file : kDataFiles) {
    std::filesystem::path path = std::filesystem::path(folder) / file.name;
    std::error_code code;
    std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code) {
      error = path.string() + ": missing (" + code.message() + ")";
      return false;
    }
    if (size < file.least_size) {
      error = path.string() + ": too short (" + std::to_string(size) + " bytes, at least " +
              std::to_string(file.least_size) + " expected)";
      return false;
    }
  }
  Load_Pieces(folder + "/pieces1.dat", folder + "/pieces2.dat");
  Load_Levels(folder + "/levels.dat");
  return true;
}

namespace {
// Plays the level now set up to its end or the frame cap.
BotGameResult Play_Level(const BotGameSetup& setup, NullDisplay& display, VirtualClock& clock) {
  PlanMap map;
  map.Build(Board, BoardShapes);
  BotStrategy strategy(map, Colours_To_Come(setup.level), Empty_Map(PlanState::From_Board(Board)));
  BotDriver hands(display, clock, kFrameCap);
  BotGameResult result;
  while (!hands.Ended()) {
    if (setup.idle && !(setup.leave_at_frame > 0 && hands.Frames() >= setup.leave_at_frame)) {
      hands.Step();
      continue;
    }
    if (setup.leave_at_frame > 0 && hands.Frames() >= setup.leave_at_frame && !Game.Carrying &&
        BotDriver::Free_To_Act()) {
      hands.Leave();
      while (hands.Step()) {
      }
      result.left = !hands.Cap_Hit() && !Game.LevelWon && !Game.LevelFailed && !Game.RetryLevel;
      break;
    }
    if (!BotDriver::Free_To_Act() || Game.Carrying) {
      hands.Step();
      continue;
    }
    hands.Step_Until(BotDriver::Board_Calm, kMostCalmWait);
    for (int i = 0; i < kThinkFrames && hands.Step();) ++i;
    strategy.Set_Colours(Colours_To_Come(setup.level));
    std::vector<SeenPiece> seen = BotDriver::Seen_Pieces();
    if (seen.empty() || !BotDriver::Free_To_Act()) continue;
    BotMove move = strategy.Choose(PlanState::From_Board(Board), seen);
    Bot_Trace("frame %d: board %.2f, %zu pieces seen; %s well %d rotation %d cell %d: %.2f\n", hands.Frames(),
              strategy.Value(PlanState::From_Board(Board), {}, 0), seen.size(), kMoveNames[move.kind], move.well,
              move.rotation, move.anchor, move.value);
    Carry_Out(hands, strategy, map, move, result);
  }
  result.frame_cap_hit = hands.Cap_Hit();
  result.won = !result.frame_cap_hit && Game.LevelWon;
  result.frames = hands.Frames();
  result.seconds_used = hands.Frames() / double(kFramesPerSecond);
  result.cauldron_drops = Game.CauldronDrops;
  result.score = Game.LevelScore;  // before a lost level's points are taken back
  if (!result.frame_cap_hit) Wrap_Up_Loop();
  return result;
}
}  // namespace

BotGameResult Play_Bot_Game(const BotGameSetup& setup) {
  NullDisplay display;
  VirtualClock clock;
  New_Game(setup);
  Set_Up_Level(setup.seed, display, clock);
  return Play_Level(setup, display, clock);
}

BotGameResult Play_Bot_Continued_Level(const BotGameSetup& setup) {
  NullDisplay display;
  VirtualClock clock;
  Options.ShowHints = RulesOptions.ShowHints = false;
  Options.SoundOn = false;
  Continue_Recorded_Level();
  Enter_Loop(display, clock);
  BotGameSetup level = setup;
  level.level = Game.Level;
  return Play_Level(level, display, clock);
}

namespace {
// Levels from `setup.level` on, as a player goes through a game, each attempt
// played as `attempt(n)` says until it gives nothing.
std::vector<BotGameResult> Play_Attempts(const BotGameSetup& setup,
                                         const std::function<std::optional<BotGameSetup>(std::size_t)>& attempt) {
  NullDisplay display;
  VirtualClock clock;
  New_Game(setup);
  std::vector<BotGameResult> results;
  for (std::uint64_t n = 0;; ++n) {
    std::optional<BotGameSetup> level = attempt(std::size_t(n));
    if (!level) break;
    // Each level has a seed of its own, drawn from the game's.
    Set_Up_Level(setup.seed * 1000003u + n, display, clock);
    level->level = Game.Level;
    results.push_back(Play_Level(*level, display, clock));
    const BotGameResult& last = results.back();
    if (last.frame_cap_hit || last.left) break;
    if (last.won) {
      if (Game.Level >= kLevelCount) break;
      ++Game.Level;
    } else if (!Game.RetryLevel) {
      break;  // the last life is lost
    }
  }
  return results;
}
}  // namespace

std::vector<BotGameResult> Play_Bot_Whole_Game(const BotGameSetup& setup) {
  return Play_Attempts(setup, [&setup](std::size_t) { return std::optional<BotGameSetup>(setup); });
}

std::vector<BotGameResult> Play_Bot_Scripted_Game(const BotGameSetup& setup, const std::vector<BotGameSetup>& attempts) {
  return Play_Attempts(setup, [&attempts](std::size_t n) {
    return n < attempts.size() ? std::optional<BotGameSetup>(attempts[n]) : std::nullopt;
  });
}

BotGameResult Play_Bot_Whole_Game_Summed(const BotGameSetup& setup) {
  const std::vector<BotGameResult> levels = Play_Bot_Whole_Game(setup);
  BotGameResult game;
  for (const BotGameResult& level : levels) {
    game.frame_cap_hit = game.frame_cap_hit || level.frame_cap_hit;
    game.pieces_laid += level.pieces_laid;
    game.cauldron_drops += level.cauldron_drops;
    game.frames += level.frames;
    game.seconds_used += level.seconds_used;
  }
  game.won = !levels.empty() && levels.back().won && Game.Level >= kLevelCount;
  game.score = Game.Score;
  game.last_level = Game.Level;
  game.levels_played = int(levels.size());
  return game;
}

const ReplayFile* Record_Bot_Whole_Game(int mode, int difficulty, std::uint64_t seed) {
  BotGameSetup setup;
  setup.mode = mode;
  setup.difficulty = difficulty;
  setup.seed = seed;
  setup.record = true;
  Play_Bot_Whole_Game(setup);
  return Current_Replay();
}

bool Bot_Pick_Point(int& x, int& y) {
  for (int w = 1; w <= kWellCount; ++w) {
    const WellPiece& piece = Wells[std::size_t(w)];
    if (piece.Shape >= 1 && (!piece.Hidden || w == kSingleCrystalWell)) {
      Well_Point(w, x, y);
      return true;
    }
  }
  return false;
}

std::vector<std::uint8_t> Recorded_Replay_Bytes() {
  const ReplayFile* replay = Current_Replay();
  return replay ? Encode_Replay(*replay) : std::vector<std::uint8_t>{};
}
