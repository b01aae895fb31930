// The sound output: something that pulls stereo frames from a source at a
// fixed rate. The real one is an SDL audio device (pulled from SDL's audio
// thread); the offline one is pulled by hand, for headless runs and tests.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class AudioDevice {
 public:
  // Fills `frames` interleaved stereo frames, -1..1.
  using Source = std::function<void(float* out, int frames)>;

  virtual ~AudioDevice() = default;
  // Starts pulling from `source` at `rate` frames per second; false when no
  // output can be opened.
  virtual bool Open(int rate, Source source) = 0;
  // Stops pulling; the source is not called any more once this returns.
  virtual void Close() = 0;
};

// A device that plays nowhere: the source is called only through Pull, so a
// test decides when time passes for the sound.
class OfflineAudioDevice final : public AudioDevice {
 public:
  bool Open(int rate, Source source) override {
    if (!opens) return false;
    rate_ = rate;
    source_ = std::move(source);
    return true;
  }
  void Close() override { source_ = nullptr; }

  bool Is_Open() const { return bool(source_); }
  int Rate() const { return rate_; }
  // The next `frames` frames of the output (silence when closed).
  std::vector<float> Pull(int frames) {
    std::vector<float> out(2 * std::size_t(frames > 0 ? frames : 0), 0.0f);
    if (source_ && frames > 0) source_(out.data(), frames);
    return out;
  }

  bool opens = true;  // false: behave like a computer without a sound card

 private:
  Source source_;
  int rate_ = 0;
};

// The system's default output device through SDL (the only SDL user of the
// sound code). Null when SDL's audio cannot start at all.
std::unique_ptr<AudioDevice> Create_Sdl_Audio_Device();
