// Start-up: window creation and the Load handler, in their order.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "app/display_mode.h"
#include "app/frm_start.h"
#include "app/messages.h"
#include "app/pointers.h"
#include "app/startup_trace.h"
#include "audio/audio_library.h"
#include "audio/music.h"
#include "audio/music_flow.h"
#include "audio/sample_table.h"
#include "common/conventions.h"
#include "core/app_state.h"
#include "core/program_folder.h"
#include "core/timing.h"
#include "game/level_file.h"
#include "game/piece_file.h"
#include "gfx/fonts.h"
#include "gfx/resources.h"
#include "gfx/stage.h"
#include "gfx/transitions.h"
#include "loop/loop_host.h"
#include "online/server_setting.h"
#include "persist/data_folder.h"
#include "persist/hall_of_fame.h"
#include "persist/options.h"
#include "persist/player_table.h"
#include "platform/embedded.h"
#include "replay/data_digest.h"
#include "replay/replay_recorder.h"
#include "replay/replay_store.h"
#include "screens/in_game_help.h"
#include "screens/progress_markers.h"
#include "screens/progress_screen.h"
#include "screens/screen_flow.h"
#include "screens/sound_card_dialog.h"

namespace {
constexpr Rect kLoadingWord{383, 632, 128, 34};
constexpr int kLoadingWordX = 329, kLoadingWordY = 286;
constexpr int kIndicatorX = 460, kIndicatorY = 307;
constexpr int kCurtainColumn = 573;
constexpr int kVersionLabelX = 686, kVersionLabelY = 8;  // "Version 1.06 ", a picture of its own
constexpr double kMinimumLoadingMs = 1500;

void Loading_Step() {
  if (Form) Form->Update_Loading_Game_Status(false);
}

void Folder_Message(const std::string& text) {
  if (Form) Form->Window_Display().Message_Box(kAppTitle, text, false);
}
}  // namespace

void frmStart::Form_Initialize() {
  display_.Set_Title(kAppTitle);
  settings_.Load();
  Read_Full_Screen_Option(settings_);
  Environment.ScreenWidth = display_.Desktop_Width();
  Environment.ScreenHeight = display_.Desktop_Height();
  Decide_Display_Mode(display_);
  DisplayMode.BackdropLoaded = true;  // the mode chosen above is in force
}

void frmStart::Update_Loading_Game_Status(bool force) {
  double now = Now_Ms();
  if (!force && now - last_loading_step_ms_ <= 150) return;
  last_loading_step_ms_ = now;
  Blit(Window(), kIndicatorX, kIndicatorY, MiscBitmap.Picture(), 512, 632 + 8 * loading_frame_, 16, 7);
  loading_frame_ = (loading_frame_ + 1) % 3;
}

void frmStart::Wait_Until_Shown(double most_ms) {
  const double start = Now_Ms();
  while (!exposed_ && !Timing.SkipWaits && Now_Ms() - start < most_ms) Wait(1, true);
}

// The Load handler: each step below in its order.
void frmStart::Form_Load() {
  Enter_Program_Folder();
  Prepare_Desktop();
  Show_Black_Window();
  Check_Desktop_And_Read_Options();
  Open_Sound();
  Load_Game_Data();
  Hold_Loading_Screen();
  Open_Menu();
}

// 1. The program folder is the current folder. Every path the game opens is
// absolute, so a refusal only costs relative paths in messages: it is told on
// stderr and start-up goes on.
void frmStart::Enter_Program_Folder() {
  if (chdir(ProgramFolder.c_str()) != 0)
    std::fprintf(stderr, "brivale: cannot enter the program folder %s: %s\n", ProgramFolder.c_str(), std::strerror(errno));
  Data_Folders.Show_Message = Folder_Message;
}

