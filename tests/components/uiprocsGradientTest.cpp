/*
 * Follows a gradient from its colour table to the painted bands. BuildColorTable computes the
 * steps, CreateTablePalette makes a palette from such a table, and GradientFill divides the area
 * among the table's colours according to the style. Most of the fills are repeated or varied with
 * flags for clipping, off-screen drawing or a palette, and empty tables and areas must paint
 * nothing.
 */
#include "components/uiprocsGradient.h"

#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "components/uiprocsPicture.h"

using platform::RECT;
using platform::RGB;

TEST(BuildColorTable, InterpolatesEachChannelAndLeavesTheTableForCountZero) {
  TUiColorTable t{1, 2, 3};
  // A count of zero is not a request to empty the table: what the caller had stays.
  BuildColorTable(clRed, clBlue, 0, &t);
  EXPECT_EQ(t, (TUiColorTable{1, 2, 3}));
  BuildColorTable(clRed, clBlue, 3, &t);
  // The middle step is half of 255, or 127.5, rounded away from zero in both directions: red falls
  // by 128 to 127, and blue rises by 128 to 128.
  EXPECT_EQ(t, (TUiColorTable{RGB(255, 0, 0), RGB(127, 0, 128), RGB(0, 0, 255)}));
  // A system colour is resolved to real channel values before it enters the table. The old three
  // entries are replaced, not added to.
  BuildColorTable(clBtnFace, clBlack, 1, &t);  // one step: the start colour alone
  EXPECT_EQ(t, (TUiColorTable{RGB(192, 192, 192)}));
  // A null table is accepted; the call just has to return.
  BuildColorTable(clRed, clBlue, 2, nullptr);
}

TEST(CreateTablePalette, OneEntryPerColourOrNone) {
  const TUiColorTable t{RGB(1, 2, 3), RGB(4, 5, 6)};
  platform::HPALETTE p = CreateTablePalette(&t);
  ASSERT_NE(p, nullptr);
  platform::PALETTEENTRY e[2];
  ASSERT_EQ(platform::GetPaletteEntries(p, 0, 2, e), 2u);
  EXPECT_EQ(e[1].peRed, 4);
  EXPECT_EQ(e[1].peBlue, 6);
  EXPECT_EQ(e[1].peFlags, 4);
  // The palette belongs to the caller, who has to delete it.
  platform::DeleteObject(p);
  const TUiColorTable empty;
  EXPECT_EQ(CreateTablePalette(&empty), nullptr);
  EXPECT_EQ(CreateTablePalette(nullptr), nullptr);
}

TEST(GradientFill, HorizontalBandsFollowMulDiv) {
  TUiColorTable t;
  for (int i = 0; i < 16; ++i) t.push_back(RGB(uint8_t(i), 0, 0));
  TSheet sheet(100, 1);
  GradientFill(sheet.Canvas(), RECT{0, 0, 100, 1}, gstHorizontal, &t, nullptr, 0, 0);
  // Collects each x where the colour differs from its left neighbour. This works because all 16
  // table colours are different.
  std::vector<int> starts;
  for (int x = 0; x < 100; ++x)
    if (x == 0 || sheet.Canvas()->Pixel(x, 0) != sheet.Canvas()->Pixel(x - 1, 0)) starts.push_back(x);
  // Band i starts at i * 100 / 16, rounded to the nearest pixel with halves going up: 6.25 gives
  // 6, 12.5 gives 13 and 87.5 gives 88. Plain integer division would start the third band at 12.
  EXPECT_EQ(starts, (std::vector<int>{0, 6, 13, 19, 25, 31, 38, 44, 50, 56, 63, 69, 75, 81, 88, 94}));
  EXPECT_EQ(sheet.Canvas()->Pixel(99, 0), RGB(15, 0, 0));
}

