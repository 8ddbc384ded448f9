/*
 * Computes the colour steps of a gradient, makes a logical palette from such a table and paints
 * the table as a series of shapes. The fill first picks an anchor rectangle for the style, moves
 * it to the target unless it paints off screen, and lets PaintShapes derive one shape per table
 * entry from it. The brush and pen of the painted surface are left changed.
 */
#include "components/uiprocsGradient.h"

#include <cmath>
#include <memory>
#include <optional>

#include "components/uiclass.h"
#include "components/uiprocsPicture.h"

using namespace platform;

void BuildColorTable(TColor startColor, TColor endColor, uint8_t count, TUiColorTable* table) {
  if (!table || count == 0) return;
  const COLORREF a = ColorToRGB(startColor), b = ColorToRGB(endColor);
  table->clear();
  if (count == 1) {
    // One step is the start colour; interpolating would divide by zero.
    table->push_back(a);
    return;
  }
  const int32_t r0 = GetRValue(a), g0 = GetGValue(a), b0 = GetBValue(a);
  const int32_t r1 = GetRValue(b), g1 = GetGValue(b), b1 = GetBValue(b);
  for (int32_t i = 0; i < count; ++i) {
    // Dividing by count - 1 makes the last entry hit the end colour exactly: from 0 to 255 in 3
    // steps gives 0, MulDiv(1, 255, 2) = 128 and 255. MulDiv rounds to nearest and accepts a
    // negative difference, so falling channels work too.
    const uint8_t r = uint8_t((r0 + MulDiv(i, r1 - r0, count - 1)) & 0xFF);
    const uint8_t g = uint8_t((g0 + MulDiv(i, g1 - g0, count - 1)) & 0xFF);
    const uint8_t bl = uint8_t((b0 + MulDiv(i, b1 - b0, count - 1)) & 0xFF);
    table->push_back(RGB(r, g, bl));
  }
}

HPALETTE CreateTablePalette(const TUiColorTable* table) {
  if (!table || table->empty()) return nullptr;
  auto log = std::make_unique<LOGPALETTE>();
  log->palVersion = 0x300;
  // Colours past the 256th get no palette entry.
  log->palNumEntries = uint16_t(std::min<std::size_t>(table->size(), 256));
  for (uint16_t i = 0; i < log->palNumEntries; ++i) {
    const COLORREF c = (*table)[i];
    log->palPalEntry[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 4};
  }
  return CreatePalette(log.get());
}

