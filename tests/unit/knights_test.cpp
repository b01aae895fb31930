// The knight pass: departures, arrivals, the crystals a figure passes, and
// the sparkles it starts.
#include "game/knights.h"

#include <cmath>
#include <string>

#include "game/bridges.h"
#include "game/items.h"
#include "game/sparkle_starts.h"
#include "support/rules_fixture.h"

namespace {
class KnightsTest : public RulesFixture {
 protected:
  // Frames of the tick as far as the knights go: the pass, then the drawing
  // step that counts every walking knight as departed.
  static void Run_Frames(int n) {
    for (int f = 0; f < n; ++f) {
      Knight_Pass();
      for (int s = 1; s <= kKnightMoveSlots; ++s)
        if (KnightMoves[s].Active && KnightMoves[s].Kind != kCollapseMove) KnightMoves[s].Departed = true;
    }
  }
  static int Active_Sparkles() {
    int n = 0;
    for (int s = 1; s <= kSparkleSlots; ++s) n += Sparkles[s].Active ? 1 : 0;
    return n;
  }
};

TEST_F(KnightsTest, AGroupOfThreeBaronsSendsOneAcrossAndKeepsTwo) {
  Game.KnightsByRank = {0, 3, 0};
  Put(99, kBrownCastle);
  Put(102, kBaronCastle, 3);
  Lay({{100, 6}, {101, 6}});
  Check_Bridges(false);
  Run_Frames(1);
  EXPECT_EQ(Board[102].Content, kBaronCastle);
  EXPECT_EQ(Board[102].Knights, 2);
  EXPECT_FALSE(Board[102].Emptied);
  Run_Frames(15);  // 102 pixels at 6 a step: the 17th step, in the 16th frame
  EXPECT_EQ(Board[99].Content, kBaronCastle);
  EXPECT_EQ(Board[99].Knights, 1);
  EXPECT_EQ(Active_Moves(), 0);
  EXPECT_EQ(Game.KnightsByRank, (std::array<std::int32_t, 3>{0, 3, 0}));
}

// A Knight and a Baron walking to the same castle: the Knight is raised to
// Baron, and the rank hint is asked for about that castle: its point lies
// inside the castle's picture, where the bubble's tail will end.
TEST_F(KnightsTest, APromotionRaisesTheRankHintAboutItsCastle) {
  RulesOptions.ShowHints = true;
  Hints[29].TimesLeft = 1;
  Game.KnightsByRank = {1, 1, 0};
  Put(96, kBaronCastle, 1);
  Put(99, kBrownCastle);
  Put(102, kKnightCastle, 1);
  Lay({{97, 6}, {98, 6}, {100, 6}, {101, 6}});
  Check_Bridges(false);
  Run_Frames(20);
  ASSERT_EQ(Board[99].Content, kBaronCastle);
  ASSERT_EQ(Board[99].Knights, 2);
  ASSERT_TRUE(Hints[29].Triggered);
  const BoardCell& castle = Board[99];
  EXPECT_GE(Hints[29].AnchorX, castle.X);
  EXPECT_LT(Hints[29].AnchorX, castle.X + 40);
  EXPECT_GE(Hints[29].AnchorY, castle.Y);
  EXPECT_LT(Hints[29].AnchorY, castle.Y + 34);
}

// On a diagonal the knight reaches the castle with its last step across and
// down at once, not a step later.
TEST_F(KnightsTest, ADiagonalWalkEndsWithItsLastStep) {
  Put(128, kBrownCastle);
  Put(89, kKnightCastle, 1);
  Lay({{102, 2}, {115, 2}});
  Check_Bridges(false);
  Run_Frames(15);
  EXPECT_EQ(Active_Moves(), 1);
  EXPECT_EQ(Board[128].Content, kBrownCastle);
  Run_Frames(1);
  EXPECT_EQ(Active_Moves(), 0);
  EXPECT_EQ(Board[128].Content, kKnightCastle);
  EXPECT_EQ(Board[128].Knights, 1);
}

// What becomes of the item under a collecting pop-up that a figure passes.
TEST_F(KnightsTest, AFigurePassingACrystalTakesOrDestroysItsItem) {
  struct Case {
    std::string name;
    std::int32_t figure;
    int item;
    bool item_flag;
    int remaining_item, sound;
  };
  const Case cases[] = {
      {"a knight takes a treasure", 202, 4, true, 0, 7},
      {"a knight takes a poison", 202, 18, true, 0, 0},
      {"a collapse destroys a treasure", kCollapseMove, 4, false, 0, 12},
      {"a collapse destroys an amulet", kCollapseMove, 19, false, 0, 1},
      {"a collapse destroys a shield", kCollapseMove, 21, false, 0, 13},
      {"a collapse leaves an item the pop-up carries", kCollapseMove, 4, true, 4, -1},
  };
  const int q = 120;
  for (const Case& c : cases) {
    Fill_Board(kEmptyHex);
    ScorePopups = {};
    KnightMoves = {};
    Heard_Sounds().clear();
    Game.TreasuresCollected = Game.PenaltiesCollected = 0;
    Board[q].Content = ItemColour[std::size_t(c.item)];
    Board[q].Item = c.item;
    Board[q].Removing = true;
    Board[q].FadeTimer = 200;
    ScorePopup& p = ScorePopups[1];
    p.Active = true;
    p.Cell = q;
    p.Points = 5;
    p.ItemFlag = c.item_flag;
    p.Hold = 15;
    // One step down brings the figure's centre over the crystal.
    KnightMove& m = KnightMoves[1];
    m.Active = true;
    m.Kind = c.figure;
    m.DY = 3;
    m.PosX = float(Board[q].X);
    m.PosY = float(Board[q].Y - 3);
    m.TargetX = Board[q].X;
    m.TargetY = Board[q].Y + 200;
    Knight_Pass();
    EXPECT_EQ(Board[q].Item, c.remaining_item) << c.name;
    EXPECT_EQ(Heard(c.sound), c.sound >= 0) << c.name;
    EXPECT_EQ(p.Step, 1) << c.name;
    EXPECT_EQ(Board[q].FadeTimer, -1000) << c.name;
    EXPECT_TRUE(Board[q].Dirty) << c.name;
  }
}

// A pop-up waiting out its delay is hidden but collects nothing: a knight
// walking over its castle meanwhile leaves it and the castle alone.
TEST_F(KnightsTest, AKnightOverACastleLeavesItsDelayedSplitPopupAlone) {
  Put(102, kBrownCastle);
  Open_Split_Popup(102);
  Start_Due_Popups();
  ASSERT_EQ(ScorePopups[1].Step, 0);
  KnightMove& m = KnightMoves[1];
  m.Active = true;
  m.Departed = true;
  m.Kind = 203;
  m.DY = -6;
  m.PosX = float(Board[102].X);
  m.PosY = float(Board[102].Y + 6);
  m.TargetX = Board[102].X;
  m.TargetY = Board[102].Y - 100;
  Knight_Pass();
  EXPECT_EQ(PopupTexts[1], "Knight|Split");
  EXPECT_EQ(ScorePopups[1].Points, 0);
  EXPECT_EQ(ScorePopups[1].Step, 0);
  EXPECT_EQ(Board[102].FadeTimer, 0);
  EXPECT_EQ(Game.PendingPoints, 0);
}

// Trail sparkles fly back against the walk: across and down opposite to the
// step, and to either side when the walk is straight up or down.
TEST_F(KnightsTest, TrailSparklesFlyBackAgainstTheWalk) {
  struct Case {
    float dx, dy;
  };
  const Case cases[] = {{0, 6}, {0, -6}, {5.4706f, 3}, {-5.4706f, -3}, {5.4706f, -3}, {-5.4706f, 3}};
  for (const Case& c : cases) {
    KnightMove m;
    m.Active = true;
    m.Kind = 202;
    m.PosX = 200;
    m.PosY = 150;
    m.DX = c.dx;
    m.DY = c.dy;
    bool went_left = false, went_right = false;
    for (int seed = 1; seed <= 300; ++seed) {
      Randomize(std::uint64_t(seed));
      Sparkles = {};
      Start_Trail_Sparkle(m);
      const Sparkle& s = Sparkles[1];
      if (!s.Active) continue;
      EXPECT_EQ(s.SizeStep, 1);
      EXPECT_GE(s.Life, 15);
      EXPECT_LE(s.Life, 30);
      if (c.dx != 0) {
        EXPECT_TRUE(c.dx > 0 ? s.DX <= 0 : s.DX >= 0) << c.dx << "," << c.dy;
      }
      EXPECT_TRUE(c.dy > 0 ? s.DY <= 0 : s.DY >= 0) << c.dx << "," << c.dy;
      EXPECT_LE(std::fabs(s.X - (217 + 2 * s.DX)), 1.0f);
      EXPECT_LE(std::fabs(s.Y - (164 + 2 * s.DY)), 1.0f);
      went_left = went_left || s.DX < 0;
      went_right = went_right || s.DX > 0;
    }
    if (c.dx == 0) {
      EXPECT_TRUE(went_left && went_right) << "straight walk " << c.dy;
    }
  }
}

TEST_F(KnightsTest, SlowFramesStartNoSparkles) {
  Tick.FrameTime = 30;
  KnightMove m;
  m.DY = 6;
  for (int i = 0; i < 200; ++i) Start_Trail_Sparkle(m);
  White_Castle_Burst(100, 0);
  EXPECT_EQ(Active_Sparkles(), 0);
  EXPECT_EQ(Tick.CellBursts[100], 30);  // the pauses start all the same
  EXPECT_EQ(Tick.RankBursts[0], 25);
}

// A castle bursts at most once in 30 frames and a panel icon once in 25;
// every rescue restarts the icon's blink and plays sample 23.
TEST_F(KnightsTest, AWhiteCastleBurstsThenRestsWhileTheIconBlinksAgain) {
  White_Castle_Burst(100, 2);
  EXPECT_EQ(Active_Sparkles(), 25);  // a fast frame: all 15 over the castle, all 10 over the icon
  for (int s = 1; s <= 15; ++s) EXPECT_LE(std::fabs(Sparkles[s].X - float(Board[100].X + 13)), 1.0f);
  for (int s = 16; s <= 25; ++s) {
    EXPECT_GE(std::fabs(Sparkles[s].X - 394), 4.0f);
    EXPECT_LE(std::fabs(Sparkles[s].X - 394), 5.0f);
  }
  EXPECT_EQ(Tick.CellBursts[100], 30);
  EXPECT_EQ(Tick.RankBursts[2], 25);
  EXPECT_EQ(Tick.RankBlink[2], 40);
  Tick.RankBlink[2] = 12;
  Heard_Sounds().clear();
  White_Castle_Burst(100, 2);
  EXPECT_EQ(Active_Sparkles(), 25);
  EXPECT_EQ(Tick.RankBlink[2], 40);
  EXPECT_TRUE(Heard(23));
}
}  // namespace
