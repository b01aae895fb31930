/*
 * Drives the game's rule code directly, without the frame loop: laying crystals, checking bridges,
 * knight passes, item placing, flashing and hint fields, plus the `dump tick`, `dump sounds` and
 * `dump hint` lines. Start_Rules_Scenario installs Hear as the RuleSounds player, so requested
 * effects are recorded in Heard. It also gives every glyph a fixed width, so text sizes do not
 * depend on fonts. Dump_Sounds prints and empties that record. Run_Rules_Command returns false for
 * lines it does not own, so the caller can try other command sets.
 */
#include "sim_rules.h"

#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "game/board.h"
#include "game/bridges.h"
#include "game/flashing.h"
#include "game/game_state.h"
#include "game/hints.h"
#include "game/item_placing.h"
#include "game/knights.h"
#include "game/levels.h"
#include "game/rule_sounds.h"
#include "game/run_tables.h"
#include "game/tick_state.h"
#include "gfx/fonts.h"

namespace {
// Pairs of sample and volume, kept between calls until Dump_Sounds clears them.
std::vector<std::pair<int, int>>& Heard() {
  static std::vector<std::pair<int, int>> heard;
  return heard;
}
// The sound player of the scenarios: it hears the effects asked for while
// effects are on.
void Hear() {
  // Requests are taken even while sound is off, so they do not pile up for a later dump.
  for (const SoundRequest& request : Take_Sound_Requests())
    if (Options.SoundOn) Heard().emplace_back(request.Sample, request.Volume);
}

// The upper limit for the `pass` and `flash` counts.
constexpr std::int32_t kMostRepeats = 100000;
constexpr int kGlyphWidth = 10;

// "K:C": colour C laid on cell K.
std::pair<int, std::int32_t> Laid_Crystal(const std::string& word) {
  auto at = word.find(':');
  if (at == std::string::npos) Fail("expected K:C, not \"" + word + "\"");
  // Colours run from 1 to 7, for example "12:3".
  return {Cell_Number(word.substr(0, at)), Int_In(word.substr(at + 1), "a colour", 1, 7)};
}

// The laying of a piece: every crystal goes in, then the bridges are checked.
void Lay(const Words& w) {
  if (w.size() < 2) Fail("lay takes one or more K:C");
  std::vector<std::pair<int, std::int32_t>> crystals;
  // Every word is parsed before any cell changes, so a bad word leaves the board untouched.
  for (std::size_t i = 1; i < w.size(); ++i) crystals.push_back(Laid_Crystal(w[i]));
  for (auto [k, colour] : crystals) {
    BoardCell& cell = Board[k];
    cell.Content = colour;
    cell.DropTarget = false;
    cell.Dirty = true;
    cell.Fresh = true;
  }
  // Unlike `check after`, which passes true, a lay passes false.
  Check_Bridges(false);
}

// Knight passes as the frames of the tick run them; the drawing step of each
// frame then counts every walking knight as departed.
void Pass(int frames) {
  for (int f = 0; f < frames; ++f) {
    Knight_Pass();
    // Move slots run from 1 to kKnightMoveSlots, and collapse moves are never marked as departed.
    for (int s = 1; s <= kKnightMoveSlots; ++s)
      if (KnightMoves[s].Active && KnightMoves[s].Kind != kCollapseMove) KnightMoves[s].Departed = true;
  }
}

void Place(const Words& w) {
  Expect_Count(w, 1, 2);
  bool treasure = Choice_Of(w[1], {"treasure", "special"}, "item") == 0;
  std::int32_t grade = 0;
  if (w.size() == 3) {
    grade = Number_Of<std::int32_t>(w[2], "the grade");
  } else {
    // Without a grade, the grade comes from the current level's record, so Game.Level must be a
    // level.
    if (!Is_Level(Game.Level)) Fail("place needs a level 1..36 or a grade");
    const LevelRecord& level = Levels[Game.Level];
    grade = treasure ? level.TreasureGrade : level.SpecialGrade;
  }
  if (treasure) Place_Treasure(grade);
  else Place_Special_Item(grade);
}

// Hint numbers run from 0 to kHintCount - 1.
HintRecord& Hint_Of(const std::string& text) { return Hints[std::size_t(Int_In(text, "the hint", 0, kHintCount - 1))]; }

void Set_Hint(const Words& w) {
  if (w.size() < 3) Fail("hint takes a hint and at least one Field=V");
  HintRecord& hint = Hint_Of(w[1]);
  for (std::size_t i = 2; i < w.size(); ++i) {
    auto [name, value] = Assignment(w[i]);
    // Fields are written in the order given, so those before an unknown name are already set when
    // the line fails.
    if (name == "Triggered") hint.Triggered = Flag_Of(value, name);
    else if (name == "TimesLeft") hint.TimesLeft = Number_Of<std::int32_t>(value, name);
    else if (name == "Shown") hint.Shown = Number_Of<std::int32_t>(value, name);
    else if (name == "Delay") hint.Delay = Number_Of<std::int32_t>(value, name);
    else Fail("unknown hint field \"" + name + "\"");
  }
}

template <class List>
std::string Listed(const List& values) {
  std::string s;
  // For example, values {1, 0, 2} give "1,0,2".
  for (auto v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
  return s;
}

void Dump_Tick(std::ostream& out) {
  std::string bursts;
  // Only cells with a nonzero burst are listed, as K:N, for example "3:2,17:1".
  for (int k = 1; k <= kCellCount; ++k)
    if (Tick.CellBursts[std::size_t(k)] != 0)
      bursts += (bursts.empty() ? "" : ",") + std::to_string(k) + ":" + std::to_string(Tick.CellBursts[std::size_t(k)]);
  int sparkles = 0;
  // Sparkle slots run from 1 to kSparkleSlots; only active ones are counted.
  for (int s = 1; s <= kSparkleSlots; ++s) sparkles += Sparkles[s].Active ? 1 : 0;
  out << "tick RankBlink=" << Listed(Tick.RankBlink) << " RankBursts=" << Listed(Tick.RankBursts)
      << " CellBursts=" << (bursts.empty() ? "none" : bursts) << " KnightsPanelChanged=" << Tick.KnightsPanelChanged
      << " LivesChanged=" << Tick.LivesChanged << " Sparkles=" << sparkles << '\n';
}

// The effects played since the last dump, as sample@volume.
void Dump_Sounds(std::ostream& out) {
  out << "sounds";
  if (Heard().empty()) out << " none";
  // For example, " 4@100 7@50", in the order the effects were heard.
  for (auto [sample, volume] : Heard()) out << ' ' << sample << '@' << volume;
  out << '\n';
  // Emptying the record makes each dump report only what was heard since the previous one.
  Heard().clear();
}

void Dump_Hint(const Words& w, std::ostream& out) {
  Expect_Count(w, 2, 2);
  const HintRecord& h = Hint_Of(w[2]);
  // The hint number is printed as written. Since `expect hint` builds the command with the number
  // printed again, the prefix matches.
  out << "hint " << w[2] << " TimesLeft=" << h.TimesLeft << " Triggered=" << h.Triggered << " Shown=" << h.Shown
      << " Delay=" << h.Delay << " AnchorX=" << h.AnchorX << " AnchorY=" << h.AnchorY << '\n';
}

bool Dump(const Words& w, std::ostream& out) {
  // A bare `dump` is left to other command sets.
  if (w.size() < 2) return false;
  std::string_view what = w[1];
  if (what == "tick") {
    Expect_Count(w, 1, 1);
    Dump_Tick(out);
  } else if (what == "sounds") {
    Expect_Count(w, 1, 1);
    Dump_Sounds(out);
  } else if (what == "hint") {
    Dump_Hint(w, out);
  } else {
    return false;
  }
  return true;
}
}  // namespace

void Start_Rules_Scenario() {
  // RuleSounds is cleared before Hear is installed.
  RuleSounds = {};
  RuleSounds.Player = Hear;
  Heard().clear();
  // Texts are measured with every glyph of every font 10 pixels wide, so the
  // sizes and places of pop-ups do not depend on the font files.
  for (auto& widths : Fonts.FontWidths) {
    widths.fill(kGlyphWidth);
    // Glyph 0 is given no width.
    widths[0] = 0;
  }
}

bool Run_Rules_Command(const Words& w, std::ostream& out) {
  const std::string& command = w[0];
  if (command == "lay") {
    Lay(w);
  } else if (command == "check") {
    Expect_Count(w, 0, 1);
    // Only the word "after" may follow, and it makes the check pass true.
    if (w.size() == 2 && w[1] != "after") Fail("expected \"after\", not \"" + w[1] + "\"");
    Check_Bridges(w.size() == 2);
  } else if (command == "pass") {
    Expect_Count(w, 1, 1);
    Pass(Int_In(w[1], "the pass count", 1, kMostRepeats));
  } else if (command == "place") {
    Place(w);
  } else if (command == "flash") {
    Expect_Count(w, 1, 1);
    for (int n = Int_In(w[1], "the frame count", 1, kMostRepeats); n > 0; --n) Flashing_Start();
  } else if (command == "hint") {
    Set_Hint(w);
  } else if (command == "dump") {
    return Dump(w, out);
  } else {
    return false;
  }
  return true;
}
