/*
 * Builds the hint texts and a new game's hint table from one UTF-8 table of starting values. Every
 * text is converted to Windows-1252 on the way out. Hint 5 is the exception: its wording is
 * assembled for the given difficulty. Refill_Hints writes the counters and texts of a new game.
 * Restore_Hint_Texts rewrites only the texts and keeps the counters.
 */
#include "game/hint_texts.h"

#include <array>
#include <cstdint>

#include "common/text_encoding.h"
#include "game/game_state.h"
#include "game/hints.h"

namespace {
// One row of a new game's hint table: how often the hint may still show, the level it offers
// itself on (0: only when triggered), its style flag and its text.
struct HintStart {
  std::int32_t TimesLeft = 0;
  std::int32_t Level = 0;
  bool Style = false;
  const char* Text = nullptr;  // UTF-8 here, Windows-1252 in the table
};

// Hints 8 and 9 share this text: 8 shows once and offers itself on level 2, while 9 shows up to
// three times and only when triggered.
constexpr const char* kSameColourText =
    "You must build the bridge between¤the knight and the castle in the¤same color, or else the bridge¤will "
    "collapse.¤";

// Hint 5 is worded by difficulty; its entry here is a placeholder for its place.
constexpr std::array<HintStart, kLastUsedHint + 1> kHintStarts{{
    {1, 1, false, "Your mission is to guide all the¤knights on the map...¤"},
    {1, 1, false, "...to any of the white castles,¤where they are safe.¤"},
    {1, 1, false,
     "You move your knights by building¤straight bridges of magic crystals¤between a knight and a castle. There¤are "
     "brown and white castles.¤"},
    {6, 1, true, "Pick a crystal from one¤of the four Crystal Wells.¤"},
    {7, 1, false, "While moving the piece¤you can rotate it by¤clicking the right¤mouse button.¤"},
    {1, 1, false, nullptr},
    {1, 0, false,
     "If you cannot find any empty space¤for a crystal piece, you will have to¤place it in the Crystal Cauldron.¤You "
     "will lose 500 points.¤"},
    {1, 2, false, "You will lose 50 points¤for every piece you drop¤in the Crystal Cauldron,¤so use it only¤when needed.¤"},
    {1, 2, false, kSameColourText},
    {3, 0, false, kSameColourText},
    {1, 0, false,
     "On your journey you will find gold¤and jewels, which will give you great¤bonus scores. But you must hurry;¤each "
     "bonus item will only¤last for 30-60 seconds.¤"},
    {1, 3, false,
     "Some hexes have a small colored area¤inside. On these Colored hexes you¤can only place a crystal of¤the same "
     "color as that area.¤"},
    {1, 0, false,
     "When a crystal in the puzzle begins to¤flash, this is a sign that this crystal¤will be removed if you don't "
     "include¤it in a scoring row within¤5 seconds.¤"},
    {1, 4, true,
     "Locked hexes have a colored stone¤which cannot be removed. Connect¤stones of the same color to¤them to complete "
     "a row.¤"},
    {1, 4, true, "Multi-colored crystals can be placed¤in normal hexes and in any colored¤hexes.¤"},
    {1, 9, false,
     "Use multi-colored crystals to get a¤row in the same color, when there are¤differently colored hexes in¤the same "
     "row on the map.¤"},
    {1, 10, true,
     "A piece is hidden inside this crystal¤ball, and it will not be revealed until¤you click on the crystal ball.¤"},
    {}, {}, {}, {}, {}, {}, {}, {},  // 17..24 are not used
    {1, 0, false, "Try to avoid the bottles¤of poison or you will¤lose 500 points.¤"},
    {1, 0, false, "Watch out for the Cursed¤Amulets or you will¤lose 1,000 points.¤"},
    {1, 0, false,
     "This shield gives you one¤extra life. If you already¤have three lives, you¤will get 2,000¤points instead.¤"},
    {1, 0, false, "You can only move a knight to a¤brown castle if it isn't already¤occupied by a knight.¤"},
    {1, 0, false,
     "When two knights of different type¤lands on the same castle, the knight¤with the lower rank will be¤elevated to "
     "the same rank¤as the higher one.¤"},
    {1, 0, false, "Only bridges consisting of two or¤more crystals will move your knights¤between castles.¤"},
}};

// The table row of this hint holds no text, so Hint_Text builds its wording from the difficulty.
constexpr int kScoringHint = 5;

std::string Scoring_Text(int difficulty) {
  // A difficulty outside 0..2 reads as the nearest one.
  const char* bonus = difficulty <= kEasy ? "five" : difficulty >= kHard ? "twenty" : "ten";
  // For Normal (1) the wording ends "earns you ten¤extra points for each crystal.¤". A difficulty
  // of -1 reads as five and 3 reads as twenty.
  return std::string("You score by moving your knights¤over vertical and diagonal bridges.¤Moving more than one knight "
                     "at the¤same time earns you ") +
         bonus + "¤extra points for each crystal.¤";
}

// Rows 17..24 are empty with a null text. This test keeps Hint_Text from converting a null pointer
// and keeps both refill loops off those entries and off 31..40.
bool Is_Used(int hint) { return (hint >= 0 && hint <= 16) || (hint >= 25 && hint <= kLastUsedHint); }
}  // namespace

std::string Hint_Text(int hint, int difficulty) {
  if (!Is_Used(hint)) return {};
  if (hint == kScoringHint) return Utf8_To_Windows1252(Scoring_Text(difficulty));
  // The UTF-8 text is converted on each call, so callers always get lines ending in 0xA4.
  return Utf8_To_Windows1252(kHintStarts[std::size_t(hint)].Text);
}

void Refill_Hints(int difficulty) {
  for (int h = 0; h <= kLastUsedHint; ++h) {
    if (!Is_Used(h)) continue;
    const HintStart& start = kHintStarts[std::size_t(h)];
    HintRecord& hint = Hints[std::size_t(h)];
    // Only these four fields are written. Triggered, Shown, Delay and the anchor keep their
    // values, and unused hints are not touched.
    hint.TimesLeft = start.TimesLeft;
    hint.Level = start.Level;
    hint.Style = start.Style;
    hint.Text = Hint_Text(h, difficulty);
  }
}

void Restore_Hint_Texts(int difficulty) {
  // Unlike Refill_Hints, this leaves TimesLeft, Level and Style as they are and replaces only the
  // texts.
  for (int h = 0; h <= kLastUsedHint; ++h)
    if (Is_Used(h)) Hints[std::size_t(h)].Text = Hint_Text(h, difficulty);
}
