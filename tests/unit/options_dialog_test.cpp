// The options dialog, headless: its layout, what cancel and OK do to the
// options, the volumes, the music, full screen and the pointers, and the two
// dialogs it opens over itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "app/display_mode.h"
#include "app/frm_start.h"
#include "app/input_hooks.h"
#include "app/screen_keys.h"
#include "audio/audio_library.h"
#include "audio/music.h"
#include "audio/sample_table.h"
#include "core/app_state.h"
#include "core/program_folder.h"
#include "core/timing.h"
#include "dialogs/check_boxes.h"
#include "dialogs/dialog_keys.h"
#include "dialogs/dialog_windows.h"
#include "dialogs/scroll_bars.h"
#include "game/rules_options.h"
#include "persist/data_folder.h"
#include "persist/hall_of_fame.h"
#include "persist/options.h"
#include "platform/files.h"
#include "platform/null_display.h"
#include "screens/dialog_flow.h"
#include "screens/options_dialog.h"
#include "support/audio_fixture.h"
#include "support/dialog_fixture.h"

namespace {
constexpr int kLeft = 184, kTop = 20;  // where the options dialog stands
constexpr int kCancel = 1, kOk = 2;

class OptionsDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Reset_App_State();
    Scrollbar_State = ScrollbarsState();
    Music = {};
    SampleTable = {};
    SoundPreview = {};
    MusicPlaying = false;
    OpenDialog.clear();
    Data_Folders = {};
    ProgramFolder = Program_Folder_For_Tests();
    setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    std::filesystem::create_directories(Data_Folder(1));
    Load_Test_Sheet(Resources.ScrollBullets, folder_, "scrbull.bmp", 2, 1, 20, 32, kMagenta);
    form = std::make_unique<frmStart>(display, clock, SettingsStore(folder_ / "Brivale.ini"));
    Fill_Host_Hooks(display);
    Dialog_Host.Play_Sound = [](int sample) { Sounds().push_back(sample); };
    // A desktop larger than the window, in full screen: the box can switch.
    Options.FullScreen = true;
    Decide_Display_Mode(display);
    Apply_Display_Mode(display);
    form->Set_Activation_Hook(true);
  }
  void TearDown() override {
    Clear_Host_Hooks();
    form.reset();
    Audio_Free();
    AudioLibrary.Make_Device = nullptr;
    Timing = {};
    unsetenv("XDG_DATA_HOME");
    DialogTest::TearDown();
  }

  // The audio library on an offline device with the generated music and the
  // samples, as start-up loads them, the volumes set from the options.
  void Start_Sound() {
    AudioLibrary.Make_Device = [] { return std::make_unique<OfflineAudioDevice>(); };
    ASSERT_TRUE(Audio_Init());
    Options.SoundAvailable = true;
    Load_Music(Program_Folder_For_Tests() + "/music");
    Load_Samples();
    ASSERT_NE(Music.MusicMenu, 0u);
    Set_Global_Sample_Volume(Options.SoundVolume - 1);
    Set_Global_Music_Volume(Options.MusicVolume - 1);
  }

  void Open() {
    Open_Screen_Dialog("options");
    ASSERT_EQ(OpenDialog, "options");
    ASSERT_TRUE(Resources.DialogSprites[0].active);
  }
  void Answer(int result) {
    Dialogs.DialogResult = result;
    tmrForm_Buttons_Timer();
  }
  void Answer_Wide(int result) {
    Dialogs.WideResult = result;
    tmrForm_Buttons_Timer();
  }
  // Clicks the middle of a box's picture.
  void Flip_Box(int box) {
    const CheckBoxRecord& b = Dialogs.CheckBoxes[0][std::size_t(box)];
    Press_Check_Box_At(0, b.screenX + 15, b.screenY + 15);
  }
  // Takes the bar's bullet and drags it `dx` pixels, then lets go.
  void Drag_Bar(int bar, int dx) {
    const ScrollbarRecord& b = Scrollbar_State.Scrollbars[0][std::size_t(bar)];
    int x = b.screenX + int(b.offset) + 10, y = b.screenY + 10;
    ASSERT_TRUE(Press_Scrollbar_At(0, x, y));
    Move_Scrollbar_Pointer(0, x + dx, y, true);
    Release_Scrollbars();
  }
  int Bar_Value(int bar) { return int(Scrollbar_State.Scrollbars[0][std::size_t(bar)].value); }
  Mixer& Mix() { return *Audio_Mixer(); }

  NullDisplay display;
  VirtualClock clock;
  std::unique_ptr<frmStart> form;
};

