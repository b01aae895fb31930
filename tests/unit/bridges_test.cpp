// The bridge check: which lines move a knight or collapse, in which
// direction and at what speed, and what happens when the tables are full.
#include "game/bridges.h"

#include <string>
#include <vector>

#include "support/rules_fixture.h"

namespace {
constexpr float kDiagonal = 5.4706f;

class BridgesTest : public RulesFixture {};

// The move of slot 1 starts at cell `from`, heads for cell `to` and steps (dx, dy).
void Expect_Move(const std::string& name, int from, int to, float dx, float dy) {
  const KnightMove& m = KnightMoves[1];
  EXPECT_TRUE(m.Active) << name;
  EXPECT_EQ(m.PosX, float(Board[from].X)) << name;
  EXPECT_EQ(m.PosY, float(Board[from].Y)) << name;
  EXPECT_EQ(m.TargetX, Board[to].X) << name;
  EXPECT_EQ(m.TargetY, Board[to].Y) << name;
  EXPECT_EQ(m.DX, dx) << name;
  EXPECT_EQ(m.DY, dy) << name;
}

struct LineCase {
  std::string name;
  int w, a, b, x;  // the end found first, two crystals, the end found second
  bool knight_at_x;
  int from, to;
  float dx, dy;
};

// The three line directions, each with the knight at either end.
TEST_F(BridgesTest, AKnightWalksFromItsEndToTheCastleAtTheSpeedOfTheDirection) {
  const LineCase cases[] = {
      {"vertical, knight below", 99, 100, 101, 102, true, 102, 99, 0, -6},
      {"vertical, knight above", 99, 100, 101, 102, false, 99, 102, 0, 6},
      {"down-right, knight down-right", 74, 88, 102, 116, true, 116, 74, -kDiagonal, -3},
      {"down-right, knight up-left", 74, 88, 102, 116, false, 74, 116, kDiagonal, 3},
      {"up-right, knight down-left", 128, 115, 102, 89, true, 89, 128, kDiagonal, -3},
      {"up-right, knight up-right", 128, 115, 102, 89, false, 128, 89, -kDiagonal, 3},
  };
  for (const LineCase& c : cases) {
    Fill_Board(kEmptyHex);
    KnightMoves = {};
    Put(c.knight_at_x ? c.x : c.w, kLordCastle, 1);
    Put(c.knight_at_x ? c.w : c.x, kBrownCastle);
    Lay({{c.a, 5}, {c.b, 5}});
    Check_Bridges(false);
    Expect_Move(c.name, c.from, c.to, c.dx, c.dy);
    EXPECT_EQ(KnightMoves[1].Kind, 204) << c.name;
    EXPECT_EQ(Active_Moves(), 1) << c.name;
  }
}

// A mixed line between two brown castles falls from the upper end: W on the
// vertical and the down-right lines, X (down-left) on the up-right line.
TEST_F(BridgesTest, AMixedLineBetweenCastlesCollapsesFromItsUpperEnd) {
  const LineCase cases[] = {
      {"vertical", 99, 100, 101, 102, false, 99, 102, 0, 3},
      {"down-right", 74, 88, 102, 116, false, 74, 116, kDiagonal, 3},
      {"up-right", 128, 115, 102, 89, false, 89, 128, kDiagonal, -3},
  };
  for (const LineCase& c : cases) {
    Fill_Board(kEmptyHex);
    KnightMoves = {};
    Put(c.w, kBrownCastle);
    Put(c.x, kBrownCastle);
    Lay({{c.a, 2}, {c.b, 3}});
    Check_Bridges(false);
    Expect_Move(c.name, c.from, c.to, c.dx, c.dy);
    EXPECT_EQ(KnightMoves[1].Kind, kCollapseMove) << c.name;
    EXPECT_TRUE(Board[c.a].Removing && Board[c.b].Removing) << c.name;
    EXPECT_EQ(Board[c.a].FadeTimer, 32) << c.name;
    EXPECT_EQ(Game.PendingPoints, 0) << c.name;
  }
}

// Lines that are no bridge: nothing moves, nothing is claimed or scored.
TEST_F(BridgesTest, LinesWithoutTwoProperEndsAreNoBridges) {
  struct Case {
    std::string name;
    std::vector<std::pair<int, std::int32_t>> ends;
    std::vector<std::pair<int, std::int32_t>> crystals;
  };
  const Case cases[] = {
      {"runs into an empty hex", {{99, kBrownCastle}, {103, kKnightCastle}}, {{101, 4}, {102, 4}}},
      {"runs into a coloured hex", {{99, kBrownCastle}, {100, 10}, {103, kKnightCastle}}, {{101, 3}, {102, 3}}},
      {"ends at a hole", {{100, kNoHex}, {103, kKnightCastle}}, {{101, 4}, {102, 4}}},
      // Column 0: the line 1, 2 meets the top edge; the castle in column 1
      // beside it is no end of it.
      {"ends at the map edge", {{3, kKnightCastle}, {15, kBrownCastle}}, {{1, 6}, {2, 6}}},
      {"lies between two white castles", {{99, kWhiteCastle}, {102, kWhiteCastle}}, {{100, 4}, {101, 4}}},
      {"is a single crystal", {{100, kBrownCastle}, {102, kKnightCastle}}, {{101, 4}}},
  };
  for (const Case& c : cases) {
    Fill_Board(kEmptyHex);
    KnightMoves = {};
    Game.PendingPoints = 0;
    for (auto [k, content] : c.ends) Put(k, content, Is_Knight_Group(content) ? 1 : 0);
    for (auto [k, colour] : c.crystals) Lay({{k, colour}});
    Check_Bridges(false);
    EXPECT_EQ(Active_Moves(), 0) << c.name;
    EXPECT_EQ(Game.PendingPoints, 0) << c.name;
    for (auto [k, colour] : c.crystals) EXPECT_FALSE(Board[k].Removing) << c.name << " cell " << k;
  }
}

// With all 30 moves in use a new knight bridge is ignored: its crystals stay
// and score nothing, and its seed is no longer fresh.
TEST_F(BridgesTest, AFullMoveTableIgnoresANewKnightBridge) {
  for (int s = 1; s <= kKnightMoveSlots; ++s) KnightMoves[s].Active = true;
  Put(99, kBrownCastle);
  Put(102, kKnightCastle, 1);
  Lay({{100, 3}, {101, 3}});
  Check_Bridges(false);
  EXPECT_FALSE(Board[100].Removing);
  EXPECT_FALSE(Board[101].Removing);
  EXPECT_FALSE(Board[100].Fresh);
  EXPECT_EQ(Game.PendingPoints, 0);
  EXPECT_TRUE(Heard_Sounds().empty());
  EXPECT_EQ(Board[102].Content, kKnightCastle);
}

// With all 100 pop-ups in use a crystal of a new bridge takes one over at
// random and still gets its 200-frame removal.
TEST_F(BridgesTest, AFullPopupTableLendsABridgeCrystalARandomSlot) {
  for (int s = 1; s <= kPopupSlots; ++s) {
    ScorePopups[s].Active = true;
    ScorePopups[s].Step = 9;
  }
  Put(99, kBrownCastle);
  Put(102, kKnightCastle, 1);
  Lay({{100, 3}, {101, 3}});
  Check_Bridges(false);
  int taken = 0;
  for (int s = 1; s <= kPopupSlots; ++s) {
    const ScorePopup& p = ScorePopups[s];
    EXPECT_TRUE(p.Active);
    if (p.Step == 0) {
      ++taken;
      EXPECT_TRUE(p.Cell == 100 || p.Cell == 101);
      EXPECT_EQ(p.Points, 5);
    }
  }
  EXPECT_GE(taken, 1);
  EXPECT_EQ(Board[100].FadeTimer, 200);
  EXPECT_EQ(Board[101].FadeTimer, 200);
}

// A flashing crystal taken into a bridge stops flashing: it is no longer
// counted and gets the removal timer of its pop-up.
TEST_F(BridgesTest, ABridgeStopsAFlashingCrystal) {
  Put(99, kBrownCastle);
  Put(102, kKnightCastle, 1);
  Lay({{100, 3}});
  Board[101].Content = 3;
  Board[101].Flashing = true;
  Board[101].FadeTimer = 120;
  Game.FlashingCount = 1;
  Check_Bridges(false);
  EXPECT_FALSE(Board[101].Flashing);
  EXPECT_EQ(Game.FlashingCount, 0);
  EXPECT_EQ(Board[101].FadeTimer, 200);
  EXPECT_TRUE(Board[101].Removing);
}

// A crystal still vanishing from an earlier bridge restarts its short removal
// when a later check claims it again; one whose pop-up was released keeps
// its mark.
TEST_F(BridgesTest, ALaterCheckRestartsTheShortRemovalOfClaimedCrystals) {
  Board[50].Content = 4;
  Board[50].Removing = true;
  Board[50].FadeTimer = 9;
  Board[51].Content = 4;
  Board[51].Removing = true;
  Board[51].FadeTimer = -1000;
  Check_Bridges(true);
  EXPECT_EQ(Board[50].FadeTimer, 32);
  EXPECT_EQ(Board[51].FadeTimer, -1000);
}
}  // namespace
