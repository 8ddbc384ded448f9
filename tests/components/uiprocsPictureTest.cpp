/*
 * Covers drawing a bitmap into a target rectangle under flags that tile, centre, stretch, clip,
 * mask or leave out a colour. Small pictures of lettered pixels are drawn on a sheet, and the rows
 * read back show both what was painted and what was left alone, marked by dots. Several tests set
 * a clip of their own first, to check that a call hands the canvas back with that clip still in
 * force. The last tests build masks and work bitmaps directly.
 */
#include "components/uiprocsPicture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "DrawingFixture.h"

using platform::RECT;

namespace {

int Count(const std::vector<std::string>& rows, char letter) {
  int n = 0;
  for (const std::string& r : rows) n += int(std::count(r.begin(), r.end(), letter));
  return n;
}

}  // namespace

TEST(DrawCanvasRect, TilesFillTheTargetAndStopAtItsEdge) {
  TBitmap tile;
  // A 10 x 10 green tile whose red first pixel marks where each copy begins, so counting red
  // pixels counts the tiles.
  PaintRows(tile, std::vector<std::string>(10, "GGGGGGGGGG"));
  tile.Canvas()->SetPixel(0, 0, kRed);
  TSheet sheet(45, 45);
  sheet.Canvas()->PushClip(RECT{0, 0, 40, 40});
  DrawBitmapFlags(sheet.Canvas(), RECT{0, 0, 25, 25}, &tile, pfTile, 0);
  const auto rows = sheet.Rows();
  // Tiles start at 0, 10 and 20 in both directions, which makes 3 * 3 = 9. The last ones are cut
  // to 5 pixels at the edge of the 25 x 25 target.
  EXPECT_EQ(Count(rows, 'R'), 9);
  EXPECT_EQ(Count(rows, 'G') + 9, 25 * 25);
  EXPECT_EQ(rows[24][24], 'G');
  EXPECT_EQ(rows[25][25], '.');
  // The caller's clip is as it was.
  sheet.Canvas()->Brush.Color = kBlue;
  // The fill covers the whole sheet but may only reach the caller's 40 x 40. A lost clip would
  // paint (44, 44), and one left at the target's 25 x 25 would miss (39, 39).
  sheet.Canvas()->FillRect(RECT{0, 0, 45, 45});
  EXPECT_EQ(sheet.Rows()[44][44], '.');
  EXPECT_EQ(sheet.Rows()[39][39], 'B');
  sheet.Canvas()->PopClip();
}

TEST(DrawCanvasRect, ClippedTilesStayInsideAndTheCanvasClipComesBack) {
  TBitmap tile;
  PaintRows(tile, {"RG", "GR"});
  TSheet sheet(8, 5);
  TCanvas* c = sheet.Canvas();
  c->PushClip(RECT{0, 0, 7, 5});
  DrawBitmapClipped(c, RECT{1, 1, 4, 4}, &tile, pfTile | pfClip, 0, 0);
  // The pattern starts at the target's corner (1, 1), not at the sheet's origin, and the odd third
  // row and column show half a tile.
  EXPECT_PICTURE(sheet, "........", ".RGR....", ".GRG....", ".RGR....", "........");
  // Still cut to the caller's clip: column 7 stays as it was.
  c->Brush.Color = kBlue;
  c->FillRect(RECT{0, 0, 8, 1});
  EXPECT_EQ(sheet.Rows()[0], "BBBBBBB.");
  c->PopClip();
  // Zero after a single pop means that the drawing call left no clip of its own on the stack.
  EXPECT_EQ(c->ClipDepth(), 0);
}

TEST(DrawCanvasRect, ClipOffsetMovesTheClip) {
  TBitmap tile;
  PaintRows(tile, {"RR", "RR"});
  TSheet sheet(6, 4);
  // x 2, y 1: the clip is R moved right by 2 and down by 1.
  DrawBitmapClipped(sheet.Canvas(), RECT{0, 0, 4, 2}, &tile, pfTile | pfClip, 0x00010002, 0);
  // The painted area is R's full 4 x 2 in the new place, columns 2 to 5 and rows 1 to 2; nothing
  // is lost where the moved clip leaves R.
  EXPECT_PICTURE(sheet, "......", "..RRRR", "..RRRR", "......");
}

TEST(DrawCanvasRect, PlacementModesAndTheirPrecedence) {
  TBitmap picture;
  PaintRows(picture, {"RG", "BY"});
  // When flags are combined, stretching wins over centring and tiling wins over stretching.
  // Centring puts the 2 x 2 picture at (6 - 2) / 2 = 2 and (4 - 2) / 2 = 1. The picture is square,
  // so keeping the height and fitting both give 4 x 4.
  struct Case {
    uint16_t flags;
    std::vector<std::string> rows;
  } cases[] = {
      {0, {"RG....", "BY....", "......", "......"}},
      {pfCenter, {"......", "..RG..", "..BY..", "......"}},
      {pfCenter | pfStretch, {"RRRGGG", "RRRGGG", "BBBYYY", "BBBYYY"}},
      {pfStretch | pfKeepWidth, {"RRRGGG", "RRRGGG", "RRRGGG", "BBBYYY"}},  // 6 wide, 6 high: cut at 4
      {pfStretch | pfKeepHeight, {"RRGG..", "RRGG..", "BBYY..", "BBYY.."}},
      {pfStretch | pfFit, {"RRGG..", "RRGG..", "BBYY..", "BBYY.."}},
      {pfStretch | pfTile, {"RGRGRG", "BYBYBY", "RGRGRG", "BYBYBY"}},
  };
  for (const Case& c : cases) {
    TSheet sheet(6, 4);
    DrawBitmapFlags(sheet.Canvas(), RECT{0, 0, 6, 4}, &picture, c.flags, 0);
    EXPECT_EQ(Picture(sheet.Rows()), Picture(c.rows)) << "flags " << c.flags;
  }
}

