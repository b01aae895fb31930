// Chord symbols (D, Dm, A7, Bbmaj7, Dsus4, C/E ...) and the notes a voice
// takes from them: degrees over the root, and close voicings that move as
// little as possible from one chord to the next.
#pragma once

#include <string>
#include <vector>

namespace score {

struct Chord {
  int root = 0;                // pitch class, C = 0
  std::vector<int> intervals;  // semitones over the root, first 0
  int bass = 0;                // pitch class of the bass (the root unless "/X")
};

// Reads a pitch class ("C", "F#", "Bb"); -1 when it is none.
int Pitch_Class(const std::string& name, std::size_t& used);
// Reads a chord symbol; false when it is none.
bool Parse_Chord(const std::string& symbol, Chord& chord);

// The MIDI note of degree 1..8 of the chord in the register of `octave`
// (the root lies within a fourth or so of that octave's C), moved by
// `octaves`. Degree 1 root, 3 third, 5 fifth, 7 seventh, 8 octave, 2 4 6 the
// ninth, fourth and sixth above the root. Degree 0 is the bass note.
int Degree_Note(const Chord& chord, int degree, int octave, int octaves);

// The chord's notes for `count` voices near their previous notes (starting
// around the register of `octave` when `previous` is empty), distinct pitch
// classes first.
std::vector<int> Voice_Chord(const Chord& chord, int count, int octave, const std::vector<int>& previous);

}  // namespace score
