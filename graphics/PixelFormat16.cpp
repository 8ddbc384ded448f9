#include "graphics/PixelFormat16.h"

#include <bit>

TPixelFormat16 PixelFormat16;

namespace {
void SetSixBitFlag(uint16_t& flag, uint16_t bits) {
  if (bits == 5) flag = 0;
  if (bits == 6) flag = 1;
}
}  // namespace

void AnalysePixelMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
  TPixelFormat16& f = PixelFormat16;
  f.RedMask = redMask;
  f.GreenMask = greenMask;
  f.BlueMask = blueMask;
  f.RedBits = static_cast<uint16_t>(std::popcount(redMask));
  f.GreenBits = static_cast<uint16_t>(std::popcount(greenMask));
  f.BlueBits = static_cast<uint16_t>(std::popcount(blueMask));
  f.RedShift = static_cast<uint16_t>(f.GreenBits + f.BlueBits);
  SetSixBitFlag(f.GreenIs6, f.GreenBits);
  SetSixBitFlag(f.BlueIs6, f.BlueBits);
}
