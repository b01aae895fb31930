// The audio library of the game: one mixer behind one output device, started
// once at start-up and freed at shutdown. While it is not started every call
// here is skipped (and the callers skip theirs through SoundAvailable).
#pragma once

#include <functional>
#include <memory>

#include "platform/audio_device.h"
#include "platform/mixer.h"

constexpr int kAudioRate = 44100;

struct AudioLibraryState {
  // Makes the output device at start-up. The program sets the SDL device;
  // when unset, headless runs get an offline device that a test can pull.
  std::function<std::unique_ptr<AudioDevice>()> Make_Device;
  // The device is declared last so that it is closed first: its thread never
  // outlives the mixer it pulls from.
  std::unique_ptr<Mixer> Mix;
  std::unique_ptr<AudioDevice> Device;
};
extern AudioLibraryState AudioLibrary;

// Opens the output at 44100 Hz and starts mixing; false when there is no
// device (nothing is left open then).
bool Audio_Init();
// Stops all output and frees the device, the samples and the modules.
void Audio_Free();
// The running mixer, or null.
Mixer* Audio_Mixer();

// The global volumes, limited to 0..100.
void Set_Global_Sample_Volume(int volume);
void Set_Global_Music_Volume(int volume);
