/*
 * These tests cover reading and writing the [Options] settings and the [Display] window scale
 * through SettingsStore. The read functions fill the global Options, and Write_Options writes
 * those values back. Most tests call Reset_App_State first, so earlier cases and tests cannot leak
 * values through those globals. Full screen and custom cursors have their own readers; the tests
 * call them before Read_Remaining_Options, and call Write_Options last.
 */
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "game/rules_options.h"
#include "persist/options.h"

namespace {
// Puts the text under an "[Options]" header, so each case lists only key=value lines.
SettingsStore Store(const std::string& options) {
  SettingsStore s;
  s.Parse("[Options]\n" + options);
  return s;
}
}  // namespace

TEST(Options, VolumesAreParsedClampedAndDecideSoundAndMusic) {
  struct Case { const char* text; int volume; bool on; };
  // Per these cases, volumes are clamped to 1..101, and text that cannot be read gives 1.
  // Fractions round, so "7.5" gives 8. Sound and music are on only from 10 upward: 9 is off and 10
  // is on.
  const Case cases[] = {
      {"5", 5, false},   {"10", 10, true},  {"9", 9, false},    {"250", 101, true}, {"abc", 1, false},
      {"0", 1, false},   {"-40", 1, false}, {"100", 100, true}, {"101", 101, true}, {"", 1, false},
      {"7.5", 8, false}, {"99999999999", 1, false}, {" 42 ", 42, true},
      // numbers beyond any integer (the fuzz target's inputs) read as 0, and
      // are never rounded first: the checking build stops on that
      {"1111111111111111111111111111111111111111", 1, false}, {"2147483647.5", 1, false},
      {"2147483646.5", 101, true},
  };
  for (const Case& c : cases) {
    // Options is global, so without this reset a case would start from the previous case's
    // volumes.
    Reset_App_State();
    Read_Remaining_Options(Store(std::string("Sound Volume=") + c.text + "\nMusic Volume=" + c.text + "\n"));
    EXPECT_EQ(Options.SoundVolume, c.volume) << c.text;
    EXPECT_EQ(Options.MusicVolume, c.volume) << c.text;
    EXPECT_EQ(Options.SoundOn, c.on) << c.text;
    EXPECT_EQ(Options.MusicOn, c.on) << c.text;
  }
}

// Only "False" in any case and "0" read as false; empty, "no" and unreadable text all read as
// true.
TEST(Options, BooleansReadTrueUnlessPlainlyFalse) {
  struct Case { const char* text; bool value; };
  for (Case c : {Case{"True", true}, {"False", false}, {"false", false}, {"FALSE", false}, {"yes", true},
                 {"no", true}, {"0", false}, {"-1", true}, {"", true}, {"garbage", true}}) {
    EXPECT_EQ(Parse_Setting_Boolean(c.text), c.value) << c.text;
    Reset_App_State();
    Read_Remaining_Options(Store(std::string("Internet Always Connected=") + c.text + "\n"));
    EXPECT_EQ(Options.InternetAlwaysConnected, c.value) << c.text;
  }
}

// The rules keep their own copy of the hints option: reading the options
// hands it over.
TEST(Options, TheRulesTakeTheHintsOptionAsRead) {
  for (bool shown : {false, true}) {
    Reset_App_State();
    // Starts the rules' copy at the opposite value, so a match shows that the read set it.
    RulesOptions.ShowHints = !shown;
    Read_Remaining_Options(Store(std::string("Show Hints=") + (shown ? "True" : "False") + "\n"));
    EXPECT_EQ(Options.ShowHints, shown);
    EXPECT_EQ(RulesOptions.ShowHints, shown);
  }
}

