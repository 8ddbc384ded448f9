#include "platform/KeyedRow.h"

#include <cstring>

namespace platform {

namespace {

// Eight pixels at once (GCC and Clang vector extensions: SSE2 on x86-64, NEON on
// ARM64); the compiler leaves the plain loop unvectorised at -O2.
typedef uint16_t Pixels8 __attribute__((vector_size(16)));

void CopyKeyedScalar(uint16_t* out, const uint16_t* src, int32_t n, uint32_t low, uint32_t span) {
  for (int32_t i = 0; i < n; ++i)
    if (uint32_t(src[i]) - low > span) out[i] = src[i];
}

}  // namespace

void CopyKeyedRow(uint16_t* out, const uint16_t* src, int32_t n, uint32_t low, uint32_t span) {
  // In 16-bit lanes the range test wraps as it does in 32 bits only while the
  // range ends within 16 bits; a key beyond that takes the plain loop.
  if (low > 0xFFFF || span > 0xFFFF - low) {
    CopyKeyedScalar(out, src, n, low, span);
    return;
  }
  const Pixels8 lows = Pixels8{} + uint16_t(low), spans = Pixels8{} + uint16_t(span);
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    Pixels8 s, o;
    std::memcpy(&s, src + i, sizeof s);
    std::memcpy(&o, out + i, sizeof o);
    const Pixels8 shown = (Pixels8)(Pixels8(s - lows) > spans);
    o = (shown & s) | (~shown & o);
    std::memcpy(out + i, &o, sizeof o);
  }
  CopyKeyedScalar(out + i, src + i, n - i, low, span);
}

}  // namespace platform
