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
constexpr int kRate = 44100, kBlock = 1024, kWarmBlocks = 8, kRounds = 5;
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

// Runs a callback on an SDL device of its own until the meter has its
// buffers; the CPU seconds, or a negative number when the device would not open.
double Run_Device(SDL_AudioCallback callback, void* userdata, Meter& m) {
  SDL_AudioSpec want = Wanted_Spec();
  want.callback = callback;
  want.userdata = userdata;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) return -1;
  SDL_PauseAudioDevice(device, 0);
  m.Wait();
  SDL_CloseAudioDevice(device);
  return m.cpu;
}

// Silence and nothing else: what SDL's loop around a callback costs.
void Silence(void* meter, Uint8* stream, int bytes) {
  std::fill_n(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)), 0.0f);
  static_cast<Meter*>(meter)->End_Of_Buffer(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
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
  double Run(Meter& m) {
    meter = &m;
    return Run_Device(&Ours::Callback, this, m);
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

  // SDL's file-writing driver with no wait: the mixing is the whole work
  // (its warning that it writes a file is left out).
  SDL_LogSetOutputFunction(
      [](void*, int category, SDL_LogPriority priority, const char* message) {
        if (category != SDL_LOG_CATEGORY_AUDIO) std::fprintf(stderr, "SDL %d: %s\n", int(priority), message);
      },
      nullptr);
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

  // Alternating rounds; the quickest of each counts (the machine is shared).
  double best_ours = 1e30, best_theirs = 1e30, best_loop = 1e30, rms_ours = 0, rms_theirs = 0;
  for (int round = 0; round < kRounds; ++round) {
    Meter m_theirs, m_ours, m_loop;
    m_theirs.blocks = m_ours.blocks = m_loop.blocks = blocks;
    const double t = theirs.Run(m_theirs);
    Mix_CloseAudio();  // our side gets the device to itself
    const double o = ours.Run(m_ours);
    const double l = Run_Device(&Silence, &m_loop, m_loop);
    if (o < 0 || l < 0) {
      std::fprintf(stderr, "bench_vs_sdl_mixer: the device would not open: %s\n", SDL_GetError());
      return 1;
    }
    std::printf("round %d: ours %.3f s CPU, SDL_mixer %.3f s CPU, SDL's loop alone %.3f s CPU\n", round + 1, o, t, l);
    best_ours = std::min(best_ours, o), best_theirs = std::min(best_theirs, t), best_loop = std::min(best_loop, l);
    rms_ours = m_ours.Rms(), rms_theirs = m_theirs.Rms();
    if (round + 1 < kRounds && !theirs.Open()) {
      std::fprintf(stderr, "bench_vs_sdl_mixer: SDL_mixer would not reopen: %s\n", Mix_GetError());
      return 1;
    }
  }

  const double audio = double(blocks) * kBlock / kRate;
  const double net_ours = std::max(0.0, best_ours - best_loop), net_theirs = std::max(1e-9, best_theirs - best_loop);
  const double ratio = net_ours / net_theirs;
  std::printf("\nMeasured: CPU time of SDL's audio thread (driver %s) over %d buffers of %d frames (%.1f s of\n"
              "sound at %d Hz, stereo float) of 1 XM module + %zu looping WAV effects (volume %d%%, panned),\n"
              "quickest of %d alternating rounds; 'mixing' is that less the same loop filling silence.\n"
              "Output loudness (RMS): ours %.3f, SDL_mixer %.3f.\n\n",
              SDL_GetCurrentAudioDriver(), blocks, kBlock, audio, kRate, std::size(kEffects), kEffectVolume, kRounds,
              rms_ours, rms_theirs);
  auto us = [&](double seconds) { return 1e6 * seconds / blocks; };
  std::printf("%-30s %10s %10s %7s %9s\n", "us per 1024-frame buffer", "ours", "SDL_mixer", "ratio", "goal");
  std::printf("%-30s %10.1f %10.1f %7.2f\n", "in SDL's audio thread", us(best_ours), us(best_theirs),
              best_ours / best_theirs);
  std::printf("%-30s %10.1f %10.1f %7.2f %9s %s\n", "mixing", us(net_ours), us(net_theirs), ratio, "<= 1.00",
              ratio <= 1.0 ? "PASS" : "MISS");
  std::printf("%-30s %10.2f %10.2f\n", "mixing, % of one core", 100 * net_ours / audio, 100 * net_theirs / audio);
  theirs.Release();
  Mix_Quit();
  SDL_Quit();
  return 0;
}
