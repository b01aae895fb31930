// The music generator: the score notation, chords and voicings, the tracker
// cells it writes, and the tuning of a sample heard through libopenmpt.
#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.hpp>

#include <cmath>
#include <numbers>
#include <ostream>

#include "audio/arrange.h"
#include "audio/chords.h"
#include "audio/score.h"
#include "audio/xm_module.h"

namespace {
// Parsing must succeed. On failure the parser's error text is shown and an empty song is returned.
score::Song Parse(const std::string& text) {
  score::Song song;
  std::string error;
  EXPECT_TRUE(score::Parse(text, song, error)) << error;
  return song;
}

// Parsing must fail. The returned message is matched in part by the callers.
std::string Error_Of(const std::string& text) {
  score::Song song;
  std::string error;
  EXPECT_FALSE(score::Parse(text, song, error));
  return error;
}

const std::string kHeader =
    "tempo 120\nrows 4\nmeter 4\n"
    "voice lead flute 40 0\n"
    "voice arp harp 30 0 2 octave 4\n"
    "voice pad organ 20 0 3 octave 4\n"
    "voice drums kit 30 0 2\n"
    "kit k framedrum\nkit s snare\n";

// The pitches of every event of the given voice, in the order of the lines and events.
std::vector<int> Pitches(const score::Section& section, int voice) {
  std::vector<int> out;
  for (const score::Line& line : section.lines)
    if (line.voice == voice)
      for (const score::Event& e : line.events)
        for (int p : e.pitches) out.push_back(p);
  return out;
}
}  // namespace

TEST(MusicScoreTest, NotesChordsAndDegreesBecomeTheRightPitches) {
  const score::Song song = Parse(kHeader +
                                 "section s\n"
                                 "  chords | Dm | C/E |\n"
                                 "  lead | c4:4 f#4 bb3 b4 | B#3:8 Cb4:8 |\n"
                                 "  arp 1:4 3 5 8'\n"
                                 "  pad chord:16\n"
                                 "end\norder s s\n");
  ASSERT_EQ(song.sections.size(), 1u);
  const score::Section& s = song.sections[0];
  // Two bars of 16 rows: c4:4 f#4 bb3 b4 fill the first, and B#3:8 Cb4:8 fill the second.
  EXPECT_EQ(s.rows, 32);
  EXPECT_EQ(song.order, (std::vector<int>{0, 0}));
  // C4 is 60, F#4 66, Bb3 58 and B4 71. B#3 and Cb4 cross the octave boundary as written, to 60
  // and 59.
  EXPECT_EQ(Pitches(s, 0), (std::vector<int>{60, 66, 58, 71, 60, 59}));
  // The figure repeats and follows the chords: Dm D F A D', then C E G C'.
  EXPECT_EQ(Pitches(s, 1), (std::vector<int>{62, 65, 69, 86, 60, 64, 67, 84}));
  // Chords voiced near each other: D minor, then C major moving by steps.
  const std::vector<int> pad = Pitches(s, 2);
  ASSERT_EQ(pad.size(), 6u);
  int moved = 0;
  // Sums how far each of the three pad voices moves from the first chord to the second.
  for (int i = 0; i < 3; ++i) moved += std::abs(pad[std::size_t(3 + i)] - pad[std::size_t(i)]);
  EXPECT_LE(moved, 5) << "three voices move by five semitones at most from Dm to C";
  std::vector<int> classes;
  // Reduced to pitch classes, the second chord must be C major: C, E and G, or 0, 4 and 7.
  for (int i = 3; i < 6; ++i) classes.push_back(pad[std::size_t(i)] % 12);
  std::sort(classes.begin(), classes.end());
  EXPECT_EQ(classes, (std::vector<int>{0, 4, 7}));

  score::Chord c;
  ASSERT_TRUE(score::Parse_Chord("C/E", c));
  EXPECT_EQ(score::Degree_Note(c, 0, 2, 0), 40) << "the bass note of C/E";
  ASSERT_TRUE(score::Parse_Chord("A7", c));
  EXPECT_EQ(score::Degree_Note(c, 7, 3, 0), 55) << "G, the seventh of A7";
  EXPECT_FALSE(score::Parse_Chord("H", c));
  EXPECT_FALSE(score::Parse_Chord("Cxyz", c));
}

TEST(MusicScoreTest, MistakesInAScoreAreReportedWithTheirLine) {
  std::string longest_notes;  // a line of 64 notes of 1024 rows: as long as a line may be
  for (int i = 0; i < 64; ++i) longest_notes += " c4:1024";
  struct Case {
    std::string body, error;
  } cases[] = {
      {"section s\n  lead c4:4 | d4:4\nend\norder s\n", "line 11: lead: bar line at row 4 is not at a bar"},
      {"section s\n  lead c4:16\n  arp 1:8\nend\norder s\n", "arp needs chords"},
      {"section s\n  lead c4:16\n  arp c4:12\nend\norder s\n", "arp has 12 rows, which do not fill 16"},
      {"section s\n  lead x9:4\nend\norder s\n", "lead: cannot read x9:4"},
      {"section s\n  drums k+q:4\nend\norder s\n", "cannot read k+q:4"},
      {"section s\n  chords | Dm Q |\nend\n", "unknown chord Q"},
      {"section s\n  lead c4:4\nend\norder t\n", "unknown section t"},
      {"section s\n  lead c4:4\n", "section s has no end"},
      {"voice x trumpet 40 0\n", "unknown instrument trumpet"},
      // lengths near the 32-bit limit (inputs the fuzz target found): refused
      // before any sum of rows can overflow
      {"section s\n  lead c4:4 c4:2147483647 c4:4\nend\norder s\n", "bad length in c4:2147483647"},
      {"section s\n  chords Dm:2147483647 C:4\nend\norder s\n", "bad chord length Dm:2147483647"},
      {"section s\n  lead" + longest_notes + " c4:1024\nend\norder s\n", "lead: the line is too long"},
  };
  // Each expected error only has to appear within the message. On failure, the whole message is
  // printed.
  for (const Case& c : cases) EXPECT_NE(Error_Of(kHeader + c.body).find(c.error), std::string::npos) << Error_Of(kHeader + c.body);
}