TEST(DrawCanvasRect, TransparentColourKeepsTheTarget) {
  TBitmap picture;
  PaintRows(picture, {"RGGR", "GBBG", "GBBG", "RGGR"});
  TSheet sheet(4, 4);
  DrawBitmapFlags(sheet.Canvas(), RECT{0, 0, 4, 4}, &picture, pfTransparent, kGreen);
  EXPECT_PICTURE(sheet, "R..R", ".BB.", ".BB.", "R..R");
}

TEST(DrawCanvasRect, GivenMaskKeepsTheTargetWhereItIsWhite) {
  TBitmap picture, mask;
  // The picture is black exactly where the mask is white, the same pairing that MakeBitmapMask
  // produces.
  PaintRows(picture, {"RRRR", "RkkR", "RkkR", "RRRR"});
  PaintRows(mask, {"kkkk", "kwwk", "kwwk", "kkkk"});
  mask.SetMonochrome(true);
  // Stops the test here if the mask did not become monochrome, since the drawing below is meant to
  // be given a one-bit mask.
  ASSERT_TRUE(mask.Monochrome());
  TSheet sheet(4, 4);
  DrawCanvasRect(sheet.Canvas(), RECT{0, 0, 4, 4}, picture.Canvas(), RECT{0, 0, 4, 4}, pfMask, 0, nullptr,
                 mask.Canvas());
  EXPECT_PICTURE(sheet, "RRRR", "R..R", "R..R", "RRRR");
}

TEST(DrawCanvasRect, BrushCopyPaintsThePicturesOwnTransparentColour) {
  TBitmap picture;
  PaintRows(picture, {"RGR", "GRG", "BGB"});  // bottom-left pixel: blue
  TSheet sheet(3, 3);
  DrawBitmapFlags(sheet.Canvas(), RECT{0, 0, 3, 3}, &picture, pfBrushCopy, kYellow);
  // Every pixel with the colour of the bottom-left one is painted in the colour passed in, so both
  // blue pixels turn yellow. Unlike pfTransparent, the target does not show through.
  EXPECT_PICTURE(sheet, "RGR", "GRG", "YGY");
}

TEST(DrawCanvasRect, EmptyPicturesAndTargetsDrawNothing) {
  TBitmap empty, picture;
  PaintRows(picture, {"R"});
  TSheet sheet(3, 2);
  // Three ways of having nothing to draw: a bitmap without a size, a target whose left and right
  // edges meet, and a null bitmap. None of them may throw or paint.
  DrawBitmapFlags(sheet.Canvas(), RECT{0, 0, 3, 2}, &empty, pfTile, 0);
  DrawBitmapFlags(sheet.Canvas(), RECT{2, 2, 2, 5}, &picture, pfTile, 0);
  DrawBitmapFlags(sheet.Canvas(), RECT{0, 0, 3, 2}, nullptr, 0, 0);
  EXPECT_PICTURE(sheet, "...", "...");
}

TEST(MakeTransparentMask, ImageBlackWhereTheKeyWasAndMaskWhiteThere) {
  TBitmap source, mask, image;
  PaintRows(source, {"RG", "GB"});
  MakeBitmapMask(&source, &mask, &image, kGreen);
  EXPECT_TRUE(mask.Monochrome());
  // The two results complement each other: where the source was green the mask is white and the
  // image black, and elsewhere the mask is black and the image keeps its colour.
  EXPECT_EQ(PixelRows(mask.Canvas()->Handle(), 2, 2, StandardLegend()), (std::vector<std::string>{"kw", "wk"}));
  EXPECT_EQ(PixelRows(image.Canvas()->Handle(), 2, 2, StandardLegend()), (std::vector<std::string>{"Rk", "kB"}));
}

TEST(DrawMaskedFill, ThePictureOverTheFillWithBothKeysLeftOut) {
  TBitmap mask, fill;
  PaintRows(mask, {"wwww", "wRRw", "wRRw", "wwww"});  // the picture, white is its background
  PaintRows(fill, {"BBBB", "BGGB", "BGGB", "BBBB"});  // blue is the transparent colour
  TSheet sheet(4, 4);
  DrawMaskedFill(sheet.Canvas(), RECT{0, 0, 4, 4}, &mask, &fill, clWhite, kBlue);
  // Both bitmaps have their key colour along the border, so only the 2 x 2 middle is painted, and
  // there the picture's red covers the fill's green.
  EXPECT_PICTURE(sheet, "....", ".RR.", ".RR.", "....");
  // The call turns the mask bitmap passed in to monochrome, so a caller that needs its colours
  // afterwards has to keep a copy.
  EXPECT_TRUE(mask.Monochrome());
}

TEST(InitColorBitmap, TakesTheSizeAndTheColour) {
  TBitmap b;
  // Only the size of the rectangle counts, not its position: 6 - 3 = 3 wide and 5 - 3 = 2 high.
  InitColorBitmap(&b, RECT{3, 3, 6, 5}, clBlack);
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Height(), 2);
  EXPECT_EQ(PixelRows(b.Canvas()->Handle(), 3, 2, StandardLegend()), (std::vector<std::string>{"kkk", "kkk"}));
  InitColorBitmap(&b, RECT{0, 0, 0, 4}, clWhite);
  EXPECT_EQ(b.Width(), 3);  // an empty rectangle changes nothing
}