TEST_F(OptionsDialogTest, LayoutButtonsBoxesAndBarsFollowTheOptions) {
  for (bool switchable : {false, true}) {
    SCOPED_TRACE(switchable ? "switchable display" : "fixed display");
    DisplayMode.ResolutionChangeAvailable = switchable;
    Options.ShowHints = false;
    Options.InternetAlwaysConnected = true;
    Options.CustomCursors = false;
    Open();
    EXPECT_EQ(Resources.DialogSprites[0].x, kLeft);
    EXPECT_EQ(Resources.DialogSprites[0].y, kTop);
    EXPECT_EQ(Dialog(0).Width(), 430);
    EXPECT_EQ(Dialog(0).Height(), 552);

    // OK and cancel in a row at x 61 and 230 (the higher number leftmost),
    // y 467; the wide buttons in a column at x 130, y 360 and 410.
    const auto& buttons = Dialogs.FormButtons[0];
    for (int b = 0; b < kFormButtons; ++b) EXPECT_EQ(buttons[std::size_t(b)].visible, b <= 1) << "button " << b;
    EXPECT_EQ(buttons[1].x, kLeft + 61);
    EXPECT_EQ(buttons[0].x, kLeft + 230);
    EXPECT_EQ(buttons[0].y, kTop + 467);
    EXPECT_EQ(buttons[1].y, kTop + 467);
    const auto& wide = Dialogs.WideFormButtons[0];
    EXPECT_TRUE(wide[0].visible && wide[1].visible);
    EXPECT_FALSE(wide[2].visible);
    EXPECT_EQ(wide[0].x, kLeft + 130);
    EXPECT_EQ(wide[1].x, kLeft + 130);
    EXPECT_EQ(wide[0].y, kTop + 360);
    EXPECT_EQ(wide[1].y, kTop + 410);

    struct Box {
      int y, width;
      bool checked;
    } boxes[4] = {{220, 130, true}, {255, 137, false}, {325, 253, true}, {290, 167, false}};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const CheckBoxRecord& box = Dialogs.CheckBoxes[0][std::size_t(i)];
      EXPECT_EQ(box.relX, 100);
      EXPECT_EQ(box.relY, boxes[i].y);
      EXPECT_EQ(box.screenY, kTop + boxes[i].y);
      EXPECT_EQ(box.width, boxes[i].width);
      EXPECT_EQ(box.checked, boxes[i].checked);
      EXPECT_EQ(box.inUse, i != kFullScreenBox || switchable);
      // The picture of its state: checked column 536, unchecked 504.
      EXPECT_EQ(Source_Of(Dialog(0).At(100 + 10, boxes[i].y + 10)),
                (Source{false, (boxes[i].checked ? 536 : 504) + 10, 208 + 10}));
    }
    EXPECT_FALSE(Dialogs.CheckBoxes[0][4].inUse);
    // The "Full Screen" box reacts only on a switchable display.
    Flip_Box(kFullScreenBox);
    EXPECT_EQ(Dialogs.CheckBoxes[0][kFullScreenBox].checked, !switchable);

    for (int bar = 0; bar < 2; ++bar) {
      const ScrollbarRecord& b = Scrollbar_State.Scrollbars[0][std::size_t(bar)];
      EXPECT_EQ(b.relX, 127);
      EXPECT_EQ(b.relY, bar == 0 ? 112 : 177);
    }
    Answer(kCancel);
    EXPECT_FALSE(Any_Dialog_Active());
  }
}

