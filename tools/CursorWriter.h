#pragma once
// Writes cursor files (.cur): one picture with its hot spot, as a bottom-up DIB of
// 1, 4, 8, 24 or 32 bits followed by its 1-bit mask. Used by the sample data set
// for the game's cursors and by tests as their fixture builder.
#include <cstdint>
#include <vector>

namespace tools {

struct CursorImage {
  int32_t width = 0, height = 0;
  int32_t hotX = 0, hotY = 0;
  // 0xAARRGGBB, rows from the top. Alpha 0 is transparent; other alpha is kept in a
  // 32-bit file and is opaque in the others.
  std::vector<uint32_t> pixels;
  int32_t bitCount = 32;
};

// The file's bytes; empty when the picture does not fit the format: a size outside
// 1..256, fewer pixels than the size asks, an unknown bit count, or more colours
// than a 1-, 4- or 8-bit table holds.
std::vector<uint8_t> WriteCursor(const CursorImage& image);

}  // namespace tools
