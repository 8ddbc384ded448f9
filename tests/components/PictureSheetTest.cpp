// Draws every bevel, border, gradient, caption effect, fill and picture kind of the
// library side by side and writes the sheet to pictures/uidrawing.bmp in the test's
// working folder, so that a person can look at the library's drawing at a glance.
#include <gtest/gtest.h>

#include <filesystem>

#include "DrawingFixture.h"
#include "components/uigraph.h"
#include "components/uiprocs.h"

using platform::RECT;

namespace {

constexpr int32_t kWidth = 720, kHeight = 560;

// Draws the sheet in horizontal bands. Each public band method takes its top edge y, writes a
// label there and sets its figures below it from left to right. They share one canvas, whose font
// and brush they change and do not fully restore, so each relies on Label or on its own settings.
class TSheetPainter {
 public:
  explicit TSheetPainter(TCanvas* c) : c_(c) {
    c_->Font.Name = "Arial";
    c_->Font.Height = -11;
  }

  // Puts font colour, style and height back first, since Captions leaves a coloured font behind.
  // The brush is clear only for the text, so no box is painted behind it, and solid again for the
  // fills that follow.
  void Label(int32_t x, int32_t y, const std::string& text) {
    c_->Font.Color = clBlack;
    c_->Font.Style = 0;
    c_->Font.Height = -11;
    c_->Brush.Style = TBrushStyle::bsClear;
    DrawFxText(c_, text, nullptr, RECT{x, y, kWidth, y + 14}, platform::DT_NOPREFIX, 0);
    c_->Brush.Style = TBrushStyle::bsSolid;
  }

  void Bevels(int32_t y) {
    Label(8, y, "BevelFrame: raised, lowered, frame raised, frame lowered, normal (widths 1, 2, 4); ShadowBevel");
    const TUiBevelStyle styles[] = {bvRaised, bvLowered, bvFrameRaised, bvFrameLowered, bvNormal};
    int32_t x = 8;
    // Five styles times three widths make 15 frames in steps of 42, from x = 8 to 632; x then
    // stands at 638 for the shadow bevel.
    for (TUiBevelStyle s : styles)
      for (uint8_t w : {1, 2, 4}) {
        RECT r{x, y + 16, x + 36, y + 52};
        BevelFrame(c_, r, s, clBtnHighlight, clBtnShadow, w);
        x += 42;
      }
    RECT r{x, y + 16, x + 50, y + 52};
    ShadowBevel(c_, r, clWhite, clGray, clBtnFace, 4, 2, false);
  }

  void Borders(int32_t y) {
    Label(8, y, "StandardBorder lsNone .. lsDoubleLowered; DrawEdge kinds; TUiBevel in edge mode (top only)");
    // Steps through the border styles by number, so it relies on TUiBorderStyle running from 0 to
    // 14 without gaps.
    for (int s = 0; s < 15; ++s) {
      RECT r{8 + s * 44, y + 16, 8 + s * 44 + 38, y + 46};
      StandardBorder(c_, r, TUiBorderStyle(s));
    }
    const unsigned edges[] = {platform::BDR_RAISEDINNER, platform::BDR_RAISEDOUTER, platform::BDR_SUNKENINNER,
                              platform::BDR_SUNKENOUTER, platform::EDGE_BUMP,       platform::EDGE_ETCHED,
                              platform::EDGE_RAISED,     platform::EDGE_SUNKEN};
    for (int e = 0; e < 8; ++e) {
      RECT r{8 + e * 44, y + 52, 8 + e * 44 + 38, y + 82};
      DrawEdge(c_->RequiredHandle(), &r, edges[e], platform::BF_RECT);
    }
    TUiBevel bevel;
    bevel.SetMode(bmEdge);
    bevel.SetEdgeStyle(etRaised);
    bevel.SetBorderSides(1 << fsTop);
    bevel.SetBorderInnerWidth(2);
    bevel.SetBorderColor(clRed);
    bevel.PaintBevel(c_, RECT{8 + 8 * 44, y + 52, 8 + 8 * 44 + 80, y + 82}, false);
    TUiBevel custom;
    custom.SetStyleOuter(bvRaised);
    custom.SetWidthOuter(3);
    custom.SetBorderWidth(3);
    custom.SetBorderColor(clNavy);
    custom.SetStyleInner(bvLowered);
    custom.SetWidthInner(2);
    custom.PaintBevel(c_, RECT{8 + 8 * 44 + 90, y + 52, 8 + 8 * 44 + 190, y + 82}, false);
  }