TEST(GradientFill, EachStyleWithTwoColours) {
  const TUiColorTable t{RGB(255, 0, 0), RGB(0, 0, 255)};
  // Two colours over four pixels make two bands of two in the straight styles. In the corner
  // styles the first colour fills the quarter at the named corner; in the square and the ellipse
  // it is the inner one.
  struct Case {
    TUiGradientStyle style;
    std::vector<std::string> rows;
  } cases[] = {
      {gstHorizontal, {"RRBB", "RRBB", "RRBB", "RRBB"}}, {gstVertical, {"RRRR", "RRRR", "BBBB", "BBBB"}},
      {gstSquare, {"BBBB", "BRRR", "BRRR", "BRRR"}},     {gstElliptic, {"BBBB", "BRBB", "BBBB", "BBB."}},
      {gstTopLeft, {"RRBB", "RRBB", "BBBB", "BBBB"}},    {gstTopRight, {"BBRR", "BBRR", "BBBB", "BBBB"}},
      {gstBottomLeft, {"BBBB", "BBBB", "RRBB", "RRBB"}}, {gstBottomRight, {"BBBB", "BBBB", "BBRR", "BBRR"}},
  };
  for (const Case& c : cases) {
    // Direct, off-screen and palette drawing must give the same picture, apart from the one pixel
    // adjusted below.
    for (uint16_t flags : {uint16_t(0), uint16_t(pfOffScreen), uint16_t(pfPalette)}) {
      TSheet sheet(4, 4);
      GradientFill(sheet.Canvas(), RECT{0, 0, 4, 4}, c.style, &t, nullptr, flags, 0);
      // A copy, because the adjustment for one flag must not carry over to the next.
      std::vector<std::string> rows = c.rows;
      // The work bitmap starts black, and the ellipse leaves a corner of it.
      if (flags == pfOffScreen && c.style == gstElliptic) rows[3][3] = 'k';
      EXPECT_EQ(Picture(sheet.Rows()), Picture(rows)) << "style " << int(c.style) << " flags " << flags;
    }
  }
}

TEST(GradientFill, SquareWithOneColourReachesPastTheAreaUnlessClipped) {
  const TUiColorTable t{RGB(255, 0, 0)};
  TSheet sheet(6, 5);
  // 3 x 2 at (1, 1): centre (2, 2), half sizes 1 and 1, so rows 1 .. 3.
  GradientFill(sheet.Canvas(), RECT{1, 1, 4, 3}, gstSquare, &t, nullptr, 0, 0);
  EXPECT_PICTURE(sheet, "......", ".RRR..", ".RRR..", ".RRR..", "......");
  TSheet clipped(6, 5);
  // With clipping, the third row, which lies below the area's bottom edge at 3, is cut off.
  GradientFill(clipped.Canvas(), RECT{1, 1, 4, 3}, gstSquare, &t, nullptr, pfClip, 0);
  EXPECT_PICTURE(clipped, "......", ".RRR..", ".RRR..", "......", "......");
  // The clip set for the fill has been taken off again, so later drawing on this canvas is not
  // restricted.
  EXPECT_EQ(clipped.Canvas()->ClipDepth(), 0);
}

TEST(GradientFill, EllipseOfOneColourCoversTheCorners) {
  const TUiColorTable t{RGB(255, 0, 0)};
  TSheet sheet(70, 70);
  GradientFill(sheet.Canvas(), RECT{0, 0, 70, 70}, gstElliptic, &t, nullptr, 0, 0);
  // An ellipse that just fits the square would miss its four corners, so the outermost colour has
  // to cover the whole area.
  for (auto [x, y] : {std::pair{0, 0}, {69, 0}, {0, 69}, {69, 69}, {35, 35}})
    EXPECT_EQ(sheet.Canvas()->Pixel(x, y), RGB(255, 0, 0)) << x << "," << y;
}

TEST(GradientFill, EmptyTableOrRectanglePaintsNothing) {
  const TUiColorTable empty, t{RGB(255, 0, 0)};
  TSheet sheet(3, 2);
  // The flags are set on purpose: an early return must come out right with clipping or off-screen
  // drawing requested too.
  GradientFill(sheet.Canvas(), RECT{0, 0, 3, 2}, gstVertical, &empty, nullptr, pfClip, 0);
  GradientFill(sheet.Canvas(), RECT{0, 0, 0, 2}, gstVertical, &t, nullptr, pfOffScreen, 0);
  GradientFill(sheet.Canvas(), RECT{0, 0, 3, 2}, gstVertical, nullptr, nullptr, 0, 0);
  EXPECT_PICTURE(sheet, "...", "...");
}
