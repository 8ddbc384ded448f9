/*
 * Rounded integer scaling and rectangle intersection, both pure functions.
 */
#include "platform/WinTypes.h"

#include <algorithm>

namespace platform {

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t p = int64_t(a) * b;
  const bool negative = (p < 0) != (c < 0);
  const uint64_t num = uint64_t(p < 0 ? -p : p), den = uint64_t(c < 0 ? -int64_t(c) : c);
  // Adding half the divisor rounds the magnitudes: -7 * 1 / 2 gives (7 + 1) / 2 = 4, and the sign
  // makes it -4.
  const uint64_t q = (num + den / 2) / den;
  if (q > uint64_t(INT32_MAX)) return -1;
  return negative ? -int32_t(q) : int32_t(q);
}

RECT IntersectRects(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.Empty()) return RECT{};
  return r;
}

}  // namespace platform
