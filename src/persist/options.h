// Reading and writing the options table of the settings store.
#pragma once

#include <optional>
#include <string>

#include "platform/settings_store.h"

constexpr const char* kSettingsApplication = "Brivale";
constexpr const char* kSettingsSection = "Options";

// A stored Boolean: "True"/"False" in any case, or a number (0 = False). Any
// other text counts as True.
bool Parse_Setting_Boolean(const std::string& text);
// A stored number: decimal text, fractions rounded (halves to even).
// Unreadable text (or a value beyond the range of a long) gives 0.
int Parse_Setting_Number(const std::string& text);

// Set from the command line (--fullscreen, --windowed): the run starts so,
// and the stored "Full Screen" is written back as it was read, whatever the
// player switches during the run.
extern std::optional<bool> FullScreenThisRun;

// The window's scale, [Display] WindowScale: 0 lets the window choose from the
// desktop, 1, 2 or 3 is the player's factor. Absent, unreadable or out of
// range: 0. Read before the window is made and never written back (the key is
// the player's to add).
constexpr const char* kDisplaySection = "Display";
int Read_Window_Scale_Setting(const SettingsStore& store);

// "Full Screen" alone: it is read before the window is shown.
void Read_Full_Screen_Option(const SettingsStore& store);
// "Custom Cursors" (default on when the desktop shows more than 30000 colours
// and the version code is above 4).
void Read_Custom_Cursors_Option(const SettingsStore& store);
// The remaining options, with the volumes clamped to 1..101; the rules get
// their share.
void Read_Remaining_Options(const SettingsStore& store);
// Copies what the rules take from the options (hints on or off) into them;
// called whenever those options change.
void Share_Options_With_Rules();
// Writes the eight keys in the order of the shutdown sequence.
void Write_Options(SettingsStore& store);
