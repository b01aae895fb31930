// The name rule shared by the name field, the player table and the Hall of
// Fame server: the characters, the trimming, the 40-character limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/player_name.h"

TEST(PlayerName, OnlyNamesOfTheNameFieldAreValid) {
  EXPECT_TRUE(Valid_Name("Anna-Maria \xD6st"));
  EXPECT_TRUE(Valid_Name("\xE5\xE4\xF6\xC5\xC4\xD6 J. 42"));
  EXPECT_TRUE(Valid_Name(std::string(40, 'x')));
  EXPECT_FALSE(Valid_Name(std::string(41, 'x')));
  EXPECT_FALSE(Valid_Name(""));
  for (std::string bad : std::vector<std::string>{"a&b", "a<b", "a'b", "a_b", std::string("a\0b", 3), "a\xFF", "\xC3\x96"})
    EXPECT_FALSE(Valid_Name(bad)) << bad;
  EXPECT_FALSE(Is_Name_Character('\0')) << "the end of the character list is no character of it";
}

TEST(PlayerName, TrimmingTakesOnlyTheSpacesAround) {
  struct Case {
    std::string text, trimmed;
  };
  for (const Case& c : std::vector<Case>{{"  Anna  Lund ", "Anna  Lund"}, {"Bo", "Bo"}, {"    ", ""}, {"", ""},
                                         {" \tTab", "\tTab"}})
    EXPECT_EQ(Trim_Spaces(c.text), c.trimmed) << '"' << c.text << '"';
}
