/*
 * Reads the options from the settings store into Options and writes them back. Every stored value
 * passes through Parse_Setting_Boolean or Parse_Setting_Number, which both rely on Parse_Decimal.
 * The reads come in three calls, full screen first, then custom cursors, then the rest, and a
 * full-screen choice made for this run is kept apart so the stored one survives it.
 */
#include "persist/options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "common/conventions.h"
#include "core/app_state.h"
#include "game/rules_options.h"

namespace {
// Drops every whitespace character, inside the text as well as at its ends: " 1 2 " becomes "12".
std::string Lower_Trimmed(const std::string& text) {
  std::string s;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) s.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  return s;
}

bool Parse_Decimal(const std::string& text, double& value) {
  std::string s = Lower_Trimmed(text);
  if (s.empty()) return false;
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  // Only an optional sign, digits and at most one point pass; ".5" and "5." count, a lone "." or
  // "-" does not.
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(s[i]))) digits = true;
    else if (s[i] == '.' && !point) point = true;
    else return false;
  }
  if (!digits) return false;
  value = std::strtod(s.c_str(), nullptr);
  // A digit string too long for a double reads as infinite and is refused.
  return std::isfinite(value);
}

std::optional<std::string> Get(const SettingsStore& store, const char* key) {
  return store.Get(kSettingsSection, key);
}

bool Read_Boolean(const SettingsStore& store, const char* key, bool fallback) {
  auto text = Get(store, key);
  return text ? Parse_Setting_Boolean(*text) : fallback;
}

int Read_Number(const SettingsStore& store, const char* key, int fallback) {
  auto text = Get(store, key);
  return text ? Parse_Setting_Number(*text) : fallback;
}

const char* Bool_Text(bool b) { return b ? "True" : "False"; }
}  // namespace

bool Parse_Setting_Boolean(const std::string& text) {
  std::string s = Lower_Trimmed(text);
  if (s == "true") return true;
  if (s == "false") return false;
  double v = 0;
  if (Parse_Decimal(s, v)) return v != 0;
  return true;
}

int Parse_Setting_Number(const std::string& text) {
  double v = 0;
  if (!Parse_Decimal(text, v)) return 0;
  // A number that would not round to an integer reads as 0; it is checked
  // before rounding, since rounding it would not fit the result.
  if (v < -2147483648.5 || v >= 2147483647.5) return 0;
  // For example 2147483647.4 passes and rounds to 2147483647, while 2147483647.5 reads as 0.
  return int(Round(v));
}

std::optional<bool> FullScreenThisRun;

namespace {
bool StoredFullScreen = true;  // as read, kept when the run overrides it
}  // namespace

int Read_Window_Scale_Setting(const SettingsStore& store) {
  auto text = store.Get(kDisplaySection, "WindowScale");
  int scale = text ? Parse_Setting_Number(*text) : 0;
  return scale >= 0 && scale <= 3 ? scale : 0;
}

void Read_Full_Screen_Option(const SettingsStore& store) {
  StoredFullScreen = Read_Boolean(store, "Full Screen", true);
  // A choice from the command line wins; StoredFullScreen keeps the stored value for
  // Write_Options.
  Options.FullScreen = FullScreenThisRun.value_or(StoredFullScreen);
}

void Read_Custom_Cursors_Option(const SettingsStore& store) {
  // The fallback applies only when the key is absent.
  bool fallback = Environment.ColourCount > 30000 && Environment.WindowsVersion > 4;
  Options.CustomCursors = Read_Boolean(store, "Custom Cursors", fallback);
}

void Read_Remaining_Options(const SettingsStore& store) {
  Options.InternetAlwaysConnected = Read_Boolean(store, "Internet Always Connected", false);
  Options.ShowHints = Read_Boolean(store, "Show Hints", true);
  Options.UploadResult = Read_Boolean(store, "Upload result to Internet", true);
  Options.ShowStartNewGameMessage = Read_Number(store, "Show Start New Game Message", 0);
  // Clamped before the on flags are derived: a stored 5 stays 5 and turns the sound off, since
  // only volumes above 9 count as on; a stored 0 becomes 1.
  Options.SoundVolume = std::clamp(Read_Number(store, "Sound Volume", 75), 1, 101);
  Options.MusicVolume = std::clamp(Read_Number(store, "Music Volume", 60), 1, 101);
  Options.SoundOn = Options.SoundVolume > 9;
  Options.MusicOn = Options.MusicVolume > 9;
  Share_Options_With_Rules();
}

void Share_Options_With_Rules() { RulesOptions.ShowHints = Options.ShowHints; }

void Write_Options(SettingsStore& store) {
  // While the run overrides full screen, the value read at start is written, so a switch made
  // during the run does not stick.
  store.Set(kSettingsSection, "Full Screen", Bool_Text(FullScreenThisRun ? StoredFullScreen : Options.FullScreen));
  store.Set(kSettingsSection, "Sound Volume", std::to_string(Options.SoundVolume));
  store.Set(kSettingsSection, "Music Volume", std::to_string(Options.MusicVolume));
  store.Set(kSettingsSection, "Internet Always Connected", Bool_Text(Options.InternetAlwaysConnected));
  store.Set(kSettingsSection, "Show Hints", Bool_Text(Options.ShowHints));
  store.Set(kSettingsSection, "Custom Cursors", Bool_Text(Options.CustomCursors));
  store.Set(kSettingsSection, "Upload result to Internet", Bool_Text(Options.UploadResult));
  store.Set(kSettingsSection, "Show Start New Game Message", std::to_string(Options.ShowStartNewGameMessage));
}
