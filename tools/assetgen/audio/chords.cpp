/*
 * Reads pitch names and chord symbols into a Chord of root, intervals and bass, and turns chords
 * into MIDI notes. Degree_Note places one degree near an octave's C. Voice_Chord spreads the
 * chord's distinct pitch classes over several voices, each moving as little as it can from its
 * previous note. Both rely on Nearest to put a pitch class near a given note.
 */
#include "audio/chords.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace score {

int Pitch_Class(const std::string& name, std::size_t& used) {
  static const int kNatural[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  used = 0;
  if (name.empty()) return -1;
  // The letter is read case-insensitively, and used tells the caller where the chord quality
  // begins.
  const char letter = char(std::tolower(static_cast<unsigned char>(name[0])));
  if (letter < 'a' || letter > 'g') return -1;
  int pc = kNatural[letter - 'a'];
  used = 1;
  if (name.size() > 1 && name[1] == '#') {
    pc += 1;
    used = 2;
  } else if (name.size() > 1 && name[1] == 'b') {
    // A flat adds 11 rather than subtracting 1, so pc stays non-negative before % 12: "Bb" gives
    // 11 + 11 = 22, then 10.
    pc += 11;
    used = 2;
  }
  return pc % 12;
}

bool Parse_Chord(const std::string& symbol, Chord& chord) {
  std::string text = symbol, bass;
  // Splits at the first slash, so "C/E" has the text "C" and the bass "E".
  if (auto slash = text.find('/'); slash != std::string::npos) {
    bass = text.substr(slash + 1);
    text = text.substr(0, slash);
  }
  std::size_t used = 0;
  chord.root = Pitch_Class(text, used);
  if (chord.root < 0) return false;
  static const std::pair<const char*, std::vector<int>> kQualities[] = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},  {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"sus4", {0, 5, 7}},      {"sus2", {0, 2, 7}},   {"dim", {0, 3, 6}},
      {"5", {0, 7}},           {"add9", {0, 4, 7, 14}},  {"m9", {0, 3, 7, 10, 14}},
  };
  // The quality is whatever follows the root and must match a table name exactly: "Bbmaj7" has
  // used = 2 and the quality "maj7".
  const std::string quality = text.substr(used);
  bool found = false;
  for (const auto& [name, intervals] : kQualities)
    if (quality == name) {
      chord.intervals = intervals;
      found = true;
    }
  if (!found) return false;
  chord.bass = chord.root;
  if (!bass.empty()) {
    chord.bass = Pitch_Class(bass, used);
    // The bass must be a pitch name and nothing more, so "C/Ex" is rejected.
    if (chord.bass < 0 || used != bass.size()) return false;
  }
  return true;
}

namespace {
// The note of pitch class pc nearest to the centre (ties go down).
int Nearest(int pc, int centre) {
  // For pc 2 (D) and centre 60: (58 % 12) = 10 gives 50, which is more than 6 below 60, so the
  // result is 62. For pc 6 the distance is exactly 6, so the result stays at 54.
  int note = centre - ((centre - pc) % 12 + 12) % 12;  // at or below the centre
  return centre - note > 6 ? note + 12 : note;
}

int Centre(int octave) { return 12 * (octave + 1); }  // the octave's C
}  // namespace

int Degree_Note(const Chord& chord, int degree, int octave, int octaves) {
  if (degree == 0) return Nearest(chord.bass, Centre(octave)) + 12 * octaves;
  const int root = Nearest(chord.root, Centre(octave));
  const auto& iv = chord.intervals;
  int interval = 0;
  switch (degree) {
    case 1: interval = 0; break;
    // Degrees 3, 5 and 7 take the chord's 2nd, 3rd and 4th intervals when the chord has them.
    // Otherwise degree 3 falls back to 4, degree 5 to the last interval, and degree 7 to 10. With
    // D, 5 and octave 4, the root is 62 and the fifth is 69.
    case 3: interval = iv.size() > 1 ? iv[1] : 4; break;
    case 5: interval = iv.size() > 2 ? iv[2] : iv.back(); break;
    case 7: interval = iv.size() > 3 ? iv[3] : 10; break;
    case 8: interval = 12; break;
    case 2: interval = 2; break;
    case 4: interval = 5; break;
    case 6: interval = 9; break;
    default: interval = 0; break;
  }
  return root + interval + 12 * octaves;
}

std::vector<int> Voice_Chord(const Chord& chord, int count, int octave, const std::vector<int>& previous) {
  std::vector<int> from = previous;
  // With no usable previous notes, the voices start 4 semitones apart from the octave's C: octave
  // 4 and count 3 give 60, 64 and 68.
  const int centre = Centre(octave) + 4;
  if (int(from.size()) != count) {
    from.clear();
    for (int i = 0; i < count; ++i) from.push_back(centre - 4 + 4 * i);
  }
  // Distinct pitch classes are kept in interval order, so add9's 14 counts as the same class as 2.
  std::vector<int> classes;
  for (int iv : chord.intervals) {
    const int pc = (chord.root + iv) % 12;
    if (std::find(classes.begin(), classes.end(), pc) == classes.end()) classes.push_back(pc);
  }
  std::vector<int> notes, used;
  for (int i = 0; i < count; ++i) {
    int best = -1, best_distance = 1000;
    for (int pc : classes) {
      const bool taken = std::find(used.begin(), used.end(), pc) != used.end();
      // A class already given to a voice is skipped until every class has been used, after which
      // classes may be doubled.
      const bool all_taken = used.size() >= classes.size();
      if (taken && !all_taken) continue;
      // keep the voice within an octave either side of the register
      int note = Nearest(pc, from[std::size_t(i)]);
      while (note < centre - 12) note += 12;
      while (note > centre + 12) note -= 12;
      const int distance = std::abs(note - from[std::size_t(i)]);
      // Strict less-than keeps the earlier class on a tie. For D major from 60, 64 and 68 the
      // voices become 62, 66 and 69.
      if (distance < best_distance) best = note, best_distance = distance;
    }
    notes.push_back(best);
    used.push_back(best % 12);
  }
  return notes;
}

}  // namespace score
