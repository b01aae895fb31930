// The Crystal Cauldron's pictures: the table of next frames with its random
// choices, and its zones.
#include <gtest/gtest.h>

#include <vector>

#include "loop/cauldron.h"

namespace {
struct Case {
  int from;
  CauldronCase which;
  bool carrying;
  std::vector<double> randoms;  // what the draws return, in order
  int next;
};

TEST(Cauldron, NextFrameTable) {
  using C = CauldronCase;
  const Case cases[] = {
      // Waking up.
      {0, C::Hover, true, {}, 1},           {0, C::Calming, false, {}, 9},       {0, C::NoRoom, false, {}, 1},
      {1, C::Hover, true, {}, 2},           {1, C::Calming, false, {}, 9},       {2, C::Hover, true, {}, 3},
      {2, C::Calming, false, {}, 1},        {2, C::NoRoom, false, {}, 3},
      // Boiling: 3, 4 and 5 in turn.
      {3, C::Hover, true, {0.6}, 4},        {3, C::Hover, true, {0.5}, 5},       {3, C::NoRoom, false, {0.2}, 5},
      {4, C::Hover, true, {0.51}, 3},       {4, C::Calming, true, {0.1}, 5},     {5, C::NoRoom, false, {0.9}, 3},
      {5, C::Hover, true, {0.5}, 4},
      // Calming from 3 drops back to 2 now and then: often while carrying,
      // rarely with an empty hand; both numbers are drawn either way.
      {3, C::Calming, true, {0.6, 0.3, 0.0}, 2},   {3, C::Calming, true, {0.6, 0.2, 0.99}, 4},
      {3, C::Calming, false, {0.1, 0.99, 0.95}, 2}, {3, C::Calming, false, {0.1, 0.99, 0.9}, 5},
      // The splash after a drop.
      {6, C::Hover, true, {0.7}, 8},        {6, C::Hover, true, {0.6, 0.81}, 5}, {6, C::Calming, false, {0.1, 0.8}, 7},
      {7, C::Calming, false, {0.61}, 6},    {7, C::Hover, true, {0.6}, 8},       {8, C::NoRoom, false, {0.9}, 6},
      {8, C::Calming, false, {0.3}, 7},
  };
  for (const Case& c : cases) {
    std::size_t drawn = 0;
    auto random = [&] { return drawn < c.randoms.size() ? c.randoms[drawn++] : (++drawn, 0.0); };
    int next = Next_Cauldron_Frame(c.from, c.which, c.carrying, random);
    EXPECT_EQ(next, c.next) << "from " << c.from << ", case " << int(c.which);
    EXPECT_EQ(drawn, c.randoms.size()) << "random draws from " << c.from << ", case " << int(c.which);
  }
}

TEST(Cauldron, HoverZoneIsTallerThanTheDropZone) {
  EXPECT_TRUE(Over_Cauldron(456, 501));
  EXPECT_FALSE(In_Cauldron_Drop_Zone(456, 501));
  EXPECT_TRUE(In_Cauldron_Drop_Zone(456, 508));
  for (auto [x, y] : {std::pair{455, 530}, {576, 530}, {500, 565}, {500, 500}}) {
    EXPECT_FALSE(Over_Cauldron(x, y)) << x << "," << y;
    EXPECT_FALSE(In_Cauldron_Drop_Zone(x, y)) << x << "," << y;
  }
}
}  // namespace
