// The mixer's cost: one module and ten sound effects playing together,
// rendered as the output device would ask for them (blocks of 1024 frames at
// 44100 Hz). Prints the share of one core the mixing takes (target: < 2%).
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/embedded.h"
#include "platform/files.h"
#include "platform/mixer.h"

int main(int argc, char** argv) {
  const std::string music = std::string(argc > 1 ? argv[1] : "bin") + "/music/bgmusic2.xm";
  constexpr int kRate = 44100, kBlock = 1024, kSeconds = 60;
  Mixer mixer(kRate);
  auto bytes = Read_File(music);
  const MusicHandle module = bytes ? mixer.Load_Module(*bytes) : 0;
  if (!module) {
    std::fprintf(stderr, "bench_audio: no module at %s\n", music.c_str());
    return 1;
  }
  mixer.Play_Module(module, true);
  // Ten effects at once, looping so that all ten sound the whole time.
  const int effects[] = {101, 104, 110, 117, 118, 124, 127, 132, 144, 145};
  int playing = 0;
  for (int resource : effects) {
    const SampleHandle s = mixer.Load_Sample(Embedded_Resource("sample" + std::to_string(resource)), 3);
    playing += mixer.Play_Sample(s, 80, (playing * 23) % 101 - 50, true) != 0;
  }

  std::vector<float> out(2 * kBlock);
  const int blocks = kSeconds * kRate / kBlock;
  const std::clock_t cpu_start = std::clock();
  const auto wall_start = std::chrono::steady_clock::now();
  for (int b = 0; b < blocks; ++b) mixer.Render(out.data(), kBlock);
  const double cpu = double(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  const double audio = double(blocks) * kBlock / kRate;
  std::printf("mixer: 1 module + %d effects, %.1f s of sound in %.3f s CPU (%.3f s wall)\n", playing, audio, cpu, wall);
  std::printf("mixer: %.2f%% of one core (target < 2%%), %.1f us per 1024-frame block\n", 100.0 * cpu / audio,
              1e6 * cpu / blocks);
  return 0;
}