namespace {

bool PaletteWanted(uint16_t flags) {
  if (!(flags & pfPalette)) return false;
  // Element 0 of the application's options would leave palettes to deep displays.
  const int depth = GetDeviceCaps(nullptr, PLANES) * GetDeviceCaps(nullptr, BITSPIXEL);
  return !((UiApplication().Options & 1) && depth < 9);
}

void Realize(TCanvas* canvas, HPALETTE palette) {
  HDC dc = canvas->Handle();
  if (!dc || !palette) return;
  SelectPalette(dc, palette, false);
  RealizePalette(dc);
}

void PaintShapes(TCanvas* s, const RECT& B, TUiGradientStyle style, const TUiColorTable& colors, bool palette,
                 int32_t w, int32_t h) {
  const int32_t n = int32_t(colors.size());
  // The high byte 2 marks a palette-relative RGB value, which GDI matches against the realised
  // palette instead of dithering it.
  auto colour = [&](int32_t i) { return TColor(colors[std::size_t(i)] | (palette ? 0x02000000u : 0u)); };
  s->Brush.Bitmap = nullptr;
  s->Brush.Style = TBrushStyle::bsSolid;
  s->Pen.Style = TPenStyle::psClear;
  if (style == gstHorizontal) {
    for (int32_t i = 0; i < n; ++i) {
      s->Brush.Color = colour(i);
      // Both edges use the same formula, so neighbouring bands meet without a gap: w = 10 and n =
      // 4 gives the edges 0, 3, 5, 8 and 10.
      s->FillRect(RECT{B.left + MulDiv(i, w, n), B.top, B.left + MulDiv(i + 1, w, n), B.bottom});
    }
    return;
  }
  // Counting down matters for the nested shapes: a smaller one covers part of the larger one
  // before it. Counting up would leave just the last colour visible.
  for (int32_t i = n - 1; i >= 0; --i) {
    const int32_t a = MulDiv(i + 1, w, n), b = MulDiv(i + 1, h, n);
    s->Brush.Color = colour(i);
    switch (style) {
      case gstVertical:
        s->FillRect(RECT{B.left, B.top + MulDiv(i, h, n), B.right, B.top + MulDiv(i + 1, h, n)});
        break;
      case gstSquare: {
        const int32_t ha = a / 2, hb = b / 2;
        s->Rectangle(B.left - ha, B.top - hb, B.left + ha + 2, B.top + hb + 2);
        break;
      }
      case gstElliptic: {
        // The factor lies slightly above 1 / sqrt(2), about 0.7071, so the largest ellipse still
        // reaches the corners of the target. It therefore also extends beyond the sides.
        const int32_t ea = int32_t(std::nearbyint(a * 0.7142857142857143));
        const int32_t eb = int32_t(std::nearbyint(b * 0.7142857142857143));
        s->Ellipse(B.left - ea, B.top - eb, B.left + ea, B.top + eb);
        break;
      }
      case gstTopLeft:
        // In the last step a equals w, so the right edge is w + 1 from the left; with the clear
        // pen Rectangle paints one pixel less, which is exactly w columns.
        s->Rectangle(B.left, B.top, B.right + a, B.bottom + b);
        break;
      case gstTopRight:
        s->Rectangle(B.left - a, B.top + b, B.right, B.bottom);
        break;
      case gstBottomLeft:
        s->Rectangle(B.left + a, B.top - b, B.right, B.bottom);
        break;
      default:
        s->Rectangle(B.left - a, B.top - b, B.right, B.bottom);
        break;
    }
  }
}

}  // namespace

void GradientFill(TCanvas* canvas, const RECT& r, TUiGradientStyle style, const TUiColorTable* colors, HPALETTE palette,
                  uint16_t flags, uint32_t clipOffset) {
  if (!canvas || !colors || colors->empty() || r.Empty()) return;
  const int32_t w = r.Width(), h = r.Height();
  const bool usePalette = PaletteWanted(flags);
  RECT B;
  switch (style) {
    case gstHorizontal:
    case gstVertical:
      B = RECT{0, 0, w, h};
      break;
    case gstSquare:
    case gstElliptic:
      // A single point, the centre, from which the shapes grow to all sides.
      B = RECT{w / 2, h / 2, w / 2, h / 2};
      break;
    case gstTopLeft:
      B = RECT{0, 0, 1, 1};
      break;
    case gstTopRight:
      // Top is 1 and bottom 0, so top + b forms the lower edge while bottom stays at the target's
      // upper edge.
      B = RECT{w, 1, w + 1, 0};
      break;
    case gstBottomLeft:
      B = RECT{1, h, 0, h + 1};
      break;
    default:
      B = RECT{w, h, w + 1, h + 1};
      break;
  }

  TBitmap work;
  TCanvas* surface = canvas;
  // Declared outside the branch so that the clip lasts until the shapes are painted.
  std::optional<TCanvasClip> clip;
  if (flags & pfOffScreen) {
    work.SetSize(w, h);
    if (work.Empty()) return;
    surface = work.Canvas();
  } else {
    if (flags & pfClip) clip.emplace(canvas, OffsetClipRect(r, clipOffset));
    B = RECT{B.left + r.left, B.top + r.top, B.right + r.left, B.bottom + r.top};
  }
  if (usePalette) Realize(surface, palette);
  PaintShapes(surface, B, style, *colors, usePalette, w, h);
  // The canvas needs the palette before the work bitmap is copied to it.
  if (usePalette) Realize(canvas, palette);
  if (flags & pfOffScreen) canvas->Draw(r.left, r.top, &work);
}
