// The generated sounds: the seven modules (length, level, the menu tune's
// loop, each jingle's last phrase where the fade expects it) and the 43
// effects (format, length, clipping, offset, clicks, loudness).
#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "platform/embedded.h"
#include "platform/files.h"
#include "platform/mixer.h"
#include "platform/wav_data.h"
#include "support/audio_fixture.h"

namespace {
constexpr int kRate = 44100;

std::vector<std::uint8_t> Module_Bytes(const std::string& stem) {
  auto bytes = Read_File(Program_Folder_For_Tests() + "/music/" + stem + ".xm");
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

std::unique_ptr<openmpt::module> Open(const std::string& stem) {
  static std::ostream quiet(nullptr);
  const auto bytes = Module_Bytes(stem);
  if (bytes.empty()) return nullptr;
  return std::make_unique<openmpt::module>(bytes, quiet);
}

// The loudest 50 ms (RMS).
double Loudness(const std::vector<float>& s) {
  const std::size_t window = kRate / 20;
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    if (i >= window) sum -= double(s[i - window]) * s[i - window];
    best = std::max(best, sum);
  }
  return std::sqrt(std::max(0.0, best) / double(window));
}
}  // namespace

TEST(AudioAssetsTest, EachModuleHasItsLengthAndPlaysWithoutClipping) {
  struct Case {
    const char* stem;
    double shortest, longest;
  } cases[] = {
      {"menu", 60, 180},    {"bgmusic1", 90, 180}, {"bgmusic2", 90, 180}, {"bgmusic3", 90, 180},
      {"wendra", 6, 30},    {"gamecmpl", 15, 60},  {"gameover", 6, 30},
  };
  std::vector<float> buffer(2 * 4096);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    auto module = Open(c.stem);
    ASSERT_TRUE(module);
    EXPECT_GE(module->get_duration_seconds(), c.shortest);
    EXPECT_LE(module->get_duration_seconds(), c.longest);
    module->set_repeat_count(0);
    double sum = 0, peak = 0;
    std::size_t frames = 0;
    for (std::size_t got; (got = module->read_interleaved_stereo(kRate, 4096, buffer.data())) > 0; frames += got)
      for (std::size_t i = 0; i < 2 * got; ++i) {
        sum += double(buffer[i]) * buffer[i];
        peak = std::max(peak, double(std::fabs(buffer[i])));
      }
    const double rms = std::sqrt(sum / double(2 * frames));
    EXPECT_LT(peak, 0.75) << "room left for the effects";
    EXPECT_NEAR(20 * std::log10(rms), 20 * std::log10(0.09), 1.5) << "the same loudness for every module";
  }
}

TEST(AudioAssetsTest, TheMenuTuneLoopsAndTheLevelTunesEnd) {
  Mixer mixer(kRate);
  const MusicHandle menu = mixer.Load_Module(Module_Bytes("menu"));
  const MusicHandle level = mixer.Load_Module(Module_Bytes("bgmusic1"));
  ASSERT_NE(menu, 0u);
  const double length = Open("menu")->get_duration_seconds();
  mixer.Play_Module(menu, true);
  mixer.Play_Module(level, false);
  std::vector<float> out(2 * kRate);
  for (int second = 0; second < int(length) + 5; ++second) mixer.Render(out.data(), kRate);
  EXPECT_EQ(mixer.Module_State(menu), PlayState::Playing);
  int order = -1, row = -1;
  mixer.Module_Position(menu, order, row);
  EXPECT_LE(order, 1) << "back at its beginning";
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.01f) << "and still sounding";
  for (int second = 0; second < 140; ++second) mixer.Render(out.data(), kRate);
  EXPECT_EQ(mixer.Module_State(level), PlayState::Stopped) << "a level tune plays once through";
}

TEST(AudioAssetsTest, EachJingleReachesItsLastPhraseWhereTheFadeWaitsForIt) {
  struct Case {
    const char* stem;
    std::function<bool(int order, int row)> trigger;
    int order, row;
  } cases[] = {
      {"wendra", [](int o, int r) { return o == 1 && r > 19; }, 1, 20},
      {"gamecmpl", [](int o, int r) { return o == 5 && r > 29; }, 5, 30},
      {"gameover", [](int, int r) { return r > 39; }, -1, 40},
  };
  std::vector<float> buffer(2 * 441);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    auto module = Open(c.stem);
    ASSERT_TRUE(module);
    module->set_repeat_count(0);
    int order = -1, row = -1;
    while (module->read_interleaved_stereo(kRate, 441, buffer.data()) > 0) {
      order = module->get_current_order();
      row = module->get_current_row();
      if (c.trigger(order, row)) break;
    }
    ASSERT_TRUE(c.trigger(order, row)) << "reached while it plays";
    if (c.order >= 0) {
      EXPECT_EQ(order, c.order);
    }
    EXPECT_EQ(row, c.row) << "no earlier row meets the condition";
    // The lead voice (channel 0) starts a note there: the phrase begins.
    const int pattern = module->get_order_pattern(order);
    const int note = module->get_pattern_row_channel_command(pattern, row, 0, openmpt::module::command_note);
    EXPECT_GE(note, 1);
    EXPECT_LE(note, 96);
    EXPECT_GT(module->get_duration_seconds() - module->get_position_seconds(), 2.0) << "and it goes on";
  }
}

TEST(AudioAssetsTest, TheEffectsAreCleanShortAndMatchedInLoudness) {
  // The longest each may be: clicks and ticks stay short; 43 is the loop.
  auto longest = [](int k) {
    switch (k) {
      case 18: case 33: case 36: case 38: case 39: case 40: case 41: case 42: return 0.15;
      case 43: return 2.0;
      default: return 2.5;
    }
  };
  std::vector<double> loudness;
  for (int k = 0; k <= 44; ++k) {
    if (k == 25 || k == 37) continue;
    SCOPED_TRACE("sample " + std::to_string(k));
    const auto bytes = Embedded_Resource("sample" + std::to_string(101 + k));
    auto sound = Decode_Wav(bytes);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->rate, kRate);
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->bytes_per_frame, 2);
    const std::vector<float>& s = sound->samples;
    const double seconds = double(s.size()) / kRate;
    EXPECT_GE(seconds, 0.03);
    EXPECT_LE(seconds, longest(k) + 1e-9);

    double sum = 0, peak = 0;
    for (float v : s) {
      sum += v;
      peak = std::max(peak, double(std::fabs(v)));
    }
    EXPECT_LT(peak, 0.9) << "no clipping, headroom kept";
    EXPECT_LT(std::fabs(sum / double(s.size())), 0.002) << "no offset";
    if (k == 43) {
      // the loop: its end runs into its start
      EXPECT_LT(std::fabs(s.back() - s.front()), 0.02);
      EXPECT_LT(std::fabs((s[1] - s[0]) - (s.back() - s[s.size() - 2])), 0.02);
      EXPECT_GT(seconds, 1.0);
    } else {
      EXPECT_LT(std::fabs(s.front()), 0.01) << "starts without a click";
      EXPECT_LT(std::fabs(s.back()), 0.01) << "ends without a click";
    }
    loudness.push_back(Loudness(s));
  }
  ASSERT_EQ(loudness.size(), 43u);
  std::vector<double> sorted = loudness;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  for (std::size_t i = 0; i < loudness.size(); ++i)
    EXPECT_NEAR(20 * std::log10(loudness[i] / median), 0.0, 3.0) << "effect #" << i << " of the set";
}
