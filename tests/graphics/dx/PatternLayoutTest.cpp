// Cutting a picture into patterns and surfaces.
#include <gtest/gtest.h>

#include "graphics/dx/DXPatternLayout.h"

namespace {
TLayoutRect R(int32_t l, int32_t t, int32_t r, int32_t b) { return {l, t, r, b}; }
}  // namespace

TEST(PatternLayout, VideoMemoryCutsBlocksOfWholePatterns) {
  // 1000 x 100 of 100 x 100 patterns: blocks 600 and 400 wide, ten patterns.
  const TPatternLayout l = ComputePatternLayout({1000, 100, 100, 100, 0, 0, false});
  ASSERT_EQ(l.Blocks.size(), 2u);
  EXPECT_EQ(l.Blocks[0], R(0, 0, 600, 100));
  EXPECT_EQ(l.Blocks[1], R(600, 0, 1000, 100));
  ASSERT_EQ(l.Patterns.size(), 10u);
  EXPECT_EQ(l.Patterns[7].Block, 1);
  EXPECT_EQ(l.Patterns[7].Rect, R(100, 0, 200, 100));
  EXPECT_EQ(l.Patterns[5].Block, 0);
  EXPECT_EQ(l.Patterns[5].Rect, R(500, 0, 600, 100));
}

TEST(PatternLayout, Cases) {
  const struct {
    const char* what;
    TPatternGeometry g;
    size_t blocks, patterns;
    TLayoutRect lastPattern;
  } cases[] = {
      {"pattern 0 is the whole picture", {94, 40, 0, 0, 0, 0, false}, 1, 1, R(0, 0, 94, 40)},
      {"gaps: 96 div 32 gives three columns", {94, 30, 30, 30, 2, 0, false}, 1, 3, R(64, 0, 94, 30)},
      {"system memory: one surface", {1000, 100, 100, 100, 0, 0, true}, 1, 10, R(900, 0, 1000, 100)},
      {"grid of 7 x 8 frames", {7 * 32, 8 * 32, 32, 32, 0, 0, false}, 1, 56, R(192, 224, 224, 256)},
      {"tall strip cut into blocks down", {20, 1000, 20, 100, 0, 0, false}, 2, 10, R(0, 300, 20, 400)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TPatternLayout l = ComputePatternLayout(c.g);
    EXPECT_EQ(l.Blocks.size(), c.blocks);
    ASSERT_EQ(l.Patterns.size(), c.patterns);
    EXPECT_EQ(l.Patterns.back().Rect, c.lastPattern);
  }
}

TEST(PatternLayout, GeometriesThatCannotBeCutAreRefused) {
  const TPatternGeometry bad[] = {
      {30, 30, 40, 10, 0, 0, false},    // wider than the picture: no column, block width 0
      {30, 30, 10, 40, 0, 0, false},    // taller than the picture
      {30, 30, 10, 10, -10, 0, false},  // a gap that makes the pitch 0
      {0, 30, 10, 10, 0, 0, false},     // no picture
  };
  for (const TPatternGeometry& g : bad) {
    EXPECT_NE(CheckPatternGeometry(g), "");
    EXPECT_TRUE(ComputePatternLayout(g).Patterns.empty());
  }
  EXPECT_EQ(CheckPatternGeometry({30, 30, 30, 30, 0, 0, false}), "");
}

TEST(PatternLayout, AtMostMaxPatternsToAPicture) {
  // 1 x 1 patterns on a 2048 x 2048 picture would be four million of them.
  EXPECT_NE(CheckPatternGeometry({2048, 2048, 1, 1, 0, 0, false}), "");
  EXPECT_NE(CheckPatternGeometry({128, 129, 1, 1, 0, 0, true}), "");  // 16,512
  EXPECT_EQ(CheckPatternGeometry({128, 128, 1, 1, 0, 0, true}), "");  // 16,384
  EXPECT_EQ(ComputePatternLayout({128, 128, 1, 1, 0, 0, true}).Patterns.size(), size_t(MaxPatterns));
  // Gaps count: 2 x 2 patterns with a gap of 2 on 255 pixels make 64 x 64.
  EXPECT_EQ(CheckPatternGeometry({255, 255, 2, 2, 2, 2, false}), "");
}

TEST(PatternLayout, GapsOfAnySizeCutLikeAGapAsWideAsThePicture) {
  // A gap a stream may hold, up to the largest integer: one pattern across (down),
  // as with a gap of the picture's own size.
  for (const int32_t gap : {INT32_MAX, INT32_MAX - 5, 1 << 30, 94}) {
    for (const bool system : {false, true}) {
      SCOPED_TRACE(gap);
      EXPECT_EQ(CheckPatternGeometry({94, 40, 30, 20, gap, gap, system}), "");
      const TPatternLayout l = ComputePatternLayout({94, 40, 30, 20, gap, gap, system});
      ASSERT_EQ(l.Patterns.size(), 1u);
      EXPECT_EQ(l.Patterns[0].Rect, R(0, 0, 30, 20));
      ASSERT_EQ(l.Blocks.size(), 1u);
      EXPECT_EQ(l.Blocks[0], R(0, 0, 94, 40));
    }
  }
}
