/*
 * Checks the settings objects behind bevels, gradients, captions, transparency and fills in two
 * ways: how often a change is notified, and what the settings compute or paint. Notification tests
 * wrap the object in Counted and compare running totals, so the order of the setter calls matters.
 * Painting tests draw on small sheets and compare them pixel by pixel with rows of colour letters,
 * where a dot is a pixel left untouched. Table-driven tests build a new object for each case, so
 * no setting carries over to the next.
 */
#include "components/uigraph.h"

#include <gtest/gtest.h>

#include <functional>

#include "DrawingFixture.h"

using platform::RECT;

namespace {

// Counts the notifications of a settings object.
template <class T>
struct Counted {
  T object;
  int changes = 0;
  // The handler captures this, so a Counted has to stay where it was constructed; a copied handler
  // would still count into the first object.
  Counted() {
    object.OnChange = [this](TObject*) { ++changes; };
  }
};

}  // namespace

// In the custom mode the extent adds up the outer bevel, the border, the inner bevel and the inner
// border. A bevel whose style is bvNone adds nothing whatever its width, and a frame style adds
// one to its width. For example, outer 1, border 2 and a framed inner bevel of 1 + 1 give 5. The
// shadow case is no such sum: widths 4 and 3 give 6. The standard and edge modes replace the two
// bevels with a fixed width but still add the inner border.
TEST(TUiBevel, ExtentByModeStyleAndWidth) {
  struct Case {
    std::function<void(TUiBevel&)> set;
    int32_t extent;
  } cases[] = {
      {[](TUiBevel&) {}, 0},
      {[](TUiBevel& b) { b.SetWidthInner(2); }, 0},  // the forms' setting: still no frame
      {[](TUiBevel& b) { b.SetStyleOuter(bvRaised); }, 1},
      {[](TUiBevel& b) { b.SetStyleOuter(bvFrameRaised), b.SetWidthOuter(3); }, 4},
      {[](TUiBevel& b) { b.SetStyleOuter(bvRaised), b.SetStyleInner(bvFrameLowered), b.SetBorderWidth(2); }, 5},
      {[](TUiBevel& b) { b.SetBorderWidth(2), b.SetBorderInnerWidth(1); }, 3},
      {[](TUiBevel& b) { b.SetStyleInner(bvShadow), b.SetWidthOuter(4), b.SetWidthInner(3); }, 6},
      {[](TUiBevel& b) { b.SetMode(bmStandard); }, 1},
      {[](TUiBevel& b) { b.SetMode(bmStandard), b.SetStandardStyle(lsRaised), b.SetBorderInnerWidth(1); }, 3},
      {[](TUiBevel& b) { b.SetMode(bmEdge); }, 2},
      {[](TUiBevel& b) { b.SetMode(bmEdge), b.SetBorderSides(0), b.SetBorderInnerWidth(1); }, 1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    TUiBevel b;
    cases[i].set(b);
    EXPECT_EQ(b.Extent(), cases[i].extent) << "case " << i;
  }
}

TEST(TUiBevel, ShadowIsHeldByBothStylesOrNeither) {
  Counted<TUiBevel> b;
  b.object.SetStyleOuter(bvShadow);
  EXPECT_EQ(b.object.StyleInner(), bvShadow);
  b.object.SetStyleInner(bvLowered);
  EXPECT_EQ(b.object.StyleInner(), bvLowered);
  EXPECT_EQ(b.object.StyleOuter(), bvNone);
  b.object.SetStyleInner(bvShadow);
  EXPECT_EQ(b.object.StyleOuter(), bvShadow);
  // Each setter counts once although it also moved the other style: entering bvShadow pulls the
  // other style in, and leaving it resets the other to bvNone.
  EXPECT_EQ(b.changes, 3);
}

TEST(TUiBevel, NotificationsOnePerChangeNoneForTheSameValueOrWhileUpdating) {
  Counted<TUiBevel> b;
  b.object.SetLightColor(clRed);
  b.object.SetLightColor(clRed);
  b.object.SetStandardStyle(lsRaised);  // not drawn in bmCustom
  EXPECT_EQ(b.changes, 1);
  b.object.BeginUpdate();
  b.object.SetStyleOuter(bvRaised);
  EXPECT_EQ(b.object.Extent(), 1);  // current while notifications wait
  // The change made since BeginUpdate is reported here, as one notification.
  b.object.EndUpdate(true);
  EXPECT_EQ(b.changes, 2);
  b.object.SetMode(bmStandard);
  EXPECT_EQ(b.object.Extent(), 2);  // lsRaised, stored without a change
  TUiBevel source;
  source.SetStyleInner(bvRaised);
  source.SetWidthInner(5);
  // Taken afresh because the mode change above has notified as well.
  const int before = b.changes;
  b.object.Assign(source);
  EXPECT_EQ(b.changes, before + 1);
  // The source has only an inner bevel of width 5, and its mode replaces bmStandard, so the stored
  // lsRaised no longer counts.
  EXPECT_EQ(b.object.Extent(), 5);
  EXPECT_EQ(b.object.Mode(), bmCustom);
}

// The result is the given rectangle shrunk by the extent on all four sides. With an outer bevel, a
// border and an inner bevel of 1 each, 20 x 10 becomes {3, 3, 17, 7}. An edge drawn at the top
// only still takes its 2 pixels from every side, and a transparent border takes the same room as a
// painted one.
TEST(TUiBevel, PaintBevelResultRectangles) {
  struct Case {
    std::function<void(TUiBevel&)> set;
    bool transparent;
    RECT result;
  } cases[] = {
      {[](TUiBevel&) {}, false, {0, 0, 20, 10}},
      {[](TUiBevel& b) { b.SetMode(bmEdge), b.SetBorderSides(1 << fsTop); }, false, {2, 2, 18, 8}},
      {[](TUiBevel& b) { b.SetBorderWidth(3); }, true, {3, 3, 17, 7}},
      {[](TUiBevel& b) { b.SetStyleOuter(bvRaised), b.SetBorderWidth(1), b.SetStyleInner(bvLowered); },
       false,
       {3, 3, 17, 7}},
      {[](TUiBevel& b) { b.SetMode(bmStandard), b.SetBorderInnerWidth(2); }, false, {3, 3, 17, 7}},
  };
  for (const Case& c : cases) {
    TSheet sheet(20, 10);
    TUiBevel b;
    c.set(b);
    EXPECT_EQ(b.PaintBevel(sheet.Canvas(), RECT{0, 0, 20, 10}, c.transparent), c.result);
  }
}

TEST(TUiBevel, TransparentRingsTakeRoomWithoutPainting) {
  TSheet sheet(6, 4);
  TUiBevel b;
  b.SetBorderColor(kRed);
  b.SetBorderWidth(1);
  b.PaintBevel(sheet.Canvas(), RECT{0, 0, 6, 4}, true);
  // The sheet stays untouched here, so the second call can paint on the same one and show the ring
  // by itself.
  EXPECT_PICTURE(sheet, "......", "......", "......", "......");
  b.PaintBevel(sheet.Canvas(), RECT{0, 0, 6, 4}, false);
  EXPECT_PICTURE(sheet, "RRRRRR", "R....R", "R....R", "RRRRRR");
}

TEST(TUiGradient, DefaultTableRunsFromBlueToBlack) {
  TUiGradient g;
  ASSERT_EQ(g.Colors().size(), 16u);
  // Sixteen colours make fifteen steps of 255 / 15 = 17, so entry 0 is full blue and entry 15
  // reaches 0 exactly.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(g.Colors()[i], platform::RGB(0, 0, uint8_t(255 - 17 * i))) << i;
  EXPECT_EQ(g.Palette(), nullptr);
}

TEST(TUiGradient, TableFollowsCountAndResolvesSystemColours) {
  TUiGradient g;
  g.SetColorCount(2);
  // With two colours there is a single step, so the table holds just the start and end colours.
  EXPECT_EQ(g.Colors(), (TUiColorTable{platform::RGB(0, 0, 255), 0}));
  g.SetColor(clActiveCaption);
  // The table holds resolved RGB values, so a system colour has to be compared through ColorToRGB.
  EXPECT_EQ(g.Colors().front(), ColorToRGB(clActiveCaption));
  g.SetColorCount(1);  // cut to 2: one step would divide by zero
  EXPECT_EQ(g.ColorCount(), 2);
  g.SetColorCount(240);
  // The upper limit is 236, and the table is cut along with the count.
  EXPECT_EQ(g.ColorCount(), 236);
  EXPECT_EQ(g.Colors().size(), 236u);
}

TEST(TUiGradient, PaletteComesAndGoesWithPaletteRealize) {
  Counted<TUiGradient> g;
  g.object.SetPaletteRealize(true);
  ASSERT_NE(g.object.Palette(), nullptr);
  platform::PALETTEENTRY e[16];
  EXPECT_EQ(platform::GetPaletteEntries(g.object.Palette(), 0, 16, e), 16u);
  // The palette repeats the colour table: entry 1 is one step down from full blue, 255 - 17 = 238.
  EXPECT_EQ(e[1].peBlue, 238);
  EXPECT_EQ(e[1].peFlags, 4);
  g.object.SetPaletteRealize(false);
  EXPECT_EQ(g.object.Palette(), nullptr);
  EXPECT_EQ(g.changes, 2);
}

TEST(TUiGradient, AssignNotifiesOnce) {
  Counted<TUiGradient> g;
  TUiGradient source;
  source.SetColor(clRed);
  source.SetEndColor(clWhite);
  source.SetStyle(gstElliptic);
  source.SetColorCount(5);
  g.object.Assign(source);
  // Four settings differ from the defaults, yet the copy reports them together.
  EXPECT_EQ(g.changes, 1);
  EXPECT_EQ(g.object.Colors(), source.Colors());
  EXPECT_EQ(g.object.Style(), gstElliptic);
}

TEST(TUiFxCaption, SettersNotifyOncePerChange) {
  Counted<TUiFxCaption> c;
  c.object.SetAngle(360);  // stored as 0, still a change
  EXPECT_EQ(c.object.Angle(), 0);
  EXPECT_EQ(c.changes, 1);
  c.object.SetAngle(0);
  EXPECT_EQ(c.changes, 1);
  c.object.SetAngle(45);
  c.object.SetShadowDepth(3);
  c.object.SetShadowDepth(3);
  c.object.SetLightColor(clRed);
  c.object.SetStyle(tdRaised);
  c.object.SetTracing(2);
  c.object.SetDisabledStyle(ds3d);
  c.object.SetPosX(-4);
  // Eight of the calls so far changed something: both stored angle changes, the depth once, the
  // light colour, the style, the tracing, the disabled style and PosX. The repeated angle 0 and
  // depth 3 add nothing.
  EXPECT_EQ(c.changes, 8);
  c.object.SetPos(-7, 9);  // recorded silently
  EXPECT_EQ(c.changes, 8);
  EXPECT_EQ(c.object.PosX(), -7);
  EXPECT_EQ(c.object.PosY(), 9);
}

TEST(TUiFxCaption, AssignBetweenTheTwoClasses) {
  Counted<TUiFxCaption> target;
  target.object.SetAngle(90);
  target.object.SetPos(3, 4);
  TUi3DCaption plain;
  plain.SetStyle(tdShadow);
  plain.SetShadowDepth(2);
  // The angle set above has already been counted, so only the difference from here on tells what
  // Assign adds.
  const int before = target.changes;
  target.object.Assign(plain);
  EXPECT_EQ(target.changes, before + 1);
  EXPECT_EQ(target.object.Style(), tdShadow);
  EXPECT_EQ(target.object.ShadowDepth(), 2);
  EXPECT_EQ(target.object.Angle(), 90);  // kept: a plain caption has none
  EXPECT_EQ(target.object.PosX(), 3);

  TUiFxCaption fx;
  fx.SetAngle(30);
  fx.SetPos(-1, 2);
  fx.SetTracing(5);
  target.object.Assign(fx);
  EXPECT_EQ(target.object.Angle(), 30);
  EXPECT_EQ(target.object.PosX(), -1);
  EXPECT_EQ(target.object.PosY(), 2);
  EXPECT_EQ(target.object.Tracing(), 5);
  // Assign also copies values the source never set, so the default style replaces the tdShadow
  // taken from the plain caption.
  EXPECT_EQ(target.object.Style(), tdNone);
}

TEST(TUiTransparent, KeepsTheColourWhateverTheMode) {
  Counted<TUiTransparent> t;
  t.object.SetColor(clBlack);
  EXPECT_EQ(t.object.Mode(), tpNone);
  EXPECT_EQ(t.object.Color(), clBlack);
  TUiTransparent other;
  other.SetMode(tpRBTranspColor);
  t.object.Assign(other);
  EXPECT_EQ(t.object.Mode(), tpRBTranspColor);
  // The colour of the source is copied too, although only its mode was set, and this default
  // overwrites the black. Colour and mode change together in one notification, the second after
  // SetColor.
  EXPECT_EQ(t.object.Color(), clBtnFace);
  EXPECT_EQ(t.changes, 2);
}

TEST(TUiFillObject, NewOneIsEmptyAndDrawsNothing) {
  Counted<TUiFillObject> f;
  EXPECT_EQ(f.object.Style(), sfNone);
  EXPECT_TRUE(f.object.IsEmpty());
  TSheet sheet(4, 2);
  // False means that no fill was drawn; with sfNone the colour passed in is not used either.
  EXPECT_FALSE(f.object.Fill(sheet.Canvas(), RECT{0, 0, 4, 2}, kRed));
  EXPECT_PICTURE(sheet, "....", "....");
  EXPECT_EQ(f.changes, 0);
  TUiShapeFill shape;
  // A shape fill differs in its starting style, so it counts as filled from the start.
  EXPECT_EQ(shape.Style(), sfBrush);
  EXPECT_FALSE(shape.IsEmpty());
}

TEST(TUiFillObject, AlignmentAndOffsetsNotifyOnlyForAPlacedBitmap) {
  Counted<TUiFillObject> f;
  f.object.SetStyle(sfBitmap);  // tmTile
  f.object.SetAlignment(agCenter);
  f.object.SetOffsetX(5);
  // Only the style change counts. While the bitmap is tiled, alignment and offset cannot alter the
  // picture, so they are stored without notice.
  EXPECT_EQ(f.changes, 1);
  EXPECT_EQ(f.object.Alignment(), agCenter);
  f.object.SetTileMode(tmNone);
  f.object.SetAlignment(agBottomRight);
  f.object.SetOffsetY(-3);
  // Once the tile mode is tmNone, the mode itself, the alignment and the offset each add one: 1 +
  // 3 = 4.
  EXPECT_EQ(f.changes, 4);
}

TEST(TUiFillObject, OwnedObjectsNotifyAndAssignCopiesEverythingOnce) {
  Counted<TUiFillObject> f;
  f.object.Gradient().SetStyle(gstSquare);
  TBitmap picture;
  picture.SetSize(2, 2);
  f.object.SetBitmap(&picture);
  f.object.SetListBitmap(&picture);  // the list picture notifies too
  // One each for the gradient's style, the bitmap and the list bitmap: changes inside an owned
  // object reach the owner's OnChange.
  EXPECT_EQ(f.changes, 3);

  TUiFillObject source;
  source.SetStyle(sfBitmap);
  source.SetTileMode(tmNone);
  source.SetAlignment(agCenter);
  source.SetOffsetX(5);
  source.SetOffsetY(-3);
  TBrush hatch;
  hatch.Style = TBrushStyle::bsCross;
  source.SetBrush(hatch);
  const int before = f.changes;
  f.object.Assign(source);
  EXPECT_EQ(f.changes, before + 1);
  EXPECT_EQ(f.object.Alignment(), agCenter);
  EXPECT_EQ(f.object.OffsetX(), 5);
  EXPECT_EQ(f.object.OffsetY(), -3);
  EXPECT_EQ(f.object.Brush().Style, TBrushStyle::bsCross);
  // Assign copies unset parts as well: the source has no bitmap and a default gradient, so both
  // replace what the target held.
  EXPECT_TRUE(f.object.Bitmap().Empty());
  EXPECT_EQ(f.object.Gradient().Style(), gstVertical);
}

// White is the fill colour passed to Fill, so w marks background painted around or under the fill.
// A missing picture makes Fill return false, but the background is still painted unless the
// options are 0, which leaves the sheet untouched. The centred 2 x 2 picture starts at (6 - 2) / 2
// = 2 and (4 - 2) / 2 = 1, and the stretched one grows three times in width and twice in height.
TEST(TUiFillObject, FillByStyleAndTileMode) {
  TBitmap picture;
  PaintRows(picture, {"RG", "BY"});
  struct Case {
    std::function<void(TUiFillObject&)> set;
    bool drawn;
    std::vector<std::string> rows;
  } cases[] = {
      {[](TUiFillObject& f) {
         TBrush b;
         b.Color = kRed;
         f.SetStyle(sfBrush), f.SetBrush(b);
       },
       true,
       {"RRRRRR", "RRRRRR", "RRRRRR", "RRRRRR"}},
      {[](TUiFillObject& f) {
         TBrush b;
         b.Color = kRed;
         b.Style = TBrushStyle::bsCross;
         f.SetStyle(sfBrush), f.SetBrush(b);
       },
       true,
       {"RRRRRR", "Rwwwww", "Rwwwww", "Rwwwww"}},  // the hatch over the fill colour
      {[&](TUiFillObject& f) { f.SetStyle(sfBrushBitmap), f.SetBitmap(&picture); },
       true,
       {"RGRGRG", "BYBYBY", "RGRGRG", "BYBYBY"}},
      {[](TUiFillObject& f) { f.SetStyle(sfBitmap); }, false, {"wwwwww", "wwwwww", "wwwwww", "wwwwww"}},
      {[](TUiFillObject& f) { f.SetStyle(sfBitmapList), f.SetOptions(0); },
       false,
       {"......", "......", "......", "......"}},
      {[&](TUiFillObject& f) { f.SetStyle(sfBitmap), f.SetBitmap(&picture), f.SetTileMode(tmNone); },
       true,
       {"RGwwww", "BYwwww", "wwwwww", "wwwwww"}},
      {[&](TUiFillObject& f) {
         f.SetStyle(sfBitmapList), f.SetListBitmap(&picture), f.SetTileMode(tmNone), f.SetAlignment(agCenterRight);
         // Right alignment puts the picture at x = 6 - 2 = 4 and centring at y = (4 - 2) / 2 = 1;
         // the offsets move it to 3, 0.
         f.SetOffsetX(-1), f.SetOffsetY(-1);
       },
       true,
       {"wwwRGw", "wwwBYw", "wwwwww", "wwwwww"}},
      {[&](TUiFillObject& f) { f.SetStyle(sfBitmap), f.SetBitmap(&picture), f.SetTileMode(tmCenter); },
       true,
       {"wwwwww", "wwRGww", "wwBYww", "wwwwww"}},
      {[&](TUiFillObject& f) { f.SetStyle(sfBitmap), f.SetBitmap(&picture), f.SetTileMode(tmStretch); },
       true,
       {"RRRGGG", "RRRGGG", "BBBYYY", "BBBYYY"}},
      {[&](TUiFillObject& f) { f.SetStyle(sfBitmap), f.SetBitmap(&picture); },
       true,
       {"RGRGRG", "BYBYBY", "RGRGRG", "BYBYBY"}},
      {[](TUiFillObject& f) {
         f.SetStyle(sfGradient), f.Gradient().SetColor(kRed), f.Gradient().SetEndColor(kBlue);
         // Two colours split the four rows into two equal bands, running downwards because the
         // gradient's default style is vertical.
         f.Gradient().SetColorCount(2);
       },
       true,
       {"RRRRRR", "RRRRRR", "BBBBBB", "BBBBBB"}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    TUiFillObject f;
    cases[i].set(f);
    TSheet sheet(6, 4);
    EXPECT_EQ(f.Fill(sheet.Canvas(), RECT{0, 0, 6, 4}, clWhite), cases[i].drawn) << "case " << i;
    EXPECT_EQ(Picture(sheet.Rows()), Picture(cases[i].rows)) << "case " << i;
  }
}

TEST(TUiFillObject, OffsetsMoveTheAlignedPicture) {
  TBitmap picture;
  PaintRows(picture, {"RR", "RR"});
  TUiFillObject f;
  f.SetStyle(sfBitmap);
  f.SetTileMode(tmNone);
  f.SetAlignment(agBottomLeft);
  f.SetBitmap(&picture);
  f.SetOffsetX(5);
  f.SetOffsetY(-3);
  f.SetOptions(0);
  TSheet sheet(8, 8);
  EXPECT_TRUE(f.Fill(sheet.Canvas(), RECT{0, 0, 8, 8}, clWhite));
  // Bottom left puts the picture at x = 0, y = 8 - 2 = 6; the offsets 5 and -3 move it to 5, 3.
  // With options 0 the rest of the sheet keeps its dots.
  EXPECT_PICTURE(sheet, "........", "........", "........", ".....RR.", ".....RR.", "........", "........", "........");
}
