// Crystals that start to flash by themselves.
#include "game/flashing.h"

#include <string>

#include "support/rules_fixture.h"

namespace {
class FlashingTest : public RulesFixture {
 protected:
  static int Flashing_Cells() {
    int n = 0;
    for (int k = 1; k <= kCellCount; ++k) n += Board[k].Flashing ? 1 : 0;
    return n;
  }
};

// Which crystals age and may flash, in each mode.
TEST_F(FlashingTest, OnlyEligibleCrystalsAge) {
  struct Case {
    std::string name;
    std::int32_t mode, content, base;
    void (*spoil)(BoardCell&);
    bool ages;
  };
  auto none = [](BoardCell&) {};
  const Case cases[] = {
      {"Arcade, plain crystal on a plain hex", kArcade, 3, kEmptyHex, none, true},
      {"Arcade, multi-coloured on a coloured hex", kArcade, 1, 11, none, true},
      {"Arcade, crystal on a locked stone", kArcade, 3, 3, none, false},
      {"Arcade, on a waiting bridge", kArcade, 3, kEmptyHex, [](BoardCell& c) { c.MultiBridge = true; }, false},
      {"Arcade, being removed", kArcade, 3, kEmptyHex, [](BoardCell& c) { c.Removing = true; }, false},
      {"Arcade, with an item", kArcade, 3, kEmptyHex, [](BoardCell& c) { c.Item = 3; }, false},
      {"Arcade, to be redrawn", kArcade, 3, kEmptyHex, [](BoardCell& c) { c.Dirty = true; }, false},
      {"Adventure, plain crystal on a plain hex", kAdventure, 3, kEmptyHex, none, true},
      {"Adventure, multi-coloured", kAdventure, 1, kEmptyHex, none, false},
      {"Adventure, on a coloured hex", kAdventure, 3, 10, none, false},
      {"Adventure, with a removal timer", kAdventure, 3, kEmptyHex, [](BoardCell& c) { c.FadeTimer = 5; }, false},
  };
  for (const Case& c : cases) {
    Fill_Board(kEmptyHex);
    Game.GameMode = c.mode;
    Game.Level = 5;
    Game.FlashingCount = 0;
    Board[60].Content = c.content;
    Board[60].Base = c.base;
    c.spoil(Board[60]);
    // A nearly empty map: the Adventure Game takes its turn on about one frame in ten.
    for (int frame = 0; frame < 200; ++frame) Flashing_Start();
    EXPECT_EQ(Board[60].Age > 0, c.ages) << c.name;
    EXPECT_EQ(Flashing_Cells(), 0) << c.name << ": too young to flash";
  }
}

// An item candidate counts only on some frames (R > 0.8 in the Arcade Game).
TEST_F(FlashingTest, AnItemCandidateAgesMoreSlowly) {
  Game.GameMode = kArcade;
  Board[60].Content = Board[61].Content = 4;
  Board[61].ItemCandidate = true;
  for (int frame = 0; frame < 500; ++frame) Flashing_Start();
  EXPECT_EQ(Board[60].Age, 500);
  EXPECT_GT(Board[61].Age, 50);
  EXPECT_LT(Board[61].Age, 150);
}

TEST_F(FlashingTest, NoCrystalFlashesByItselfOnLevelOneOfTheAdventureGame) {
  Game.GameMode = kAdventure;
  Game.Level = 1;
  for (int k = 40; k <= 120; k += 2) {
    Board[k].Content = 2 + k % 6;
    Board[k].Age = 5000;
  }
  for (int frame = 0; frame < 5000; ++frame) Flashing_Start();
  EXPECT_EQ(Flashing_Cells(), 0);
  EXPECT_EQ(Board[40].Age, 5000);
  Game.Level = 2;
  for (int frame = 0; frame < 200; ++frame) Flashing_Start();
  EXPECT_GE(Flashing_Cells(), 1);
}

// A crystal must have counted 901 frames (Arcade) or 401 (Adventure) before
// it may start: at the frame it reaches 900 (400) it never does, whatever
// the draws; at 901 (401) it sometimes does.
TEST_F(FlashingTest, ACrystalFlashesOnlyOnceOldEnough) {
  struct Case {
    std::int32_t mode, first_age;
  };
  const Case cases[] = {{kArcade, 901}, {kAdventure, 401}};
  for (const Case& c : cases) {
    int too_young = 0, old_enough = 0;
    for (int seed = 1; seed <= 3000; ++seed) {
      for (std::int32_t age : {c.first_age - 2, c.first_age - 1}) {
        Fill_Board(kEmptyHex);
        Game.GameMode = c.mode;
        Game.Level = 5;
        Game.FlashingCount = 0;
        Board[60].Content = 5;
        Board[60].Age = age;
        Randomize(std::uint64_t(seed));
        Flashing_Start();
        if (Board[60].Flashing) ++(age + 1 < c.first_age ? too_young : old_enough);
      }
    }
    EXPECT_EQ(too_young, 0) << c.mode;
    EXPECT_GT(old_enough, 0) << c.mode;
  }
}

// The Adventure Game's odds of setting a crystal flashing on a frame: fewer
// the more flash already, and by how full the map is (crystals per free hex).
TEST_F(FlashingTest, AdventureOddsFollowTheFlashingCountAndTheMapsFullness) {
  struct Case {
    int crystals, free_hexes;
    std::int32_t flashing;
    double odds;
  };
  const Case cases[] = {
      {20, 100, 0, 0.55 * 0.25}, {40, 100, 0, 0.55 * 0.4}, {60, 100, 0, 0.55 * 0.3},
      {30, 100, 0, 0.0},  {80, 100, 0, 0.0},  {40, 100, 1, 0.45 * 0.4},
      {40, 100, 2, 0.35 * 0.4}, {40, 100, 3, 0.0},
  };
  for (const Case& c : cases) {
    Fill_Board(kNoHex);
    Game.GameMode = kAdventure;
    Game.Level = 5;
    for (int k = 1; k <= c.free_hexes; ++k) Put(k, kEmptyHex);
    for (int k = 101; k <= 100 + c.crystals; ++k) Put(k, 2 + k % 6);
    const int frames = 4000;
    int starts = 0;
    for (int frame = 0; frame < frames; ++frame) {
      Game.FlashingCount = c.flashing;
      for (int k = 101; k <= 100 + c.crystals; ++k) Board[k].Age = 1000000;  // certain once visited
      Flashing_Start();
      for (int k = 101; k <= 100 + c.crystals; ++k) {
        if (!Board[k].Flashing) continue;
        ++starts;
        Board[k].Flashing = false;
        Board[k].FadeTimer = 0;
      }
    }
    EXPECT_NEAR(double(starts) / frames, c.odds, 0.03)
        << c.crystals << " crystals, " << c.free_hexes << " free hexes, " << c.flashing << " flashing";
  }
}

// Starting to flash in each mode: the fuse, the plain hex under an Adventure
// crystal, the others made younger there, the sound and the hint.
TEST_F(FlashingTest, AStartingCrystalLightsItsFuse) {
  struct Case {
    std::int32_t mode;
    std::int32_t fade, base_after, other_age_after, volume;
  };
  const Case cases[] = {{kArcade, 250, 11, 60, 35}, {kAdventure, 200, kEmptyHex, 10, 50}};
  for (const Case& c : cases) {
    Fill_Board(kEmptyHex);
    Heard_Sounds().clear();
    Game.GameMode = c.mode;
    Game.Level = 5;
    Game.FlashingCount = 0;
    RulesOptions.ShowHints = true;
    Hints[12] = HintRecord{};
    Hints[12].TimesLeft = 1;
    Board[60].Content = 4;
    Board[60].Base = c.mode == kArcade ? 11 : kEmptyHex;
    Board[60].Age = 20000;  // certain to start at its first count
    Board[61].Content = 4;
    Board[61].Age = 60;
    Board[61].Removing = true;  // never counted itself
    for (int frame = 0; frame < 400 && !Board[60].Flashing; ++frame) Flashing_Start();
    const BoardCell& cell = Board[60];
    ASSERT_TRUE(cell.Flashing) << c.mode;
    EXPECT_EQ(cell.FadeTimer, c.fade) << c.mode;
    EXPECT_EQ(cell.Base, c.base_after) << c.mode;
    EXPECT_EQ(cell.Age, 0) << c.mode;
    EXPECT_EQ(Board[61].Age, c.other_age_after) << c.mode;
    EXPECT_EQ(Game.FlashingCount, 1) << c.mode;
    ASSERT_EQ(Heard_Sounds().size(), 1u) << c.mode;
    EXPECT_EQ(Heard_Sounds()[0], std::make_pair(31, c.volume)) << c.mode;
    EXPECT_TRUE(Hints[12].Triggered) << c.mode;
    EXPECT_EQ(Hints[12].Delay, 95) << c.mode;
    EXPECT_EQ(Hints[12].AnchorX, cell.X + 15) << c.mode;
  }
}
}  // namespace
