#include "world/ColourHelpers.h"

#include <bit>

namespace {

uint32_t RedShift = 11;
uint32_t GreenShift = 5;

// countr_zero of 0 is 32, too wide a shift for these values, so an empty mask gives 0.
uint32_t LowestBit(uint32_t mask) { return mask == 0 ? 0 : static_cast<uint32_t>(std::countr_zero(mask)); }

}  // namespace

void SetPackShifts(uint32_t redMask, uint32_t greenMask) {
  RedShift = LowestBit(redMask);
  GreenShift = LowestBit(greenMask);
}

// Components are not masked, so one too wide spills into the next field. In 5-6-5, red 31 alone
// gives 31 << 11 = 0xF800.
uint16_t PackRGB16(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>((r << RedShift) | (g << GreenShift) | b);
}

int32_t CountBits(uint32_t v) { return std::popcount(v); }
