/*
 * Builds a complete cursor file in memory, or returns no bytes when the picture cannot be stored.
 * WriteCursor checks the picture and gathers a colour table for depths up to 8 bits. It then works
 * out the sizes the headers need and writes headers and table. The colour rows and the mask rows
 * are filled together, pixel by pixel through Store, in two separate buffers which are appended
 * last, colours first.
 */
#include "tools/CursorWriter.h"

#include <algorithm>
#include <cstddef>

#include "platform/GdiObjects.h"

namespace tools {

namespace {

// Low byte first, so 0x0102 is stored as 02 01; bits above the low 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

bool Transparent(uint32_t argb) { return argb >> 24 == 0; }

// Sets value `v` of `bits` bits at column x of a stored row.
void Store(uint8_t* row, int32_t x, int32_t bits, uint32_t v) {
  // The 1- and 4-bit cases OR into the byte, so the row must start out zeroed and each column be
  // set once. The leftmost pixel takes the highest bits: at 4 bits column 2 is the high half of
  // byte 1 and column 3 its low half.
  switch (bits) {
    case 1:
      row[x / 8] |= uint8_t((v & 1) << (7 - x % 8));
      break;
    case 4:
      row[x / 2] |= uint8_t((v & 0xF) << (x % 2 ? 0 : 4));
      break;
    case 8:
      row[x] = uint8_t(v);
      break;
    case 24:
      for (int i = 0; i < 3; ++i) row[3 * x + i] = uint8_t(v >> (8 * i));
      break;
    default:
      for (int i = 0; i < 4; ++i) row[4 * x + i] = uint8_t(v >> (8 * i));
      break;
  }
}

}  // namespace

std::vector<uint8_t> WriteCursor(const CursorImage& image) {
  const int32_t w = image.width, h = image.height, bits = image.bitCount;
  // The range tests come first, so a negative size is rejected before the casts to size_t could
  // turn it into a huge number.
  if (w < 1 || w > 256 || h < 1 || h > 256 || image.pixels.size() < size_t(w) * size_t(h)) return {};
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return {};
  // Table pictures: the opaque pixels' colours (transparent ones take entry 0, black).
  std::vector<uint32_t> table;
  if (bits <= 8) {
    table.push_back(0);
    for (uint32_t p : image.pixels)
      if (!Transparent(p) && std::find(table.begin(), table.end(), p & 0xFFFFFF) == table.end())
        table.push_back(p & 0xFFFFFF);
    // Entry 0 is taken by black from the start, so a 1-bit picture has room for black and one
    // other opaque colour.
    if (table.size() > (size_t(1) << bits)) return {};
  }
  const size_t colourRow = size_t(platform::DibWidthBytes(w, bits)), maskRow = size_t(platform::DibWidthBytes(w, 1));
  // For 32 x 32 pixels at 32 bits: 40 + 0 + (128 + 4) * 32 = 4264 bytes.
  const size_t pictureBytes = 40 + 4 * table.size() + (colourRow + maskRow) * size_t(h);

  std::vector<uint8_t> out;
  Put16(out, 0);  // directory: reserved, type 2 (cursor), one picture
  Put16(out, 2);
  Put16(out, 1);
  // Width, height and colour count have one byte each here, so 256 is written as 0.
  out.push_back(uint8_t(w == 256 ? 0 : w));  // the entry
  out.push_back(uint8_t(h == 256 ? 0 : h));
  out.push_back(uint8_t(bits <= 8 ? table.size() % 256 : 0));
  out.push_back(0);
  Put16(out, uint32_t(image.hotX));
  Put16(out, uint32_t(image.hotY));
  Put32(out, uint32_t(pictureBytes));
  Put32(out, 6 + 16);
  Put32(out, 40);  // the picture's info header: twice the height for colours and mask
  Put32(out, uint32_t(w));
  Put32(out, uint32_t(2 * h));
  Put16(out, 1);
  Put16(out, uint32_t(bits));
  Put32(out, 0);  // no compression
  Put32(out, uint32_t((colourRow + maskRow) * size_t(h)));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, uint32_t(table.size()));
  Put32(out, 0);
  for (uint32_t c : table) Put32(out, c);
  std::vector<uint8_t> colours(colourRow * size_t(h)), mask(maskRow * size_t(h));
  for (int32_t y = 0; y < h; ++y) {
    // Picture row 0 lands in the last stored row, as both bitmaps are bottom-up.
    uint8_t* row = colours.data() + colourRow * size_t(h - 1 - y);
    uint8_t* maskBits = mask.data() + maskRow * size_t(h - 1 - y);
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t p = image.pixels[size_t(y) * size_t(w) + size_t(x)];
      if (Transparent(p)) Store(maskBits, x, 1, 1);
      uint32_t v = p;
      if (bits <= 8)
        v = Transparent(p) ? 0 : uint32_t(std::find(table.begin(), table.end(), p & 0xFFFFFF) - table.begin());
      else if (Transparent(p))
        v = 0;  // black under the mask, as the format wants it
      else if (bits == 24)
        v = p & 0xFFFFFF;
      Store(row, x, bits, v);
    }
  }
  out.insert(out.end(), colours.begin(), colours.end());
  out.insert(out.end(), mask.begin(), mask.end());
  return out;
}

}  // namespace tools
