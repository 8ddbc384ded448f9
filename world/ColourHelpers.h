#pragma once
// Building 16-bit screen pixels for whatever pixel format the screen has.
#include <cstdint>

// Takes the red and green shifts from the screen's colour masks (the position of
// each mask's lowest set bit). Blue is always the lowest field. Until this is
// called the shifts are those of RGB 5-6-5.
void SetPackShifts(uint32_t redMask, uint32_t greenMask);

// (r shl red shift) or (g shl green shift) or b. The components must already be
// scaled to the channel widths of the format.
uint16_t PackRGB16(uint32_t r, uint32_t g, uint32_t b);

// Number of set bits of v, 0..32; measures a colour mask.
int32_t CountBits(uint32_t v);
