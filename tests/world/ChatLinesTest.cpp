// The chat lines: newest first, never more than nine.
#include "world/ChatLines.h"

#include <gtest/gtest.h>

TEST(ChatLinesTest, NewestFirstAndAtMostNine) {
  ClearChatLines();
  for (int i = 1; i <= 12; ++i) AddChatLine("Zeile " + std::to_string(i));
  ASSERT_EQ(ChatLines().size(), MaxChatLines);
  EXPECT_EQ(ChatLines().front(), "Zeile 12");
  EXPECT_EQ(ChatLines().back(), "Zeile 4");
  ClearChatLines();
  EXPECT_TRUE(ChatLines().empty());
}
