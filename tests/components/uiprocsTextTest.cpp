/*
 * Tests aligning, drawing and measuring of captions with effects such as shadows, raised or sunken
 * letters and rotation. An effect is a stack of plain copies of the text in different colours and
 * offsets, so the expected pictures are built from plain DrawText calls and compared pixel by
 * pixel. Measuring comes before drawing for a turned caption, because it stores the starting point
 * in the caption and the drawing then uses it. Expected sizes are derived from text widths
 * measured on the spot, which keeps the tests free of fixed font metrics.
 */
#include "components/uiprocsText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "DrawingFixture.h"

using platform::RECT;

namespace {

const RECT kBox{0, 0, 40, 20};

// Font and brush get colours that differ from the light and shadow colours used below, so the
// colour of a copy tells where it came from. The negative height asks for a character height of 12
// without the internal leading.
void UseFont(TCanvas* c) {
  c->Font.Name = "Arial";
  c->Font.Height = -12;
  c->Font.Color = kRed;
  c->Brush.Color = kGreen;
}

// The text drawn plainly at an offset in a colour, as one copy of an effect.
void PlainCopy(TSheet& sheet, int32_t offset, int32_t narrower, TColor colour) {
  TCanvas* c = sheet.Canvas();
  UseFont(c);
  c->Font.Color = colour;
  // With a solid brush, the text background would wipe out the copies drawn before this one.
  c->Brush.Style = TBrushStyle::bsClear;
  RECT t{kBox.left + offset, kBox.top + offset, kBox.right - narrower + offset, kBox.bottom + offset};
  platform::DrawText(c->RequiredHandle(), "Ab", 2, &t, 0);
}

// Guards the picture comparisons: two blank sheets would be equal as well.
bool HasInk(TSheet& sheet) {
  for (const std::string& r : sheet.Rows())
    if (r.find_first_not_of('.') != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(AlignRect, NineAlignments) {
  const RECT inner{0, 0, 10, 4}, outer{0, 0, 21, 9};
  // Alignments run row by row from top left to bottom right. The free space is 21 - 10 = 11 and 9
  // - 4 = 5, and its half is rounded down, so the centre starts at (5, 2).
  const RECT expected[9] = {{0, 0, 10, 4},  {5, 0, 15, 4}, {11, 0, 21, 4}, {0, 2, 10, 6}, {5, 2, 15, 6},
                            {11, 2, 21, 6}, {0, 5, 10, 9}, {5, 5, 15, 9},  {11, 5, 21, 9}};
  for (int a = 0; a < 9; ++a) {
    RECT out;
    AlignRect(TUiAlignment(a), inner, outer, out);
    EXPECT_EQ(out, expected[a]) << a;
  }
  RECT out;
  AlignRect(agCenter, RECT{0, 0, 9, 9}, RECT{10, 10, 14, 14}, out);  // larger than the outer one
  // The free space is negative here: (4 - 9) / 2 is -2 after rounding toward zero, so the centred
  // rectangle starts at 10 - 2 = 8 and sticks out on both sides.
  EXPECT_EQ(out, (RECT{8, 8, 17, 17}));
  AlignRect(agBottomRight, RECT{0, 0, 9, 9}, RECT{10, 10, 14, 14}, out);
  // The far edges stay aligned at 14, and the overhang goes to the left and top: 14 - 9 = 5.
  EXPECT_EQ(out, (RECT{5, 5, 14, 14}));
}

TEST(DrawFxText, EachStyleIsItsCopiesInOrder) {
  struct Copy {
    int32_t offset;
    TColor colour;
  };
  const TColor light = kYellow, shadow = kBlue, font = kRed, brush = kGreen;
  // Copies are listed in drawing order, since a later one covers the earlier ones. With a light
  // depth of 1 and a shadow depth of 2, the combined styles have depth 3. The two tdPColor styles
  // take the brush colour for the top copy in place of the font colour.
  struct Case {
    TUiThreeDStyle style;
    int32_t depth;
    std::vector<Copy> copies;
  } cases[] = {
      {tdNone, 0, {{0, font}}},
      {tdSunken, 1, {{1, light}, {0, font}}},
      {tdRaised, 1, {{0, light}, {1, font}}},
      {tdSunkenShadow, 3, {{0, shadow}, {3, light}, {2, font}}},
      {tdRaisedShadow, 3, {{3, shadow}, {0, light}, {1, font}}},
      {tdPColorSunken, 3, {{0, shadow}, {3, light}, {2, brush}}},
      {tdPColorRaised, 3, {{3, shadow}, {0, light}, {1, brush}}},
      {tdShadow, 2, {{2, shadow}, {0, font}}},
  };
  for (const Case& c : cases) {
    TUi3DCaption caption;
    caption.SetStyle(c.style);
    caption.SetLightDepth(1);
    caption.SetShadowDepth(2);
    caption.SetLightColor(light);
    caption.SetShadowColor(shadow);
    TSheet drawn(40, 20), expected(40, 20);
    UseFont(drawn.Canvas());
    DrawFxText(drawn.Canvas(), "Ab", &caption, kBox, 0, fxEnabled);
    for (const Copy& copy : c.copies) PlainCopy(expected, copy.offset, c.depth, copy.colour);
    EXPECT_EQ(Picture(drawn.Rows()), Picture(expected.Rows())) << "style " << int(c.style);
    EXPECT_TRUE(HasInk(drawn));
  }
}

TEST(DrawFxText, DisabledStyles) {
  const TColor grey = clGrayText;
  // The disabled style counts only while the state lacks fxEnabled. Then dsNone keeps the font
  // colour, ds3d is sunken, dsStandard stays with the caption's own style, and dsAuto becomes
  // sunken just when fxDisabledSunken is set. All but dsNone draw the top copy in grey.
  struct Case {
    TUiDisabledStyle disabled;
    uint8_t state;
    TUiThreeDStyle looksLike;
    TColor main;
  } cases[] = {
      {dsNone, 0, tdShadow, kRed},
      {ds3d, 0, tdSunken, grey},
      {dsAuto, fxDisabledSunken, tdSunken, grey},
      {dsAuto, 0, tdShadow, grey},
      {dsStandard, fxDisabledSunken, tdShadow, grey},
      {ds3d, fxEnabled, tdShadow, kRed},
  };
  for (const Case& c : cases) {
    TUi3DCaption caption;
    caption.SetStyle(tdShadow);
    caption.SetDisabledStyle(c.disabled);
    caption.SetLightColor(kYellow);
    caption.SetShadowColor(kBlue);
    TSheet drawn(40, 20), expected(40, 20);
    UseFont(drawn.Canvas());
    DrawFxText(drawn.Canvas(), "Ab", &caption, kBox, 0, c.state);
    // Depths are left at their defaults here, so both looks expect one copy at offset 1 and a box
    // narrowed by 1.
    if (c.looksLike == tdSunken) {
      PlainCopy(expected, 1, 1, kYellow);
      PlainCopy(expected, 0, 1, c.main);
    } else {
      PlainCopy(expected, 1, 1, kBlue);
      PlainCopy(expected, 0, 1, c.main);
    }
    EXPECT_EQ(Picture(drawn.Rows()), Picture(expected.Rows())) << int(c.disabled) << " state " << int(c.state);
  }
}

TEST(DrawFxText, PlainTextClipAndPosition) {
  TSheet plain(40, 20), fx(40, 20), expected(40, 20);
  UseFont(plain.Canvas());
  plain.Canvas()->Brush.Style = TBrushStyle::bsClear;  // plain text keeps the canvas's brush
  DrawFxText(plain.Canvas(), "Ab", nullptr, kBox, 0, 0);
  PlainCopy(expected, 0, 0, kRed);
  EXPECT_EQ(Picture(plain.Rows()), Picture(expected.Rows()));

  // An unturned effect caption starts at (PosX, PosY) inside R.
  TUiFxCaption caption;
  caption.SetPos(3, 2);
  UseFont(fx.Canvas());
  // The rectangle starts at (-3, -2) and the caption at (3, 2) inside it, so the text begins at
  // (0, 0) and must match the plain copy exactly.
  DrawFxText(fx.Canvas(), "Ab", &caption, RECT{-3, -2, 37, 18}, 0, fxEnabled);
  EXPECT_EQ(Picture(fx.Rows()), Picture(expected.Rows()));

  // Clipped to the upper half; the canvas's clip comes back.
  TSheet clipped(40, 20);
  UseFont(clipped.Canvas());
  const RECT top{0, 0, 40, 6};
  DrawFxText(clipped.Canvas(), "Ab", &caption, RECT{-3, -2, 37, 18}, 0, fxEnabled | fxClip, &top);
  const auto rows = clipped.Rows(), full = expected.Rows();
  // The clip ends at row 6: the rows above it are the same as in the unclipped picture, and those
  // from 6 on stay blank.
  for (int y = 0; y < 20; ++y) EXPECT_EQ(rows[y], y < 6 ? full[y] : std::string(40, '.')) << y;
  EXPECT_EQ(clipped.Canvas()->ClipDepth(), 0);
  // The canvas's clip stack and the device context keep separate state, so both are checked for a
  // leftover clip.
  EXPECT_FALSE(clipped.Canvas()->Handle()->clipped);

  TSheet none(40, 20);
  // Empty text and a rectangle of zero width are both accepted and draw nothing.
  DrawFxText(none.Canvas(), "", &caption, kBox, 0, fxEnabled);
  DrawFxText(none.Canvas(), "Ab", &caption, RECT{5, 5, 5, 9}, 0, fxEnabled);
  EXPECT_FALSE(HasInk(none));
}

TEST(MeasureFxText, EmptyCaptionIsOneBlankPlusTheMargin) {
  TFont font;
  font.Name = "Arial";
  font.Height = -12;
  TCanvas probe;
  TSheet sheet(4, 4);
  sheet.Canvas()->Font = font;
  const int32_t blank = sheet.Canvas()->TextWidth(" "), height = sheet.Canvas()->TextHeight(" ");
  TUiFxCaption caption;
  // A starting point other than zero, so that the reset made by the measuring can be seen.
  caption.SetPos(5, 5);
  RECT r{0, 0, 0, 0};
  MeasureFxText("", &caption, r, font, false, true, 0);
  // An empty caption is measured as if it were one blank, so a control sized to it keeps the
  // height of a line; the margin adds 2 each way.
  EXPECT_EQ(r, (RECT{0, 0, blank + 2, height + 2}));
  EXPECT_EQ(caption.PosX(), 0);  // no angle: the text starts at the top left
  EXPECT_EQ(caption.PosY(), 0);

  // Effects and a bevel widen it; every character of a long caption counts.
  caption.SetStyle(tdRaisedShadow);  // depth 2
  caption.SetTracing(1);
  // 300 is more than a one-byte length can hold, so a cut at 255 characters would show up as too
  // small a width.
  const std::string longText(300, 'x');
  const int32_t x = sheet.Canvas()->TextWidth("x");
  r = RECT{0, 0, 0, 0};
  MeasureFxText(longText, &caption, r, font, false, false, 1);
  // Tracing adds one pixel to each character, hence 300 * (x + 1). The effect's depth adds 2, and
  // the other 4 are added once for the whole text, not for each character.
  EXPECT_EQ(r.right, 300 * (x + 1) + 2 + 4);
}

TEST(MeasureFxText, TurnedCaptionRecordsItsStartSilentlyAndDrawsInside) {
  TFont font;
  font.Name = "Arial";
  font.Height = -12;
  TUiFxCaption caption;
  // Set before the handler is attached, so that the angle's own change is not counted below.
  caption.SetAngle(90);
  int changes = 0;
  caption.OnChange = [&](TObject*) { ++changes; };
  TSheet sheet(40, 40);
  sheet.Canvas()->Font = font;
  const int32_t tw = sheet.Canvas()->TextWidth("Abc"), th = sheet.Canvas()->TextHeight("Abc");
  RECT r{0, 0, 0, 0};
  MeasureFxTextOn(sheet.Canvas(), "Abc", &caption, r, font, false, true, 0);
  // At 90 degrees width and height change places: the text's height gives the width of the box and
  // its length the height, each with the margin of 2.
  EXPECT_EQ(r, (RECT{0, 0, th + 2, tw + 2}));
  // The start is twice the halved length, so an odd length loses one: 21 would give 20.
  EXPECT_EQ(caption.PosY(), tw - (tw % 2));  // starts at the bottom, reading upwards
  // The starting point is stored without raising OnChange. A handler that measures the caption
  // again would otherwise be called by its own measuring.
  EXPECT_EQ(changes, 0);

  sheet.Canvas()->Font.Color = kRed;
  DrawFxText(sheet.Canvas(), "Abc", &caption, RECT{5, 5, 40, 40}, 0, fxEnabled);
  EXPECT_EQ(sheet.Canvas()->Font.Escapement, 0);  // the canvas font is not left turned
  const auto rows = sheet.Rows();
  int ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x2 = 0; x2 < 40; ++x2)
      if (rows[y][x2] == 'R') {
        ++ink;
        // The limits are the measured size moved to the rectangle's corner at (5, 5), so ink
        // outside the box that was reserved fails the test.
        EXPECT_TRUE(x2 >= 5 && x2 < 5 + th + 1 && y >= 5 && y < 5 + tw + 1) << x2 << "," << y;
      }
  // Without this, a caption that drew nothing would pass, because the loop only checks pixels that
  // are there.
  EXPECT_GT(ink, 10);
}

TEST(PlaceRotatedCaption, MeasuresAndAligns) {
  TFont font;
  font.Name = "Arial";
  font.Height = -12;
  TUi3DCaption caption;
  RECT measured{0, 0, 59, 40};
  MeasureFxText("Ab", &caption, measured, font, false, true, 0);
  RECT out;
  // Measures the caption itself and then aligns it, so only the far edges are known in advance:
  // right at 60 and bottom at 40. The size must agree with the separate MeasureFxText call above.
  PlaceRotatedCaption(agBottomRight, "Ab", &caption, RECT{0, 0, 60, 40}, font, false, true, out);
  EXPECT_EQ(out.right, 60);
  EXPECT_EQ(out.bottom, 40);
  EXPECT_EQ(out.Width(), measured.Width());
  EXPECT_EQ(out.Height(), measured.Height());
}
