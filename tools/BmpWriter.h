#pragma once
// Writes BMP files: 1, 4, 8, 16, 24 and 32 bits, info (40, 108 or 124-byte) or core
// (12-byte) header, bottom-up or top-down rows, bit-field masks, RLE8 and RLE4, and
// a gap before the pixels. Used by the sample data set for its pictures and by tests
// as their fixture builder.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct BmpColor {
  uint8_t r = 0, g = 0, b = 0;
};

enum class BmpCompression { None, Rle8, Rle4 };

struct BmpImage {
  int32_t width = 0;
  int32_t height = 0;  // rows; always positive here, see BmpOptions::topDown
  int32_t bitCount = 24;
  // Pixel values row by row from the top, one uint32_t per pixel: a palette index
  // (up to 8 bits), a 16-bit word, or 0x00RRGGBB (24 and 32 bits).
  std::vector<uint32_t> pixels;
  std::vector<BmpColor> palette;  // up to 8 bits
  // 16 and 32 bits: the channel masks written as bit fields; all zero writes none
  // (plain RGB: 5-5-5 for 16 bits, 8-8-8 for 32 bits).
  uint32_t masks[3] = {0, 0, 0};
};

struct BmpOptions {
  bool topDown = false;     // negative height, rows from the top
  bool coreHeader = false;  // 12-byte header with 3-byte palette entries
  BmpCompression compression = BmpCompression::None;
  // Overrides the header's colour count (0 = the palette's size). Tests use it to
  // write files whose count disagrees with the table.
  int64_t colorsUsedOverride = -1;
  // 40, or 108 and 124 for the longer info headers, which hold the masks themselves.
  uint32_t infoHeaderSize = 40;
  uint32_t gapBeforePixels = 0;  // bytes between the colour table and the pixels
};

// An empty 16-bit picture with the display's 5-6-5 channel masks; the caller adds
// width x height pixels.
BmpImage Rgb565Image(int32_t width, int32_t height);

// The file's bytes; empty for what the format cannot hold: RLE rows from the top,
// RLE or masks with a core header, or an info header size other than 40, 108, 124.
// A core header's colour table has all 2^bits entries (it cannot say fewer).
std::vector<uint8_t> WriteBmp(const BmpImage& image, const BmpOptions& options = {});
// Writes the file; false when it cannot be written or the format cannot hold it.
bool SaveBmp(const std::string& path, const BmpImage& image, const BmpOptions& options = {});

// RLE data of index rows (from the top, `width` values each), bottom row first as the
// format stores it, ending with the end-of-bitmap mark.
std::vector<uint8_t> EncodeRle(const std::vector<uint32_t>& indexes, int32_t width, int32_t height, int32_t bitCount);

}  // namespace tools
