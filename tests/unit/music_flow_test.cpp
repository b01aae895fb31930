// When which music plays: menu, level tunes in rotation, level-end jingles,
// pauses; with the generated modules on an offline device.
#include <gtest/gtest.h>

#include "audio/music_flow.h"
#include "support/audio_fixture.h"
#include "support/wav_fixture.h"

namespace {
// Gives each test started sound with the music and sound options on, so these calls reach the
// mixer.
class MusicFlowTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    Start_Sound();
    Options.MusicVolume = 60;
    Options.MusicOn = true;
    Options.SoundOn = true;
  }
  // Which of the seven modules are playing, as "menu l1 ... over".
  std::string Playing() {
    // The names must be in the same order as All_Music returns its seven modules.
    const char* names[] = {"menu", "l1", "l2", "l3", "won", "complete", "over"};
    std::string out;
    auto all = All_Music();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (Is_Playing(all[i])) out += std::string(out.empty() ? "" : " ") + names[i];
    return out;
  }
  int Global_Music_Volume() { return Audio_Mixer()->Music_Volume(); }
};
}  // namespace

TEST_F(MusicFlowTest, LevelTunesFollowEachOtherInRotation) {
  Menu_Music();
  EXPECT_EQ(Playing(), "menu");
  // Four level starts in a row: after the third tune comes the first again.
  const MusicHandle expected[] = {Music.MusicLevel1, Music.MusicLevel2, Music.MusicLevel3, Music.MusicLevel1};
  const char* heard[] = {"l1", "l2", "l3", "l1"};
  for (int i = 0; i < 4; ++i) {
    Level_Start_Music();
    EXPECT_EQ(Music.LastLevelMusic, expected[i]);
    EXPECT_EQ(Playing(), heard[i]) << "the menu and the other tunes stop";
  }
}

TEST_F(MusicFlowTest, TheNextLevelTuneStartsOnceTheLastHasEnded) {
  Level_Start_Music();
  // The first level tune is still playing, so no following tune may start.
  Level_Second_Music(false);
  EXPECT_EQ(Playing(), "l1") << "still playing: nothing changes";
  Stop_Music(Music.MusicLevel1);  // as at its end (a module's own end: the mixer's tests)
  // The argument true stands for a running fade. Even with the level tune over, nothing starts.
  Level_Second_Music(true);
  EXPECT_EQ(Playing(), "") << "not while the fade runs";
  Play_Music(Music.MusicLevelWon, false);
  Level_Second_Music(false);
  EXPECT_EQ(Playing(), "won") << "not while a jingle plays";
  Stop_Music(Music.MusicLevelWon);
  Level_Second_Music(false);
  // With the level tune and the jingle both stopped, the next tune in the rotation starts.
  EXPECT_EQ(Playing(), "l2");
  EXPECT_EQ(Music.LastLevelMusic, Music.MusicLevel2);
}

TEST_F(MusicFlowTest, TheMenuTuneIsNotRestartedWhenItAlreadyPlays) {
  Menu_Music();
  // The menu tune plays for two seconds, so its place has moved off 0 before it is recorded.
  Pull(2.0);
  int order = 0, row = 0;
  Audio_Mixer()->Module_Position(Music.MusicMenu, order, row);
  // Other modules start, and Menu_Music must stop them without restarting the menu tune.
  Play_Music(Music.MusicLevel2, false);
  Play_Music(Music.MusicGameOver, false);
  Menu_Music();
  EXPECT_EQ(Playing(), "menu");
  int order_after = 0, row_after = 0;
  Audio_Mixer()->Module_Position(Music.MusicMenu, order_after, row_after);
  EXPECT_EQ(order_after * 1000 + row_after, order * 1000 + row) << "it plays on from where it was";
}

TEST_F(MusicFlowTest, TheLevelEndPlaysItsJingleOverAQuietMenuTune) {
  struct Case {
    bool complete, lost;
    int music_volume;
    const char* heard;
    int fade_volume;
  } cases[] = {
      {true, false, 60, "menu complete", 80},  // level 36 won: never the level-won jingle
      {false, false, 60, "menu won", 80},
      {false, true, 95, "menu over", 100},
      {false, true, 101, "menu over", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heard);
    Options.MusicVolume = c.music_volume;
    Level_Start_Music();
    Level_End_Music(c.complete, c.lost);
    EXPECT_EQ(Playing(), c.heard);
    EXPECT_EQ(Audio_Mixer()->Module_Volume(Music.MusicMenu), 10);
    EXPECT_EQ(Music.MusicFadeVolume, c.fade_volume);
    EXPECT_EQ(Global_Music_Volume(), c.fade_volume);
    // the next level brings the global volume back down
    Level_Start_Music();
    // The next level start brings the global volume back to MusicVolume, capped at 100.
    EXPECT_EQ(Global_Music_Volume(), std::min(c.music_volume, 100));
  }
}

TEST_F(MusicFlowTest, SwitchingAwayPausesEverythingAndComingBackResumesIt) {
  Level_Start_Music();
  // The cauldron's looping sample is a channel, so the pause must cover samples as well as music.
  Start_Cauldron_Loop();
  Pause_All_Audio();
  EXPECT_EQ(Playing(), "");
  EXPECT_TRUE(Is_Paused(Music.MusicLevel1));
  EXPECT_EQ(Audio_Mixer()->Channel_State(SampleTable.LoopChannel), PlayState::Paused);
  // The first 0.2 s must already be silent, so the fade-out on pausing is shorter than that.
  EXPECT_EQ(wav_fixture::Peak(Pull(0.2), 0), 0.0f) << "after the short fade-out: silence";
  EXPECT_EQ(wav_fixture::Peak(Pull(0.5), 0), 0.0f);

  // While the player has paused the game, returning to the window must not resume anything.
  Flags.GamePaused = true;
  Resume_All_Audio();
  EXPECT_TRUE(Is_Paused(Music.MusicLevel1)) << "the player's pause keeps the music paused";
  Flags.GamePaused = false;
  Resume_All_Audio();
  EXPECT_EQ(Playing(), "l1");
  EXPECT_EQ(Audio_Mixer()->Channel_State(SampleTable.LoopChannel), PlayState::Playing);

  // The pause button pauses only the music, and Resume_Level_Music brings it back.
  Pause_Playing_Music();  // the pause button
  EXPECT_TRUE(Is_Paused(Music.MusicLevel1));
  Resume_Level_Music();
  EXPECT_EQ(Playing(), "l1");
}

TEST_F(MusicFlowTest, WithMusicOffNothingStarts) {
  Options.MusicOn = false;
  Menu_Music();
  Level_Start_Music();
  Level_End_Music(false, false);
  Hof_Music(true);
  EXPECT_EQ(Playing(), "");
  // With music off, no tune in the rotation was picked either.
  EXPECT_EQ(Music.LastLevelMusic, 0u);
  // Without sound, the calls must return before touching any module.
  Options.SoundAvailable = false;  // and without sound nothing is even touched
  Options.MusicOn = true;
  Menu_Music();
  EXPECT_EQ(Playing(), "");
}

TEST_F(MusicFlowTest, TheHallOfFameRestartsTheMenuTuneOnlyWhenComingFromAGame) {
  Level_Start_Music();
  Play_Music(Music.MusicGameOver, false);
  // Without a game (false), only the jingle stops, and the level tune plays on.
  Hof_Music(false);
  EXPECT_EQ(Playing(), "l1") << "the jingles stop; the rest is left";
  Hof_Music(true);
  EXPECT_EQ(Playing(), "menu");
}
