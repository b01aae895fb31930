// Where every hint's bubble points, on the shipped levels and with the
// shipped pictures: a bubble whose text names a kind of cell or a place of
// the screen ends its tail on one of that kind, on every level where it can
// show. A level, a hint's place or the bubble picture that moves breaks it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/hint_requests.h"
#include "game/hint_texts.h"
#include "game/hints.h"
#include "game/level_setup.h"
#include "gfx/resources.h"
#include "loop/cauldron.h"
#include "loop/panel.h"
#include "loop/well_display.h"
#include "screens/in_game_help.h"
#include "support/loop_fixture.h"

namespace {

// What a hint's text names, and so what its bubble must point at.
enum class Kind {
  Knights,        // a brown castle holding knights
  WhiteCastle,
  Castle,         // any castle
  ColouredHex,
  LockedStone,
  AnyWell,
  MultiWell,      // the well that offers the multi-coloured crystal
  Cauldron,
  CrystalBall,    // the ball in the well that raised the hint
  TheCell,        // the very cell the hint was raised about
};

// How the hint comes up besides its own place on its own level: raised by
// the game on any level at the Cauldron, at a well's crystal ball, or at a
// cell of the map.
enum class Raised { Never, AtCauldron, AtBall, AtCell };

struct Subject {
  int hint;
  Kind kind;
  const char* words;  // what the text names, as it says it
  bool own_place;     // shows at a fixed place on the level of its table entry
  Raised raised;
};

const Subject kSubjects[] = {
    {0, Kind::Knights, "knights on the map", true, Raised::Never},
    {1, Kind::WhiteCastle, "white castles", true, Raised::Never},
    {2, Kind::Castle, "a knight and a castle", true, Raised::Never},
    {3, Kind::AnyWell, "Crystal Wells", true, Raised::Never},
    {6, Kind::Cauldron, "Crystal Cauldron", false, Raised::AtCauldron},
    {7, Kind::Cauldron, "Crystal Cauldron", true, Raised::AtCauldron},
    {10, Kind::TheCell, "jewels", false, Raised::AtCell},
    {11, Kind::ColouredHex, "Colored hexes", true, Raised::Never},
    {12, Kind::TheCell, "flash", false, Raised::AtCell},
    {13, Kind::LockedStone, "Locked hexes", true, Raised::Never},
    {14, Kind::MultiWell, "Multi-colored crystals", true, Raised::Never},
    {15, Kind::ColouredHex, "differently colored hexes", true, Raised::Never},
    {16, Kind::CrystalBall, "crystal ball", false, Raised::AtBall},
    {25, Kind::TheCell, "poison", false, Raised::AtCell},
    {26, Kind::TheCell, "Amulets", false, Raised::AtCell},
    {27, Kind::TheCell, "shield", false, Raised::AtCell},
    {28, Kind::TheCell, "brown castle", false, Raised::AtCell},
    {29, Kind::TheCell, "the same castle", false, Raised::AtCell},
};

// Hints that name no cell or place: they speak of the piece in hand (4),
// of knights walking (5) and of bridges (8, 9, 30), and point at them.
const std::set<int> kNoPlace = {4, 5, 8, 9, 30};

bool In(const Rect& r, int x, int y) { return r.x <= x && x < r.Right() && r.y <= y && y < r.Bottom(); }

class HintPlaces : public LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    const std::string images = Program_Folder_For_Tests() + "/images/";
    ASSERT_TRUE(Resources.CellsBig.CreateFromFile(images + "cellsbig.bmp", 7, 30, "", kMagenta));
    ASSERT_TRUE(bubbles_.CreateFromFile(images + "inhelp.bmp", 4, 1, "", kMagenta));
    Options.ShowHints = RulesOptions.ShowHints = true;
  }
  void TearDown() override {
    Resources.CellsBig = {};
    Flags.InGameHelpShown = false;
    LoopTest::TearDown();
  }

  // Level `level` at its start, with only hint h able to show.
  static void Start_Level_For(int level, int h) {
    Game.Level = level;
    Reset_Level();
    Refill_Hints(Game.Difficulty);
    for (HintRecord& hint : Hints) hint.TimesLeft = 0;
    Hints[std::size_t(h)].TimesLeft = 1;
    Game.HintCooldown = 0;
    Flags.InGameHelpShown = false;
  }
  // Runs the hint selection for up to ten seconds of frames.
  static bool Select_Until_Shown() {
    for (int f = 0; f < 400 && !Flags.InGameHelpShown; ++f) {
      LoopRun.FrameInSecond = f % 40 + 1;
      Select_Hint();
    }
    return Flags.InGameHelpShown;
  }
  // Where the tail of the bubble that is up ends.
  static std::pair<int, int> Tip() {
    const bool right = HintBubble.Form == kBubbleDownRight || HintBubble.Form == kBubbleUpRight;
    const bool up = HintBubble.Form == kBubbleUpLeft || HintBubble.Form == kBubbleUpRight;
    return {HintBubble.X + (right ? kRightTailX : kLeftTailX), HintBubble.Y + (up ? kUpTailY : kDownTailY)};
  }
  // The map cells whose hexagon covers the point (the empty hex's picture
  // is the shape every cell shares).
  static std::vector<int> Cells_Under(int x, int y) {
    const cSpriteBitmaps& cells = Resources.CellsBig;
    std::vector<int> found;
    for (int k = 1; k <= kCellCount; ++k) {
      const BoardCell& c = Board[std::size_t(k)];
      const int dx = x - c.X, dy = y - c.Y;
      if (Is_Hole(c.Content) || dx < 0 || dy < 0 || dx >= cells.CellWidth() || dy >= cells.CellHeight()) continue;
      if (cells.Mask(cells.CellX(kEmptyHex) + dx, cells.CellY(kEmptyHex) + dy)) found.push_back(k);
    }
    return found;
  }
  static bool Of_Kind(const BoardCell& c, Kind kind) {
    switch (kind) {
      case Kind::Knights: return Is_Knight_Group(c.Content) && c.Knights > 0;
      case Kind::WhiteCastle: return c.Content == kWhiteCastle;
      case Kind::Castle: return Is_Castle(c.Content);
      case Kind::ColouredHex: return Is_Free_Hex(c.Content) && c.Content != kEmptyHex;
      case Kind::LockedStone: return Is_Crystal(c.Base);
      default: return false;
    }
  }
  // The failure, if any, of the bubble that is up for a hint of `kind`
  // (raised at `cell` or from `well`).
  static std::string Misses(Kind kind, int cell, int well) {
    const auto [x, y] = Tip();
    const std::string at = "the tail ends at " + std::to_string(x) + "," + std::to_string(y);
    switch (kind) {
      case Kind::AnyWell:
        for (int w = 1; w <= kWellCount; ++w)
          if (In(Well_Area(w), x, y)) return "";
        return at + ", in no well";
      case Kind::MultiWell:
        if (!In(Well_Area(kWellCount), x, y)) return at + ", not in well 4";
        return Wells[kWellCount].Colour[1] == kMultiCrystal ? "" : "well 4 offers no multi-coloured crystal here";
      case Kind::Cauldron: return Over_Cauldron(x, y) ? "" : at + ", not over the Cauldron";
      case Kind::CrystalBall: return In_Crystal_Ball_Box(well, x, y) ? "" : at + ", not on the ball";
      default: break;
    }
    const std::vector<int> under = Cells_Under(x, y);
    if (under.empty()) return at + ", on no cell";
    for (int k : under)
      if (kind == Kind::TheCell ? k != cell : !Of_Kind(Board[std::size_t(k)], kind))
        return at + ", on cell " + std::to_string(k) + " (content " + std::to_string(Board[std::size_t(k)].Content) +
               ")";
    return "";
  }

  cSpriteBitmaps bubbles_;
};

