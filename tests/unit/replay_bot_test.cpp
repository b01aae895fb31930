// The auto-player's games, recorded as replays, play again to the same end.
#include <gtest/gtest.h>

#include "bot_game.h"
#include "core/app_state.h"
#include "game/rules_options.h"
#include "support/audio_fixture.h"
#include "replay/headless_host.h"
#include "core/app_state.h"
#include "game/game_state.h"
#include "loop/cauldron.h"
#include "loop/game_tick.h"
#include "loop/hand.h"
#include "loop/piece_handling.h"
#include "replay/replay_file.h"
#include "replay/replay_recorder.h"
#include "replay/replay_runner.h"
#include "replay/state_digest.h"

namespace {
class ReplayBot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(Load_Bot_Game_Data(Program_Folder_For_Tests(), error)) << error;
  }
  void TearDown() override { Stop_Recording(); }
};

ReplayFile Recorded(const BotGameSetup& setup, bool whole) {
  BotGameSetup s = setup;
  s.record = true;
  if (whole) Play_Bot_Whole_Game(s);
  else Play_Bot_Game(s);
  const ReplayFile* replay = Current_Replay();
  return replay ? *replay : ReplayFile{};
}

// Re-runs a replay from its file bytes; the per-frame digests into `digests`.
std::string Verify(const ReplayFile& replay, std::vector<std::uint64_t>* digests = nullptr) {
  std::string error;
  std::optional<ReplayFile> read = Decode_Replay(Encode_Replay(replay), error);
  if (!read) return "decode: " + error;
  Stop_Recording();
  // The options of whoever re-runs it do not count (the auto-player plays without hints).
  Options.ShowHints = RulesOptions.ShowHints = true;
  HeadlessReplayHost host;
  ReplayRunner runner(*read, host.Hooks());
  runner.after_frame = [&] {
    host.Frame_Passed();
    if (digests) digests->push_back(Frame_State_Digest());
  };
  if (!runner.Run_All() || !runner.Check_Result()) return runner.Difference();
  return "";
}
}  // namespace

TEST_F(ReplayBot, EveryLevelDifficultyAndModeVerifies) {
  for (int mode = 0; mode <= 1; ++mode)
    for (int difficulty = 0; difficulty <= 2; ++difficulty)
      for (int level = 1; level <= 36; ++level) {
        BotGameSetup setup;
        setup.level = level;
        setup.difficulty = difficulty;
        setup.mode = mode;
        setup.seed = std::uint64_t(level * 7 + difficulty * 3 + mode);
        ReplayFile replay = Recorded(setup, false);
        ASSERT_EQ(replay.levels.size(), 1u);
        EXPECT_EQ(Verify(replay), "") << "level " << level << " difficulty " << difficulty << " mode " << mode;
      }
}

TEST_F(ReplayBot, AWholeGameVerifies) {
  BotGameSetup setup;
  setup.seed = 5;
  ReplayFile replay = Recorded(setup, true);
  ASSERT_GT(replay.levels.size(), 3u);
  EXPECT_EQ(Verify(replay), "");
}

// A game started after another in the same session finds the last game's
// leftovers in memory (the rotation hint done, a hint pause, the Cauldron
// boiling, a piece's crystals in the hand): its replay carries what the rules
// read of them, and a fresh re-run starts from the same state.
TEST_F(ReplayBot, AGameAfterAnotherInTheSameSessionVerifies) {
  BotGameSetup first;
  first.seed = 11;
  first.level = 2;
  Play_Bot_Game(first);
  HeadlessReplayHost host;
  Loop_Host = host.Hooks();
  RotateHintDone = true;
  Game.HintCooldown = 17;
  Cauldron.CauldronActive = true;
  Cauldron.DropPopupSlot = 4;
  Hand.CarriedCount = 7;
  Hand.CarriedCrystals[6].Colour = 5;
  Start_Recording(0, "test");
  Game.Level = 3;
  Game.Score = 0;
  Game.Lives = 3;
  Game.GameId = 99;
  Begin_Recorded_Level(std::uint64_t(42));
  Enter_Level_Loop();
  for (int frame = 0; frame < 300; ++frame) {
    Run_Frame(false);
    host.Frame_Passed();
  }
  Flags.HaltRequest = true;
  while (!Run_Frame(false)) host.Frame_Passed();
  Wrap_Up_Loop();
  ASSERT_NE(Current_Replay(), nullptr);
  ReplayFile replay = *Current_Replay();
  ASSERT_EQ(replay.levels.size(), 1u);
  EXPECT_TRUE(replay.levels[0].extras.rotate_hint_done);
  EXPECT_EQ(replay.levels[0].extras.hint_cooldown, 17);
  // A re-run in a process that played something else first.
  Game.HintCooldown = 0;
  RotateHintDone = false;
  Cauldron = {};
  EXPECT_EQ(Verify(replay), "");
}
