/*
 * Parses a line-based text score into a Song. Outside a section it takes header statements (title,
 * tempo, rows, meter, speed, loop, voice, kit, order); between "section" and "end" it collects
 * chord lines and one line per voice into a SectionDraft. End_Section sizes the section, repeats
 * each voice line to fill it, turns chord degrees and whole chords into pitches, weights volumes
 * by beat, and then builds the "same" lines from lines already built. Voices and kit letters must
 * be declared before the sections that use them, and sections before the order that names them.
 * The first error stops the parse with its line number.
 */
#include "audio/score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <sstream>

#include "audio/chords.h"
#include "audio/instruments.h"

namespace score {

namespace {

// A note or chord lasts at most this many rows, and a voice line or the chords
// of a section add up to at most kMostSectionRows: far beyond any tune, and
// far from where the sums of rows could overflow.
constexpr int kMostLength = 1024;
// 65536 rows.
constexpr int kMostSectionRows = 1 << 16;

// A token of a voice line before the chords are applied.
struct Written {
  Event::Type type = Event::Rest;
  int row = 0, length = 0;
  int note = -1;                   // an absolute note
  // Degree 0..8 of the chord under the note, moved by octaves counted from ' and , marks.
  int degree = -1, octaves = 0;    // a chord degree
  bool chord = false;              // the whole chord, one note per channel
  std::vector<std::string> drums;
  int volume = 0;                  // the voice's volume when written
  // 1.15 for '!' and 0.6 for '?'.
  double accent = 1.0;
};

struct WrittenLine {
  int voice = 0;
  std::vector<Written> tokens;
  int length = 0;
  // A length written after ':' becomes the default for the following tokens of this voice in the
  // section.
  int default_length = 4;
  int volume = 0;
  std::string copy_of;  // "same VOICE N": the events of another voice, moved by N semitones
  int transpose = 0;
};

struct ChordSpan {
  // Rows from the section's start.
  int start = 0, length = 0;
  Chord chord;
};

struct SectionDraft {
  Section section;
  // Rows already into the bar where the section begins, used by the bar line checks and beat
  // weights.
  int phase = 0;  // where in the bar the section starts
  // Set by the "rows" option: the least size of the section.
  int fixed_rows = 0;
  std::vector<ChordSpan> chords;
  int chords_length = 0;
  std::vector<std::string> pending_chords;  // bare symbols waiting for the next bar line
  std::vector<WrittenLine> lines;
};

// Splits on whitespace.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The whole string must be a base-10 number; a sign is accepted, and "4x" fails.
bool To_Int(const std::string& s, int& value) {
  if (s.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0') return false;
  value = int(v);
  return true;
}

// "d5", "f#4", "bb3" -> MIDI note (C4 = 60); -1 when it is not a note.
int Note_Number(const std::string& text) {
  std::size_t used = 0;
  const int pc = Pitch_Class(text, used);
  int octave = 0;
  if (pc < 0 || !To_Int(text.substr(used), octave) || octave < -1 || octave > 9) return -1;
  // the octave belongs to the letter: B#3 is C4 and Cb4 is B3
  const int letter_pc = Pitch_Class(text.substr(0, 1), used);
  // The last term is the accidental wrapped to −6..+5 semitones. "B#3" is 11 + 48 + (0 − 11 + 18)
  // % 12 − 6 = 60; "Cb4" is 0 + 60 + (11 + 18) % 12 − 6 = 59.
  return letter_pc + 12 * (octave + 1) + (pc - letter_pc + 18) % 12 - 6;
}

// Writes straight into the caller's Song and error string; a draft exists only between "section"
// and "end".
class Parser {
 public:
  Parser(Song& song, std::string& error) : song_(song), error_(error) {}

  bool Run(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      // Counted before anything can fail, so Fail reports the current line.
      ++line_number_;
      if (auto hash = line.find('#'); hash != std::string::npos) {
        // '#' starts a comment unless it is a sharp inside a word
        std::size_t i = hash;
        // A '#' right after a non-space character is a sharp ("f#4", "C#m") and the search moves
        // on; in "f#4 # tune" the text is cut at the second '#'.
        while (i != std::string::npos && i > 0 && !std::isspace(static_cast<unsigned char>(line[i - 1])))
          i = line.find('#', i + 1);
        if (i != std::string::npos) line = line.substr(0, i);
      }
      const auto words = Words(line);
      if (words.empty()) continue;
      if (!Statement(words, line)) return false;
    }
    // The text ended inside a section.
    if (draft_) return Fail("section " + draft_->section.name + " has no end");
    if (song_.order.empty()) return Fail("no order");
    return true;
  }

 private:
  bool Fail(const std::string& why) {
    error_ = "line " + std::to_string(line_number_) + ": " + why;
    return false;
  }

  // `value` is written even when it is then rejected as out of range.
  bool Number(const std::vector<std::string>& w, std::size_t i, int& value, int low, int high) {
    if (i >= w.size() || !To_Int(w[i], value) || value < low || value > high)
      return Fail("expected a number " + std::to_string(low) + ".." + std::to_string(high) + " after " + w[0]);
    return true;
  }

  bool Statement(const std::vector<std::string>& w, const std::string& line) {
    const std::string& key = w[0];
    // Inside a section only "end", "chords" and voice names are accepted, so header words such as
    // "tempo" or "section" fail there.
    if (draft_) {
      if (key == "end") return End_Section();
      if (key == "chords") return Chords(w);
      for (std::size_t v = 0; v < song_.voices.size(); ++v)
        if (song_.voices[v].name == key) return Voice_Line(int(v), w);
      return Fail("unknown voice or word in a section: " + key);
    }
    if (key == "title") {
      // The rest of the line after the first "title", leading blanks removed; comments are already
      // cut.
      song_.title = line.substr(line.find("title") + 5);
      song_.title.erase(0, song_.title.find_first_not_of(" \t"));
      return true;
    }
    if (key == "tempo") return Number(w, 1, song_.tempo, 20, 300);
    if (key == "rows") return Number(w, 1, song_.rows_per_beat, 1, 16);
    if (key == "meter") return Number(w, 1, song_.beats_per_bar, 1, 16);
    if (key == "speed") return Number(w, 1, song_.speed, 1, 31);
    if (key == "loop") {
      // Anything but "yes" turns looping off.
      song_.loop = w.size() > 1 && w[1] == "yes";
      return true;
    }
    if (key == "voice") return Voice(w);
    if (key == "kit") {
      // A letter declared twice keeps the later drum.
      if (w.size() != 3 || !music::Is_Drum(w[2])) return Fail("kit LETTER DRUM");
      song_.kit[w[1]] = w[2];
      return true;
    }
    if (key == "section") return Begin_Section(w);
    if (key == "order") return Order(w);
    return Fail("unknown word: " + key);
  }

  bool Voice(const std::vector<std::string>& w) {
    score::Voice v;
    if (w.size() < 5) return Fail("voice NAME KIND VOLUME PAN [CHANNELS] [octave N]");
    v.name = w[1];
    v.kind = w[2];
    // "kit" voices and single drums skip the check; any other kind is synthesised now to prove it
    // exists, and Make_Instrument's cache keeps that work for later.
    if (v.kind != "kit" && !music::Is_Drum(v.kind)) {
      xm::Instrument probe;
      if (!music::Make_Instrument(v.kind, probe)) return Fail("unknown instrument " + v.kind);
    }
    if (!Number(w, 3, v.volume, 0, 64) || !Number(w, 4, v.pan, -100, 100)) return false;
    std::size_t i = 5;
    // An optional channel count, then an optional "octave N", in that order.
    if (i < w.size() && w[i] != "octave") {
      if (!Number(w, i, v.channels, 1, 8)) return false;
      ++i;
    }
    if (i < w.size()) {
      if (w[i] != "octave" || !Number(w, i + 1, v.octave, 0, 8)) return Fail("expected octave N");
    }
    song_.voices.push_back(v);
    return true;
  }

  bool Begin_Section(const std::vector<std::string>& w) {
    if (w.size() < 2) return Fail("section NAME");
    draft_ = std::make_unique<SectionDraft>();
    draft_->section.name = w[1];
    // Options come in name–value pairs, each value 0..300.
    for (std::size_t i = 2; i < w.size(); i += 2) {
      int* target = w[i] == "rows" ? &draft_->fixed_rows : w[i] == "phase" ? &draft_->phase
                    : w[i] == "tempo" ? &draft_->section.tempo : w[i] == "fade" ? &draft_->section.fade : nullptr;
      if (!target) return Fail("section options are rows, phase, tempo and fade");
      if (!Number(w, i + 1, *target, 0, 300)) return false;
    }
    return true;
  }

  int Rows_To_Bar_Line(int position) const {
    const int bar = song_.Bar_Rows();
    // Rows left to the next bar line, a full bar when already on one: with a 16-row bar, phase 4
    // and position 8, the position is 12 rows in and 4 remain.
    const int into = (draft_->phase + position) % bar;
    return bar - into;
  }

  bool Chords(const std::vector<std::string>& w) {
    SectionDraft& d = *draft_;
    // Bare symbols wait for the next '|' and then share the rest of the bar; "SYMBOL:N" is placed
    // at once for N rows.
    for (std::size_t i = 1; i < w.size(); ++i) {
      const std::string& t = w[i];
      if (t == "|") {
        if (!Flush_Chords()) return false;
        continue;
      }
      std::string symbol = t;
      int length = 0;
      if (auto colon = t.find(':'); colon != std::string::npos) {
        symbol = t.substr(0, colon);
        if (!To_Int(t.substr(colon + 1), length) || length < 1 || length > kMostLength)
          return Fail("bad chord length " + t);
      }
      Chord c;
      // Checked now so the error names this line; Flush_Chords parses the symbol again.
      if (!Parse_Chord(symbol, c)) return Fail("unknown chord " + symbol);
      if (length == 0) {
        d.pending_chords.push_back(symbol);
        continue;
      }
      // Bare chords in the same bar would be split after the placed ones, so the two forms cannot
      // mix.
      if (!d.pending_chords.empty()) return Fail("mixing bare chords and chords with lengths in one bar");
      d.chords.push_back({d.chords_length, length, c});
      d.chords_length += length;
      if (d.chords_length > kMostSectionRows) return Fail("the chords of a section are too long");
    }
    if (!d.pending_chords.empty()) return Fail("bare chords need a closing |");
    return true;
  }

  bool Flush_Chords() {
    SectionDraft& d = *draft_;
    if (d.pending_chords.empty()) return true;
    // With a 16-row bar from a bar line, two chords get 8 rows each and three fail.
    const int rows = Rows_To_Bar_Line(d.chords_length);
    const int count = int(d.pending_chords.size());
    if (rows % count != 0) return Fail("chords do not split the bar evenly");
    for (const std::string& symbol : d.pending_chords) {
      Chord c;
      Parse_Chord(symbol, c);
      d.chords.push_back({d.chords_length, rows / count, c});
      d.chords_length += rows / count;
    }
    d.pending_chords.clear();
    return true;
  }

  WrittenLine& Line_Of(int voice) {
    for (WrittenLine& l : draft_->lines)
      if (l.voice == voice) return l;
    // One line per voice per section: later lines of the same voice append to it.
    draft_->lines.push_back({});
    WrittenLine& l = draft_->lines.back();
    l.voice = voice;
    l.volume = song_.voices[std::size_t(voice)].volume;
    return l;
  }

  bool Voice_Line(int voice, const std::vector<std::string>& w) {
    WrittenLine& line = Line_Of(voice);
    const score::Voice& v = song_.voices[std::size_t(voice)];
    const bool kit = v.kind == "kit";
    // A "same" line only records its source; End_Section skips any tokens written for this voice.
    if (w.size() >= 3 && w[1] == "same") {
      line.copy_of = w[2];
      if (w.size() > 3 && !To_Int(w[3], line.transpose)) return Fail("same VOICE [SEMITONES]");
      return true;
    }
    for (std::size_t i = 1; i < w.size(); ++i) {
      std::string t = w[i];
      if (t == "|") {
        // A '|' is accepted only where the rows written so far, plus the phase, reach a bar line.
        if (Rows_To_Bar_Line(line.length) != song_.Bar_Rows())
          return Fail(v.name + ": bar line at row " + std::to_string(line.length) + " is not at a bar");
        continue;
      }
      if (t.size() > 1 && t[0] == 'v' && std::isdigit(static_cast<unsigned char>(t[1]))) {
        // "v" and digits set the volume for the tokens that follow, up to 64.
        if (!To_Int(t.substr(1), line.volume) || line.volume > 64) return Fail("bad volume " + t);
        continue;
      }
      Written token;
      // an accent mark may stand before or after the length: "t?:4", "t:4?"
      for (std::size_t mark; (mark = t.find_first_of("!?")) != std::string::npos;) {
        token.accent = t[mark] == '!' ? 1.15 : 0.6;
        t.erase(mark, 1);
      }
      if (auto colon = t.find(':'); colon != std::string::npos) {
        if (!To_Int(t.substr(colon + 1), line.default_length) || line.default_length < 1 ||
            line.default_length > kMostLength)
          return Fail("bad length in " + t);
        t = t.substr(0, colon);
      }
      token.length = line.default_length;
      // The token's row is where the line stood before it.
      token.row = line.length;
      token.volume = line.volume;
      if (!Token(t, kit, token)) return Fail(v.name + ": cannot read " + w[i]);
      line.tokens.push_back(token);
      line.length += token.length;
      if (line.length > kMostSectionRows) return Fail(v.name + ": the line is too long");
    }
    return true;
  }

  bool Token(const std::string& t, bool kit, Written& token) {
    // The comma operator sets the type and returns true.
    if (t == "r") return token.type = Event::Rest, true;
    if (t == "-") return token.type = Event::Hold, true;
    token.type = Event::Note;
    if (kit) {
      std::size_t start = 0;
      // Drum letters are joined with '+' ("b+h" is two drums hit together); each part must be a
      // declared kit letter.
      while (start <= t.size()) {
        const std::size_t plus = std::min(t.find('+', start), t.size());
        auto it = song_.kit.find(t.substr(start, plus - start));
        if (it == song_.kit.end()) return false;
        token.drums.push_back(it->second);
        start = plus + 1;
      }
      return true;
    }
    if (t == "chord") return token.chord = true, true;
    if (std::isdigit(static_cast<unsigned char>(t[0]))) {
      // One digit, followed only by ' (an octave up) or , (an octave down).
      token.degree = t[0] - '0';
      for (std::size_t i = 1; i < t.size(); ++i) {
        if (t[i] == '\'') ++token.octaves;
        else if (t[i] == ',') --token.octaves;
        else return false;
      }
      return token.degree <= 8;
    }
    // Anything else must be a note name such as "d5".
    token.note = Note_Number(t);
    return token.note >= 0;
  }

  bool Order(const std::vector<std::string>& w) {
    // Names may repeat, and further "order" lines append.
    for (std::size_t i = 1; i < w.size(); ++i) {
      auto it = std::find_if(song_.sections.begin(), song_.sections.end(),
                             [&](const Section& s) { return s.name == w[i]; });
      if (it == song_.sections.end()) return Fail("unknown section " + w[i]);
      song_.order.push_back(int(it - song_.sections.begin()));
    }
    return true;
  }

  bool End_Section();

  Song& song_;
  std::string& error_;
  int line_number_ = 0;
  std::unique_ptr<SectionDraft> draft_;
};

const Chord* Chord_At(const SectionDraft& d, int row) {
  if (d.chords_length == 0) return nullptr;
  // The chord pattern repeats over the section: with 16 rows of chords, row 20 reads the chord at
  // row 4.
  const int at = row % d.chords_length;
  for (const ChordSpan& span : d.chords)
    if (at >= span.start && at < span.start + span.length) return &span.chord;
  return nullptr;
}

// Rows into the bar decide the weight of a note: the downbeat, the other
// beats, and what lies between them.
double Beat_Weight(const Song& song, int position) {
  // With 4 rows per beat and a 16-row bar: row 0 weighs 1.0, row 4 weighs 0.93 and row 2 weighs
  // 0.86; the position includes the section's phase.
  const int in_bar = position % song.Bar_Rows();
  if (in_bar == 0) return 1.0;
  return in_bar % song.rows_per_beat == 0 ? 0.93 : 0.86;
}

bool Parser::End_Section() {
  SectionDraft& d = *draft_;
  if (!Flush_Chords()) return false;
  // The section is as long as its longest line, its chords or its "rows" option.
  int rows = d.fixed_rows;
  for (const WrittenLine& l : d.lines) rows = std::max(rows, l.length);
  rows = std::max(rows, d.chords_length);
  if (rows < 1 || rows > 256) return Fail("section " + d.section.name + " must have 1..256 rows");
  if (d.section.fade > rows) return Fail("the fade is longer than the section");
  // The chord pattern must repeat a whole number of times in the section.
  if (d.chords_length > 0 && rows % d.chords_length != 0) return Fail("the chords do not fill the section");
  d.section.rows = rows;

  for (const WrittenLine& l : d.lines) {
    if (!l.copy_of.empty()) continue;
    const score::Voice& v = song_.voices[std::size_t(l.voice)];
    // Each line repeats to fill the section: an 8-row line in a 32-row section plays 4 times.
    if (l.length == 0 || rows % l.length != 0)
      return Fail(v.name + " has " + std::to_string(l.length) + " rows, which do not fill " + std::to_string(rows));
    // Held instruments keep their written volume; the others are weighted by beat.
    const bool weighted = !music::Is_Held(v.kind);
    Line out;
    out.voice = l.voice;
    out.length = rows;
    // Each whole-chord voicing is built from the one before it in this line.
    std::vector<int> previous_chord;
    for (int repeat = 0; repeat < rows / l.length; ++repeat) {
      for (const Written& w : l.tokens) {
        Event e;
        e.type = w.type;
        e.row = w.row + repeat * l.length;
        e.length = w.length;
        e.drums = w.drums;
        const double weight = weighted ? Beat_Weight(song_, d.phase + e.row) : 1.0;
        // Volume 48 with a '!' on a beat is 48 · 1.15 · 0.93 ≈ 51; the clamp keeps any note from
        // going silent.
        e.volume = std::clamp(int(std::lround(w.volume * w.accent * weight)), 1, 64);
        if (w.type == Event::Note && w.drums.empty()) {
          const Chord* c = Chord_At(d, e.row);
          // Degrees and whole chords need a chord at their row.
          if ((w.chord || w.degree >= 0) && !c) return Fail(v.name + " needs chords in section " + d.section.name);
          if (w.chord) {
            previous_chord = Voice_Chord(*c, v.channels, v.octave, previous_chord);
            e.pitches = previous_chord;
          } else if (w.degree >= 0) {
            e.pitches = {Degree_Note(*c, w.degree, v.octave, w.octaves)};
          } else {
            e.pitches = {w.note};
          }
        }
        out.events.push_back(e);
      }
    }
    d.section.lines.push_back(out);
  }
  // Copies are built after every written line, so the source may stand before or after in the
  // text; a copy of a copy works only when its source copy was declared earlier.
  for (const WrittenLine& l : d.lines) {
    if (l.copy_of.empty()) continue;
    auto source = std::find_if(d.section.lines.begin(), d.section.lines.end(), [&](const Line& s) {
      return song_.voices[std::size_t(s.voice)].name == l.copy_of;
    });
    if (source == d.section.lines.end()) return Fail("same: no line of " + l.copy_of + " in this section");
    Line copy = *source;
    copy.voice = l.voice;
    const int volume = song_.voices[std::size_t(l.voice)].volume, source_volume =
        song_.voices[std::size_t(source->voice)].volume;
    for (Event& e : copy.events) {
      for (int& p : e.pitches) p += l.transpose;
      // Volumes are rescaled by the ratio of the voice volumes: 40 from a volume-64 source in a
      // volume-32 voice becomes 20.
      e.volume = std::clamp(int(std::lround(double(e.volume) * volume / std::max(1, source_volume))), 1, 64);
    }
    d.section.lines.push_back(copy);
  }
  song_.sections.push_back(std::move(d.section));
  // Dropping the draft returns the parser to header statements.
  draft_.reset();
  return true;
}

}  // namespace

bool Parse(const std::string& text, Song& song, std::string& error) {
  // Anything already in `song` is discarded; `error` is written only on failure.
  song = Song{};
  Parser parser(song, error);
  return parser.Run(text);
}

}  // namespace score
