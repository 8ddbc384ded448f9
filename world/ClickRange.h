#pragma once
// An inclusive range of pixels of a page's click area.
#include <cstdint>

struct TClickRange {
  int32_t Low, High;
  constexpr bool Holds(int32_t v) const { return v >= Low && v <= High; }
};
