/*
 * Trims a copy so that it stays inside the map view, moving the destination and the source
 * rectangle by equal amounts. CutToView and CutToViewLeftTop run CutAxis once per axis; a false
 * result can leave the copy half changed, so it must not be drawn.
 */
#include "graphics/ViewCut.h"

#include "graphics/ScreenGeometry.h"

namespace {
// One axis: position p of a span [first, last) of the source, the view from lo to hi.
bool CutAxis(int32_t& p, int32_t& first, int32_t& last, int32_t lo, int32_t hi, int32_t wholeSize, bool cutFar) {
  const int32_t size = last - first;
  // The far end is cut first, while p and first still match the measured size. A picture starting
  // at or beyond hi gets an empty span and fails the last test.
  if (cutFar && p + size >= hi) last = first + (hi - p);
  // With lo = 200, p = 190 and a span 0..28, the span becomes 10..28 at p = 200.
  if (p < lo) {
    if (lo - p >= (wholeSize > 0 ? wholeSize : size)) return false;
    first += lo - p;
    p = lo;
  }
  return last > first;
}
}  // namespace

bool CutToView(TViewCopy& copy, int32_t clipWidth, int32_t clipHeight) {
  platform::RECT& s = copy.Source;
  return CutAxis(copy.X, s.left, s.right, ViewLeft, ScreenWidth, clipWidth, true) &&
         CutAxis(copy.Y, s.top, s.bottom, ViewTop, ScreenHeight, clipHeight, true);
}

bool CutToViewLeftTop(TViewCopy& copy) {
  platform::RECT& s = copy.Source;
  return CutAxis(copy.X, s.left, s.right, ViewLeft, ScreenWidth, 0, false) &&
         CutAxis(copy.Y, s.top, s.bottom, ViewTop, ScreenHeight, 0, false);
}

bool CutRectPairToView(platform::RECT& dest, platform::RECT& source) {
  if (dest.right > ScreenWidth) {
    source.right -= dest.right - ScreenWidth;
    dest.right = ScreenWidth;
  }
  if (dest.bottom > ScreenHeight) {
    source.bottom -= dest.bottom - ScreenHeight;
    dest.bottom = ScreenHeight;
  }
  if (dest.left < ViewLeft) {
    source.left += ViewLeft - dest.left;
    dest.left = ViewLeft;
  }
  if (dest.top < ViewTop) {
    source.top += ViewTop - dest.top;
    dest.top = ViewTop;
  }
  return dest.right > dest.left && dest.bottom > dest.top && source.right > source.left && source.bottom > source.top;
}
