#include "platform/WinTypes.h"

#include <algorithm>

namespace platform {

RECT IntersectRects(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.Empty()) return RECT{};
  return r;
}

}  // namespace platform
