// A FastTracker 2 extended module (XM) in memory, and its file bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "file_out.h"

namespace xm {

constexpr int kKeyOff = 97;  // the note value that releases a note
constexpr int kNotes = 96;   // 1 = C-0 .. 96 = B-7

struct Sample {
  std::string name;
  std::vector<std::int16_t> data;
  std::size_t loop_start = 0, loop_length = 0;  // in frames; length 0 = no loop
  int volume = 64;                              // 0..64
  int finetune = 0;                             // -128..127 (1/128 semitone)
  int relative_note = 0;                        // semitones added to the played note
  int panning = 128;
};

struct Envelope {
  std::vector<std::pair<int, int>> points;  // (tick, value 0..64), at most 12
  int sustain = -1;                         // point index, -1 = none
};

struct Instrument {
  std::string name;
  std::vector<Sample> samples;
  std::array<std::uint8_t, kNotes> keymap{};  // sample index per note
  Envelope volume;
  int fadeout = 0;  // volume lost per tick after the release, of 65536
  int vibrato_type = 0, vibrato_sweep = 0, vibrato_depth = 0, vibrato_rate = 0;
};

struct Cell {
  std::uint8_t note = 0, instrument = 0, volume = 0, effect = 0, param = 0;
  bool Empty() const { return note == 0 && instrument == 0 && volume == 0 && effect == 0 && param == 0; }
};

struct Pattern {
  int rows = 64;
  std::vector<Cell> cells;  // rows x channels, row by row
};

struct Module {
  std::string name;
  int channels = 8;
  int speed = 6;  // ticks per row
  int bpm = 125;
  int restart = 0;
  std::vector<int> orders;
  std::vector<Pattern> patterns;
  std::vector<Instrument> instruments;
};

// The file: linear frequency table, packed patterns, 16-bit delta samples.
fileout::Bytes Write(const Module& module);

// The relative note and finetune that make a sample recorded at `rate` whose
// pitch is `hz` sound at the right pitch for every note.
void Tune(Sample& sample, int rate, double hz);

}  // namespace xm
