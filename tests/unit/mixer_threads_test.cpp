// The mixer called from the window's thread while an output thread renders,
// built with ThreadSanitizer: any unguarded access between the two fails the
// run.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/files.h"
#include "platform/mixer.h"
#include "support/require.h"
#include "support/wav_fixture.h"

TEST(MixerThreadsTest, CallsWhileTheOutputThreadRenders) {
  const char* bin = std::getenv("BRIVALE_BIN");
  const std::string module_path = std::string(bin ? bin : "bin") + "/music/wendra.xm";
  auto module_bytes = Read_File(module_path);
  // A missing module skips the test, unless the run requires it.
  if (!module_bytes) BRIVALE_SKIP_UNLESS_REQUIRED() << "the module " << module_path << " (the assets target builds it)";
  Mixer mixer(44100);
  const MusicHandle music = mixer.Load_Module(*module_bytes);
  ASSERT_NE(music, 0u) << module_path;
  std::atomic<bool> done{false};
  std::atomic<long> blocks{0};
  // The output thread renders 256-frame blocks, as a sound device would, until done is set. blocks
  // shows that it is making progress.
  std::thread output([&] {
    std::vector<float> buffer(2 * 256);
    while (!done) {
      mixer.Render(buffer.data(), 256);
      ++blocks;
    }
  });

  std::vector<SampleHandle> samples;
  // Samples are loaded while rendering already runs, so loading overlaps Render too.
  for (int i = 0; i < 8; ++i) samples.push_back(mixer.Load_Sample(wav_fixture::Ramp(2000 + 500 * i), 3));
  std::vector<ChannelHandle> channels;
  // Each round plays a sample with volume 0..100 and pan -100..100, looping every seventh round.
  // It then applies one of six calls, chosen by round % 6, to an earlier channel. Global volumes
  // go up to 119, so clamping is exercised too.
  for (int round = 0; round < 3000; ++round) {
    const SampleHandle s = samples[std::size_t(round) % samples.size()];
    channels.push_back(mixer.Play_Sample(s, round % 101, round % 201 - 100, round % 7 == 0));
    // channels grows by one each round, so the index is always valid. In round 3 the size is 4,
    // and 21 % 4 picks channel 1.
    const ChannelHandle c = channels[std::size_t(round * 7) % channels.size()];
    switch (round % 6) {
      case 0: mixer.Pause_Channel(c); break;
      case 1: mixer.Resume_Channel(c); break;
      case 2: mixer.Stop_Channel(c); break;
      case 3: mixer.Set_Sample_Volume(round % 120); break;
      case 4: mixer.Set_Music_Volume(round % 120); break;
      default: mixer.Stop_Sample(s); break;
    }
    (void)mixer.Channel_Position(c);
    (void)mixer.Channel_State(c);
    // Module calls run every 50 rounds, each kind at its own interval, so they mix with the
    // channel calls.
    if (round % 50 == 0) {
      int order = 0, row = 0;
      mixer.Module_Position(music, order, row);
      if (round % 200 == 0) mixer.Play_Module(music, round % 400 == 0);
      if (round % 300 == 0) mixer.Set_Module_Position(music, 1, 20);
      if (round % 350 == 0) mixer.Pause_Module(music);
      if (round % 450 == 0) mixer.Resume_Module(music);
      mixer.Set_Module_Volume(music, round % 100);
    }
    if (round % 500 == 0) mixer.Stop_All();
  }
  // let the output thread run on a little with what is left playing
  const long seen = blocks;
  while (blocks < seen + 20) std::this_thread::yield();
  done = true;
  output.join();
  EXPECT_GT(blocks.load(), 20);
}