TEST(MusicScoreTest, TheArrangementWritesNotesReleasesDrumsAndTheFade) {
  const score::Song song = Parse(kHeader +
                                 "section s fade 4\n"
                                 "  lead c5:4! r:4 d5:8?\n"
                                 "  arp c4:4 c4:6 c4:6\n"
                                 "  drums k+s:8 k:8\n"
                                 "end\norder s\n");
  xm::Module m;
  std::string error;
  ASSERT_TRUE(music::Arrange(song, m, error)) << error;
  EXPECT_EQ(m.bpm, 120);
  // With the voices' declared channel counts, 1 + 2 + 3 + 2 makes 8 channels: lead on 0, arp on
  // 1–2, pad on 3–5, drums on 6–7.
  EXPECT_EQ(m.speed, 6);
  EXPECT_EQ(m.channels, 8);
  ASSERT_EQ(m.patterns.size(), 1u);
  const xm::Pattern& p = m.patterns[0];
  // Cells are stored row by row, with m.channels cells in each row.
  auto cell = [&](int row, int channel) { return p.cells[std::size_t(row * m.channels + channel)]; };
  EXPECT_EQ(cell(0, 0).note, 72 - 11) << "C5 is XM note 61";
  EXPECT_EQ(cell(0, 0).instrument, 1);
  EXPECT_EQ(cell(0, 0).volume, 0x10 + 46) << "accented downbeat: 40 x 1.15";
  EXPECT_EQ(cell(4, 0).note, xm::kKeyOff) << "the rest releases the note";
  EXPECT_EQ(cell(8, 0).volume, 0x10 + 24) << "soft: 40 x 0.6 (a held voice keeps its level on every beat)";
  // A ringing voice: weighted by the beat, and alternating between its channels.
  EXPECT_EQ(cell(0, 1).volume, 0x10 + 30);
  EXPECT_EQ(cell(4, 2).volume, 0x10 + 28) << "a beat: 30 x 0.93";
  EXPECT_EQ(cell(10, 1).volume, 0x10 + 26) << "between beats: 30 x 0.86";
  // the two drums of "k+s" on the kit's two channels
  EXPECT_NE(cell(0, 6).instrument, cell(0, 7).instrument);
  EXPECT_EQ(cell(0, 6).note, 49);
  // "fade 4" slides the last four rows of the 16-row section down. In XM's volume column, a high
  // nibble of 0x60 means a volume slide down.
  for (int row = 12; row < 16; ++row) EXPECT_EQ(cell(row, 3).volume & 0xF0, 0x60) << "volume slides down in the fade";
}

TEST(MusicScoreTest, ATunedSampleSoundsAtThePitchOfItsNote) {
  // A pure tone of 300 Hz sampled at 44100 Hz, tuned, played as A4.
  xm::Sample sample;
  const int rate = 44100;
  for (int i = 0; i < rate; ++i)
    sample.data.push_back(std::int16_t(12000 * std::sin(2 * std::numbers::pi * 300.0 * i / rate)));
  // Tune marks the sample's tone as 300 Hz at 44100 Hz, so that played as A4 it must sound at 440
  // Hz.
  xm::Tune(sample, rate, 300.0);
  xm::Module m;
  m.channels = 2;
  m.bpm = 125;
  xm::Instrument in;
  in.samples.push_back(sample);
  in.volume.points = {{0, 64}, {1, 64}};
  in.volume.sustain = 1;
  m.instruments.push_back(in);
  xm::Pattern p;
  p.rows = 16;
  p.cells.resize(32);
  p.cells[0].note = 69 - 11;  // A4
  p.cells[0].instrument = 1;
  m.patterns.push_back(p);
  m.orders = {0};
  const fileout::Bytes bytes = xm::Write(m);
  // A stream with no buffer discards libopenmpt's log output.
  std::ostream quiet(nullptr);
  openmpt::module player(bytes.data(), bytes.size(), quiet);
  std::vector<float> left(rate / 2), right(rate / 2);
  // Renders half a second, 22050 frames, at 44100 Hz into separate left and right buffers.
  player.read(rate, left.size(), left.data(), right.data());
  int crossings = 0;
  // Counts upward zero crossings, skipping the first 4410 frames (0.1 s) while the note starts.
  for (std::size_t i = 4410; i + 1 < left.size(); ++i) crossings += left[i] < 0 && left[i + 1] >= 0;
  // Crossings per second over the frames checked: (22050 - 4411) / 44100 ≈ 0.4 s, so a 440 Hz tone
  // gives about 176 crossings.
  const double hz = crossings / (double(left.size() - 4411) / rate);
  EXPECT_NEAR(hz, 440.0, 2.0);
}
