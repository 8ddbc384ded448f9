#pragma once
// The screen's 16-bit pixel format as the game's own drawing sees it.
#include <cstdint>

struct TPixelFormat16 {
  uint32_t RedMask = 0, GreenMask = 0, BlueMask = 0;
  uint16_t RedBits = 0, GreenBits = 0, BlueBits = 0;
  uint16_t RedShift = 0;  // green bits + blue bits
  uint16_t GreenIs6 = 0;  // 1 when the channel has 6 bits, 0 with 5
  uint16_t BlueIs6 = 0;
};

extern TPixelFormat16 PixelFormat16;

// Fills PixelFormat16 from the three colour masks. A channel of neither 5 nor 6
// bits leaves its 6-bit flag as it was.
void AnalysePixelMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask);
