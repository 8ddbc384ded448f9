#pragma once
// Pixel helpers shared by the drawing subset's files: the area a DC may draw into
// (its bitmap, cut by its clip) and fills with a brush. Private to the drawing layer.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/GdiObjects.h"

namespace platform::paint {

// The part of the DC's bitmap that drawing may touch.
RECT DrawBounds(const GdiDC& dc);
inline bool Inside(const RECT& r, int x, int y) { return x >= r.left && y >= r.top && x < r.right && y < r.bottom; }
// Fills (left, top, right, bottom) cut by `bounds` with one colour.
void FillBox(GdiBitmap& b, const RECT& bounds, int left, int top, int right, int bottom, COLORREF color);
// Fills with a brush: solid, hatched (over the DC's background colour when opaque) or
// a pattern; a null brush paints nothing.
void PaintBox(GdiDC& dc, const GdiBrush& brush, int left, int top, int right, int bottom);
// One pixel of the brush's colour at (x, y): for spans whose shape is not a box.
void PaintSpan(GdiDC& dc, const GdiBrush& brush, int y, int left, int right);

// Text: the DC's font face and the Unicode code points of a Windows-1252 text.
FontFace* FaceOf(const GdiDC& dc);
std::vector<uint32_t> CodePoints(const char* text, int length);

}  // namespace platform::paint