TEST(Options, DefaultsWhenAbsent) {
  Reset_App_State();
  // Cleared first, so reading true afterwards shows that the default was applied.
  Options.FullScreen = false;
  SettingsStore empty;
  Read_Full_Screen_Option(empty);
  Read_Remaining_Options(empty);
  EXPECT_TRUE(Options.FullScreen);
  EXPECT_FALSE(Options.InternetAlwaysConnected);
  EXPECT_TRUE(Options.ShowHints);
  EXPECT_TRUE(Options.UploadResult);
  EXPECT_EQ(Options.ShowStartNewGameMessage, 0);
  EXPECT_EQ(Options.SoundVolume, 75);
  EXPECT_EQ(Options.MusicVolume, 60);

  // custom cursors default on only with many colours and a recent system
  Environment.ColourCount = 1 << 24;
  // Only ColourCount changes between the two reads below, so it alone turns the default off.
  Environment.WindowsVersion = 11;
  Read_Custom_Cursors_Option(empty);
  EXPECT_TRUE(Options.CustomCursors);
  Environment.ColourCount = 256;
  Read_Custom_Cursors_Option(empty);
  EXPECT_FALSE(Options.CustomCursors);
  // Unreadable text reads as true, even with the low colour count set above.
  Read_Custom_Cursors_Option(Store("Custom Cursors=maybe\n"));
  EXPECT_TRUE(Options.CustomCursors);
}

TEST(Options, WrittenInTheShutdownOrderAndUnknownNumberKeptUnchanged) {
  Reset_App_State();
  SettingsStore store = Store("Music Volume=20\nShow Start New Game Message=3\nCustom Cursors=False\n");
  Read_Full_Screen_Option(store);
  Read_Custom_Cursors_Option(store);
  Read_Remaining_Options(store);
  Options.FullScreen = false;
  // FullScreen is changed after reading, so the written "False" comes from Options and not from
  // the file. The unknown message value 3 is written back as it was read.
  Write_Options(store);
  EXPECT_EQ(store.Text(),
            "[Options]\n"
            "Full Screen=False\n"
            "Sound Volume=75\n"
            "Music Volume=20\n"
            "Internet Always Connected=False\n"
            "Show Hints=True\n"
            "Custom Cursors=False\n"
            "Upload result to Internet=True\n"
            "Show Start New Game Message=3\n");
}

// [Display] WindowScale: 0 to 3 as written, anything else automatic (0); the
// eight options written at shutdown leave the player's key as it was and add
// none of their own.
TEST(Options, TheWindowScaleIsReadFromItsOwnSectionAndNeverWritten) {
  struct Case {
    const char* file;
    int scale;
  };
  const Case cases[] = {
      {"", 0},
      {"[Display]\nWindowScale=0\n", 0},
      {"[Display]\nWindowScale=1\n", 1},
      {"[Display]\nwindowscale=2\n", 2},
      {"[Display]\nWindowScale= 3 \n", 3},
      {"[Display]\nWindowScale=4\n", 0},
      {"[Display]\nWindowScale=-2\n", 0},
      {"[Display]\nWindowScale=big\n", 0},
      {"[Display]\nWindowScale=2.4\n", 2},
      {"[Options]\nWindowScale=2\n", 0},  // another section's key is not it
  };
  for (const Case& c : cases) {
    SettingsStore store;
    store.Parse(c.file);
    // Each case parses into a new store, so no key from an earlier case is present.
    EXPECT_EQ(Read_Window_Scale_Setting(store), c.scale) << c.file;
  }

  Reset_App_State();
  SettingsStore store;
  store.Parse("[Display]\nWindowScale=7\n[Options]\nFull Screen=False\n");
  Read_Full_Screen_Option(store);
  Read_Remaining_Options(store);
  Write_Options(store);
  // The value 7 would read as 0, yet writing leaves the stored text unchanged.
  EXPECT_EQ(store.Get(kDisplaySection, "WindowScale"), "7");
  SettingsStore fresh;
  Write_Options(fresh);
  // Writing into an empty store adds no [Display] section or WindowScale key.
  EXPECT_EQ(fresh.Text().find("Display"), std::string::npos);
  EXPECT_EQ(fresh.Text().find("WindowScale"), std::string::npos);
}
