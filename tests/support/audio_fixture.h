// The audio library started on an offline device, with the generated music
// and the embedded samples loaded: a test pulls the output by hand, so sound
// time passes only when it says so.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/app_state.h"
#include "audio/audio_library.h"
#include "audio/music.h"
#include "audio/sample_table.h"
#include "audio/volume_controls.h"

inline std::string Program_Folder_For_Tests() {
  const char* bin = std::getenv("BRIVALE_BIN");
  return bin ? bin : "bin";
}

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_App_State();
    Music = {};
    SampleTable = {};
    SoundPreview = {};
    AudioLibrary.Make_Device = [this] {
      auto device = std::make_unique<OfflineAudioDevice>();
      device_ = device.get();
      return device;
    };
  }
  void TearDown() override {
    Audio_Free();
    AudioLibrary.Make_Device = nullptr;
    Options.SoundAvailable = false;
  }

  // Starts the library and loads everything, as start-up does.
  void Start_Sound() {
    ASSERT_TRUE(Audio_Init());
    Options.SoundAvailable = true;
    Load_Music(Program_Folder_For_Tests() + "/music");
    Load_Samples();
    ASSERT_NE(Music.MusicMenu, 0u) << "the generated modules in " << Program_Folder_For_Tests() << "/music";
  }

  // The next stretch of output.
  std::vector<float> Pull(double seconds) { return device_->Pull(int(seconds * kAudioRate)); }

  OfflineAudioDevice* device_ = nullptr;
};