// With the generated button pictures, what shows of the buttons stands
// centred on the dialog: each wide button of the column, and the OK and
// cancel row taken together, to within a pixel.
TEST_F(OptionsDialogTest, TheButtonPicturesShowCentredOnTheDialog) {
  const std::string images = Program_Folder_For_Tests() + "/images/";
  ASSERT_TRUE(Resources.DialogButtons.CreateFromFile(images + "frmbtn.bmp", 3, 16, "", kWhite));
  ASSERT_TRUE(Resources.WideButtons.CreateFromFile(images + "frmbtn2.bmp", 3, 5, "", kWhite));
  Open();
  // The first and last screen columns where a button's normal picture is opaque.
  auto shown = [](const cSpriteBitmaps& sheet, const ButtonRecord& b, int button) {
    const int cell = button * 3 + 1, cx = sheet.CellX(cell), cy = sheet.CellY(cell);
    int left = sheet.CellWidth(), right = -1;
    for (int y = 0; y < sheet.CellHeight(); ++y)
      for (int x = 0; x < sheet.CellWidth(); ++x)
        if (sheet.Mask(cx + x, cy + y)) left = std::min(left, x), right = std::max(right, x);
    return std::pair{b.x + left, b.x + right};
  };
  // Twice the middle, so that a span of an even width has a whole one.
  const int middle2 = 2 * kLeft + Dialog(0).Width();
  auto off_centre2 = [&](int left, int right) { return left + right + 1 - middle2; };
  for (int button : {0, 1}) {
    const auto [left, right] = shown(Resources.WideButtons, Dialogs.WideFormButtons[0][std::size_t(button)], button);
    EXPECT_LE(std::abs(off_centre2(left, right)), 2)
        << "wide button " << button << " shows from " << left << " to " << right;
  }
  const auto [ok_left, ok_right] = shown(Resources.DialogButtons, Dialogs.FormButtons[0][1], 1);
  const auto [cancel_left, cancel_right] = shown(Resources.DialogButtons, Dialogs.FormButtons[0][0], 0);
  EXPECT_LT(ok_right, cancel_left);
  EXPECT_LE(std::abs(off_centre2(ok_left, cancel_right)), 2)
      << "the row shows from " << ok_left << " to " << cancel_right;
  Answer(kCancel);
}

// A computer without a sound device: the bars stand on the stored volumes
// and move; OK keeps what they show, cancel what was stored; nothing plays
// and nothing is switched on.
TEST_F(OptionsDialogTest, WithoutSoundTheBarsShowAndChangeTheStoredVolumes) {
  ASSERT_FALSE(Options.SoundAvailable);
  ASSERT_EQ(Audio_Mixer(), nullptr);
  Options.SoundOn = Options.MusicOn = false;  // as start-up leaves them without a device
  for (int answer : {kCancel, kOk}) {
    SCOPED_TRACE(answer == kOk ? "OK" : "cancel");
    Open();
    EXPECT_EQ(Bar_Value(0), 75);
    EXPECT_EQ(Bar_Value(1), 60);
    for (int bar = 0; bar < 2; ++bar) {
      const ScrollbarRecord& b = Scrollbar_State.Scrollbars[0][std::size_t(bar)];
      EXPECT_TRUE(b.inUse);
      EXPECT_FLOAT_EQ(b.offset, float((bar == 0 ? 75 : 60) - 1) * b.step);
    }
    Drag_Bar(0, -40);
    Drag_Bar(1, 30);
    const int sound = Bar_Value(0), music = Bar_Value(1);
    EXPECT_LT(sound, 75);
    EXPECT_GT(music, 60);
    EXPECT_FALSE(MusicPlaying) << "the music bar passed 10 without a device";
    EXPECT_EQ(SoundPreview.PreviewChannel, 0u);

    Answer(answer);
    EXPECT_FALSE(Any_Dialog_Active());
    EXPECT_EQ(Options.SoundVolume, answer == kOk ? sound : 75);
    EXPECT_EQ(Options.MusicVolume, answer == kOk ? music : 60);
    EXPECT_FALSE(Options.SoundOn);
    EXPECT_FALSE(Options.MusicOn);
    EXPECT_EQ(Audio_Mixer(), nullptr);
  }
  // The next opening shows the volumes taken over.
  const int kept = Options.SoundVolume;
  Open();
  EXPECT_EQ(Bar_Value(0), kept);
}