TEST_F(HintPlaces, EveryHintIsSortedByWhatItNames) {
  std::set<int> sorted = kNoPlace;
  for (const Subject& s : kSubjects) {
    EXPECT_TRUE(sorted.insert(s.hint).second) << "hint " << s.hint << " is listed twice";
    const std::string text = Hint_Text(s.hint, 1);
    EXPECT_NE(text.find(s.words), std::string::npos) << "hint " << s.hint << " no longer says \"" << s.words << "\"";
  }
  for (int h = 0; h < kHintCount; ++h)
    EXPECT_EQ(sorted.count(h) == 1, !Hint_Text(h, 1).empty()) << "hint " << h;
}

// The game places a bubble by where its tail ends; the picture must agree:
// the tail's point is drawn there, and nothing of the bubble lies beyond it.
TEST_F(HintPlaces, TheTailsEndWhereTheGameExpectsThem) {
  struct Case {
    int form, tip_x, tip_y;
  };
  for (const Case c : {Case{kBubbleDownLeft, kLeftTailX, kDownTailY}, Case{kBubbleDownRight, kRightTailX, kDownTailY},
                       Case{kBubbleUpLeft, kLeftTailX, kUpTailY}, Case{kBubbleUpRight, kRightTailX, kUpTailY}}) {
    SCOPED_TRACE(testing::Message() << "form " << c.form);
    const int left = bubbles_.CellX(c.form), top = bubbles_.CellY(c.form);
    EXPECT_TRUE(bubbles_.Mask(left + c.tip_x, top + c.tip_y)) << "no tail at its point";
    // The farthest opaque row (the shadow may reach two pixels further).
    int far_row = -1, far_x = 0;
    for (int y = 0; y < bubbles_.CellHeight(); ++y)
      for (int x = 0; x < bubbles_.CellWidth(); ++x)
        if (bubbles_.Mask(left + x, top + y)) {
          const bool further = c.tip_y > kHintBubbleHeight / 2 ? y > far_row : far_row < 0;
          if (further) far_row = y, far_x = x;
        }
    EXPECT_NEAR(far_row, c.tip_y, 2);
    EXPECT_NEAR(far_x, c.tip_x, 3);
  }
}

