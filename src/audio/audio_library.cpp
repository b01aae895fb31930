/*
 * Builds one mixer and one output device, with the device pulling samples from the mixer through a
 * render callback, and keeps both in AudioLibrary. Freeing stops all mixing, closes the device,
 * then drops the device before the mixer.
 */
#include "audio/audio_library.h"

AudioLibraryState AudioLibrary;

bool Audio_Init() {
  // Any earlier pair is freed first, so calling this twice leaves a single device and mixer.
  Audio_Free();
  std::unique_ptr<AudioDevice> device =
      AudioLibrary.Make_Device ? AudioLibrary.Make_Device() : std::make_unique<OfflineAudioDevice>();
  if (!device) return false;
  auto mixer = std::make_unique<Mixer>(kAudioRate);
  Mixer* mix = mixer.get();
  // If the open fails, the local mixer and device are destroyed on return, and AudioLibrary stays
  // empty from the Audio_Free above.
  if (!device->Open(kAudioRate, [mix](float* out, int frames) { mix->Render(out, frames); })) return false;
  AudioLibrary.Mix = std::move(mixer);
  AudioLibrary.Device = std::move(device);
  return true;
}

void Audio_Free() {
  if (AudioLibrary.Mix) AudioLibrary.Mix->Stop_All();
  if (AudioLibrary.Device) AudioLibrary.Device->Close();  // the mixer is not called any more
  AudioLibrary.Device.reset();
  AudioLibrary.Mix.reset();
}

Mixer* Audio_Mixer() { return AudioLibrary.Mix.get(); }

void Set_Global_Sample_Volume(int volume) {
  if (Mixer* m = Audio_Mixer()) m->Set_Sample_Volume(volume);
}
void Set_Global_Music_Volume(int volume) {
  if (Mixer* m = Audio_Mixer()) m->Set_Music_Volume(volume);
}
