// The rescue sound (effect 17) never overlaps itself: the rule asks for it as
// an effect that waits for its last playing, and with the game's player a
// knight saved while it still sounds is saved in silence.
#include <vector>

#include "game/board.h"
#include "game/game_state.h"
#include "game/knights.h"
#include "game/rule_sounds.h"
#include "game/run_tables.h"
#include "game/tick_state.h"
#include "loop/sound_player.h"
#include "support/audio_fixture.h"

namespace {
int g_rescues_heard = 0;

class KnightSoundTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    Game = {};
    Board = {};
    KnightMoves = {};
    ScorePopups = {};
    Sparkles = {};
    Tick = {};
    RuleSounds = {};
    g_rescues_heard = 0;
    Place_Cells();
    Board[100].Content = kWhiteCastle;
  }
  void TearDown() override {
    RuleSounds = {};
    AudioFixture::TearDown();
  }
  // A Knight one step below the white castle reaches it in this frame.
  static void Save_A_Knight() {
    Game.KnightsByRank[0] = 1;
    KnightMove& m = KnightMoves[1];
    m = KnightMove{};
    m.Active = true;
    m.Departed = true;
    m.Kind = 202;
    m.DY = -6;
    m.PosX = float(Board[100].X);
    m.PosY = float(Board[100].Y + 6);
    m.TargetX = Board[100].X;
    m.TargetY = Board[100].Y;
    Knight_Pass();
  }
};

TEST_F(KnightSoundTest, ARescueAsksForItsSoundAloneThenTheBurstsSoundQuieterWhileTheLastStillSounds) {
  Save_A_Knight();
  EXPECT_EQ(Take_Sound_Requests(), (std::vector<SoundRequest>{{17, 80, true, 0}, {23, 70, false, 35}}));
}

TEST_F(KnightSoundTest, ARescueWhileTheLastOneStillSoundsIsSilent) {
  Start_Sound();
  Options.SoundOn = true;
  // The game's player, counting the rescues that started a playback.
  RuleSounds.Player = [] {
    for (const SoundRequest& request : Take_Sound_Requests())
      if (Play_Request(request) != 0) g_rescues_heard += request.Sample == 17 ? 1 : 0;
  };
  Save_A_Knight();
  Save_A_Knight();
  EXPECT_EQ(Game.KnightsSaved[0], 2);
  EXPECT_EQ(g_rescues_heard, 1);
  Pull(10);  // long enough for any effect to end
  Save_A_Knight();
  EXPECT_EQ(g_rescues_heard, 2);
}
}  // namespace
