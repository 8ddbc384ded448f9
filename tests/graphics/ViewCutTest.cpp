/*
 * Checks the clipping of pictures against the game view, which in these tests spans x 200 to 800
 * and y 48 to 600. Each test builds a position with a source rectangle, or a pair of rectangles,
 * passes it to a cutting function that changes it in place, and compares what remains. A false
 * result means nothing is left to draw. The fixture sets the screen size before each test, since
 * the expected right and bottom edges rest on it.
 */
#include <gtest/gtest.h>

#include "graphics/ScreenGeometry.h"
#include "graphics/ViewCut.h"

namespace {
struct ScreenSize : ::testing::Test {
  void SetUp() override {
    ScreenWidth = 800;
    ScreenHeight = 600;
  }
};
platform::RECT R(int32_t l, int32_t t, int32_t r, int32_t b) { return platform::RECT{l, t, r, b}; }
}  // namespace

using ViewCut = ScreenSize;

TEST_F(ViewCut, PictureOfFortyByThirtyAtEachEdge) {
  struct Case {
    // Printed with a failed check, because the loop gives no other hint of the row.
    const char* what;
    int32_t x, y;
    bool drawn;
    int32_t wantX, wantY;
    platform::RECT wantSource;
  } cases[] = {
      {"inside", 300, 100, true, 300, 100, R(10, 20, 50, 50)},
      {"left overhang", 190, 100, true, 200, 100, R(20, 20, 50, 50)},
      {"wholly left", 160, 100, false, 0, 0, {}},
      {"one column in", 161, 100, true, 200, 100, R(49, 20, 50, 50)},
      {"right overhang", 780, 100, true, 780, 100, R(10, 20, 30, 50)},
      {"wholly right", 800, 100, false, 0, 0, {}},
      {"top overhang", 300, 40, true, 300, 48, R(10, 28, 50, 50)},
      {"wholly above", 300, 18, false, 0, 0, {}},
      {"bottom overhang", 300, 590, true, 300, 590, R(10, 20, 50, 30)},
      {"corner top-left", 190, 40, true, 200, 48, R(20, 28, 50, 50)},
      {"corner bottom-right", 790, 595, true, 790, 595, R(10, 20, 20, 25)},
  };
  for (const Case& c : cases) {
    // The source starts at (10, 20), not at zero, so a cut has to be added to its edges: at x 190
    // ten columns are lost and left goes from 10 to 20.
    TViewCopy copy{c.x, c.y, R(10, 20, 50, 50)};
    ASSERT_EQ(CutToView(copy), c.drawn) << c.what;
    // Rejected rows carry only zeros as expected values, so their coordinates are not compared.
    if (!c.drawn) continue;
    EXPECT_EQ(copy.X, c.wantX) << c.what;
    EXPECT_EQ(copy.Y, c.wantY) << c.what;
    EXPECT_EQ(copy.Source.left, c.wantSource.left) << c.what;
    EXPECT_EQ(copy.Source.top, c.wantSource.top) << c.what;
    EXPECT_EQ(copy.Source.right, c.wantSource.right) << c.what;
    EXPECT_EQ(copy.Source.bottom, c.wantSource.bottom) << c.what;
  }
}

TEST_F(ViewCut, PictureWiderThanTheViewLosesBothEnds) {
  TViewCopy copy{150, 30, R(0, 0, 700, 600)};
  ASSERT_TRUE(CutToView(copy));
  EXPECT_EQ(copy.X, 200);
  EXPECT_EQ(copy.Y, 48);
  EXPECT_EQ(copy.Source.left, 50);
  EXPECT_EQ(copy.Source.right, 650);  // 800 - 150
  EXPECT_EQ(copy.Source.top, 18);
  EXPECT_EQ(copy.Source.bottom, 570);  // 600 - 30
  // The remaining 600 columns, drawn from x 200, end exactly at the screen's right edge.
  EXPECT_EQ(copy.X + copy.Source.right - copy.Source.left, 800);
}

TEST_F(ViewCut, StripsTestTheCellWidthForTheLeftEdge) {
  // A 10-pixel copy of a 40-pixel cell at x 165: the copy itself lies wholly left,
  // but the cell reaches into the view, so the cell's part is cut, not skipped.
  TViewCopy copy{165, 100, R(0, 0, 10, 20)};
  EXPECT_FALSE(CutToView(copy));
  copy = {165, 100, R(0, 0, 10, 20)};
  EXPECT_FALSE(CutToView(copy, 40));  // what is left of the source is empty
  copy = {165, 100, R(0, 0, 50, 20)};
  ASSERT_TRUE(CutToView(copy, 40));
  // The cell ends at 205 and 35 columns are cut; the source is 50 wide, so 15 remain.
  EXPECT_EQ(copy.Source.left, 35);
  // The cell ends at 150 + 50 = 200, just outside the view, so the copy is refused although its 60
  // columns would reach 210.
  copy = {150, 100, R(0, 0, 60, 20)};
  EXPECT_FALSE(CutToView(copy, 50));
}

TEST_F(ViewCut, BlendedPicturesAreCutOnlyLeftAndTop) {
  // The picture would run to x 890 and y 745, yet its right and bottom source edges must stay at
  // 700.
  TViewCopy copy{190, 45, R(0, 0, 700, 700)};
  ASSERT_TRUE(CutToViewLeftTop(copy));
  EXPECT_EQ(copy.X, 200);
  EXPECT_EQ(copy.Y, 48);
  EXPECT_EQ(copy.Source.right, 700);
  EXPECT_EQ(copy.Source.bottom, 700);
  copy = {100, 45, R(0, 0, 100, 10)};
  EXPECT_FALSE(CutToViewLeftTop(copy));
}

TEST_F(ViewCut, BlendedRectanglesAreCutAtTheViewsTopEdge) {
  struct Case {
    platform::RECT dest, source;
    bool drawn;
    platform::RECT wantDest, wantSource;
  } cases[] = {
      {R(300, 40, 340, 70), R(0, 0, 40, 30), true, R(300, 48, 340, 70), R(0, 8, 40, 30)},
      {R(300, 10, 340, 48), R(0, 0, 40, 38), false, {}, {}},
      {R(180, 100, 220, 130), R(5, 5, 45, 35), true, R(200, 100, 220, 130), R(25, 5, 45, 35)},
      {R(780, 590, 820, 620), R(0, 0, 40, 30), true, R(780, 590, 800, 600), R(0, 0, 20, 10)},
  };
  for (const Case& c : cases) {
    // Copies, because the call changes both rectangles and the table row is const.
    platform::RECT d = c.dest, s = c.source;
    ASSERT_EQ(CutRectPairToView(d, s), c.drawn);
    if (!c.drawn) continue;
    EXPECT_EQ(d.left, c.wantDest.left);
    EXPECT_EQ(d.top, c.wantDest.top);
    EXPECT_EQ(d.right, c.wantDest.right);
    EXPECT_EQ(d.bottom, c.wantDest.bottom);
    EXPECT_EQ(s.left, c.wantSource.left);
    EXPECT_EQ(s.top, c.wantSource.top);
    EXPECT_EQ(s.right, c.wantSource.right);
    EXPECT_EQ(s.bottom, c.wantSource.bottom);
  }
}
