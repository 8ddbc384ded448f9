/*
 * Joins a tag, two 16-bit counts with the low byte first and a complete BMP file into one byte
 * buffer.
 */
#include "tools/StripWriter.h"

namespace tools {

std::vector<uint8_t> WriteStrip(const BmpImage& picture, uint16_t rows, uint16_t columns, bool oldLayout) {
  std::vector<uint8_t> out = {5, 'P', 'C', 'P', '1', oldLayout ? uint8_t('0') : uint8_t('1')};
  // Zeros after the six tag bytes move the counts to offset 256.
  if (oldLayout) out.resize(256, 0);
  for (uint16_t v : {rows, columns}) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t(v >> 8));
  }
  const std::vector<uint8_t> bmp = WriteBmp(picture);
  out.insert(out.end(), bmp.begin(), bmp.end());
  return out;
}

}  // namespace tools