TEST_F(HintPlaces, EachBubbleAtItsOwnPlacePointsAtWhatItNames) {
  for (const Subject& s : kSubjects) {
    if (!s.own_place) continue;
    Refill_Hints(1);
    const int level = Hints[std::size_t(s.hint)].Level;
    ASSERT_GE(level, 1) << "hint " << s.hint;
    SCOPED_TRACE(testing::Message() << "hint " << s.hint << " on level " << level);
    Start_Level_For(level, s.hint);
    ASSERT_TRUE(Select_Until_Shown());
    EXPECT_EQ(Misses(s.kind, 0, 0), "");
  }
}

TEST_F(HintPlaces, EachRaisedBubblePointsAtWhatItNamesOnEveryLevel) {
  for (const Subject& s : kSubjects) {
    if (s.raised == Raised::Never) continue;
    for (int level = 1; level <= kLevelCount; ++level) {
      Start_Level_For(level, s.hint);
      SCOPED_TRACE(testing::Message() << "hint " << s.hint << " on level " << level);
      std::vector<int> sources;  // the cells or wells it can be raised at
      if (s.raised == Raised::AtCauldron) sources = {0};
      // Well 1 shows no crystal ball while this hint is still to come.
      if (s.raised == Raised::AtBall) sources = {2, 3};
      if (s.raised == Raised::AtCell)
        for (int k = 1; k <= kCellCount; ++k) {
          const std::int32_t c = Board[std::size_t(k)].Content;
          // Crystals (and so items and flashes) lie on hexes; castles take knights.
          const bool castle_hint = s.hint == 28 || s.hint == 29;
          if (castle_hint ? Is_Castle(c) && c != kWhiteCastle : Is_Free_Hex(c) || Is_Crystal(c)) sources.push_back(k);
        }
      for (int source : sources) {
        HintRecord& hint = Hints[std::size_t(s.hint)];
        hint.TimesLeft = 1;
        hint.Shown = 0;
        Flags.InGameHelpShown = false;
        if (s.raised == Raised::AtCauldron) Raise_Hint(s.hint, 0, kCauldronHintX, kCauldronHintY);
        if (s.raised == Raised::AtBall) Raise_Hint(s.hint, 0, kBallHintX, Ball_Hint_Y(source));
        if (s.raised == Raised::AtCell) Raise_Hint_At_Cell(s.hint, 0, source);
        ASSERT_TRUE(Select_Until_Shown()) << "raised at " << source;
        EXPECT_EQ(Misses(s.kind, source, source), "") << "raised at " << source;
      }
    }
  }
}

}  // namespace