  void Gradients(int32_t y) {
    Label(8, y, "GradientFill: horizontal, vertical, square, elliptic, top-left, top-right, bottom-left, bottom-right");
    TUiGradient g;
    g.SetColor(clBlue);
    g.SetEndColor(clYellow);
    g.SetColorCount(24);
    // One table of 24 colours from blue to yellow serves all eight shapes, so only the geometry
    // differs between them.
    for (int s = 0; s < 8; ++s) {
      const RECT r{8 + s * 88, y + 16, 8 + s * 88 + 80, y + 66};
      GradientFill(c_, r, TUiGradientStyle(s), &g.Colors(), nullptr, pfClip, 0);
    }
  }

  void Captions(int32_t y) {
    Label(8, y, "DrawFxText: none, sunken, raised, sunken+shadow, raised+shadow, pcolor sunken/raised, shadow;");
    Label(8, y + 12, "disabled: standard, 3d, auto sunken, none; turned 30 and 90 degrees; tracing 3");
    // Set after both labels, because Label returns the font to a height of -11 and normal style.
    c_->Font.Height = -20;
    c_->Font.Style = fsBold;
    for (int s = 0; s < 8; ++s) {
      TUi3DCaption cap;
      cap.SetStyle(TUiThreeDStyle(s));
      cap.SetLightDepth(1);
      cap.SetShadowDepth(2);
      cap.SetShadowColor(cl3DDkShadow);
      c_->Font.Color = clNavy;
      c_->Brush.Color = clYellow;
      DrawFxText(c_, "Zav", &cap, RECT{8 + s * 80, y + 28, 8 + s * 80 + 76, y + 56}, 0, fxEnabled);
    }
    const TUiDisabledStyle disabled[] = {dsStandard, ds3d, dsAuto, dsNone};
    for (int d = 0; d < 4; ++d) {
      TUi3DCaption cap;
      cap.SetStyle(tdShadow);
      cap.SetDisabledStyle(disabled[d]);
      c_->Font.Color = clNavy;
      DrawFxText(c_, "Aus", &cap, RECT{8 + d * 70, y + 60, 8 + d * 70 + 66, y + 88}, 0, fxDisabledSunken);
    }
    for (uint16_t angle : {30, 90}) {
      TUiFxCaption fx;
      fx.SetAngle(angle);
      fx.SetStyle(tdRaised);
      RECT m{0, 0, 0, 0};
      // A turned text needs another box than a level one, so its size is measured into m and the
      // drawing rectangle is built from that.
      MeasureFxTextOn(c_, "Dreh", &fx, m, c_->Font, false, true, 0);
      const int32_t x = angle == 30 ? 300 : 380;
      c_->Font.Color = clMaroon;
      c_->Font.Height = -20;
      c_->Font.Style = fsBold;
      DrawFxText(c_, "Dreh", &fx, RECT{x, y + 56, x + m.Width(), y + 56 + m.Height()}, 0, fxEnabled);
    }
    TUi3DCaption traced;
    traced.SetTracing(3);
    c_->Font.Color = clGreen;
    DrawFxText(c_, "Abstand", &traced, RECT{440, y + 60, 700, y + 88}, 0, fxEnabled);
    c_->Font.Style = 0;
  }

