// Our mixer beside SDL_mixer on the same load, measured the same way in one
// run: one XM module and ten looping sound effects, 44100 Hz stereo 32-bit
// float, 1024-frame buffers. Both sides are driven by an SDL audio device of
// the "disk" driver writing to /dev/null with no delay between buffers, so
// SDL's own audio thread asks for buffers as fast as they are mixed; the
// figure is that thread's CPU time over a fixed number of buffers (after a
// few to warm up), read at the end of each buffer: for ours at the end of our
// callback, for SDL_mixer in its post-mix hook. Both sides pay the same SDL
// loop around the callback. Loading (SDL_mixer converts the effects to the
// device's rate then, ours resamples while mixing) is not timed.
//   bench_vs_sdl_mixer [bin folder] [seconds of sound]
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/embedded.h"
#include "platform/files.h"
#include "platform/mixer.h"

namespace {
constexpr int kRate = 44100, kBlock = 1024, kWarmBlocks = 8, kRounds = 3;
constexpr int kEffects[] = {101, 104, 110, 117, 118, 124, 127, 132, 144, 145};
constexpr int kEffectVolume = 80;  // of 100

int Effect_Pan(int i) { return (i * 23) % 101 - 50; }  // -100 left .. 100 right

double Thread_Cpu_Seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Counts the buffers of one side from its audio thread: the CPU time between
// the end of buffer kWarmBlocks and the end of buffer kWarmBlocks + blocks,
// and the loudness of what was mixed in between (to show both sides sound).
struct Meter {
  int blocks = 0;
  int seen = 0;
  double start = 0, cpu = 0;
  double square_sum = 0;
  std::size_t values = 0;
  std::atomic<bool> done{false};

  void End_Of_Buffer(const float* out, int count) {
    if (done.load()) return;
    ++seen;
    if (seen > kWarmBlocks) {
      for (int i = 0; i < count; ++i) square_sum += double(out[i]) * out[i];
      values += std::size_t(count);
    }
    if (seen == kWarmBlocks) start = Thread_Cpu_Seconds();
    if (seen == kWarmBlocks + blocks) {
      cpu = Thread_Cpu_Seconds() - start;
      done.store(true);
    }
  }
  double Rms() const { return values ? std::sqrt(square_sum / double(values)) : 0; }
  void Wait() const {
    while (!done.load()) SDL_Delay(5);
  }
};

SDL_AudioSpec Wanted_Spec() {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBlock;
  return want;
}

struct Ours {
  Mixer mixer{kRate};
  Meter* meter = nullptr;

  bool Load(const std::vector<std::uint8_t>& module) {
    const MusicHandle music = mixer.Load_Module(module);
    if (!music) return false;
    mixer.Play_Module(music, true);
    int i = 0;
    for (int resource : kEffects) {
      const SampleHandle s = mixer.Load_Sample(Embedded_Resource("sample" + std::to_string(resource)), 3);
      if (!mixer.Play_Sample(s, kEffectVolume, Effect_Pan(i++), true)) return false;
    }
    return true;
  }
  static void Callback(void* self, Uint8* stream, int bytes) {
    auto* ours = static_cast<Ours*>(self);
    const int values = bytes / int(sizeof(float));
    ours->mixer.Render(reinterpret_cast<float*>(stream), values / 2);
    ours->meter->End_Of_Buffer(reinterpret_cast<float*>(stream), values);
  }
  // CPU seconds for the meter's blocks; negative when the device would not open.
  double Run(Meter& m) {
    meter = &m;
    SDL_AudioSpec want = Wanted_Spec();
    want.callback = &Ours::Callback;
    want.userdata = this;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) return -1;
    SDL_PauseAudioDevice(device, 0);
    m.Wait();
    SDL_CloseAudioDevice(device);
    return m.cpu;
  }
};

struct Theirs {
  Mix_Music* music = nullptr;
  std::vector<Mix_Chunk*> chunks;
  Meter* meter = nullptr;