// 2.-9. Colours, cursors, the icon; start-up takes no input; the data folder;
// random numbers and the window's offsets.
void frmStart::Prepare_Desktop() {
  // 2.-3. Colours, system version, cursors.
  Environment.ColourCount = Colour_Count(display_);
  Environment.WindowsVersion = Data_Folders.WindowsVersion;
  Read_Custom_Cursors_Option(settings_);
  if (Options.CustomCursors)
    Load_Cursor_Set(Environment.ColourCount > 30000 && Environment.WindowsVersion >= 6 ? 2 : 1);

  // 4. The window's icon (the task bar shows it; no class hook is needed).
  cBitmap icon;
  if (icon.CreateFromPicture(Embedded_Resource("icon"))) display_.Set_Icon(icon.Picture());
  Startup_Milestone("form-ready");
  // 5. Let the desktop catch up. The icon is the window's property, set
  // before the call returns, so there is nothing to wait for: the pending
  // events are processed and the pointer applied.
  Do_Events_And_Cursor();

  // 6. No activation is handled and no input taken until start-up ends.
  Flags.Loading = true;
  Flags.AppInactive = true;
  activation_hook_ = true;

  // 7. The data folder on first use: a (re)made per-user folder gets a fresh
  // Hall of Fame file with the default results.
  if (Create_Data_Folder_On_First_Use()) Fill_Default_Hall_Of_Fame();

  // 8.-9. Random numbers; the desktop and the window offsets.
  Randomize_From_Time_Of_Day();
  Compute_Window_Offsets(display_);
  Set_Sprite_Offscreen_Origin(-Environment.ScreenWidth, -Environment.ScreenHeight);
}

// 10.-14. The window placed and shown, black with the version label and the
// loading word; the loading time starts.
void frmStart::Show_Black_Window() {
  // 10.-11. Place and show the window. The wait that follows gives the
  // desktop time to put the window on the screen; on X the window is there
  // once its first expose arrives, so the wait ends then and its length is
  // only its limit.
  display_.Restore_Window();
  exposed_ = false;
  if (Options.FullScreen) {
    display_.Place_Window(0, 0);
    display_.Show_Window();
    if (DisplayMode.ResolutionChanged || DisplayMode.DepthChanged) Wait_Until_Shown(1500);
  } else {
    display_.Place_Window(Environment.WindowOffsetX, Environment.WindowOffsetY);
    display_.Show_Window();
    Wait_Until_Shown(DisplayMode.DepthChanged ? 1500 : 150);
  }

  Startup_Milestone("window-shown");
  // 12. Busy pointer.
  Busy_Pointer();

  // 13. Black background; the clock; the start of the loading time. The
  // version label stands on the black background while loading.
  Fill(Window(), Window().Bounds(), kBlack);
  cBitmap version_label;
  if (version_label.CreateFromPicture(Embedded_Resource("version"))) {
    version_label.RenderBitmap(Window(), kVersionLabelX, kVersionLabelY);
    version_label_area_ = {kVersionLabelX, kVersionLabelY, version_label.Width(), version_label.Height()};
  }
  Init_Clock(clock_);
  loading_start_ms_ = Now_Ms();
  Startup_Milestone("loading-start");

  // 14. The misc picture and the loading word.
  MiscBitmap.CreateFromPicture(Embedded_Resource("misc"));
  Blit(Window(), kLoadingWordX, kLoadingWordY, MiscBitmap.Picture(), kLoadingWord.x, kLoadingWord.y, kLoadingWord.w,
       kLoadingWord.h);
  Do_Events();
}

// 15.-16. The desktop's size and colours told when too small; the options.
void frmStart::Check_Desktop_And_Read_Options() {
  if (Environment.ScreenWidth < kWindowWidth || Environment.ScreenHeight < kWindowHeight)
    display_.Message_Box(kAppTitle, kResolutionMessage, true);
  if (Environment.ColourCount < 30000) display_.Message_Box(kAppTitle, kColourMessage, true);

  Read_Remaining_Options(settings_);
  // Where the Internet Hall of Fame server is ([Online] Server=, or the
  // environment variable BRIVALE_HOF_SERVER).
  online::Read_Server_Setting(settings_);
}

