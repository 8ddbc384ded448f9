#include "platform/Text1252.h"

#include <gtest/gtest.h>

using platform::FromCp1252;
using platform::PrintableText;
using platform::ValidUtf8;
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

// Each case: a text as it may come from another machine, and what is kept.
TEST(Text1252, TextFromTheNetworkKeepsPrintableCharactersOnly) {
  const struct {
    const char* In;
    const char* Kept;
  } cases[] = {
      {"Grüße €", "Grüße €"},                  // UTF-8 stays
      {"Gr\xFC\xDF"
       "e \x80",
       "Grüße €"},                               // Windows-1252 bytes are read as such
      {"a\nb\r\tc\x7F", "abc"},                  // controls go, a line break among them
      {"\x81\x8D\x8F\x90\x9D!", "!"},            // the code page's undefined bytes
      {"\xC2\x85x", "x"},                        // a C1 control written in UTF-8
      {"Ж\xF0\x9F\x98\x80z", "z"},               // what the code page cannot hold
      {"a\xE2\x82", "a\xC3\xA2\xE2\x80\x9A"},    // a cut sequence: its bytes as Windows-1252
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableText(c.In), c.Kept) << c.In;
  EXPECT_EQ(PrintableText("ÄÖÜäöü", 4), "ÄÖÜä");  // characters are counted, not bytes
  EXPECT_EQ(ValidUtf8("a\nÄ\xC4"), "a\nÄÄ");       // controls stay; a stray byte is Windows-1252
}
