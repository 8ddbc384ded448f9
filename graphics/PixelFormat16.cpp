/*
 * Derives channel widths and the red shift from the screen's colour masks and hands the red and
 * green masks on to the world's pixel packer.
 */
#include "graphics/PixelFormat16.h"

#include "world/ColourHelpers.h"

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
  f.RedBits = static_cast<uint16_t>(CountBits(redMask));
  f.GreenBits = static_cast<uint16_t>(CountBits(greenMask));
  f.BlueBits = static_cast<uint16_t>(CountBits(blueMask));
  // Masks 0xF800, 0x07E0 and 0x001F give 5, 6 and 5 bits, hence a shift of 11. This presumes red
  // lies directly above green and blue.
  f.RedShift = static_cast<uint16_t>(f.GreenBits + f.BlueBits);
  SetSixBitFlag(f.GreenIs6, f.GreenBits);
  SetSixBitFlag(f.BlueIs6, f.BlueBits);
  // The world's pixel packer follows the screen's format too.
  SetPackShifts(redMask, greenMask);
}
