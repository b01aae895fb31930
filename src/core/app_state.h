// Program-wide state every layer may read: the options, what start-up learns
// of the desktop, the screen flags, the pointers and the display decisions;
// one plain struct per topic so that tests can reset it.
#pragma once

#include <cstdint>

#include "core/cursor_handle.h"

// The options of the settings store (application "Brivale", section "Options").
struct OptionsState {
  bool FullScreen = true;
  bool CustomCursors = true;
  bool InternetAlwaysConnected = false;
  bool ShowHints = true;
  bool UploadResult = true;
  int ShowStartNewGameMessage = 0;  // read and written back unchanged
  int SoundVolume = 75;             // 1..101
  int MusicVolume = 60;             // 1..101
  bool SoundOn = true;              // SoundVolume > 9
  bool MusicOn = true;              // MusicVolume > 9
  bool SoundAvailable = false;
};
extern OptionsState Options;

// What start-up learns about the desktop and the system.
struct EnvironmentState {
  int ScreenWidth = 800, ScreenHeight = 600;
  int WindowOffsetX = 0, WindowOffsetY = 0;
  std::int64_t ColourCount = 0;
  int WindowsVersion = 11;  // the code of a system that keeps per-user data folders
};
extern EnvironmentState Environment;

// Which screen is up and what is going on.
struct ScreenFlagsState {
  bool MenuScreen = false, ProgressScreen = false, GameScreen = false, HofScreen = false, StoryScreen = false;
  bool StageShown = false;
  bool LevelRunning = false, ProgressRunning = false, GamePaused = false, InGameHelpShown = false;
  bool DeactivationPending = false, HaltRequest = false;
  bool Loading = false, AppInactive = false;
  bool SavedButtonsTimer = false, SavedScrollbarsTimer = false;
};
extern ScreenFlagsState Flags;

// The pointers. 0 = none.
struct CursorState {
  CursorHandle ArrowCursor = 0, BusyCursor = 0, TextCursor = 0, CurrentCursor = 0;
  bool OriginalClassCursorKept = false;
};
extern CursorState Cursors;

// The display decisions (whether the program runs full screen and whether it
// has taken over the desktop for it).
struct DisplayModeState {
  bool ResolutionChangeAvailable = false;
  bool ResolutionChanged = false;  // full screen taken at the desktop's depth
  bool DepthChanged = false;       // full screen taken on a desktop too small or too poor in colours
  bool FullScreenBeforeDeactivate = false;
  bool BackdropLoaded = false;
};
extern DisplayModeState DisplayMode;

void Reset_App_State();
