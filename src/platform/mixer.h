// The game's sound library: sound samples and tracker modules mixed into one
// stereo stream. The window's thread calls every method but Render; the output
// device calls Render from its own thread. One lock guards the whole state, so
// a call never meets a half-mixed buffer.
//
// Volumes are 0..100 everywhere (values outside are limited). A sample plays
// through at most a fixed number of playbacks at once; a new one then takes
// over the playback that has played longest. Each module is its own stream
// with its own volume; the global music volume applies on top, as the global
// sample volume does to every sample playback.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

// 0 is never a valid handle: loading or playing that failed gives 0, and every
// call with 0 (or a handle whose playback was taken over) does nothing.
using SampleHandle = std::uint32_t;
using ChannelHandle = std::uint32_t;
using MusicHandle = std::uint32_t;

enum class PlayState { Stopped, Playing, Paused };

class ModuleStream;
struct PcmSound;

class Mixer {
 public:
  explicit Mixer(int rate);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int Rate() const { return rate_; }

  void Set_Sample_Volume(int volume);
  void Set_Music_Volume(int volume);
  int Sample_Volume() const;
  int Music_Volume() const;

  // Samples, from the bytes of a WAV file (copied).
  SampleHandle Load_Sample(std::span<const std::uint8_t> wav, int max_playbacks);
  // Starts the sample from its beginning at its own frequency. pan: -100 left
  // .. 100 right; the other side keeps full level (a balance control).
  ChannelHandle Play_Sample(SampleHandle sample, int volume, int pan, bool loop);
  void Stop_Sample(SampleHandle sample);  // every playback of it
  void Stop_Channel(ChannelHandle channel);
  void Pause_Channel(ChannelHandle channel);
  void Resume_Channel(ChannelHandle channel);
  PlayState Channel_State(ChannelHandle channel) const;
  // Play position in bytes of the sample's data (as stored in its file); -1
  // for a handle that no longer names a playback.
  std::int64_t Channel_Position(ChannelHandle channel) const;

  // Modules, from the bytes of a tracker module file.
  MusicHandle Load_Module(std::span<const std::uint8_t> data);
  // A module opened later: the handle is given at once, and `read` (which
  // gives the file's bytes, empty when it cannot) runs when the module is
  // first needed, or on a thread of its own once Open_Waiting_Modules has
  // been called, whichever comes first. One that cannot be opened stays
  // silent and stopped.
  MusicHandle Add_Module(std::function<std::vector<std::uint8_t>()> read);
  // Opens every module still waiting, one after another, on a thread of its
  // own; the window's thread goes on at once.
  void Open_Waiting_Modules();
  // Starts from the beginning with a short fade-in; looped or once through.
  void Play_Module(MusicHandle music, bool loop);
  void Stop_Module(MusicHandle music);
  void Pause_Module(MusicHandle music);
  void Resume_Module(MusicHandle music);  // only a paused module
  PlayState Module_State(MusicHandle music) const;
  void Set_Module_Volume(MusicHandle music, int volume);
  int Module_Volume(MusicHandle music) const;  // -1 for no module
  // Where the module is; one that played to its end stays at its last row
  // until it is started again or moved.
  bool Module_Position(MusicHandle music, int& order, int& row) const;
  void Set_Module_Position(MusicHandle music, int order, int row);

  void Stop_All();

  // Fills `frames` stereo frames (left, right interleaved), -1..1: the sum
  // of everything playing, unchanged up to 0.8 and rounded off above.
  void Render(float* out, int frames);

 private:
  struct Sample;
  struct Voice;
  struct ModuleSlot;

  Voice* Find_Voice(ChannelHandle channel);
  const Voice* Find_Voice(ChannelHandle channel) const;
  ModuleSlot* Find_Module(MusicHandle music) const;
  // The module's slot once its stream is open (waiting for it, outside the
  // lock, when it is still being read); nullptr for no module.
  ModuleSlot* Opened_Module(MusicHandle music) const;
  void Render_Block(float* out, int frames);
  void Mix_Voice(Voice& voice, float* out, int frames);
  void Mix_Module(ModuleSlot& slot, float* out, int frames);

  const int rate_;
  mutable std::mutex mutex_;
  int sample_volume_ = 100, music_volume_ = 100;
  std::vector<std::unique_ptr<Sample>> samples_;
  std::vector<Voice> voices_;
  std::vector<std::unique_ptr<ModuleSlot>> modules_;
  std::uint64_t start_serial_ = 0;
  std::vector<float> scratch_;
  std::thread opener_;
  std::atomic<bool> closing_{false};
};
