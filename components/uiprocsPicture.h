#pragma once
// Pictures on a canvas: a bitmap or a canvas area placed plainly, centred, stretched or
// tiled into a target rectangle, opaque, through a monochrome mask or with a
// transparent colour, optionally clipped, with the picture's palette realised.
#include <cstdint>

#include "platform/Graphics.h"

// Drawing flags of the picture procedures and of GradientFill.
enum : uint16_t {
  pfClip = 0x0001,         // clip to the target rectangle (moved by the clip offset)
  pfOffScreen = 0x0004,    // GradientFill: paint into a work bitmap first
  pfCenter = 0x0008,       // centre the picture
  pfStretch = 0x0010,      // stretch the picture to the target
  pfTile = 0x0020,         // tile the target with the picture
  pfTransparent = 0x0040,  // pixels of the given colour are not drawn
  pfBrushCopy = 0x0080,    // the picture's own transparent colour is painted in the given colour
  pfMask = 0x0100,         // draw through a given monochrome mask
  pfKeepHeight = 0x0200,   // with pfStretch: the target's height, the picture's proportion
  pfKeepWidth = 0x0400,    // with pfStretch: the target's width, the picture's proportion
  pfFit = 0x0600,          // with pfStretch: fit into the target keeping the proportion
  pfPalette = 0x1000,      // select and realise the palette on the target
};

// The canvas's clip cut to a rectangle for as long as the object lives (the clip as it
// was comes back even when drawing fails).
class TCanvasClip {
 public:
  TCanvasClip(TCanvas* canvas, const platform::RECT& rect) : canvas_(canvas) { canvas_->PushClip(rect); }
  ~TCanvasClip() { canvas_->PopClip(); }
  TCanvasClip(const TCanvasClip&) = delete;
  TCanvasClip& operator=(const TCanvasClip&) = delete;

 private:
  TCanvas* canvas_;
};

// R moved by a clip offset: low 16 bits x, high 16 bits y, both unsigned.
platform::RECT OffsetClipRect(const platform::RECT& r, uint32_t clipOffset);

// The bitmap takes R's size and is filled with one colour.
void InitColorBitmap(TBitmap* bitmap, const platform::RECT& r, TColor color);
// Image := the source area with every pixel of `color` black; Mask := the monochrome
// mask of `color` (white where the colour was, black elsewhere).
void MakeTransparentMask(TCanvas* source, const platform::RECT& sourceRect, TBitmap* mask, TBitmap* image,
                         TColor color);
void MakeBitmapMask(TBitmap* source, TBitmap* mask, TBitmap* image, TColor color);

// The core picture procedure. `brushSource` is the picture for pfBrushCopy, `maskCanvas`
// the mask for pfMask; both are ignored otherwise. Tiles are cut at R, or with pfClip
// (through DrawCanvasClipped) at the clip rectangle.
void DrawCanvasRect(TCanvas* canvas, const platform::RECT& r, TCanvas* source, const platform::RECT& sourceRect,
                    uint16_t flags, TColor color, TBitmap* brushSource = nullptr, TCanvas* maskCanvas = nullptr);
// DrawCanvasRect, with pfClip inside R moved by the clip offset (low 16 bits x, high 16
// bits y, unsigned; 0 = R itself). The canvas's own clip is cut, not replaced, and
// comes back afterwards.
void DrawCanvasClipped(TCanvas* canvas, const platform::RECT& r, TCanvas* source, const platform::RECT& sourceRect,
                       uint16_t flags, uint32_t clipOffset, TColor color, TBitmap* brushSource = nullptr,
                       TCanvas* maskCanvas = nullptr);
// A whole bitmap through DrawCanvasClipped / DrawCanvasRect (no clipping).
void DrawBitmapClipped(TCanvas* canvas, const platform::RECT& r, TBitmap* bitmap, uint16_t flags, uint32_t clipOffset,
                       TColor color);
void DrawBitmapFlags(TCanvas* canvas, const platform::RECT& r, TBitmap* bitmap, uint16_t flags, TColor color);
// Lays the mask bitmap's picture (its pixels of maskColor left out) onto the fill
// bitmap and draws the fill bitmap with transparentColor left out. Both bitmaps are left
// changed: the mask bitmap becomes the monochrome mask of maskColor.
void DrawMaskedFill(TCanvas* canvas, const platform::RECT& r, TBitmap* maskBitmap, TBitmap* fillBitmap,
                    TColor maskColor, TColor transparentColor);
