// A piece of music as written in assets/music/*.txt: a header (tempo, meter,
// voices, drum letters), sections of chords and voice lines, and the order in
// which the sections play. See assets/music/README.txt for the notation.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace score {

struct Voice {
  std::string name, kind;  // kind: an instrument of the synth bank, or "kit"
  int volume = 48;         // 0..64
  int pan = 0;             // -100..100
  int channels = 1;        // tracker channels the voice uses
  int octave = 4;          // register for chord degrees and chords
};

struct Event {
  enum Type { Note, Rest, Hold };
  Type type = Rest;
  int row = 0, length = 0;
  std::vector<int> pitches;       // MIDI notes (several: a chord, one per channel)
  std::vector<std::string> drums; // for a drum voice: the kinds struck together
  int volume = 0;                 // 0..64
};

struct Line {
  int voice = 0;  // index into Song::voices
  std::vector<Event> events;
  int length = 0;
};

struct Section {
  std::string name;
  int rows = 0;
  int tempo = 0;  // 0: the song's tempo
  int fade = 0;   // rows at the end over which every channel fades to silence
  std::vector<Line> lines;
};

struct Song {
  std::string title;
  int tempo = 120;          // beats per minute
  int rows_per_beat = 4;
  int beats_per_bar = 4;
  int speed = 6;            // tracker ticks per row
  bool loop = false;
  std::vector<Voice> voices;
  std::map<std::string, std::string> kit;  // drum letter -> drum kind
  std::vector<Section> sections;
  std::vector<int> order;  // section indexes

  int Bar_Rows() const { return rows_per_beat * beats_per_bar; }
};

// Parses a score; on failure `error` says where and why.
bool Parse(const std::string& text, Song& song, std::string& error);

}  // namespace score
