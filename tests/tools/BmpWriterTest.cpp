/*
 * Checks the BMP writer on small images built in memory, mostly by looking at single bytes of the
 * file it returns. Run-length data is instead decoded again with the platform's decoder and
 * compared pixel by pixel. Images list their pixels from the top row down, while the file normally
 * starts with the bottom row, so offsets and loops here have to turn the order round. A
 * combination the format cannot hold comes back as an empty vector.
 */
#include "tools/BmpWriter.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/Rle.h"

namespace {

// The index rows (from the top) that RLE data decodes to.
std::vector<uint32_t> Decode(const std::vector<uint8_t>& rle, int32_t w, int32_t h, int32_t bits) {
  // Rows are padded to whole 4-byte units: 9 pixels of 4 bits are 36 bits, (36 + 31) / 32 = 2
  // units, so 8 bytes.
  const std::size_t rowBytes = std::size_t((w * bits + 31) / 32 * 4);
  std::vector<uint8_t> block(rowBytes * std::size_t(h), 0);
  platform::DecodeRle(rle.data(), rle.size(), bits, w, h, block.data(), rowBytes);
  std::vector<uint32_t> out;
  for (int32_t y = h - 1; y >= 0; --y)
    for (int32_t x = 0; x < w; ++x) {
      const uint8_t b = block[std::size_t(y) * rowBytes + std::size_t(bits == 8 ? x : x / 2)];
      // With 4 bits the left pixel of a pair sits in the high half: 0x21 gives 2, then 1.
      out.push_back(bits == 8 ? b : (x & 1) ? b & 0x0F : b >> 4);
    }
  return out;
}

TEST(BmpWriter, RleEncodingDecodesToTheSamePixels) {
  std::mt19937 rng(7);
  for (int bits : {8, 4}) {
    for (int round = 0; round < 50; ++round) {
      // Widths go past 255, the longest run one count byte can hold, so long runs have to be
      // split.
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
  // Three pixels fill 9 of the 12 row bytes, so 54 + 9 is the first padding byte.
  EXPECT_EQ(f[63], 0);
  EXPECT_EQ(f[66], 0x03);
  const std::vector<uint8_t> top = tools::WriteBmp(img, {true});
  EXPECT_EQ(top[54], 0x03);
  EXPECT_EQ(top[25], 0xFF);  // negative height
}

TEST(BmpWriter, WhatTheFormatCannotHoldIsRefused) {
  tools::BmpImage img;
  img.width = 2;
  img.height = 2;
  img.bitCount = 8;
  img.palette.resize(4);
  img.pixels = {0, 1, 2, 3};
  using tools::BmpCompression;
  EXPECT_TRUE(tools::WriteBmp(img, {.topDown = true, .compression = BmpCompression::Rle8}).empty());
  EXPECT_TRUE(tools::WriteBmp(img, {.coreHeader = true, .compression = BmpCompression::Rle8}).empty());
  EXPECT_TRUE(tools::WriteBmp(img, {.infoHeaderSize = 64}).empty());
  EXPECT_FALSE(
      tools::SaveBmp(testing::TempDir() + "/refused.bmp", img, {.topDown = true, .compression = BmpCompression::Rle8}));
  // The same image without the conflicting options is accepted, so the refusals above come from
  // the options.
  EXPECT_FALSE(tools::WriteBmp(img, {.compression = BmpCompression::Rle8}).empty());
  img.bitCount = 16;
  img.palette.clear();
  img.masks[0] = 0xF800, img.masks[1] = 0x07E0, img.masks[2] = 0x001F;
  EXPECT_TRUE(tools::WriteBmp(img, {.coreHeader = true}).empty());
}

TEST(BmpWriter, CoreHeaderTableHasEveryEntry) {
  tools::BmpImage img;
  img.width = 2;
  img.height = 1;
  img.bitCount = 4;
  img.palette = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  img.pixels = {2, 1};
  const std::vector<uint8_t> f = tools::WriteBmp(img, {.coreHeader = true});
  // A core header has no field for the number of colours, so 4 bits always mean 16 entries of 3
  // bytes, though the image brings three.
  ASSERT_EQ(f.size(), 14u + 12u + 16 * 3u + 4u);
  EXPECT_EQ(f[10], 14 + 12 + 16 * 3);  // pixel offset
  EXPECT_EQ(f[14 + 12 + 2 * 3], 9);    // entry 2, blue first
  EXPECT_EQ(f[14 + 12 + 15 * 3], 0);   // padding entries are black
  EXPECT_EQ(f[14 + 12 + 16 * 3], 0x21);
}

TEST(BmpWriter, LongInfoHeadersHoldTheMasks) {
  tools::BmpImage img;
  img.width = 1;
  img.height = 1;
  img.bitCount = 16;
  img.pixels = {0x1234};
  // Red and blue are swapped against the usual 5-6-5 order, so fixed masks in the writer would
  // fail here.
  img.masks[0] = 0x001F, img.masks[1] = 0x07E0, img.masks[2] = 0xF800;
  for (const uint32_t size : {108u, 124u}) {
    const std::vector<uint8_t> f = tools::WriteBmp(img, {.infoHeaderSize = size, .gapBeforePixels = 2});
    // The one 2-byte pixel is padded to 4, after the 2-byte gap.
    ASSERT_EQ(f.size(), 14u + size + 2u + 4u) << size;
    EXPECT_EQ(f[14], size);
    EXPECT_EQ(f[30], 3);     // bit fields
    EXPECT_EQ(f[54], 0x1F);  // red mask inside the header
    EXPECT_EQ(f[63], 0xF8);  // blue mask
    EXPECT_EQ(f[10], 14 + size + 2);
    EXPECT_EQ(f[14 + size + 2], 0x34);
  }
}

}  // namespace
