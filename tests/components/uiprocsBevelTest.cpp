/*
 * Draws bevels and borders on small sheets and compares the result pixel by pixel, one letter for
 * each colour and a dot where nothing was painted. The drawing functions take the rectangle by
 * reference and shrink it to the area left inside the frame, so most tests check both the picture
 * and that rectangle. Widths and insets are checked for the numbered border styles as well.
 */
#include "components/uiprocsBevel.h"

#include <gtest/gtest.h>

#include "DrawingFixture.h"

using platform::RECT;

TEST(BevelFrame, RaisedWidthTwoPaintsLightTopLeftAndShadowBottomRight) {
  TSheet sheet(10, 7);
  RECT r{0, 0, 10, 7};
  EXPECT_TRUE(BevelFrame(sheet.Canvas(), r, bvRaised, kYellow, kBlue, 2));
  // Each edge moves in by the width of 2: the right one from 10 to 8, the bottom one from 7 to 5.
  EXPECT_EQ(r, (RECT{2, 2, 8, 5}));
  // The bottom band is one row deeper than the top one: its inner edge is reckoned from
  // the last row, not from the bottom edge.
  EXPECT_PICTURE(sheet, "YYYYYYYYYB", "YYYYYYYYBB", "YY......BB", "YY......BB", "YYBBBBBBBB", "YBBBBBBBBB",
                 "BBBBBBBBBB");
}

TEST(BevelFrame, WidthOneIsTwoLinesAndLoweredSwapsTheColours) {
  TSheet sheet(6, 4);
  RECT r{0, 0, 6, 4};
  EXPECT_TRUE(BevelFrame(sheet.Canvas(), r, bvLowered, kYellow, kBlue, 1));
  EXPECT_EQ(r, (RECT{1, 1, 5, 3}));
  // Lines leave out their end points, so each line's first point wins its corner.
  EXPECT_PICTURE(sheet, "BBBBBY", "B....Y", "B....Y", "BYYYYY");
}

TEST(BevelFrame, FrameStylesDrawDoubleRings) {
  TSheet sheet(6, 5);
  RECT r{0, 0, 6, 5};
  EXPECT_TRUE(BevelFrame(sheet.Canvas(), r, bvFrameLowered, kYellow, kBlue, 1));
  // A frame style draws two rings, so a width of 1 takes 2 pixels from each side: 6 - 2 = 4 and 5
  // - 2 = 3.
  EXPECT_EQ(r, (RECT{2, 2, 4, 3}));
  EXPECT_PICTURE(sheet, "BBBBB.", "BYYYBY", "BY..BY", "BBBBBY", ".YYYYY");
}

TEST(BevelFrame, NothingForNoneShadowOrWidthZero) {
  TSheet sheet(4, 4);
  // With nothing to draw the function returns false and leaves the rectangle whole, so a caller
  // can go on using it. All three cases share one sheet, and the single picture check after the
  // loop covers them together.
  for (auto [style, width] : {std::pair{bvNone, 2}, {bvShadow, 2}, {bvRaised, 0}}) {
    RECT r{0, 0, 4, 4};
    EXPECT_FALSE(BevelFrame(sheet.Canvas(), r, style, kYellow, kBlue, uint8_t(width)));
    EXPECT_EQ(r, (RECT{0, 0, 4, 4}));
  }
  EXPECT_PICTURE(sheet, "....", "....", "....", "....");
}

TEST(BevelFrame, GivenCasesOnTwentyByTen) {
  // The inset is the width for the simple styles and twice the width for the frame style, so a
  // raised bevel of 2 and a frame of 1 leave the same inner area.
  struct Case {
    TUiBevelStyle style;
    uint8_t width;
    RECT result;
  } cases[] = {{bvRaised, 2, {2, 2, 18, 8}}, {bvFrameLowered, 1, {2, 2, 18, 8}}, {bvNormal, 3, {3, 3, 17, 7}}};
  for (const Case& c : cases) {
    TSheet sheet(20, 10);
    RECT r{0, 0, 20, 10};
    BevelFrame(sheet.Canvas(), r, c.style, kYellow, kBlue, c.width);
    EXPECT_EQ(r, c.result) << int(c.style);
  }
}