// 17. Sound: the default output device at 44100 Hz. Without one the player
// is told once the menu is up (Open_Menu).
void frmStart::Open_Sound() {
  Options.SoundAvailable = Audio_Init();
  if (!Options.SoundAvailable) {
    Options.SoundOn = false;
    Options.MusicOn = false;
  }
  Startup_Milestone("sound-opened");
}

// 18.-21. The curtain, the data files, the sounds, pictures and fonts, and
// the recording of replays.
void frmStart::Load_Game_Data() {
  // 18. The curtain's texture.
  Update_Loading_Game_Status(true);
  CurtainStrip = Surface(1, 600, kBlack);
  Blit(CurtainStrip, 0, 0, MiscBitmap.Picture(), kCurtainColumn, 0, 1, 600);

  // 19. Data files.
  Do_Events_And_Cursor();
  Load_Pieces(Program_Path("pieces1.dat"), Program_Path("pieces2.dat"), [this] { Do_Events_And_Cursor(); });
  Do_Events_And_Cursor();
  Load_Levels(Program_Path("levels.dat"));
  Do_Events_And_Cursor();
  Load_Hall_Of_Fame();
  Do_Events_And_Cursor();
  Load_Players();  // also makes the selected player current
  Do_Events_And_Cursor();
  Startup_Milestone("data-files");
  // 20. Volumes, music and sound samples. The modules are opened later
  // (Hold_Loading_Screen) and the samples decoded on a thread of their own
  // while this one loads the pictures and fonts (the two share nothing); the
  // loading indicator steps with the pictures.
  Apply_Option_Volumes();
  Load_Music(Program_Path("music"));
  std::thread sound_loading([] {
    Load_Samples();
    Startup_Milestone("sound-loaded");
  });
  Load_Resources(Loading_Step);
  Startup_Milestone("pictures");
  Fill_Marker_Table();
  Loop_Host.Show_Progress = Show_Progress;
  Loop_Host.Select_Hint = Select_Hint;
  Loop_Host.Serve_Hint_Bubble = Serve_Hint_Bubble;
  // Every level played is recorded; the data the levels come from is named
  // in each replay by its digest. The replays are kept in the data folder:
  // the game in progress beside its saved game, the last games, those of the
  // Hall of Fame's results.
  const std::uint64_t data_digest = Game_Data_Digest(ProgramFolder).value_or(0);
  Start_Recording(data_digest, BRIVALE_VERSION);
  Open_Replay_Store(data_digest, BRIVALE_VERSION);
  // 21. The eleven bitmap fonts and their width files.
  Load_Fonts(Program_Path("images"), Loading_Step);
  Startup_Milestone("fonts");
  sound_loading.join();
}

// 22. The loading screen stays at least 1.5 s; the music is opened meanwhile.
void frmStart::Hold_Loading_Screen() {
  Startup_Milestone("loading-done");
  Open_Music_In_Background();
  while (Now_Ms() - loading_start_ms_ < kMinimumLoadingMs && !Timing.SkipWaits) {
    Update_Loading_Game_Status(false);
    Wait(50, true);
  }
  Startup_Milestone("minimum-done");
}

// 23.-24. The version label goes; the menu; input is welcome from now on.
void frmStart::Open_Menu() {
  Fill(Window(), version_label_area_, kBlack);
  Do_Events_And_Cursor();
  Startup_Milestone_At_Next_Frame("menu-frame");
  Start_Menu();

  Set_Enabled(true);
  Do_Events_And_Cursor();
  Arrow_Pointer();
  Flags.Loading = false;
  Flags.AppInactive = false;
  Set_Enabled(false);
  Set_Enabled(true);
  // The missing sound device, in a dialog over the menu.
  Tell_No_Sound_Card();
}
