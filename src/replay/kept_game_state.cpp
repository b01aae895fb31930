/*
 * Copies the game's globals when constructed and writes them back when destroyed. The Copy
 * struct's member initialisers read each global while make_unique builds it, so the kept state is
 * the state at construction. The destructor assigns the fields back one by one, restoring only
 * some of the screen flags.
 */
#include "replay/kept_game_state.h"

#include "common/conventions.h"
#include "core/app_state.h"
#include "core/timing.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/hints.h"
#include "game/rules_options.h"
#include "game/run_tables.h"
#include "game/tick_state.h"
#include "game/wells.h"
#include "loop/cauldron.h"
#include "loop/dirty_rects.h"
#include "loop/hand.h"
#include "loop/input_tap.h"
#include "loop/loop_host.h"
#include "loop/loop_state.h"
#include "loop/piece_handling.h"
#include "loop/sparkles.h"
#include "persist/saved_game.h"

struct KeptGameState::Copy {
  GameState game = Game;
  BoardTable board = Board;
  decltype(Wells) wells = Wells;
  decltype(WellStock) well_stock = WellStock;
  decltype(Hints) hints = Hints;
  decltype(ScorePopups) popups = ScorePopups;
  decltype(Sparkles) sparkles = Sparkles;
  decltype(KnightMoves) knight_moves = KnightMoves;
  HandState hand = Hand;
  TickState tick = Tick;
  LoopRunState loop_run = LoopRun;
  GameInputState input = GameInput;
  CauldronState cauldron = Cauldron;
  bool rotate_hint_done = RotateHintDone;
  RulesOptionsState rules_options = RulesOptions;
  bool show_hints = Options.ShowHints;
  ScreenFlagsState flags = Flags;
  bool saved_game_present = SavedGamePresent;
  // The generator's state is taken through Rnd_State and returned through Set_Rnd_State in the
  // destructor.
  RandomState random = Rnd_State();
  int wait_depth = Timing.WaitDepth;
  // The tap and loop-host hooks are kept too, so hooks that the re-run installs do not outlive it.
  InputTapHooks tap = Input_Tap;
  LoopHostHooks host = Loop_Host;
};

KeptGameState::KeptGameState() : copy_(std::make_unique<Copy>()) {}

KeptGameState::~KeptGameState() {
  const Copy& c = *copy_;
  // A run cut short leaves its pictures and its wait behind.
  Release_Sparkle_Pictures();
  Clear_Dirty_Rects();
  // The cleanup above runs first, while the re-run's state is still in place; only then is each
  // kept value assigned back.
  Game = c.game;
  Board = c.board;
  Wells = c.wells;
  WellStock = c.well_stock;
  Hints = c.hints;
  ScorePopups = c.popups;
  Sparkles = c.sparkles;
  KnightMoves = c.knight_moves;
  Hand = c.hand;
  Tick = c.tick;
  LoopRun = c.loop_run;
  GameInput = c.input;
  Cauldron = c.cauldron;
  RotateHintDone = c.rotate_hint_done;
  RulesOptions = c.rules_options;
  Options.ShowHints = c.show_hints;
  // The halts and the level's flags; the screen flags are the watcher's,
  // which goes back to a screen of its own.
  Flags.LevelRunning = c.flags.LevelRunning;
  Flags.GamePaused = c.flags.GamePaused;
  Flags.InGameHelpShown = c.flags.InGameHelpShown;
  Flags.DeactivationPending = c.flags.DeactivationPending;
  Flags.HaltRequest = c.flags.HaltRequest;
  SavedGamePresent = c.saved_game_present;
  Set_Rnd_State(c.random);
  Timing.WaitDepth = c.wait_depth;
  Input_Tap = c.tap;
  Loop_Host = c.host;
}