  static void Post_Mix(void* self, Uint8* stream, int bytes) {
    static_cast<Theirs*>(self)->meter->End_Of_Buffer(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
  }
  // The device opens first (SDL_mixer converts everything it loads to it).
  bool Open() {
    const SDL_AudioSpec want = Wanted_Spec();
    return Mix_OpenAudioDevice(want.freq, want.format, want.channels, want.samples, nullptr, 0) == 0;
  }
  bool Load(const std::vector<std::uint8_t>& module) {
    music = Mix_LoadMUS_RW(SDL_RWFromConstMem(module.data(), int(module.size())), 1);
    if (!music) return false;
    Mix_AllocateChannels(int(std::size(kEffects)));
    for (int resource : kEffects) {
      const auto wav = Embedded_Resource("sample" + std::to_string(resource));
      Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
      if (!chunk) return false;
      chunks.push_back(chunk);
    }
    return true;
  }
  // Starts everything paused so that the timing starts with all of it sounding.
  void Start() {
    Mix_Pause(-1);
    Mix_PauseMusic();
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    for (int i = 0; i < int(chunks.size()); ++i) {
      const int channel = Mix_PlayChannel(i, chunks[std::size_t(i)], -1);
      Mix_Volume(channel, kEffectVolume * MIX_MAX_VOLUME / 100);
      // The same balance control as ours: the far side keeps full level.
      const int p = Effect_Pan(i);
      Mix_SetPanning(channel, Uint8(p > 0 ? 255 * (100 - p) / 100 : 255), Uint8(p < 0 ? 255 * (100 + p) / 100 : 255));
    }
    Mix_PlayMusic(music, -1);
    Mix_Resume(-1);
  }
  double Run(Meter& m) {
    meter = &m;
    Mix_SetPostMix(&Theirs::Post_Mix, this);
    Start();
    m.Wait();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    return m.cpu;
  }
  void Release() {
    if (music) Mix_FreeMusic(music);
    for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
    music = nullptr;
    chunks.clear();
  }
};

std::string Music_Decoders() {
  std::string names;
  for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i) names += std::string(i ? ", " : "") + Mix_GetMusicDecoder(i);
  return names;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string path = std::string(argc > 1 ? argv[1] : "bin") + "/music/bgmusic2.xm";
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
  const int blocks = seconds * kRate / kBlock;
  const auto module = Read_File(path);
  if (!module) {
    std::fprintf(stderr, "bench_vs_sdl_mixer: no module at %s\n", path.c_str());
    return 1;
  }

  // SDL's file-writing driver with no wait: the mixing is the whole work.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  if (SDL_Init(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "bench_vs_sdl_mixer: no SDL audio: %s\n", SDL_GetError());
    return 1;
  }
  Mix_Init(MIX_INIT_MOD);
  Theirs theirs;
  if (!theirs.Open()) {
    std::fprintf(stderr, "bench_vs_sdl_mixer: SDL_mixer would not open the device: %s\n", Mix_GetError());
    return 1;
  }
  std::printf("SDL_mixer %d.%d.%d, music decoders: %s\n", SDL_MIXER_MAJOR_VERSION, SDL_MIXER_MINOR_VERSION,
              SDL_MIXER_PATCHLEVEL, Music_Decoders().c_str());
  if (!theirs.Load(*module)) {
    std::fprintf(stderr, "bench_vs_sdl_mixer: SDL_mixer cannot load the load: %s\n", Mix_GetError());
    return 1;
  }
  const bool xm_as_module = Mix_GetMusicType(theirs.music) == MUS_MOD;
  std::printf("SDL_mixer plays %s as %s\n", path.c_str(), xm_as_module ? "a module (MUS_MOD)" : "something else");
  Ours ours;
  if (!ours.Load(*module)) {
    std::fprintf(stderr, "bench_vs_sdl_mixer: our mixer cannot load the load\n");
    return 1;
  }

  // Alternating rounds; the quickest of each side counts (the machine is shared).
  double best_ours = 1e30, best_theirs = 1e30, rms_ours = 0, rms_theirs = 0;
  for (int round = 0; round < kRounds; ++round) {
    Meter m_theirs, m_ours;
    m_theirs.blocks = m_ours.blocks = blocks;
    const double t = theirs.Run(m_theirs);
    Mix_CloseAudio();  // our side gets the device to itself
    const double o = ours.Run(m_ours);
    if (o < 0) {
      std::fprintf(stderr, "bench_vs_sdl_mixer: the device would not open for our mixer: %s\n", SDL_GetError());
      return 1;
    }
    std::printf("round %d: ours %.3f s CPU, SDL_mixer %.3f s CPU\n", round + 1, o, t);
    best_ours = std::min(best_ours, o), best_theirs = std::min(best_theirs, t);
    rms_ours = m_ours.Rms(), rms_theirs = m_theirs.Rms();
    if (round + 1 < kRounds && !theirs.Open()) {
      std::fprintf(stderr, "bench_vs_sdl_mixer: SDL_mixer would not reopen: %s\n", Mix_GetError());
      return 1;
    }
  }

  const double audio = double(blocks) * kBlock / kRate;
  const double ratio = best_ours / best_theirs;
  std::printf("\nMeasured: CPU time of SDL's audio thread (driver %s) mixing %d buffers of %d frames (%.1f s of\n"
              "sound at %d Hz, stereo float) of 1 XM module + %zu looping WAV effects (volume %d%%, panned);\n"
              "quickest of %d alternating rounds. Output loudness (RMS): ours %.3f, SDL_mixer %.3f.\n\n",
              SDL_GetCurrentAudioDriver(), blocks, kBlock, audio, kRate, std::size(kEffects), kEffectVolume, kRounds,
              rms_ours, rms_theirs);
  std::printf("%-22s %12s %12s %8s %10s %6s\n", "", "ours", "SDL_mixer", "ratio", "goal", "");
  std::printf("%-22s %10.2f %% %10.2f %% %8.2f %10s %6s\n", "share of one core", 100 * best_ours / audio,
              100 * best_theirs / audio, ratio, "<= 1.00", ratio <= 1.0 ? "PASS" : "MISS");
  std::printf("%-22s %9.1f us %9.1f us\n", "per 1024-frame buffer", 1e6 * best_ours / blocks, 1e6 * best_theirs / blocks);
  theirs.Release();
  Mix_Quit();
  SDL_Quit();
  return 0;
}