  void Fills(int32_t y) {
    Label(8, y, "TUiFillObject: brush, 6 hatches, brush bitmap, bitmap none/centre/stretch/tile, gradient");
    TBitmap picture;
    PaintPicture(picture);
    int32_t x = 8;
    // Each swatch gets a new TUiFillObject, so no setting carries over from the one before. The
    // shared x moves on by 50, a 44 pixel square and a gap of 6; the order of the calls must
    // therefore follow the label.
    auto next = [&](const std::function<void(TUiFillObject&)>& set) {
      TUiFillObject f;
      set(f);
      f.Fill(c_, RECT{x, y + 16, x + 44, y + 60}, clWhite);
      x += 50;
    };
    next([](TUiFillObject& f) {
      TBrush b;
      b.Color = clTeal();
      f.SetStyle(sfBrush), f.SetBrush(b);
    });
    for (int h = 0; h < 6; ++h)
      next([h](TUiFillObject& f) {
        TBrush b;
        b.Color = clBlue;
        // Counts on the six hatch styles being numbered one after the other from bsHorizontal.
        b.Style = TBrushStyle(int(TBrushStyle::bsHorizontal) + h);
        f.SetStyle(sfBrush), f.SetBrush(b);
      });
    next([&](TUiFillObject& f) { f.SetStyle(sfBrushBitmap), f.SetBitmap(&picture); });
    for (TUiTileMode m : {tmNone, tmCenter, tmStretch, tmTile})
      next([&](TUiFillObject& f) {
        f.SetStyle(sfBitmap), f.SetBitmap(&picture), f.SetTileMode(m), f.SetAlignment(agBottomRight);
      });
    next([](TUiFillObject& f) {
      f.SetStyle(sfGradient), f.Gradient().SetStyle(gstElliptic), f.Gradient().SetColor(clWhite);
      f.Gradient().SetEndColor(clGreen);
    });
  }

  void Pictures(int32_t y) {
    Label(8, y, "Pictures: plain, transparent colour (magenta), brush copy (key painted yellow), through a mask,");
    Label(8, y + 12, "masked fill; stretched keeping width, height, fitted; clipped tiles");
    TBitmap keyed;
    PaintKeyed(keyed);
    // A grey ground lets left-out parts of the pictures show as grey.
    c_->Brush.Color = clGray;
    c_->Brush.Style = TBrushStyle::bsSolid;
    c_->FillRect(RECT{8, y + 28, 712, y + 88});
    DrawBitmapFlags(c_, RECT{16, y + 34, 64, y + 82}, &keyed, 0, 0);
    DrawBitmapFlags(c_, RECT{72, y + 34, 120, y + 82}, &keyed, pfTransparent, clFuchsia);
    DrawBitmapFlags(c_, RECT{128, y + 34, 176, y + 82}, &keyed, pfBrushCopy, clYellow);
    TBitmap image, mask;
    MakeBitmapMask(&keyed, &mask, &image, clFuchsia);
    DrawCanvasRect(c_, RECT{184, y + 34, 232, y + 82}, image.Canvas(), RECT{0, 0, 16, 16}, pfMask | pfStretch, 0,
                   nullptr, mask.Canvas());
    TBitmap stencil, fill;
    PaintKeyed(stencil);
    fill.SetSize(16, 16);
    GradientFill(fill.Canvas(), RECT{0, 0, 16, 16}, gstVertical, &Rainbow(), nullptr, 0, 0);
    fill.Canvas()->Brush.Color = clBlack;
    fill.Canvas()->FillRect(RECT{0, 0, 16, 4});
    // The masked fill works in the pictures' own co-ordinates: composed on a card of its
    // own, which is then shown enlarged.
    TBitmap card;
    card.SetSize(16, 16, 32);
    card.Canvas()->Brush.Color = clGray;
    card.Canvas()->FillRect(RECT{0, 0, 16, 16});
    DrawMaskedFill(card.Canvas(), RECT{0, 0, 16, 16}, &stencil, &fill, clFuchsia, clBlack);
    DrawBitmapFlags(c_, RECT{660, y + 34, 708, y + 82}, &card, pfStretch, 0);
    TBitmap picture;
    PaintPicture(picture);
    // The square picture goes into oblong boxes of 60 by 48 and 90 by 48, since in a square box
    // the three ways of scaling would look alike.
    DrawBitmapFlags(c_, RECT{240, y + 34, 300, y + 82}, &picture, pfStretch | pfKeepWidth, 0);
    DrawBitmapFlags(c_, RECT{310, y + 34, 400, y + 82}, &picture, pfStretch | pfKeepHeight, 0);
    DrawBitmapFlags(c_, RECT{410, y + 34, 500, y + 82}, &picture, pfStretch | pfFit, 0);
    // 140 pixels hold 11 tiles of 12 and 8 pixels more, so the last column must be cut off at the
    // edge.
    DrawBitmapClipped(c_, RECT{510, y + 34, 650, y + 82}, &picture, pfTile | pfClip, 0, 0);
  }

