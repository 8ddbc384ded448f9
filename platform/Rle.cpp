/*
 * Walks the data in byte pairs: a non-zero count repeats a value, a zero count introduces a row
 * end, the picture's end, a jump or a literal run. The writer holds the cursor and drops pixels
 * outside the image. Pixels that are jumped over or never reached keep what the caller put there.
 */
#include "platform/Rle.h"

namespace platform {

namespace {

struct Writer {
  int bitCount, width, height;
  uint8_t* pixels;
  std::size_t widthBytes;
  int x = 0, y = 0;

  void Put(uint8_t value) {
    if (x >= 0 && x < width && y >= 0 && y < height) {
      uint8_t* row = pixels + std::size_t(y) * widthBytes;
      if (bitCount == 8) {
        row[x] = value;
      } else if (x & 1) {
        // Two pixels share a byte: the even one has the high half, the odd one the low half, and
        // the neighbour's bits are kept.
        row[x >> 1] = uint8_t((row[x >> 1] & 0xF0) | (value & 0x0F));
      } else {
        row[x >> 1] = uint8_t((row[x >> 1] & 0x0F) | (value << 4));
      }
    }
    ++x;
  }
};

}  // namespace

void DecodeRle(const uint8_t* data, std::size_t size, int bitCount, int width, int height, uint8_t* pixels,
               std::size_t widthBytes) {
  if (bitCount != 8 && bitCount != 4) return;
  Writer w{bitCount, width, height, pixels, widthBytes};
  std::size_t p = 0;
  while (p + 1 < size && w.y < height) {
    const uint8_t count = data[p], value = data[p + 1];
    p += 2;
    // In RLE4 a run alternates the two halves of its value: count 5 with 0x3A gives 3, A, 3, A, 3.
    if (count > 0) {
      // A run never needs to go past the row's end; longer counts are cut there.
      for (int i = 0; i < count && w.x < width; ++i)
        w.Put(bitCount == 8 ? value : (i & 1) ? (value & 0x0F) : (value >> 4));
      continue;
    }
    if (value == 0) {
      w.x = 0;
      ++w.y;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      if (p + 1 >= size) return;
      w.x += data[p];
      w.y += data[p + 1];
      p += 2;
    } else {
      const std::size_t bytes = bitCount == 8 ? value : (value + 1u) / 2;
      for (int i = 0; i < value; ++i) {
        const std::size_t at = p + (bitCount == 8 ? std::size_t(i) : std::size_t(i) / 2);
        if (at >= size) return;
        const uint8_t b = data[at];
        w.Put(bitCount == 8 ? b : (i & 1) ? (b & 0x0F) : (b >> 4));
      }
      p += bytes;
      // Five 4-bit pixels take 3 bytes, so one padding byte is skipped.
      p += p & 1;  // absolute runs end on an even offset
    }
  }
}

}  // namespace platform
