#pragma once
// Run-length decoding of 8-bit and 4-bit bitmap data into a bottom-up pixel block.
#include <cstddef>
#include <cstdint>

namespace platform {

// `bitCount` 8 (RLE8) or 4 (RLE4). `pixels` holds `height` rows of `widthBytes`, the
// bottom row first. Runs, deltas and rows that would leave the image are cut off, so
// nothing is ever written outside the block; truncated data simply ends the picture.
void DecodeRle(const uint8_t* data, std::size_t size, int bitCount, int width, int height, uint8_t* pixels,
               std::size_t widthBytes);

}  // namespace platform
