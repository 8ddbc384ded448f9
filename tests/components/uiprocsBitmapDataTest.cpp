/*
 * Checks how a bitmap is turned into the bytes of a bitmap file: first the sizes for each colour
 * count, then whole images and streams. The sizes come from the header and colour table plus pixel
 * rows padded to four bytes, and the later tests build their byte offsets from these same sums.
 * Requests that can't be met are covered too, both those that return false and those that throw.
 */
#include "components/uiprocsBitmapData.h"

#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "platform/Exceptions.h"

using platform::BITMAPINFOHEADER;

TEST(BitmapDataSizes, DepthFromTheColourCount) {
  TBitmap b;
  b.SetSize(5, 3, 32);
  struct Case {
    int32_t colors;
    uint16_t bits;
    int32_t info, image;
  } cases[] = {{0, 24, 40, 16 * 3}, {2, 1, 48, 4 * 3}, {16, 4, 104, 4 * 3}, {256, 8, 1064, 8 * 3}};
  for (const Case& c : cases) {
    BITMAPINFOHEADER h;
    ASSERT_TRUE(InitBitmapInfoHeader(b.Handle(), h, c.colors));
    EXPECT_EQ(h.biBitCount, c.bits);
    EXPECT_EQ(h.biWidth, 5);
    EXPECT_EQ(h.biHeight, 3);
    int32_t info = 0, image = 0;
    ASSERT_TRUE(BitmapDataSizes(b.Handle(), info, image, c.colors));
    EXPECT_EQ(info, c.info) << c.colors;
    EXPECT_EQ(image, c.image) << c.colors;
  }
}

TEST(BitmapDataSizes, UnknownColourCountsAndMissingBitmapsAreRefused) {
  TBitmap b;
  b.SetSize(2, 2);
  BITMAPINFOHEADER h;
  // A marker value, to show that a refused colour count leaves the caller's header untouched.
  h.biWidth = 77;
  EXPECT_FALSE(InitBitmapInfoHeader(b.Handle(), h, 3));
  EXPECT_EQ(h.biWidth, 77);
  int32_t info = -1, image = -1;
  EXPECT_FALSE(BitmapDataSizes(nullptr, info, image, 0));
  EXPECT_THROW(BuildBitmapFileImage(b.Handle(), nullptr, 100), Exception);
  // Caught by hand because the message text is compared too; ADD_FAILURE covers the case that
  // nothing is thrown.
  try {
    BuildBitmapFileImage(nullptr, nullptr, 0);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Bitmap ist ungültig");
  }
}

TEST(WriteBitmapImage, ExactBytesOfAThreeByTwoPicture) {
  TBitmap b;
  PaintRows(b, {"RGB", "kwY"});
  TMemoryStream s;
  WriteBitmapImage(s, b.Handle(), nullptr, true, 0);
  // A row of three pixels takes 9 bytes and is padded to 12, so the file has 14 + 40 + 2 * 12 = 78
  // bytes. The size put in front does not count its own four bytes. Pixels are stored as blue,
  // green, red.
  const std::vector<uint8_t> expected = {
      78,  0,   0,    0,                                                   // size first
      'B', 'M', 78,   0,    0,    0,    0,    0,    0,    0, 54, 0, 0, 0,  // file header
      40,  0,   0,    0,    3,    0,    0,    0,    2,    0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0,
      24,  0,   0,    0,    0,    0,    0,    0,    0,    0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,  // info header
      0,   0,   0,    0xFF, 0xFF, 0xFF, 0,    0xFF, 0xFF, 0, 0,  0,                           // bottom row first
      0,   0,   0xFF, 0,    0xFF, 0,    0xFF, 0,    0,    0, 0,  0};
  EXPECT_EQ(s.Bytes(), expected);
}

TEST(WriteBitmapAtDepth, MonochromeIsOneBitAndTheStreamIsRewound) {
  TBitmap b;
  PaintRows(b, {"kw", "wk"});
  b.SetMonochrome(true);
  TMemoryStream s;
  // 256 colours are asked for, but a monochrome bitmap is still written with one bit for each
  // pixel.
  WriteBitmapAtDepth(s, b, 256);
  EXPECT_EQ(s.Position(), 0);
  const std::vector<uint8_t>& bytes = s.Bytes();
  // File header, then 40 + 2 * 4 bytes of info with a table of two colours, then two rows of one
  // byte padded to four.
  ASSERT_EQ(bytes.size(), 14u + 48u + 8u);
  EXPECT_EQ(bytes[14 + 14], 1);    // bit count
  EXPECT_EQ(bytes[54 + 4], 0xFF);  // colour 1: white
  // The leftmost pixel is the highest bit: white then black gives binary 10000000.
  EXPECT_EQ(bytes[62], 0x80);      // bottom row "wk": white first
  EXPECT_EQ(bytes[66], 0x40);      // top row "kw"
}

TEST(WriteBitmapImage, EightBitsMapToATableThatHoldsTheColours) {
  TBitmap b;
  b.SetSize(2, 1);  // the display's 16 bits
  b.Canvas()->SetPixel(0, 0, kRed);
  b.Canvas()->SetPixel(1, 0, clWhite);
  const std::vector<uint8_t> image = BuildBitmapFileImage(b.Handle(), nullptr, 256);
  ASSERT_EQ(image.size(), 14u + 1064u + 4u);
  // Looks a pixel's colour up through the table, so the test does not depend on which index a
  // colour gets. Entries hold blue, green, red and a spare byte, hence the reversed order.
  auto entry = [&](uint8_t index) {
    const uint8_t* q = &image[54 + 4 * index];
    return platform::RGB(q[2], q[1], q[0]);
  };
  // The pixels start after the headers and 256 table entries: 54 + 256 * 4 = 1078.
  EXPECT_EQ(entry(image[1078]), platform::RGB(255, 0, 0));
  EXPECT_EQ(entry(image[1079]), platform::RGB(255, 255, 255));
}