 private:
  // TColor keeps red in the lowest byte: 0x808000 is blue 128, green 128, red 0.
  static TColor clTeal() { return 0x808000; }
  static const TUiColorTable& Rainbow() {
    static TUiColorTable t = {platform::RGB(255, 0, 0), platform::RGB(255, 160, 0), platform::RGB(255, 255, 0),
                              platform::RGB(0, 200, 0), platform::RGB(0, 0, 255)};
    return t;
  }
  // A 12 x 12 picture: a blue square on yellow with a red diagonal.
  static void PaintPicture(TBitmap& b) {
    b.SetSize(12, 12, 32);
    TCanvas* c = b.Canvas();
    c->Brush.Color = clYellow;
    c->FillRect(RECT{0, 0, 12, 12});
    c->Brush.Color = clBlue;
    // The square covers pixels 2 to 7 and sits off centre, so a shifted or sideways flipped
    // drawing is noticeable; the diagonal comes last and lies on top.
    c->FillRect(RECT{2, 2, 8, 8});
    for (int i = 0; i < 12; ++i) c->SetPixel(i, i, clRed);
  }
  // A 16 x 16 picture on magenta: a green disc with a black ring.
  static void PaintKeyed(TBitmap& b) {
    b.SetSize(16, 16, 32);
    TCanvas* c = b.Canvas();
    c->Brush.Color = clFuchsia;
    c->FillRect(RECT{0, 0, 16, 16});
    c->Pen.Color = clBlack;
    c->Pen.Width = 2;
    c->Brush.Color = clLime;
    c->Ellipse(1, 1, 15, 15);
    c->Pen.Width = 1;
    c->Pen.Color = clBlack;
  }

  // Borrowed: the sheet that owns the canvas has to outlive the painter.
  TCanvas* c_;
};

}  // namespace

TEST(PictureSheet, EveryDrawingKindOnOneBitmap) {
  TSheet sheet(kWidth, kHeight, clBtnFace);
  TSheetPainter p(sheet.Canvas());
  // The arguments are the top edges; a band must end above the next one. Bevels reach 6 + 52 = 58
  // before Borders start at 68, and Pictures end at 404 + 88 = 492 of 560.
  p.Bevels(6);
  p.Borders(68);
  p.Gradients(160);
  p.Captions(236);
  p.Fills(336);
  p.Pictures(404);
  // Clips pushed by the drawing routines must have been popped again by now.
  EXPECT_EQ(sheet.Canvas()->ClipDepth(), 0);

  std::filesystem::create_directories("pictures");
  {
    // The inner block ends the stream's life, so the file is complete before its size is read.
    TFileStream out("pictures/uidrawing.bmp", TFileStream::fmCreate);
    WriteBitmapImage(out, sheet.bitmap.Handle(), nullptr, false, 0);
  }
  // 54 header bytes, then 24-bit rows: 720 * 3 = 2160 is a multiple of 4, so no padding is added.
  // The total is 54 + 2160 * 560 = 1,209,654; a width that needs padding would break this sum.
  EXPECT_EQ(std::filesystem::file_size("pictures/uidrawing.bmp"), 54u + uint64_t(kWidth * 3) * kHeight);
}