TEST(ShadowBevel, CardWithShadowAndOutline) {
  TSheet sheet(8, 7);
  RECT r{0, 0, 8, 7};
  EXPECT_TRUE(ShadowBevel(sheet.Canvas(), r, kYellow, kBlue, kRed, 2, 1, false));
  // The outline takes 1 on each side and the shadow 2 more at the right and bottom: 8 - 2 - 1 = 5
  // and 7 - 2 - 1 = 4.
  EXPECT_EQ(r, (RECT{1, 1, 5, 4}));
  // The two corners that neither card nor shadow covers, top right and bottom left, get the fill
  // colour when the last argument is false.
  EXPECT_PICTURE(sheet, "YYYYYYRR", "YRRRRYRR", "YRRRRYBB", "YRRRRYBB", "YYYYYYBB", "RRBBBBBB", "RRBBBBBB");
}

TEST(ShadowBevel, TransparentLeavesTheCornersAlone) {
  TSheet sheet(6, 5);
  RECT r{0, 0, 6, 5};
  ShadowBevel(sheet.Canvas(), r, kYellow, kBlue, kRed, 1, 1, true);
  // Here the same two corners keep what was on the sheet, while the inside of the card is still
  // filled.
  EXPECT_PICTURE(sheet, "YYYYY.", "YRRRYB", "YRRRYB", "YYYYYB", ".BBBBB");
}

TEST(StandardBorderWidth, ByStyle) {
  // Indexed by the numeric value of the style, so reordering the enumeration would break this
  // table and the one in the next test.
  const int32_t expected[15] = {0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2};
  for (int s = 0; s < 15; ++s) EXPECT_EQ(StandardBorderWidth(TUiBorderStyle(s)), expected[s]) << s;
}

TEST(StandardBorder, ResultRectanglesByStyle) {
  // The inset need not be equal on all sides, so it can't be replaced by the border width: style 1
  // has width 1 but moves only the left and top edges.
  const RECT expected[16] = {{0, 0, 20, 10}, {1, 1, 20, 10}, {2, 2, 18, 8}, {2, 2, 18, 8}, {1, 1, 18, 8}, {1, 1, 19, 9},
                             {2, 2, 18, 8},  {2, 2, 18, 8},  {2, 2, 18, 8}, {2, 2, 18, 8}, {2, 2, 18, 8}, {1, 1, 19, 9},
                             {1, 1, 19, 9},  {2, 2, 18, 8},  {2, 2, 18, 8}, {0, 0, 20, 10}};
  // Runs one value further than the width table. Style 15 leaves the rectangle whole, yet the call
  // still returns true.
  for (int s = 0; s < 16; ++s) {
    TSheet sheet(20, 10);
    RECT r{0, 0, 20, 10};
    EXPECT_TRUE(StandardBorder(sheet.Canvas(), r, TUiBorderStyle(s)));
    EXPECT_EQ(r, expected[s]) << s;
  }
}

TEST(StandardBorder, LoweredIsShadowAndDarkAboveHighlightAndLightBelow) {
  TSheet sheet(6, 5);
  RECT r{0, 0, 6, 5};
  StandardBorder(sheet.Canvas(), r, lsLowered);
  // Two rings, each with one colour at the top and left and another at the bottom and right. The
  // lower right colour of each ring takes the shared corners.
  EXPECT_PICTURE(sheet, "dddddw", "dssslw", "ds..lw", "dllllw", "wwwwww");
}

TEST(StandardBorder, NothingAboveTheLastStyle) {
  TSheet sheet(4, 3);
  RECT r{0, 0, 4, 3};
  StandardBorder(sheet.Canvas(), r, TUiBorderStyle(15));
  EXPECT_PICTURE(sheet, "....", "....", "....");
}
