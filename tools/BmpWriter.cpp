/*
 * Builds BMP files in memory with selectable header, compression and row order. WriteBmp first
 * refuses combinations the format cannot express, then prepares the colour table and the pixel
 * bytes, because the file header states the total size and the pixel offset before either appears.
 * Pixels come from PackRow, one row at a time, or from EncodeRle, which hands rows to the 8-bit or
 * 4-bit encoder. SaveBmp writes the result to disk.
 */
#include "tools/BmpWriter.h"

#include <algorithm>
#include <fstream>

#include "platform/ByteStream.h"
#include "platform/GdiObjects.h"

namespace tools {

namespace {

// One row packed as the format stores it.
std::vector<uint8_t> PackRow(const BmpImage& img, int32_t y) {
  // The row starts as zeros, which the 1-bit and 4-bit cases rely on when they OR pixels in.
  std::vector<uint8_t> row(std::size_t(platform::DibWidthBytes(img.width, img.bitCount)), 0);
  for (int32_t x = 0; x < img.width; ++x) {
    const uint32_t v = img.pixels[std::size_t(y) * std::size_t(img.width) + std::size_t(x)];
    switch (img.bitCount) {
      case 1:
        if (v & 1) row[std::size_t(x / 8)] |= uint8_t(0x80 >> (x & 7));
        break;
      case 4:
        row[std::size_t(x / 2)] |= uint8_t((x & 1) ? (v & 0x0F) : (v & 0x0F) << 4);
        break;
      case 8:
        row[std::size_t(x)] = uint8_t(v);
        break;
      case 16:
        row[std::size_t(2 * x)] = uint8_t(v);
        row[std::size_t(2 * x + 1)] = uint8_t(v >> 8);
        break;
      case 24:
        row[std::size_t(3 * x)] = uint8_t(v);
        row[std::size_t(3 * x + 1)] = uint8_t(v >> 8);
        row[std::size_t(3 * x + 2)] = uint8_t(v >> 16);
        break;
      default:
        for (int i = 0; i < 4; ++i) row[std::size_t(4 * x + i)] = uint8_t(v >> (8 * i));
        break;
    }
  }
  return row;
}

void EncodeRow8(std::vector<uint8_t>& out, const uint32_t* row, int32_t width) {
  int32_t x = 0;
  while (x < width) {
    int32_t run = 1;
    while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
    // Equal pixels become a count and a value. With fewer than 3 left an absolute run is not
    // possible, as a 0 followed by 0, 1 or 2 is an escape code.
    if (run >= 2 || width - x < 3) {
      out.push_back(uint8_t(run));
      out.push_back(uint8_t(row[x]));
      x += run;
      continue;
    }
    // An absolute run of differing values (at least 3), padded to an even length.
    int32_t n = 1;
    while (x + n < width && n < 255 && !(x + n + 1 < width && row[x + n] == row[x + n + 1])) ++n;
    // The scan stopped short of a pair of equal values, so only one pixel goes out here. For 1 2 2
    // this writes 01 01, and the next round writes 02 02.
    if (n < 3) {
      out.push_back(1);
      out.push_back(uint8_t(row[x]));
      ++x;
      continue;
    }
    // For 1 2 3 4 4 the scan stops at 3 pixels, ahead of the pair, and the row becomes 00 03 01 02
    // 03 00, then 02 04.
    out.push_back(0);
    out.push_back(uint8_t(n));
    for (int32_t i = 0; i < n; ++i) out.push_back(uint8_t(row[x + i]));
    if (n & 1) out.push_back(0);
    x += n;
  }
}

void EncodeRow4(std::vector<uint8_t>& out, const uint32_t* row, int32_t width) {
  // Runs of one alternating pair of nibbles; simple and always valid.
  int32_t x = 0;
  while (x < width) {
    // A last pixel without a partner takes 0 as its second nibble, which the count of 1 keeps from
    // being drawn. The row 1 2 1 2 5 becomes 04 12, then 01 50.
    const uint32_t a = row[x] & 0x0F, b = x + 1 < width ? row[x + 1] & 0x0F : 0;
    int32_t run = 1;
    while (x + run < width && run < 255 && (row[x + run] & 0x0F) == ((run & 1) ? b : a)) ++run;
    out.push_back(uint8_t(run));
    out.push_back(uint8_t(a << 4 | b));
    x += run;
  }
}

}  // namespace

std::vector<uint8_t> EncodeRle(const std::vector<uint32_t>& indexes, int32_t width, int32_t height, int32_t bitCount) {
  std::vector<uint8_t> out;
  for (int32_t y = height - 1; y >= 0; --y) {
    const uint32_t* row = indexes.data() + std::size_t(y) * std::size_t(width);
    if (bitCount == 8)
      EncodeRow8(out, row, width);
    else
      EncodeRow4(out, row, width);
    // 0 0 ends a row and 0 1 the whole picture, so the last row written gets only the latter.
    if (y > 0) out.insert(out.end(), {0, 0});
  }
  out.insert(out.end(), {0, 1});
  return out;
}

BmpImage Rgb565Image(int32_t width, int32_t height) {
  BmpImage image;
  image.width = width;
  image.height = height;
  image.bitCount = 16;
  image.masks[0] = 0xF800;
  image.masks[1] = 0x07E0;
  image.masks[2] = 0x001F;
  // Only room is reserved; pixels stays empty and the caller has to append width * height values.
  image.pixels.reserve(size_t(width) * size_t(height));
  return image;
}

std::vector<uint8_t> WriteBmp(const BmpImage& img, const BmpOptions& opt) {
  const bool rle = opt.compression != BmpCompression::None;
  const bool hasMasks = (img.bitCount == 16 || img.bitCount == 32) && (img.masks[0] | img.masks[1] | img.masks[2]) != 0;
  const uint32_t headerSize = opt.coreHeader ? 12 : opt.infoHeaderSize;
  // RLE data has to be bottom-up, and the 12-byte header has no field for compression or masks.
  // The empty result is the failure sign SaveBmp looks for.
  if ((rle && opt.topDown) || (opt.coreHeader && (rle || hasMasks)) ||
      (headerSize != 12 && headerSize != 40 && headerSize != 108 && headerSize != 124))
    return {};
  const bool masksAfterHeader = hasMasks && headerSize == 40;
  std::vector<BmpColor> table = img.bitCount <= 8 ? img.palette : std::vector<BmpColor>{};
  // The short header has no colour count, so the table must hold one entry per possible index: 16
  // for 4 bits, 256 for 8.
  if (opt.coreHeader && img.bitCount <= 8) table.resize(std::size_t(1) << img.bitCount);
  const int entryBytes = opt.coreHeader ? 3 : 4;

  std::vector<uint8_t> pixels;
  if (rle) {
    pixels = EncodeRle(img.pixels, img.width, img.height, opt.compression == BmpCompression::Rle8 ? 8 : 4);
  } else {
    for (int32_t i = 0; i < img.height; ++i) {
      const int32_t y = opt.topDown ? i : img.height - 1 - i;
      const std::vector<uint8_t> row = PackRow(img, y);
      pixels.insert(pixels.end(), row.begin(), row.end());
    }
  }

  // With a 40-byte header, 256 colours, no masks and no gap this is 14 + 40 + 1024 = 1078.
  const uint32_t offBits = 14 + headerSize + (masksAfterHeader ? 12 : 0) +
                           uint32_t(table.size()) * uint32_t(entryBytes) + opt.gapBeforePixels;
  platform::TByteWriter w;
  w.U8('B');
  w.U8('M');
  w.U32(offBits + uint32_t(pixels.size()));
  w.U16(0);
  w.U16(0);
  w.U32(offBits);
  w.U32(headerSize);
  if (opt.coreHeader) {
    w.U16(uint16_t(img.width));
    w.U16(uint16_t(img.height));
    w.U16(1);
    w.U16(uint16_t(img.bitCount));
  } else {
    w.I32(img.width);
    w.I32(opt.topDown ? -img.height : img.height);
    w.U16(1);
    w.U16(uint16_t(img.bitCount));
    const uint32_t compression = opt.compression == BmpCompression::Rle8   ? 1
                                 : opt.compression == BmpCompression::Rle4 ? 2
                                 : hasMasks                                ? 3
                                                                           : 0;
    w.U32(compression);
    w.U32(uint32_t(pixels.size()));
    w.I32(2835);
    w.I32(2835);
    // The override changes this field alone; the table and the pixel offset keep their real size.
    w.U32(opt.colorsUsedOverride >= 0 ? uint32_t(opt.colorsUsedOverride) : uint32_t(table.size()));
    w.U32(0);
  }
  if (headerSize >= 108) {
    for (uint32_t m : img.masks) w.U32(hasMasks ? m : 0);
    w.U32(0);                                  // alpha mask
    w.U32(0x73524742);                         // colour space "sRGB"
    for (int i = 0; i < 9 + 3; ++i) w.U32(0);  // end points and gamma, unused with sRGB
    if (headerSize == 124) {
      w.U32(4);                      // rendering intent: pictures
      w.U32(0), w.U32(0), w.U32(0);  // no profile; reserved
    }
  }
  if (masksAfterHeader) {
    for (uint32_t m : img.masks) w.U32(m);
  }
  for (const BmpColor& c : table) {
    w.U8(c.b);
    w.U8(c.g);
    w.U8(c.r);
    if (!opt.coreHeader) w.U8(0);
  }
  for (uint32_t i = 0; i < opt.gapBeforePixels; ++i) w.U8(0xA5);
  w.Bytes(pixels.data(), pixels.size());
  return w.Take();
}

bool SaveBmp(const std::string& path, const BmpImage& image, const BmpOptions& options) {
  const std::vector<uint8_t> bytes = WriteBmp(image, options);
  // Checked before the file is opened, so a refused image leaves an existing file as it was.
  if (bytes.empty()) return false;
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(f);
}

}  // namespace tools
