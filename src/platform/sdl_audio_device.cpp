// The SDL audio device: 32-bit float stereo at the asked rate; SDL converts
// when the hardware wants another format.
#include <SDL.h>

#include "platform/audio_device.h"

namespace {
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms at 44100 Hz

class SdlAudioDevice final : public AudioDevice {
 public:
  ~SdlAudioDevice() override { Close(); }

  bool Open(int rate, Source source) override {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    source_ = std::move(source);
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    // The system's default output: the device the user chose for the desktop.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
      Close();
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Close() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
    source_ = nullptr;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }

 private:
  static void Callback(void* userdata, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    self->source_(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
  }

  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  Source source_;
};
}  // namespace

std::unique_ptr<AudioDevice> Create_Sdl_Audio_Device() { return std::make_unique<SdlAudioDevice>(); }
