#include "audio/arrange.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "audio/instruments.h"

namespace music {

namespace {
constexpr int kMidiOfXmNote1 = 12;  // XM note 1 is C-0, MIDI 12
constexpr std::uint8_t kSetVolume = 0x10;
constexpr std::uint8_t kSetTempo = 0x0F;
constexpr std::uint8_t kSetPanning = 0x08;
constexpr std::uint8_t kVolumeSlideDown = 0x60;  // volume column: down by x every tick

struct Layout {
  std::map<std::string, int> instrument;  // kind -> XM instrument number
  std::vector<int> first_channel;         // per voice
  int channels = 0;
  int control = -1;  // a channel of its own for tempo changes, -1 = none
};

bool Build_Layout(const score::Song& song, xm::Module& module, Layout& layout, std::string& error) {
  auto use = [&](const std::string& kind) {
    if (layout.instrument.count(kind)) return true;
    xm::Instrument in;
    if (!Make_Instrument(kind, in)) {
      error = "unknown instrument " + kind;
      return false;
    }
    module.instruments.push_back(in);
    layout.instrument[kind] = int(module.instruments.size());
    return true;
  };
  for (const score::Voice& v : song.voices) {
    layout.first_channel.push_back(layout.channels);
    layout.channels += v.channels;
    if (v.kind != "kit" && !use(v.kind)) return false;
  }
  for (const auto& [letter, kind] : song.kit)
    if (!use(kind)) return false;
  return true;
}

int Pan(int pan) { return std::clamp(128 + pan * 127 / 100, 0, 255); }

// Writes one section as a pattern.
bool Fill_Pattern(const score::Song& song, const score::Section& section, const Layout& layout,
                  xm::Pattern& pattern, std::string& error) {
  pattern.rows = section.rows;
  pattern.cells.assign(std::size_t(section.rows * layout.channels), xm::Cell{});
  auto cell = [&](int row, int channel) -> xm::Cell& {
    return pattern.cells[std::size_t(row * layout.channels + channel)];
  };
  for (const score::Line& line : section.lines) {
    const score::Voice& v = song.voices[std::size_t(line.voice)];
    const int first = layout.first_channel[std::size_t(line.voice)];
    const bool ringing = v.kind != "kit" && !Is_Held(v.kind);
    int next = 0;  // a ringing voice with several channels lets each note ring on
    for (const score::Event& e : line.events) {
      if (e.type == score::Event::Hold) continue;
      if (e.type == score::Event::Rest) {
        if (v.kind == "kit") continue;
        for (int c = 0; c < v.channels; ++c) cell(e.row, first + c).note = xm::kKeyOff;
        continue;
      }
      std::vector<std::pair<int, int>> notes;  // channel offset, (instrument, XM note)
      if (v.kind == "kit") {
        for (std::size_t i = 0; i < e.drums.size() && int(i) < v.channels; ++i) {
          xm::Cell& c = cell(e.row, first + int(i));
          c.instrument = std::uint8_t(layout.instrument.at(e.drums[i]));
          c.note = 49;  // drums sound at middle C
          c.volume = std::uint8_t(kSetVolume + e.volume);
          c.effect = kSetPanning;
          c.param = std::uint8_t(Pan(v.pan));
        }
        continue;
      }
      for (std::size_t i = 0; i < e.pitches.size(); ++i) {
        const int note = e.pitches[i] - kMidiOfXmNote1 + 1;
        if (note < 1 || note > xm::kNotes) {
          error = v.name + ": note " + std::to_string(e.pitches[i]) + " out of range in " + section.name;
          return false;
        }
        int channel = first;
        if (e.pitches.size() > 1) channel = first + int(i) % v.channels;
        else if (ringing) channel = first + (next++ % v.channels);
        xm::Cell& c = cell(e.row, channel);
        c.note = std::uint8_t(note);
        c.instrument = std::uint8_t(layout.instrument.at(v.kind));
        c.volume = std::uint8_t(kSetVolume + e.volume);
        // a note resets the channel to its sample's panning: each note says where it stands
        c.effect = kSetPanning;
        c.param = std::uint8_t(Pan(v.pan));
      }
    }
  }
  if (section.fade > 0) {
    // Every channel sinks from full to nothing over the last rows.
    const int ticks = section.fade * std::max(1, song.speed - 1);
    const int per_tick = std::clamp((64 + ticks - 1) / ticks, 1, 15);
    for (int row = section.rows - section.fade; row < section.rows; ++row)
      for (int c = 0; c < layout.channels; ++c)
        if (cell(row, c).volume == 0) cell(row, c).volume = std::uint8_t(kVolumeSlideDown + per_tick);
  }
  if (layout.control >= 0) {
    const int bpm = (section.tempo ? section.tempo : song.tempo) * song.speed * song.rows_per_beat / 24;
    cell(0, layout.control).effect = kSetTempo;
    cell(0, layout.control).param = std::uint8_t(std::clamp(bpm, 32, 255));
  }
  return true;
}
}  // namespace

bool Arrange(const score::Song& song, xm::Module& module, std::string& error) {
  module = xm::Module{};
  module.name = song.title;
  module.speed = song.speed;
  module.bpm = song.tempo * song.speed * song.rows_per_beat / 24;
  if (module.bpm < 32 || module.bpm > 255 || song.tempo * song.speed * song.rows_per_beat % 24 != 0) {
    error = "tempo, speed and rows give no whole tracker tempo in 32..255";
    return false;
  }
  Layout layout;
  if (!Build_Layout(song, module, layout, error)) return false;
  // Sections with their own tempo: every pattern then sets its tempo, so the
  // music plays the same from wherever it starts.
  if (std::any_of(song.sections.begin(), song.sections.end(), [](const score::Section& s) { return s.tempo != 0; }))
    layout.control = layout.channels++;
  module.channels = layout.channels + layout.channels % 2;
  layout.channels = module.channels;
  for (const score::Section& s : song.sections) {
    xm::Pattern p;
    if (!Fill_Pattern(song, s, layout, p, error)) return false;
    module.patterns.push_back(std::move(p));
  }
  module.orders = song.order;
  return true;
}

}  // namespace music
