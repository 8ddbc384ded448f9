#pragma once
// Money, stocks and figures are signed 32-bit values: sums and products that
// could run past that range stop at its ends instead.
#include <algorithm>
#include <cstdint>

inline int32_t SaturatedSum(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
inline int32_t SaturatedProduct(int32_t a, int32_t b) { return SaturatedSum(static_cast<int64_t>(a) * b); }
