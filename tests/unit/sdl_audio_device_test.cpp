// The real output device through SDL's dummy driver (no sound card needed):
// it pulls frames from its source on its own thread until it is closed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio_device.h"

TEST(SdlAudioDeviceTest, PullsStereoFramesOnItsThreadUntilClosed) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto device = Create_Sdl_Audio_Device();
  ASSERT_TRUE(device);
  std::atomic<long> frames{0};
  std::atomic<bool> other_thread{false};
  const auto main_thread = std::this_thread::get_id();
  ASSERT_TRUE(device->Open(44100, [&](float* out, int n) {
    for (int i = 0; i < 2 * n; ++i) out[i] = 0.25f;  // every float of the buffer is ours to fill
    frames += n;
    other_thread = std::this_thread::get_id() != main_thread;
  }));
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (frames < 4410 && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GE(frames.load(), 4410) << "a tenth of a second was asked for";
  EXPECT_TRUE(other_thread.load());

  device->Close();
  const long after_close = frames;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(frames.load(), after_close) << "no call once closed";
  unsetenv("SDL_AUDIODRIVER");
}