TEST_F(OptionsDialogTest, CancelRestoresTheVolumesAndChangesNoOption) {
  Start_Sound();
  Play_Music(Music.MusicMenu, true);
  Open();
  // The bars stand on the volumes.
  EXPECT_EQ(Bar_Value(0), 75);
  EXPECT_EQ(Bar_Value(1), 60);
  for (int bar = 0; bar < 2; ++bar) {
    const ScrollbarRecord& b = Scrollbar_State.Scrollbars[0][std::size_t(bar)];
    EXPECT_TRUE(b.inUse);
    EXPECT_EQ(b.relY, bar == 0 ? 112 : 177);
    EXPECT_FLOAT_EQ(b.offset, float((bar == 0 ? 75 : 60) - 1) * b.step);
  }
  EXPECT_TRUE(MusicPlaying);
  const OptionsState before = Options;

  Drag_Bar(0, -60);
  Drag_Bar(1, 40);
  for (int box = 0; box < 4; ++box) Flip_Box(box);
  ASSERT_NE(Mix().Sample_Volume(), 74) << "the sound bar is heard at once";
  ASSERT_NE(Mix().Music_Volume(), 59);
  ASSERT_FALSE(Dialogs.CheckBoxes[0][kFullScreenBox].checked);

  Answer(kCancel);
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_EQ(Mix().Sample_Volume(), 74);
  EXPECT_EQ(Mix().Music_Volume(), 59);
  EXPECT_TRUE(Is_Playing(Music.MusicMenu));
  auto fields = [](const OptionsState& o) {
    return std::tuple(o.FullScreen, o.CustomCursors, o.InternetAlwaysConnected, o.ShowHints, o.UploadResult,
                      o.SoundVolume, o.MusicVolume, o.SoundOn, o.MusicOn);
  };
  EXPECT_EQ(fields(Options), fields(before));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Brivale.ini")) << "cancel writes nothing";
  // Unchecking "Full Screen" and cancelling leaves full screen as it was.
  EXPECT_TRUE(Options.FullScreen);
  EXPECT_TRUE(display.full_screen);
}

TEST_F(OptionsDialogTest, OkTakesTheBarsAndBoxesOver) {
  Start_Sound();
  Options.ShowHints = RulesOptions.ShowHints = true;
  Options.InternetAlwaysConnected = false;
  Options.CustomCursors = true;
  Open();
  Drag_Bar(0, -40);
  Drag_Bar(1, 30);
  for (int box = 0; box < 4; ++box) Flip_Box(box);
  const int sound = Bar_Value(0), music = Bar_Value(1);
  ASSERT_LT(sound, 75);
  ASSERT_GT(music, 60);

  Answer(kOk);
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_EQ(Options.SoundVolume, sound);
  EXPECT_EQ(Options.MusicVolume, music);
  EXPECT_TRUE(Options.SoundOn && Options.MusicOn);
  EXPECT_EQ(Mix().Sample_Volume(), sound - 1) << "the bars already set the volumes";
  EXPECT_EQ(Mix().Music_Volume(), music - 1);
  EXPECT_FALSE(Options.ShowHints);
  EXPECT_FALSE(RulesOptions.ShowHints) << "the rules follow the hints box";
  EXPECT_TRUE(Options.InternetAlwaysConnected);
  EXPECT_FALSE(Options.CustomCursors);
  // Full screen given up; the activation hook is back afterwards.
  EXPECT_FALSE(Options.FullScreen);
  EXPECT_FALSE(display.full_screen);
  EXPECT_TRUE(DisplayMode.BackdropLoaded);
  EXPECT_TRUE(form->Activation_Hook_Installed());
  // Written at once, not only at shutdown: a kill now keeps the choice.
  SettingsStore written(folder_ / "Brivale.ini");
  written.Load();
  auto stored = [&](const char* key) { return written.Get(kSettingsSection, key).value_or("(missing)"); };
  EXPECT_EQ(stored("Sound Volume"), std::to_string(sound));
  EXPECT_EQ(stored("Music Volume"), std::to_string(music));
  EXPECT_EQ(stored("Show Hints"), "False");
  EXPECT_EQ(stored("Internet Always Connected"), "True");
  EXPECT_EQ(stored("Custom Cursors"), "False");
  EXPECT_EQ(stored("Full Screen"), "False");

  // Taken again the next time.
  Open();
  EXPECT_FALSE(Dialogs.CheckBoxes[0][kFullScreenBox].checked);
  Flip_Box(kFullScreenBox);
  Answer(kOk);
  EXPECT_TRUE(Options.FullScreen);
  EXPECT_TRUE(display.full_screen);
}

