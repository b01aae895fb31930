/*
 * Serialises a Module into XM file bytes. Write lays down the fixed header and the 256-entry order
 * table, then every pattern in the packed form Pack gives, then every instrument through
 * Put_Instrument. Put_Instrument writes the instrument header, then all its sample headers, then
 * the delta-coded sample data. Tune stands apart from the writer: it sets a sample's relative note
 * and finetune from its recording rate and pitch.
 */
#include "audio/xm_module.h"

#include <algorithm>
#include <cmath>

namespace xm {

namespace {
void Put8(fileout::Bytes& out, int v) { out.push_back(std::uint8_t(v)); }

void Put_Text(fileout::Bytes& out, const std::string& text, std::size_t size, char pad) {
  for (std::size_t i = 0; i < size; ++i) out.push_back(std::uint8_t(i < text.size() ? text[i] : pad));
}

// An empty cell becomes 0x80 alone; any other cell becomes a mask byte (0x80 plus one bit per
// non-zero field) followed by just those fields, so note 49 with instrument 1 packs as 0x83, 49,
// 1.
fileout::Bytes Pack(const Pattern& p) {
  fileout::Bytes data;
  for (const Cell& c : p.cells) {
    if (c.Empty()) {
      Put8(data, 0x80);
      continue;
    }
    int mask = 0x80 | (c.note ? 1 : 0) | (c.instrument ? 2 : 0) | (c.volume ? 4 : 0) | (c.effect ? 8 : 0) |
               (c.param ? 16 : 0);
    Put8(data, mask);
    if (c.note) Put8(data, c.note);
    if (c.instrument) Put8(data, c.instrument);
    if (c.volume) Put8(data, c.volume);
    if (c.effect) Put8(data, c.effect);
    if (c.param) Put8(data, c.param);
  }
  return data;
}

void Put_Instrument(fileout::Bytes& out, const Instrument& in) {
  constexpr std::uint32_t kHeaderSize = 263;
  const std::size_t start = out.size();
  fileout::Put32(out, kHeaderSize);
  Put_Text(out, in.name, 22, ' ');
  Put8(out, 0);
  fileout::Put16(out, std::uint16_t(in.samples.size()));
  fileout::Put32(out, 40);  // sample header size
  out.insert(out.end(), in.keymap.begin(), in.keymap.end());
  for (std::size_t i = 0; i < 12; ++i) {
    const auto point = i < in.volume.points.size() ? in.volume.points[i] : std::pair<int, int>{0, 0};
    fileout::Put16(out, std::uint16_t(point.first));
    fileout::Put16(out, std::uint16_t(point.second));
  }
  for (int i = 0; i < 12; ++i) fileout::Put32(out, 0);  // no panning envelope
  Put8(out, int(in.volume.points.size()));
  Put8(out, 0);
  Put8(out, std::max(0, in.volume.sustain));
  Put8(out, 0);  // volume loop start, end
  Put8(out, 0);
  Put8(out, 0);  // panning sustain, loop start, end
  Put8(out, 0);
  Put8(out, 0);
  // Envelope type: bit 1 switches the volume envelope on when it has points, and bit 2 adds the
  // sustain point only when sustain is not -1, which is why -1 could be written as 0 above.
  Put8(out, in.volume.points.empty() ? 0 : (1 | (in.volume.sustain >= 0 ? 2 : 0)));
  Put8(out, 0);
  Put8(out, in.vibrato_type);
  Put8(out, in.vibrato_sweep);
  Put8(out, in.vibrato_depth);
  Put8(out, in.vibrato_rate);
  fileout::Put16(out, std::uint16_t(in.fadeout));
  // The fields above fill 241 bytes, so this appends 22 zeros to reach the declared 263.
  out.resize(start + kHeaderSize, 0);  // reserved bytes

  for (const Sample& s : in.samples) {
    // Lengths and loop points are stored in bytes, two per 16-bit frame.
    fileout::Put32(out, std::uint32_t(s.data.size() * 2));
    fileout::Put32(out, std::uint32_t(s.loop_start * 2));
    fileout::Put32(out, std::uint32_t(s.loop_length * 2));
    Put8(out, s.volume);
    Put8(out, s.finetune);
    Put8(out, (s.loop_length ? 1 : 0) | 0x10);  // forward loop, 16-bit
    Put8(out, s.panning);
    Put8(out, s.relative_note);
    Put8(out, 0);
    Put_Text(out, s.name, 22, ' ');
  }
  for (const Sample& s : in.samples) {
    std::int16_t previous = 0;
    for (std::int16_t v : s.data) {
      // Each value is stored as its difference from the one before, wrapping modulo 65536; 100
      // then 40 give 100 and 65476.
      fileout::Put16(out, std::uint16_t(std::uint16_t(v) - std::uint16_t(previous)));
      previous = v;
    }
  }
}
}  // namespace

fileout::Bytes Write(const Module& m) {
  fileout::Bytes out;
  Put_Text(out, "Extended Module: ", 17, ' ');
  Put_Text(out, m.name, 20, ' ');
  Put8(out, 0x1A);
  Put_Text(out, "Brivale assetgen", 20, ' ');
  fileout::Put16(out, 0x0104);
  // 276 covers this field, the eight 16-bit fields after it and the 256-byte order table.
  fileout::Put32(out, 276);
  fileout::Put16(out, std::uint16_t(m.orders.size()));
  fileout::Put16(out, std::uint16_t(m.restart));
  fileout::Put16(out, std::uint16_t(m.channels));
  fileout::Put16(out, std::uint16_t(m.patterns.size()));
  fileout::Put16(out, std::uint16_t(m.instruments.size()));
  fileout::Put16(out, 1);  // linear frequencies
  fileout::Put16(out, std::uint16_t(m.speed));
  fileout::Put16(out, std::uint16_t(m.bpm));
  for (int i = 0; i < 256; ++i) Put8(out, i < int(m.orders.size()) ? m.orders[std::size_t(i)] : 0);

  for (const Pattern& p : m.patterns) {
    const fileout::Bytes data = Pack(p);
    // Pattern header length: this field, the packing type byte, the row count and the packed size.
    fileout::Put32(out, 9);
    Put8(out, 0);
    fileout::Put16(out, std::uint16_t(p.rows));
    fileout::Put16(out, std::uint16_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
  }
  for (const Instrument& in : m.instruments) Put_Instrument(out, in);
  return out;
}

void Tune(Sample& sample, int rate, double hz) {
  // A sample plays at 8363 Hz for C-4 (note 49) with no relative note; C-4 is
  // middle C (261.63 Hz) in our scores.
  const double semitones = 12.0 * std::log2(double(rate) / 8363.0) + 12.0 * std::log2(261.6255653 / hz);
  int relative = int(std::floor(semitones));
  int fine = int(std::lround((semitones - relative) * 128.0));
  // floor keeps the fraction in 0..1, so rounding can reach 128, which is carried into the next
  // semitone.
  if (fine > 127) {
    fine -= 128;
    ++relative;
  }
  sample.relative_note = relative;
  sample.finetune = fine;
}

}  // namespace xm
