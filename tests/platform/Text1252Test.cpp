#include "platform/Text1252.h"

#include <gtest/gtest.h>

using platform::FromCp1252;
using platform::ToCp1252;

TEST(Text1252, GermanLettersMapToTheirSingleBytes) {
  EXPECT_EQ(ToCp1252("äöüßÄÖÜ"), "\xE4\xF6\xFC\xDF\xC4\xD6\xDC");
  EXPECT_EQ(FromCp1252("\xE4\xF6\xFC\xDF\xC4\xD6\xDC"), "äöüßÄÖÜ");
  EXPECT_EQ(ToCp1252("Bürgerhaus"), "B\xFCrgerhaus");
  EXPECT_EQ(ToCp1252("€ ´"), "\x80 \xB4");
}

TEST(Text1252, EveryByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(ToCp1252(FromCp1252(all)), all);
}

TEST(Text1252, UnmappableAndMalformedInputBecomesQuestionMarks) {
  EXPECT_EQ(ToCp1252("a\xE2\x82"), "a??");  // truncated sequence
  EXPECT_EQ(ToCp1252("\xFF"
                     "b"),
            "?b");                               // invalid lead byte
  EXPECT_EQ(ToCp1252("Ж"), "?");                 // not in the code page
  EXPECT_EQ(ToCp1252("\xF0\x9F\x98\x80"), "?");  // outside the basic plane
}