// F11 while the dialog is open switches at once; the box follows, so that OK
// keeps the new state and cancel does not undo it.
TEST_F(OptionsDialogTest, TheFullScreenKeyWhileOpenMovesTheBoxAlong) {
  for (int answer : {kOk, kCancel}) {
    SCOPED_TRACE(answer == kOk ? "OK" : "cancel");
    const bool was = Options.FullScreen;
    Open();
    ASSERT_EQ(Dialogs.CheckBoxes[0][kFullScreenBox].checked, was);
    Full_Screen_Key();
    EXPECT_EQ(Options.FullScreen, !was);
    EXPECT_EQ(display.full_screen, !was);
    EXPECT_EQ(Dialogs.CheckBoxes[0][kFullScreenBox].checked, !was);
    Answer(answer);
    EXPECT_EQ(Options.FullScreen, !was);
    EXPECT_EQ(display.full_screen, !was);
  }
  // Closed, the dialog's box is not drawn over the screen any more.
  const Surface before = display.Front();
  Full_Screen_Key();
  const Surface& after = display.Front();
  EXPECT_TRUE(std::equal(after.Data(), after.Data() + 800 * 600, before.Data()));
}

TEST_F(OptionsDialogTest, MusicBarAtNineOrLessTurnsMusicOffAndPassing10StartsItAgain) {
  Start_Sound();
  Play_Music(Music.MusicMenu, true);
  Open();
  Drag_Bar(1, -200);
  EXPECT_EQ(Bar_Value(1), 1);
  Answer(kOk);
  EXPECT_EQ(Options.MusicVolume, 1);
  EXPECT_FALSE(Options.MusicOn);
  EXPECT_TRUE(Options.SoundOn);
  for (MusicHandle m : All_Music()) EXPECT_FALSE(Is_Playing(m));

  // Music off: moving the bar past 10 starts the menu tune at once; cancel
  // stops it again, and then leaves the effect volume as the sound bar set it.
  Open();
  EXPECT_FALSE(MusicPlaying);
  Drag_Bar(1, 50);
  EXPECT_TRUE(Is_Playing(Music.MusicMenu));
  Drag_Bar(0, -30);
  const int moved_sound = Bar_Value(0);
  ASSERT_NE(moved_sound, Options.SoundVolume);
  Answer(kCancel);
  EXPECT_FALSE(Is_Playing(Music.MusicMenu));
  EXPECT_FALSE(Options.MusicOn);
  EXPECT_EQ(Mix().Sample_Volume(), moved_sound - 1);
  EXPECT_EQ(Options.SoundVolume, 75);
}

TEST_F(OptionsDialogTest, BothAnswersGoBackToARunningLevel) {
  for (int answer : {kCancel, kOk}) {
    for (bool game_screen : {false, true}) {
      SCOPED_TRACE(testing::Message() << "answer " << answer << (game_screen ? ", game screen" : ", menu"));
      Flags.GameScreen = Flags.LevelRunning = game_screen;
      form->tmrGame.Set_Enabled(false);
      Open();
      Answer(answer);
      EXPECT_FALSE(Any_Dialog_Active());
      EXPECT_EQ(form->tmrGame.Enabled(), game_screen);
    }
  }
}

