// The recipes of the sound effects, by sample index. Pitches are MIDI notes
// taken from D major / B minor so the effects sit with the music.
#include "audio/effects.h"

#include <functional>

#include "audio/effect_kit.h"
#include "audio/effect_loop.h"
#include "audio/wav_writer.h"

namespace sfx {

namespace {
using Recipe = std::function<void(Signal&)>;

constexpr double D5 = 74, E5 = 76, Fs5 = 78, A5 = 81, B5 = 83, D6 = 86, E6 = 88, Fs6 = 90, G6 = 91, A6 = 93,
                 B6 = 95, Cs7 = 97, D7 = 98;

// Crystals: picking from a well (two variants), laying (four variants).
void Pick(Signal& s, double midi, std::uint64_t seed) {
  Glass(s, 0.0, midi, 0.5, 0.12);
  Puff(s, 0.0, 0.03, 5000, 1.5, 0.4, 0.0005, 0.004, seed);
}
void Lay(Signal& s, double midi, std::uint64_t seed) {
  Wood(s, 0.0, 380, 0.8, 0.025, seed);
  Glass(s, 0.004, midi, 0.45, 0.1);
}

const std::vector<std::pair<int, Recipe>>& Recipes() {
  static const std::vector<std::pair<int, Recipe>> kRecipes = {
      // 0: a knight takes poison or a cursed amulet: a dark tritone that sinks.
      {0, [](Signal& s) {
         Held(s, 0.0, 0.9, 50, 0.5, 8, 1.3, 0.01, 0.5);
         Held(s, 0.0, 0.9, 56, 0.35, 8, 1.3, 0.01, 0.5);
         sound::Add_Glide(s, 0, 0.8, 320, 110, 0.35, 0.35);
         Puff(s, 0.0, 0.5, 300, 0.7, 0.5, 0.01, 0.15, 1);
       }},
      // 1: poison or amulet vanishes: a puff of smoke.
      {1, [](Signal& s) {
         Puff(s, 0.0, 0.55, 900, 0.6, 0.9, 0.015, 0.14, 2);
         sound::Add_Glide(s, 0, 0.45, 520, 190, 0.25, 0.18);
       }},
      // 2: a poison bottle appears: bubbling.
      {2, [](Signal& s) {
         Bubble(s, 0.00, 260, 640, 0.06, 0.6);
         Bubble(s, 0.09, 320, 760, 0.05, 0.5);
         Bubble(s, 0.17, 230, 540, 0.07, 0.6);
         Bubble(s, 0.28, 380, 880, 0.05, 0.45);
         sound::Add_Glide(s, 0, 0.35, 140, 230, 0.3, 0.12);
         s.resize(sound::Frames(0.6), 0.0f);
       }},
      // 3: a cursed amulet appears: an uneasy diminished shimmer.
      {3, [](Signal& s) {
         Bell(s, 0.00, 70, 0.45, 0.3);
         Bell(s, 0.05, 76, 0.35, 0.3);
         Bell(s, 0.10, 77, 0.35, 0.3);
         Puff(s, 0.0, 0.6, 7000, 2.0, 0.12, 0.2, 0.2, 3);
       }},
      // 4..9: treasures taken, by class: coins, then jewels.
      {4, [](Signal& s) { Coin(s, 0.0, 2200, 0.8, 0.1, 4); }},
      {5, [](Signal& s) {
         Coin(s, 0.0, 2100, 0.7, 0.1, 5);
         Coin(s, 0.09, 2500, 0.7, 0.1, 6);
       }},
      {6, [](Signal& s) {
         const double times[] = {0.0, 0.07, 0.13, 0.21}, pitches[] = {2000, 2400, 2250, 2650};
         for (int i = 0; i < 4; ++i) Coin(s, times[i], pitches[i], 0.6, 0.1, 7 + std::uint64_t(i));
       }},
      {7, [](Signal& s) {
         Glass(s, 0.0, A5, 0.6, 0.22);
         Glass(s, 0.1, E6, 0.6, 0.22);
       }},
      {8, [](Signal& s) {
         Glass(s, 0.0, D6, 0.55, 0.2);
         Glass(s, 0.08, Fs6, 0.55, 0.2);
         Glass(s, 0.16, A6, 0.55, 0.22);
       }},
      {9, [](Signal& s) {
         const double notes[] = {D5, Fs5, A5, D6, Fs6, A6};
         for (int i = 0; i < 6; ++i) Glass(s, 0.06 * i, notes[i], 0.45, 0.22);
         Puff(s, 0.1, 0.9, 8500, 1.5, 0.12, 0.1, 0.3, 11);
       }},
      // 10, 11: a piece taken from a well.
      {10, [](Signal& s) { Pick(s, D7, 12); }},
      {11, [](Signal& s) { Pick(s, B6, 13); }},
      // 12: a treasure fades away: a falling glint.
      {12, [](Signal& s) {
         Glass(s, 0.0, A6, 0.35, 0.15);
         Glass(s, 0.07, E6, 0.3, 0.15);
         Glass(s, 0.14, Cs7 - 12, 0.3, 0.2);
       }},
      // 13: a shield fades away: a metallic sigh.
      {13, [](Signal& s) {
         Coin(s, 0.0, 330, 0.6, 0.35, 14);
         sound::Add_Glide(s, 0, 0.5, 440, 220, 0.25, 0.2);
       }},
      // 14, 15, 16: treasures appear (classes 2-4, 1, 5-8).
      {14, [](Signal& s) {
         Glass(s, 0.0, E6, 0.5, 0.18);
         Glass(s, 0.07, B6, 0.5, 0.2);
       }},
      {15, [](Signal& s) { Glass(s, 0.0, A6, 0.6, 0.2); }},
      {16, [](Signal& s) {
         const double notes[] = {D6, E6, Fs6, A6, B6, D7};
         for (int i = 0; i < 6; ++i) Glass(s, 0.045 * i, notes[i], 0.4, 0.22);
       }},
      // 17: a knight reaches the white castle: a short horn call.
      {17, [](Signal& s) {
         Held(s, 0.00, 0.16, 69, 0.5, 10, 0.9, 0.02, 0.04);
         Held(s, 0.15, 0.16, 74, 0.5, 10, 0.9, 0.02, 0.04);
         Held(s, 0.30, 0.75, 78, 0.55, 10, 0.9, 0.02, 0.45);
       }},
      // 18: a button: a wooden tock.
      {18, [](Signal& s) { Wood(s, 0.0, 900, 0.9, 0.025, 18); }},
      // 19: a knight takes a shield: a clang and a rising chime.
      {19, [](Signal& s) {
         Coin(s, 0.0, 620, 0.6, 0.3, 19);
         Glass(s, 0.1, D6, 0.4, 0.25);
         Glass(s, 0.2, A6, 0.4, 0.3);
       }},
      // 20: a shield appears: a bright "shing".
      {20, [](Signal& s) {
         Puff(s, 0.0, 0.55, 6500, 2.0, 0.35, 0.03, 0.15, 20);
         Coin(s, 0.0, 1500, 0.35, 0.3, 21);
       }},
      // 21: kept in the table, never played: a soft glint.
      {21, [](Signal& s) { Glass(s, 0.0, D6, 0.5, 0.12); }},
      // 22: the map appears: a rising magical swell.
      {22, [](Signal& s) {
         sound::Add_Noise(s, 0, 1.4, sound::Biquad::Low_Pass(2500, 0.7), 0.25, 0.8, 0.3, 22);
         sound::Add_Glide(s, 0, 1.2, 180, 720, 0.15, 0.0);
         const double notes[] = {D5, A5, D6, A6};
         for (int i = 0; i < 4; ++i) Glass(s, 0.25 + 0.2 * i, notes[i], 0.25, 0.35);
         sound::Fade_Ends(s, 0.3, 0.3);
       }},
      // 23: knights march over a bridge: armoured steps and a glint.
      {23, [](Signal& s) {
         for (int i = 0; i < 4; ++i) {
           sound::Add_Glide(s, sound::Frames(0.18 * i), 0.08, 120, 70, 0.7, 0.03);
           Puff(s, 0.18 * i + 0.01, 0.06, 7000, 2.0, 0.35, 0.001, 0.02, 23 + std::uint64_t(i));
         }
         Glass(s, 0.0, D6, 0.2, 0.4);
         Glass(s, 0.0, A6, 0.15, 0.4);
       }},
      // 24: time is running out: a clock tick with a small bell.
      {24, [](Signal& s) {
         Wood(s, 0.0, 1800, 0.6, 0.01, 24);
         Bell(s, 0.0, E6, 0.35, 0.12);
       }},
      // 26..29: a piece laid on the map.
      {26, [](Signal& s) { Lay(s, D6, 26); }},
      {27, [](Signal& s) { Lay(s, E6, 27); }},
      {28, [](Signal& s) { Lay(s, Fs6, 28); }},
      {29, [](Signal& s) { Lay(s, A6, 29); }},
      // 30: kept in the table, never played: a soft tone.
      {30, [](Signal& s) { Glass(s, 0.0, A5, 0.5, 0.12); }},
      // 31: crystals vanish or start to flash: a falling shimmer.
      {31, [](Signal& s) {
         const double notes[] = {D7, B6, A6, Fs6, E6};
         for (int i = 0; i < 5; ++i) Glass(s, 0.04 * i, notes[i], 0.35, 0.14);
         Puff(s, 0.0, 0.4, 9000, 1.2, 0.12, 0.01, 0.12, 31);
       }},
      // 32: a question: a rising fourth on two bells.
      {32, [](Signal& s) {
         Bell(s, 0.0, A5, 0.5, 0.22);
         Bell(s, 0.14, D6, 0.5, 0.25);
       }},
      // 33: the piece turns: a quick swish.
      {33, [](Signal& s) {
         Puff(s, 0.0, 0.1, 3200, 1.0, 0.9, 0.02, 0.025, 33);
         Wood(s, 0.045, 2400, 0.3, 0.006, 34);
       }},
      // 34: a crystal ball: a rising "whoom" and a ping.
      {34, [](Signal& s) {
         sound::Add_Glide(s, 0, 0.18, 200, 620, 0.45, 0.1);
         Glass(s, 0.1, A6, 0.4, 0.22);
       }},
      // 35: the time is up: a low gong.
      {35, [](Signal& s) { Bell(s, 0.0, 50, 0.9, 0.45); }},
      // 36: points counted down: a low falling blip.
      {36, [](Signal& s) {
         sound::Add_Glide(s, 0, 0.06, 420, 300, 0.7, 0.02);
         sound::Add_Glide(s, 0, 0.06, 1260, 900, 0.2, 0.015);
       }},
      // 38..40: points counted up: high blips.
      {38, [](Signal& s) { sound::Add_Tone(s, 0, sound::Note_Hz(E6), {{1, 0.7, 0.015}, {2, 0.15, 0.01}}, 0.001); }},
      {39, [](Signal& s) { sound::Add_Tone(s, 0, sound::Note_Hz(Fs6), {{1, 0.7, 0.015}, {2, 0.15, 0.01}}, 0.001); }},
      {40, [](Signal& s) { sound::Add_Tone(s, 0, sound::Note_Hz(A6), {{1, 0.7, 0.015}, {2, 0.15, 0.01}}, 0.001); }},
      // 41: a check box: a small click.
      {41, [](Signal& s) { Wood(s, 0.0, 1500, 0.9, 0.01, 41); }},
      // 42: typing: a tiny tick.
      {42, [](Signal& s) { Wood(s, 0.0, 2600, 0.9, 0.006, 42); }},
      // 44: a piece falls into the Cauldron: a splash and a sizzle.
      {44, [](Signal& s) {
         Puff(s, 0.0, 0.3, 1400, 0.6, 0.9, 0.004, 0.09, 44);
         Bubble(s, 0.08, 240, 600, 0.06, 0.5);
         Bubble(s, 0.16, 300, 720, 0.05, 0.4);
         Bubble(s, 0.27, 200, 520, 0.07, 0.4);
         sound::Add_Noise(s, 0, 0.75, sound::Biquad::High_Pass(5000, 0.7), 0.2, 0.05, 0.25, 45);
       }},
  };
  return kRecipes;
}

// Where a decaying tail is cut (relative to the peak).
constexpr double kTailDb = -40;

// No offset, no click at either end, the common loudness.
void Clean(Signal& s) {
  sound::Biquad::High_Pass(30, 0.7).Apply(s);
  sound::Trim_Tail(s, kTailDb);
  sound::Fade_Ends(s, 0.002, 0.01);
  sound::Remove_Dc(s);  // what the filter cannot reach in a very short sound
  sound::Normalise(s, kEffectLoudness, kEffectPeakLimit);
}
}  // namespace

std::vector<Effect> Build_Effects() {
  std::vector<Effect> effects;
  for (const auto& [index, recipe] : Recipes()) {
    Effect e;
    e.index = index;
    recipe(e.signal);
    Clean(e.signal);
    effects.push_back(std::move(e));
  }
  Effect cauldron;
  cauldron.index = 43;
  cauldron.loop = true;
  cauldron.signal = Cauldron_Loop();
  sound::Normalise(cauldron.signal, kEffectLoudness, kEffectPeakLimit);
  effects.push_back(std::move(cauldron));
  return effects;
}

bool Write_Effects(const std::vector<Effect>& effects, const std::string& folder) {
  bool ok = true;
  for (const Effect& e : effects)
    ok = sound::Write_Wav(folder + "/sample" + std::to_string(101 + e.index) + ".wav", e.signal) && ok;
  return ok;
}

}  // namespace sfx
