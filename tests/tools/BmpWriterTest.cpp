#include "tools/BmpWriter.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/Rle.h"

namespace {

// The index rows (from the top) that RLE data decodes to.
std::vector<uint32_t> Decode(const std::vector<uint8_t>& rle, int32_t w, int32_t h, int32_t bits) {
  const std::size_t rowBytes = std::size_t((w * bits + 31) / 32 * 4);
  std::vector<uint8_t> block(rowBytes * std::size_t(h), 0);
  platform::DecodeRle(rle.data(), rle.size(), bits, w, h, block.data(), rowBytes);
  std::vector<uint32_t> out;
  for (int32_t y = h - 1; y >= 0; --y)
    for (int32_t x = 0; x < w; ++x) {
      const uint8_t b = block[std::size_t(y) * rowBytes + std::size_t(bits == 8 ? x : x / 2)];
      out.push_back(bits == 8 ? b : (x & 1) ? b & 0x0F : b >> 4);
    }
  return out;
}

TEST(BmpWriter, RleEncodingDecodesToTheSamePixels) {
  std::mt19937 rng(7);
  for (int bits : {8, 4}) {
    for (int round = 0; round < 50; ++round) {
      const int32_t w = 1 + int32_t(rng() % 300), h = 1 + int32_t(rng() % 4);
      std::vector<uint32_t> px(std::size_t(w * h));
      const uint32_t colours = 1 + rng() % (bits == 8 ? 256 : 16);
      uint32_t v = 0;
      for (auto& p : px) {
        if (rng() % 3 == 0) v = rng() % colours;  // runs and single values mixed
        p = v;
      }
      EXPECT_EQ(Decode(tools::EncodeRle(px, w, h, bits), w, h, bits), px) << bits << " " << w;
    }
  }
}

TEST(BmpWriter, HeaderFieldsAndLayout) {
  tools::BmpImage img;
  img.width = 3;
  img.height = 2;
  img.bitCount = 24;
  img.pixels = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112};
  const std::vector<uint8_t> f = tools::WriteBmp(img);
  ASSERT_EQ(f.size(), 14u + 40u + 2 * 12u);
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(f[10], 54);  // pixel offset
  EXPECT_EQ(f[14], 40);  // header size
  // Bottom row first, blue first, rows padded to 4 bytes.
  EXPECT_EQ(f[54], 0x0C);
  EXPECT_EQ(f[56], 0x0A);
  EXPECT_EQ(f[63], 0);
  EXPECT_EQ(f[66], 0x03);
  const std::vector<uint8_t> top = tools::WriteBmp(img, {true});
  EXPECT_EQ(top[54], 0x03);
  EXPECT_EQ(top[25], 0xFF);  // negative height
}

}  // namespace