TEST_F(OptionsDialogTest, CustomCursorsAreLoadedAgainOrGivenUp) {
  Options.CustomCursors = false;
  Environment.ColourCount = 1 << 24;
  Open();
  Flip_Box(kCustomCursorsBox);
  Answer(kOk);
  ASSERT_NE(Cursors.ArrowCursor, 0u) << "pointer files in " << ProgramFolder;
  EXPECT_NE(Cursors.BusyCursor, 0u);
  EXPECT_NE(Cursors.TextCursor, 0u);
  EXPECT_EQ(Cursors.CurrentCursor, Cursors.ArrowCursor);
  EXPECT_EQ(display.current_cursor, Cursors.ArrowCursor);

  // OK again with custom cursors on loads a fresh set and lets the old go.
  const CursorState first = Cursors;
  Open();
  Answer(kOk);
  EXPECT_NE(Cursors.ArrowCursor, first.ArrowCursor);
  EXPECT_EQ(display.current_cursor, Cursors.ArrowCursor);
  EXPECT_EQ(display.Cursor_Image(first.ArrowCursor), nullptr);
  EXPECT_NE(display.Cursor_Image(Cursors.ArrowCursor), nullptr);

  const CursorState second = Cursors;
  Open();
  Flip_Box(kCustomCursorsBox);
  Answer(kOk);
  EXPECT_EQ(Cursors.ArrowCursor, 0u);
  EXPECT_EQ(Cursors.BusyCursor, 0u);
  EXPECT_EQ(Cursors.TextCursor, 0u);
  EXPECT_EQ(Cursors.CurrentCursor, 0u);
  EXPECT_EQ(display.current_cursor, 0u);
  EXPECT_EQ(display.system_cursor, SystemCursor::Arrow);
  EXPECT_EQ(display.Cursor_Image(second.ArrowCursor), nullptr);
}

TEST_F(OptionsDialogTest, HofClearAndCreditsOpenOverOptionsAndEscStillClosesIt) {
  struct Case {
    int wide_result;
    const char* key;
    int escape;  // what Esc answers in it
  } cases[] = {{1, "hof clear", 256}, {2, "credits", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    HallOfFame[0][0].Score = 999999;
    Sounds().clear();
    Open();
    Answer_Wide(c.wide_result);
    EXPECT_EQ(OpenDialog, c.key);
    EXPECT_EQ(Dialogs.WideResult, 0);
    ASSERT_TRUE(Resources.DialogSprites[1].active);
    EXPECT_TRUE(Resources.DialogSprites[0].active);
    EXPECT_EQ(Sounds(), std::string(c.key) == "credits" ? std::vector<int>{} : std::vector<int>{32});

    EXPECT_EQ(Escape_Result(1), c.escape);
    Answer(Escape_Result(1));
    EXPECT_FALSE(Resources.DialogSprites[1].active);
    EXPECT_TRUE(Resources.DialogSprites[0].active);
    EXPECT_EQ(OpenDialog, "options");
    EXPECT_EQ(HallOfFame[0][0].Score, 999999) << "only yes clears the Hall of Fame";

    // Esc on the options dialog still cancels it.
    EXPECT_EQ(Escape_Result(0), kCancel);
    Answer(Escape_Result(0));
    EXPECT_FALSE(Any_Dialog_Active());
  }
}
TEST_F(OptionsDialogTest, HofClearYesRefillsAndWritesTheLocalHallOfFame) {
  HallOfFame[0][0] = {"Zed", 36, 999999, 2};
  LevelRecords[1][7] = {"Zed", 7, 4242, 0};
  Open();
  Answer_Wide(1);
  ASSERT_EQ(OpenDialog, "hof clear");
  Answer(512);
  EXPECT_FALSE(Resources.DialogSprites[1].active);
  EXPECT_TRUE(Resources.DialogSprites[0].active);
  EXPECT_EQ(OpenDialog, "options");
  EXPECT_NE(HallOfFame[0][0].Score, 999999);
  EXPECT_EQ(LevelRecords[1][7].Score, 0);
  auto bytes = Read_File(Hall_Of_Fame_Path(), 1 << 20);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), kHallOfFameSize);

  // The options dialog goes on working: OK closes it.
  Answer(kOk);
  EXPECT_FALSE(Any_Dialog_Active());
}
}  // namespace
