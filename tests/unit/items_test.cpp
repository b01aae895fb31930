// Bonus items: where new ones may go, which kinds each grade allows, how long
// they live, and what taking one gives.
#include "game/item_placing.h"

#include <set>
#include <string>

#include "game/bonus_items.h"
#include "game/items.h"
#include "support/rules_fixture.h"

namespace {
class ItemsTest : public RulesFixture {
 protected:
  // Column 7: castle 99, plain crystals of `colour` on 100..103, a Knight on 104.
  static void Candidate_Line(std::int32_t colour) {
    Put(99, kBrownCastle);
    for (int k = 100; k <= 103; ++k) Put(k, colour);
    Put(104, kKnightCastle, 1);
  }
  // The kinds placed on the line over many seeds, one placement each.
  template <class Place>
  static std::set<int> Kinds_Placed(std::int32_t colour, Place place, int seeds = 400) {
    std::set<int> kinds;
    for (int seed = 1; seed <= seeds; ++seed) {
      Fill_Board(kEmptyHex);
      Candidate_Line(colour);
      Randomize(std::uint64_t(seed));
      place();
      for (int k = 100; k <= 103; ++k)
        if (Board[k].Item) kinds.insert(Board[k].Item);
    }
    return kinds;
  }
};

// Candidates are the plain crystals, free of items, flashing and removal, on
// straight lines of two or more cells from a castle to a knight group (or
// from a knight group to anything above 196).
TEST_F(ItemsTest, CandidatesLieOnLinesThatCouldBecomeBridges) {
  struct Case {
    std::string name;
    std::int32_t top, bottom;
    bool candidates;
  };
  const Case cases[] = {
      {"castle to knights", kBrownCastle, kKnightCastle, true},
      {"knights to white castle", kLordCastle, kWhiteCastle, true},
      {"knights to knights", kBaronCastle, kKnightCastle, true},
      {"castle to castle", kBrownCastle, kWhiteCastle, false},
      {"castle to the map's end", kBrownCastle, kNoHex, false},
  };
  for (const Case& c : cases) {
    Fill_Board(kEmptyHex);
    Put(99, c.top);
    Put(100, 3);
    Put(101, kEmptyHex);  // a gap in the line does not break it
    Put(102, kMultiCrystal);
    Put(103, 3);
    Put(104, c.bottom);
    Board[103].Flashing = true;
    Mark_Item_Candidates();
    EXPECT_EQ(Board[100].ItemCandidate, c.candidates) << c.name;
    EXPECT_FALSE(Board[102].ItemCandidate) << c.name << ": not a plain crystal";
    EXPECT_FALSE(Board[103].ItemCandidate) << c.name << ": flashing";
    for (int k = 99; k <= 104; ++k) EXPECT_FALSE(Board[k].LineMark) << c.name;
  }
}

// A treasure's class never exceeds the grade and its colour always matches
// the crystal; with grade 8 every kind of the colour comes.
TEST_F(ItemsTest, TreasuresKeepToTheGradeAndTheCrystalsColour) {
  struct Case {
    std::int32_t colour, grade;
    std::set<int> kinds;
  };
  const Case cases[] = {
      {2, 1, {}}, {2, 2, {1}}, {2, 8, {1, 2}}, {3, 2, {3}}, {3, 8, {3, 4, 5}},
      {6, 6, {11, 12}}, {7, 8, {14, 15, 16}},
  };
  for (const Case& c : cases) {
    Game.TreasuresLeft = 1000;
    EXPECT_EQ(Kinds_Placed(c.colour, [&] { Place_Treasure(c.grade); }), c.kinds)
        << "colour " << c.colour << " grade " << c.grade;
  }
}

// Specials: grade 1 poisons only, grade 2 amulets too, grade 3 shields; the
// second shield of a level always becomes a poison or an amulet.
TEST_F(ItemsTest, SpecialItemsKeepToTheGradeAndOneShieldALevel) {
  struct Case {
    std::int32_t colour, grade;
    bool shield_placed;
    std::set<int> kinds;
  };
  const Case cases[] = {
      {2, 1, false, {17}}, {6, 1, false, {}}, {6, 2, false, {20}}, {4, 2, false, {19}},
      {6, 3, false, {20, 22}}, {5, 3, false, {21}}, {6, 3, true, {20}}, {5, 3, true, {}},
  };
  for (const Case& c : cases) {
    Game.SpecialsLeft = 1000;
    std::set<int> kinds = Kinds_Placed(c.colour, [&] {
      Game.ShieldPlaced = c.shield_placed;
      Place_Special_Item(c.grade);
    }, 1500);
    EXPECT_EQ(kinds, c.kinds) << "colour " << c.colour << " grade " << c.grade << " shield placed " << c.shield_placed;
  }
  // Placing a shield marks the level.
  Fill_Board(kEmptyHex);
  Candidate_Line(5);
  Game.ShieldPlaced = false;
  for (int seed = 1; seed <= 1500 && !Game.ShieldPlaced; ++seed) {
    Randomize(std::uint64_t(seed));
    Place_Special_Item(3);
  }
  EXPECT_TRUE(Game.ShieldPlaced);
}

// Lives of new items by difficulty: treasures base .. base + 999, poisons and
// amulets, shields by their own table.
TEST_F(ItemsTest, NewItemsLiveByTheDifficulty) {
  struct Case {
    std::int32_t difficulty, colour, grade;
    bool treasure;
    std::int32_t least, most;
  };
  const Case cases[] = {
      {kEasy, 2, 8, true, 2200, 3199},  {kNormal, 2, 8, true, 1600, 2599}, {kHard, 2, 8, true, 1000, 1999},
      {kEasy, 2, 1, false, 400, 899},    {kNormal, 2, 1, false, 700, 1699}, {kHard, 2, 1, false, 1000, 1999},
      {kEasy, 5, 3, false, 1000, 1999},  {kNormal, 5, 3, false, 800, 1799}, {kHard, 5, 3, false, 500, 1499},
  };
  for (const Case& c : cases) {
    Game.Difficulty = c.difficulty;
    std::int32_t least = 1 << 30, most = -1;
    for (int seed = 1; seed <= 1500; ++seed) {
      Fill_Board(kEmptyHex);
      Candidate_Line(c.colour);
      Randomize(std::uint64_t(seed));
      Game.ShieldPlaced = false;
      if (c.treasure) Place_Treasure(c.grade);
      else Place_Special_Item(c.grade);
      for (int k = 100; k <= 103; ++k) {
        if (!Board[k].Item) continue;
        least = std::min(least, Board[k].ItemLife);
        most = std::max(most, Board[k].ItemLife);
        EXPECT_EQ(Board[k].ItemFrame, 13);
        EXPECT_TRUE(Board[k].Dirty);
      }
    }
    EXPECT_GE(least, c.least) << c.difficulty << " " << c.colour;
    EXPECT_LE(most, c.most) << c.difficulty << " " << c.colour;
    EXPECT_LT(least, c.least + 100) << "the range is used from its start";
    EXPECT_GT(most, c.most - 100) << "and up to its end";
  }
}

TEST_F(ItemsTest, PlacingCountsDownAndAnnouncesTheItem) {
  Candidate_Line(3);
  RulesOptions.ShowHints = true;
  Hints[10].TimesLeft = 1;
  Game.TreasuresLeft = 4;
  Randomize(2);
  Place_Treasure(8);
  int k = 0;
  for (int j = 100; j <= 103; ++j)
    if (Board[j].Item) k = j;
  ASSERT_NE(k, 0);
  EXPECT_EQ(Game.TreasuresLeft, 3);
  int item_class = ItemClass[std::size_t(Board[k].Item)];
  EXPECT_TRUE(Heard(item_class == 1 ? 15 : item_class <= 4 ? 14 : 16));
  EXPECT_TRUE(Hints[10].Triggered);
  EXPECT_EQ(Hints[10].Delay, 14);
  EXPECT_EQ(Hints[10].AnchorX, Board[k].X + 15);
  EXPECT_EQ(Hints[10].AnchorY, Board[k].Y + 5);
  for (int j = 1; j <= kCellCount; ++j) EXPECT_FALSE(Board[j].Visited);
}

// What a knight gets for each class, and the sound of each.
TEST_F(ItemsTest, TakingAnItemPlaysItsClassAndCountsIt) {
  struct Case {
    int kind;
    std::int32_t lives;
    int sound;
    std::int32_t treasures, penalties, lives_after;
  };
  const Case cases[] = {
      {3, 3, 4, 1, 0, 3},   {1, 3, 5, 1, 0, 3},    {9, 3, 6, 1, 0, 3},  {2, 3, 7, 1, 0, 3},
      {4, 3, 7, 1, 0, 3},   {12, 3, 8, 1, 0, 3},   {13, 3, 9, 1, 0, 3}, {5, 3, 9, 1, 0, 3},
      {17, 3, 0, 0, 1, 3},  {19, 1, 0, 0, 1, 1},   {21, 3, 19, 1000, 0, 3}, {22, 2, 19, 1000, 0, 3},
  };
  for (const Case& c : cases) {
    Heard_Sounds().clear();
    Tick.LivesChanged = false;
    Game.Lives = c.lives;
    Game.TreasuresCollected = Game.PenaltiesCollected = 0;
    Board[60].Item = c.kind;
    Take_Item(60);
    EXPECT_EQ(Board[60].Item, 0) << c.kind;
    ASSERT_EQ(Heard_Sounds().size(), 1u) << c.kind;
    EXPECT_EQ(Heard_Sounds()[0].first, c.sound) << c.kind;
    EXPECT_EQ(Game.TreasuresCollected, c.treasures) << c.kind;
    EXPECT_EQ(Game.PenaltiesCollected, c.penalties) << c.kind;
    EXPECT_EQ(Game.Lives, c.lives_after) << c.kind;
    EXPECT_EQ(Tick.LivesChanged, c.lives_after != c.lives) << c.kind;
  }
}

TEST_F(ItemsTest, AnItemKindOutsideTheTableIsClearedSilently) {
  for (int kind : {-3, 23, 1000}) {
    Heard_Sounds().clear();
    Board[60].Item = kind;
    Take_Item(60);
    EXPECT_EQ(Board[60].Item, 0);
    Board[60].Item = kind;
    Destroy_Item(60);
    EXPECT_EQ(Board[60].Item, 0);
    EXPECT_TRUE(Heard_Sounds().empty());
    EXPECT_EQ(Item_Loss_Sound(kind), -1);
  }
}
}  // namespace
