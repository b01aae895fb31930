/*
 * Builds each drum kind from glides, tones and filtered noise added into an empty signal, then
 * removes its DC offset. A kind that is not listed returns an empty signal. Each noise layer has
 * its own fixed seed, so the same kind gives the same samples on every call.
 */
#include "audio/drums.h"


namespace music {

sound::Signal Drum(const std::string& kind, int rate) {
  using sound::Biquad;
  sound::Signal s;
  if (kind == "framedrum") {
    // A large frame drum struck in the middle: a falling boom and the skin.
    sound::Add_Glide(s, 0, 0.6, 115, 62, 0.9, 0.16, rate);
    sound::Add_Glide(s, 0, 0.25, 230, 150, 0.25, 0.05, rate);
    sound::Add_Noise(s, 0, 0.12, Biquad::Low_Pass(1200, 0.7, rate), 0.35, 0.0005, 0.025, 101, rate);
  } else if (kind == "snare") {
    // A rope-tuned field drum with gut snares.
    sound::Add_Glide(s, 0, 0.15, 210, 180, 0.5, 0.045, rate);
    // The snare rattle is band-passed noise around 3.2 kHz with the longest decay of the layers.
    sound::Add_Noise(s, 0, 0.35, Biquad::Band_Pass(3200, 0.6, rate), 0.9, 0.0005, 0.09, 102, rate);
    sound::Add_Noise(s, 0, 0.1, Biquad::Low_Pass(900, 0.7, rate), 0.3, 0.0005, 0.02, 103, rate);
  } else if (kind == "hat") {
    sound::Add_Noise(s, 0, 0.12, Biquad::High_Pass(7000, 0.7, rate), 0.8, 0.0005, 0.025, 104, rate);
  } else if (kind == "tambourine") {
    // Jingles: bright metal partials and noise, a short rattle.
    for (int i = 0; i < 3; ++i) {
      const double at = 0.012 * i;
      // Three jingles 12 ms apart, each with its noise band 900 Hz and its tone 700 Hz higher than
      // the one before, and seeds 105 to 107.
      sound::Add_Noise(s, sound::Frames(at, rate), 0.25, Biquad::Band_Pass(8200 + 900.0 * i, 3.0, rate), 0.6, 0.0005,
                       0.05, 105 + std::uint64_t(i), rate);
      sound::Add_Tone(s, sound::Frames(at, rate), 5400 + 700.0 * i,
                      {{1, 0.12, 0.05}, {1.37, 0.08, 0.04}, {1.81, 0.05, 0.03}}, 0.0005, rate);
    }
    sound::Add_Noise(s, 0, 0.05, Biquad::Band_Pass(400, 1.0, rate), 0.2, 0.0005, 0.01, 108, rate);
  } else if (kind == "cymbal") {
    // Two 2.2 s noise layers with slow decays give the cymbal the longest tail of the kit.
    sound::Add_Noise(s, 0, 2.2, Biquad::High_Pass(3500, 0.7, rate), 0.5, 0.002, 0.55, 109, rate);
    sound::Add_Noise(s, 0, 2.2, Biquad::Band_Pass(7500, 1.5, rate), 0.3, 0.002, 0.7, 110, rate);
  }
  if (!s.empty()) sound::Remove_Dc(s);
  return s;
}

}  // namespace music
