// The auto-player's games, recorded as replays, play again to the same end.
#include <gtest/gtest.h>

#include "bot_game.h"
#include "core/app_state.h"
#include "game/rules_options.h"
#include "support/audio_fixture.h"
#include "replay/headless_host.h"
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
