#include <gtest/gtest.h>

#include "common/text_encoding.h"

TEST(TextEncoding, NordicLettersSurviveTheRoundTrip) {
  std::string utf8 = "\xC3\xA5\xC3\xA4\xC3\xB6\xC3\x85\xC3\x84\xC3\x96 ok";  // åäöÅÄÖ ok
  std::string cp = Utf8_To_Windows1252(utf8);
  EXPECT_EQ(cp, "\xE5\xE4\xF6\xC5\xC4\xD6 ok");
  EXPECT_EQ(Windows1252_To_Utf8(cp), utf8);
}

TEST(TextEncoding, CharactersOutsideTheCodePageAndBrokenBytesAreDropped) {
  EXPECT_EQ(Utf8_To_Windows1252("a\xE2\x82\xAC" "b"), "a\x80" "b");  // the euro sign exists in 1252
  EXPECT_EQ(Utf8_To_Windows1252("a\xE4\xB8\xAD" "b"), "ab");        // a CJK character does not
  EXPECT_EQ(Utf8_To_Windows1252("a\xC3"), "a");                      // truncated sequence
  EXPECT_EQ(Utf8_To_Windows1252("\xFF" "x\x80"), "x");               // stray bytes
}
