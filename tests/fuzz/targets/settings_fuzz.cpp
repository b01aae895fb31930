// Any bytes as Brivale.ini: the store written back reads as the same store
// (and is written the same again); the options read from it are in their
// ranges, and the options written into it and read again are the same.
#include <cstdint>
#include <string>

#include "core/app_state.h"
#include "persist/options.h"
#include "platform/settings_store.h"
#include "fuzz_check.h"

namespace {
void Read_All(const SettingsStore& store) {
  Options = {};
  Read_Full_Screen_Option(store);
  Read_Custom_Cursors_Option(store);
  Read_Remaining_Options(store);
  Require(Options.SoundVolume >= 1 && Options.SoundVolume <= 101);
  Require(Options.MusicVolume >= 1 && Options.MusicVolume <= 101);
  Require(Options.SoundOn == (Options.SoundVolume > 9) && Options.MusicOn == (Options.MusicVolume > 9));
}

bool Same(const OptionsState& a, const OptionsState& b) {
  return a.FullScreen == b.FullScreen && a.CustomCursors == b.CustomCursors &&
         a.InternetAlwaysConnected == b.InternetAlwaysConnected && a.ShowHints == b.ShowHints &&
         a.UploadResult == b.UploadResult && a.ShowStartNewGameMessage == b.ShowStartNewGameMessage &&
         a.SoundVolume == b.SoundVolume && a.MusicVolume == b.MusicVolume;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SettingsStore store;
  store.Parse(text);
  const std::string written = store.Text();
  SettingsStore again;
  again.Parse(written);
  Require(again.Text() == written);

  Environment.ColourCount = size % 2 ? 16777216 : 256;
  Environment.WindowsVersion = 10;
  FullScreenThisRun.reset();
  Read_All(store);
  const OptionsState read = Options;
  Write_Options(store);
  SettingsStore saved;
  saved.Parse(store.Text());
  Read_All(saved);
  Require(Same(Options, read));
  return 0;
}
