/*
 * Converts colours to and from packed pixels by measuring each channel mask anew on every call,
 * and holds the one display format in use. The environment picks that format on first use; the
 * setter overwrites it in place, so references handed out earlier see the change.
 */
#include "platform/PixelFormat.h"

#include <cstdlib>
#include <cstring>

namespace platform {

ChannelMask DescribeMask(uint32_t mask) {
  ChannelMask m;
  m.mask = mask;
  // With no set bit the search below would have nothing to stop at. 0x07E0 gives shift 5 and bits
  // 6.
  if (mask == 0) return m;
  while (!((mask >> m.shift) & 1)) ++m.shift;
  while (m.shift + m.bits < 32 && ((mask >> (m.shift + m.bits)) & 1)) ++m.bits;
  return m;
}

namespace {

PixelFormat InitialFormat() {
  const char* env = std::getenv("ZAV_PIXELFORMAT");
  if (env && std::strcmp(env, "555") == 0) return kFormat555;
  return kFormat565;
}

PixelFormat& Current() {
  static PixelFormat format = InitialFormat();
  return format;
}

}  // namespace

uint32_t PixelFormat::Encode(uint8_t r, uint8_t g, uint8_t b) const {
  return PackChannel(r, DescribeMask(redMask)) | PackChannel(g, DescribeMask(greenMask)) |
         PackChannel(b, DescribeMask(blueMask));
}

COLORREF PixelFormat::Decode(uint32_t value) const {
  return RGB(UnpackChannel(value, DescribeMask(redMask)), UnpackChannel(value, DescribeMask(greenMask)),
             UnpackChannel(value, DescribeMask(blueMask)));
}

const PixelFormat& DisplayFormat() { return Current(); }

void SetDisplayFormat555(bool use555) { Current() = use555 ? kFormat555 : kFormat565; }

}  // namespace platform
