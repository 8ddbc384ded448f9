/*
 * Checks that BMP data read into a TDIB keeps its size, depth, colour table and pixels, and that
 * damaged data is refused. A test describes a picture as a BmpImage, has tools::WriteBmp turn it
 * into file bytes, loads those and compares the pixels, top row first, with what went in.
 * Compressed images hold run codes instead of pixels, so they are unpacked by a write outside the
 * picture before the comparison. Run data with chosen bytes is put by hand behind patched headers.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/dx/DIB.h"
#include "platform/Exceptions.h"
#include "tools/BmpWriter.h"

using tools::BmpColor;
using tools::BmpCompression;
using tools::BmpImage;
using tools::BmpOptions;

namespace {

// The pixel values of a DIB row by row from the top, read as the writer takes them.
std::vector<uint32_t> PixelsOf(const TDIB& dib) {
  std::vector<uint32_t> out;
  for (int32_t y = 0; y < dib.Height(); ++y) {
    const uint8_t* row = dib.ScanLine(y);
    for (int32_t x = 0; x < dib.Width(); ++x) {
      switch (dib.BitCount()) {
        case 1:
          // The leftmost pixel sits in the highest bit: x = 0 shifts by 7, and x = 9 takes bit 6
          // of byte 1.
          out.push_back((row[x / 8] >> (7 - (x & 7))) & 1);
          break;
        case 4:
          // The even pixel has the high nibble: 0x1F gives 1 at x = 0 and 15 at x = 1.
          out.push_back((x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4);
          break;
        case 8:
          out.push_back(row[x]);
          break;
        case 16:
          out.push_back(uint32_t(row[2 * x] | row[2 * x + 1] << 8));
          break;
        case 24:
          out.push_back(uint32_t(row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16));
          break;
        default:
          out.push_back(uint32_t(row[4 * x] | row[4 * x + 1] << 8 | row[4 * x + 2] << 16 | row[4 * x + 3] << 24));
          break;
      }
    }
  }
  return out;
}

// Wraps the bytes in a fresh stream, so reading starts at the first one. Exceptions pass through
// to the caller, which the tests for refused files rely on.
void Load(TDIB& dib, const std::vector<uint8_t>& bytes) {
  TMemoryStream s(bytes);
  dib.LoadFromStream(s);
}

// Pixels as they look once decompressed (canvas use decompresses a compressed image).
std::vector<uint32_t> DecodedPixels(TDIB& dib) {
  dib.SetPixel(-1, -1, 0);  // a write outside: only makes the image private and plain
  // The DIB no longer holds the compressed data here, so checks on it must come before a call of
  // this function.
  return PixelsOf(dib);
}

// Builds a repeatable picture: the same arguments give the same pixels. Palette entry 1 is red 1,
// green 254, blue 3, so swapped channels are noticed there. A caller whose palette is smaller than
// the depth allows has to reduce the pixel values itself.
BmpImage Picture(int32_t w, int32_t h, int32_t bits, std::size_t paletteSize = 0) {
  BmpImage img;
  img.width = w;
  img.height = h;
  img.bitCount = bits;
  for (std::size_t i = 0; i < paletteSize; ++i)
    img.palette.push_back(BmpColor{uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)});
  // 24 and 32 bits share a limit, so the top byte of a 32-bit pixel stays 0.
  const uint32_t limit = bits <= 8 ? (1u << bits) : bits == 16 ? 0x10000u : 0x1000000u;
  // The product wraps at 32 bits and the remainder keeps its low bits. With 8 bits, pixels 0, 1
  // and 2 become 0, 177 and 98 (2 * 177 - 256).
  for (int32_t i = 0; i < w * h; ++i) img.pixels.push_back(uint32_t(i * 2654435761u) % limit);
  return img;
}

TEST(DIBRead, RowWidthsArePaddedTo32Bits) {
  TDIB a, b;
  // One pixel takes 3 bytes, rounded up to 4; the three 1-bit pixels below need one byte and still
  // get 4.
  a.SetSize(1, 1, 24);
  EXPECT_EQ(a.WidthBytes(), 4);
  b.SetSize(3, 1, 1);
  EXPECT_EQ(b.WidthBytes(), 4);
}

// A palette of 0 means no colour table, and masks left at zero mean that the case sets no bit
// fields.
struct ReadCase {
  const char* name;
  int32_t bits;
  std::size_t palette;
  BmpOptions options;
  uint32_t masks[3];
};

// The width of 7 is chosen with padding in mind: 4-bit rows end in half a byte, 1-bit rows leave
// one bit over, and 24-bit rows grow from 21 to 24 bytes. A wrong row length would shift the rows
// after it.
TEST(DIBRead, EveryDepthAndLayoutReadsBack) {
  const std::vector<ReadCase> cases = {
      {"1 bit", 1, 2, {}, {}},
      {"4 bits", 4, 16, {}, {}},
      {"8 bits", 8, 256, {}, {}},
      {"8 bits, colours used 0", 8, 256, {false, false, BmpCompression::None, 0}, {}},
      {"16 bits plain (5-5-5)", 16, 0, {}, {}},
      {"16 bits with 5-6-5 fields", 16, 0, {}, {0xF800, 0x07E0, 0x001F}},
      {"24 bits", 24, 0, {}, {}},
      {"32 bits", 32, 0, {}, {}},
      {"32 bits with 8-8-8 fields", 32, 0, {}, {0xFF0000, 0xFF00, 0xFF}},
      {"top-down 24 bits", 24, 0, {true}, {}},
      {"top-down 4 bits", 4, 16, {true}, {}},
      {"core header 8 bits", 8, 256, {false, true}, {}},
      {"core header 24 bits", 24, 0, {false, true}, {}},
      {"core header 4 bits, 3 colours", 4, 3, {false, true}, {}},
      {"108-byte header 8 bits", 8, 256, {.infoHeaderSize = 108}, {}},
      {"108-byte header 16 bits with 5-6-5 fields", 16, 0, {.infoHeaderSize = 108}, {0xF800, 0x07E0, 0x001F}},
      {"124-byte header 24 bits", 24, 0, {.infoHeaderSize = 124}, {}},
      {"124-byte header top-down 32 bits with fields",
       32,
       0,
       {.topDown = true, .infoHeaderSize = 124},
       {0xFF0000, 0xFF00, 0xFF}},
      {"gap before the pixels", 8, 256, {.gapBeforePixels = 6}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BmpImage img = Picture(7, 5, c.bits, c.palette);
    // Changes values just for the case with 3 colours in 4 bits; the other palettes cover the full
    // range of their depth.
    if (c.palette > 0)
      for (auto& p : img.pixels) p %= uint32_t(c.palette);
    std::copy(c.masks, c.masks + 3, img.masks);
    const std::vector<uint8_t> file = tools::WriteBmp(img, c.options);
    TDIB dib;
    Load(dib, file);
    EXPECT_EQ(dib.Width(), 7);
    EXPECT_EQ(dib.Height(), 5);
    EXPECT_EQ(dib.BitCount(), c.bits);
    // The headers alone give the same size.
    TMemoryStream headers(file);
    const platform::SIZE size = ReadDIBFileSize(headers);
    EXPECT_EQ(size.cx, 7);
    // Positive for the top-down files too, although their height field is negative.
    EXPECT_EQ(size.cy, 5);
    EXPECT_EQ(PixelsOf(dib), img.pixels);
    if (c.bits <= 8) {
      EXPECT_EQ(dib.ColorTable[1].rgbRed, img.palette[1].r);
      EXPECT_EQ(dib.ColorTable[1].rgbGreen, img.palette[1].g);
      EXPECT_EQ(dib.ColorTable[1].rgbBlue, img.palette[1].b);
    }
    // Without masks, 16 bits means 5-5-5 with green at 0x03E0; 5-6-5 has one more green bit.
    const bool fields565 = c.masks[1] == 0x07E0;
    if (c.bits == 16) {
      EXPECT_EQ(dib.PixelFormat.GreenMask, fields565 ? 0x07E0u : 0x03E0u);
    }
  }
}

TEST(DIBRead, ColourCountZeroMeansFullTableAndAbove256IsCut) {
  // 0 colours used with 8 bits: 256 entries.
  BmpImage img = Picture(4, 2, 8, 256);
  TDIB dib;
  Load(dib, tools::WriteBmp(img, {false, false, BmpCompression::None, 0}));
  EXPECT_EQ(dib.ColorTable[255].rgbRed, img.palette[255].r);
  EXPECT_EQ(PixelsOf(dib), img.pixels);
  // 300 colours used: 256 are kept and the rest skipped, so the pixels stay right.
  img.palette.resize(300, BmpColor{9, 9, 9});
  // The table now takes 300 * 4 = 1200 bytes. Pixels taken right after entry 255 would start 44 *
  // 4 = 176 bytes too early.
  Load(dib, tools::WriteBmp(img));
  EXPECT_EQ(dib.ColorTable[255].rgbGreen, img.palette[255].g);
  EXPECT_EQ(PixelsOf(dib), img.pixels);
  // 16 colours used with 8 bits: the table has 16 entries, the rest stays zero.
  BmpImage small = Picture(4, 2, 8, 16);
  for (auto& p : small.pixels) p %= 16;
  Load(dib, tools::WriteBmp(small));
  EXPECT_EQ(dib.ColorTable[15].rgbRed, small.palette[15].r);
  // The same DIB had red 16 in this entry from the load before, so the zero shows that the old
  // table is cleared.
  EXPECT_EQ(dib.ColorTable[16].rgbRed, 0);
  EXPECT_EQ(PixelsOf(dib), small.pixels);
}

TEST(DIBRead, PixelsStartWhereTheFileHeaderSays) {
  // A full table of 256 entries of which 16 are in use: the pixels follow the table.
  BmpImage img = Picture(6, 3, 8, 256);
  for (auto& p : img.pixels) p %= 16;
  TDIB dib;
  // Declares 16 colours while 256 are in the file. Pixels taken right after the 16th would start
  // 240 * 4 = 960 bytes too early, inside the table.
  Load(dib, tools::WriteBmp(img, {.colorsUsedOverride = 16}));
  EXPECT_EQ(PixelsOf(dib), img.pixels);
  EXPECT_EQ(dib.ColorTable[15].rgbGreen, img.palette[15].g);
  EXPECT_EQ(dib.ColorTable[16].rgbGreen, 0);
  // A gap of a few bytes, RLE data after a gap, and an offset of 0 (right after the table).
  Load(dib, tools::WriteBmp(img, {.gapBeforePixels = 10}));
  EXPECT_EQ(PixelsOf(dib), img.pixels);
  Load(dib, tools::WriteBmp(img, {.compression = BmpCompression::Rle8, .gapBeforePixels = 3}));
  EXPECT_EQ(DecodedPixels(dib), img.pixels);
  std::vector<uint8_t> noOffset = tools::WriteBmp(img);
  // Bytes 10 to 13 of the file header are the pixel offset.
  std::fill(noOffset.begin() + 10, noOffset.begin() + 14, 0);
  Load(dib, noOffset);
  EXPECT_EQ(PixelsOf(dib), img.pixels);
}

// Masks in any order: the channels are moved to where the picture's format has them.
TEST(DIBRead, BitFieldMasksAreUsedWithTheirPositions) {
  // `masks` go red, green, blue. `expected` turns a value from the file into the one the DIB
  // should hold: in blue-green-red 5-6-5, full red is 0x001F in the file and becomes 0xF800.
  struct Case {
    const char* name;
    int32_t bits;
    uint32_t masks[3];
    uint32_t (*expected)(uint32_t);
    uint32_t headerSize;
  };
  const Case cases[] = {
      {"blue-green-red 5-6-5",
       16,
       {0x001F, 0x07E0, 0xF800},
       [](uint32_t v) { return (v & 0x1F) << 11 | (v & 0x07E0) | (v >> 11 & 0x1F); },
       40},
      {"blue-green-red 5-5-5 in a 124-byte header",
       16,
       {0x001F, 0x03E0, 0x7C00},
       [](uint32_t v) { return (v & 0x1F) << 10 | (v & 0x03E0) | (v >> 10 & 0x1F); },
       124},
      {"XBGR",
       32,
       {0x0000FF, 0x00FF00, 0xFF0000},
       [](uint32_t v) { return (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF); },
       40},
      {"RGBX", 32, {0xFF000000, 0x00FF0000, 0x0000FF00}, [](uint32_t v) { return v >> 8; }, 108},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpImage img = Picture(5, 4, c.bits);
    // Picture leaves the top byte at 0. Filling it shows that bits outside the masks are dropped:
    // 0x11223344 as RGBX is expected as 0x00112233.
    if (c.bits == 32)
      for (auto& p : img.pixels) p = p * 2654435761u;  // every byte in use
    std::copy(c.masks, c.masks + 3, img.masks);
    TDIB dib;
    Load(dib, tools::WriteBmp(img, {.infoHeaderSize = c.headerSize}));
    std::vector<uint32_t> expected;
    for (uint32_t v : img.pixels) expected.push_back(c.expected(v));
    EXPECT_EQ(PixelsOf(dib), expected);
  }
}

TEST(DIBRead, NegativeHeightGivesTheSamePictureAsPositive) {
  BmpImage img = Picture(5, 3, 24);
  TDIB up, down;
  Load(up, tools::WriteBmp(img));
  Load(down, tools::WriteBmp(img, {true}));
  EXPECT_EQ(PixelsOf(up), PixelsOf(down));
  // Stored bottom-up in memory either way.
  EXPECT_EQ(down.PBits(), down.ScanLine(2));
}

// A hand-made 8-bit RLE file of `w` x `h` with the given data.
std::vector<uint8_t> RleFile(int32_t w, int32_t h, int32_t bits, const std::vector<uint8_t>& data,
                             int64_t sizeField = -1) {
  // Starts from a valid 1 x 1 file, so the file header, table and pixel offset come from the
  // writer; size, compression and data are then replaced. `bits` other than 8 gives 4-bit run
  // data, and a negative `sizeField` means the real length of `data`.
  BmpImage img;
  img.width = 1, img.height = 1, img.bitCount = bits;
  img.palette.resize(std::size_t(1) << bits);
  img.pixels.assign(1, 0);
  std::vector<uint8_t> file = tools::WriteBmp(img);
  // 14 bytes of file header, 40 of info header and 4 per colour: 1078 for 8 bits, 118 for 4.
  // Cutting here drops the plain pixel row.
  const std::size_t header = 14 + 40 + 4 * img.palette.size();
  file.resize(header);
  // Width and height are stored low byte first: 9217 (0x2401) becomes 01 24 00 00.
  for (int i = 0; i < 4; ++i) {
    file[14 + 4 + std::size_t(i)] = uint8_t(uint32_t(w) >> (8 * i));
    file[14 + 8 + std::size_t(i)] = uint8_t(uint32_t(h) >> (8 * i));
  }
  file[14 + 16] = uint8_t(bits == 8 ? 1 : 2);  // compression
  const uint32_t size = sizeField >= 0 ? uint32_t(sizeField) : uint32_t(data.size());
  for (int i = 0; i < 4; ++i) file[14 + 20 + std::size_t(i)] = uint8_t(size >> (8 * i));
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

TEST(DIBRead, Rle8RunsAndEndOfLine) {
  TDIB dib;
  // The bottom row comes first: three 0x41, end of line, four 0x42, end of picture. No run reaches
  // the fourth pixel of the bottom row, so it stays 0.
  Load(dib, RleFile(4, 2, 8, {0x03, 0x41, 0x00, 0x00, 0x04, 0x42, 0x00, 0x01}));
  EXPECT_TRUE(dib.Image()->Compressed);
  EXPECT_EQ(DecodedPixels(dib), (std::vector<uint32_t>{0x42, 0x42, 0x42, 0x42, 0x41, 0x41, 0x41, 0}));
}

TEST(DIBRead, Rle8DeltaMovesRightAndUp) {
  TDIB dib;
  // 00 02 announces a delta and the next two bytes are its distances. After the single 7 the
  // position is x = 1, hence 1 + 5 = 6.
  Load(dib, RleFile(8, 2, 8, {0x01, 0x07, 0x00, 0x02, 0x05, 0x01, 0x02, 0x09, 0x00, 0x01}));
  // Bottom row: 7 at x=0; then 5 right (x=6) and one up: two 9s at 6 and 7.
  EXPECT_EQ(DecodedPixels(dib), (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 9, 9, 7, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(DIBRead, Rle4AbsoluteRunWithPadding) {
  // Absolute run of 3 nibbles (2 bytes, already even), then a run of 2 alternating 5,6.
  TDIB dib;
  // 00 03 lists its colours one per nibble: 0x12 0x30 gives 1, 2, 3, and the last nibble is
  // unused.
  Load(dib, RleFile(5, 1, 4, {0x00, 0x03, 0x12, 0x30, 0x02, 0x56, 0x00, 0x01}));
  EXPECT_EQ(DecodedPixels(dib), (std::vector<uint32_t>{1, 2, 3, 5, 6}));
  // Absolute run of 5 nibbles takes 3 bytes and one pad byte.
  Load(dib, RleFile(6, 1, 4, {0x00, 0x05, 0x12, 0x34, 0x50, 0x00, 0x01, 0x77, 0x00, 0x01}));
  // The 7 shows that the pad byte was skipped; otherwise it would pair with the 01 behind it and
  // read as 00 01, the end of the picture.
  EXPECT_EQ(DecodedPixels(dib), (std::vector<uint32_t>{1, 2, 3, 4, 5, 7}));
}

TEST(DIBRead, CompressedPicturesAreSavedCompressed) {
  BmpImage img = Picture(9, 4, 8, 256);
  for (auto& p : img.pixels) p %= 3;
  TDIB dib;
  Load(dib, tools::WriteBmp(img, {false, false, BmpCompression::Rle8}));
  ASSERT_TRUE(dib.Image()->Compressed);
  TMemoryStream saved;
  dib.SaveToStream(saved);
  TDIB again;
  Load(again, saved.Bytes());
  EXPECT_TRUE(again.Image()->Compressed);
  // Compares the packed data itself, so it must stay ahead of DecodedPixels, which unpacks the
  // image.
  EXPECT_EQ(again.Image()->Memory, dib.Image()->Memory);
  EXPECT_EQ(DecodedPixels(again), img.pixels);
}

TEST(DIBRead, RleRunsLeavingThePictureAreCut) {
  const std::vector<std::vector<uint8_t>> hostile = {
      {0xFF, 0x11, 0x00, 0x01},                          // run far past the row
      {0x00, 0x02, 0xFF, 0xFF, 0x02, 0x22},              // delta out of the picture
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x33},  // rows past the top
      {0x00, 0xFF, 0x01, 0x02},                          // absolute run longer than the data
      {0x00, 0x02, 0x03},                                // delta cut short
      {0x03},                                            // half a pair
  };
  for (const auto& data : hostile) {
    for (int bits : {8, 4}) {
      TDIB dib;
      Load(dib, RleFile(3, 2, bits, data));
      const std::vector<uint32_t> px = DecodedPixels(dib);
      // Bad runs don't make the file invalid. The resulting colours are left open; loading and
      // unpacking must finish and the picture keep its 3 * 2 pixels.
      EXPECT_EQ(px.size(), 6u);
    }
  }
}

TEST(DIBRead, BrokenFilesAreInvalidAndLeaveTheDIBAsItWas) {
  const std::vector<uint8_t> good = tools::WriteBmp(Picture(4, 4, 8, 256));
  // Returns a copy of `good` with the bytes at offset `at` overwritten; they have to fit in the
  // file. The offsets used below are 10 pixel offset, 14 header size, 18 width, 22 height, 28 bit
  // count, 30 compression and 46 colours used.
  auto patched = [&](std::size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> f = good;
    std::copy(bytes.begin(), bytes.end(), f.begin() + std::ptrdiff_t(at));
    return f;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool headers;  // the fault lies in the headers: reading the size alone refuses it too
  };
  // 2049 x 2048 keeps both sides under 4096 and fails on its area alone: 4196352 pixels against
  // 4194304. The lowest height, -2147483648, has no positive counterpart in 32 bits, so it can't
  // simply be negated.
  const std::vector<Case> cases = {
      {"10 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 10), true},
      {"not BM", patched(0, {'B', 'A'}), true},
      {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 16), true},
      {"header size 64", patched(14, {64, 0, 0, 0}), true},
      {"pixels inside the header", patched(10, {20, 0, 0, 0}), false},
      {"pixels beyond the file", patched(10, {0xFF, 0xFF, 0, 0}), false},
      {"info header cut", std::vector<uint8_t>(good.begin(), good.begin() + 40), true},
      {"colour table cut", std::vector<uint8_t>(good.begin(), good.begin() + 14 + 40 + 100), false},
      {"pixels cut", std::vector<uint8_t>(good.begin(), good.end() - 1), false},
      {"width 0", patched(18, {0, 0, 0, 0}), true},
      {"negative width", patched(18, {0xFF, 0xFF, 0xFF, 0xFF}), true},
      {"height 0", patched(22, {0, 0, 0, 0}), true},
      {"huge width", patched(18, {0x00, 0x00, 0x01, 0x00}), true},
      {"huge height", patched(22, {0x00, 0x00, 0x00, 0x40}), true},
      {"lowest height", patched(22, {0x00, 0x00, 0x00, 0x80}), true},
      {"colour count beyond the file", patched(46, {0xFF, 0xFF, 0xFF, 0xFF}), false},
      {"unknown compression", patched(30, {7, 0, 0, 0}), false},
      {"RLE8 on 4 bits", patched(28, {4, 0, 1, 0}), false},
      {"RLE size beyond the file", RleFile(4, 2, 8, {0, 1}, 1000), false},
      // A small file that claims a huge picture would cost minutes and gigabytes.
      {"RLE 9002 x 9217", RleFile(9002, 9217, 8, {0x00, 0x02, 0xFF, 0xFF, 0x00, 0x01}), true},
      {"wider than 4096", RleFile(4097, 1, 8, {0, 1}), true},
      {"more than 2048 x 2048 pixels", RleFile(2049, 2048, 8, {0, 1}), true},
  };
  BmpImage before = Picture(2, 2, 24);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TDIB dib;
    // Fills the DIB first, so the comparison after the failed read shows whether anything was
    // replaced.
    Load(dib, tools::WriteBmp(before));
    TMemoryStream s(c.bytes);
    try {
      dib.LoadFromStream(s);
      // Unlike FAIL, this doesn't leave the function, so the pixel check and the remaining cases
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& e) {
      EXPECT_STREQ(e.what(), "DIB is invalid");
    }
    EXPECT_EQ(PixelsOf(dib), before.pixels);
    if (c.headers) {
      TMemoryStream again(c.bytes);
      EXPECT_THROW(ReadDIBFileSize(again), EInvalidGraphic);
    }
  }
}

TEST(DIBRead, PicturesUpToTheSizeBoundAreRead) {
  // 4096 * 1024 and 2048 * 2048 are both exactly 4194304 pixels, the largest area accepted. With 4
  // bytes of run data the files stay small.
  for (const auto& [w, h] : {std::pair{4096, 1024}, std::pair{1, 4096}, std::pair{2048, 2048}}) {
    TDIB dib;
    Load(dib, RleFile(w, h, 8, {0x02, 0x07, 0x00, 0x01}));
    EXPECT_EQ(dib.Width(), w);
    EXPECT_EQ(dib.Height(), h);
  }
}

TEST(DIBRead, UnsupportedDepthsAndMasksAreReportedAsSuch) {
  BmpImage img = Picture(2, 2, 16);
  // The refusal comes as EInvalidGraphicOperation, not as the "DIB is invalid" of damaged files.
  img.masks[0] = 0xF00, img.masks[1] = 0xF0, img.masks[2] = 0xF;  // 4-4-4
  TDIB dib;
  try {
    Load(dib, tools::WriteBmp(img));
    FAIL();
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_STREQ(e.what(), "PixelFormat in invalid");
  }
  std::vector<uint8_t> f = tools::WriteBmp(Picture(2, 2, 24));
  f[28] = 2;  // 2 bits per pixel
  try {
    Load(dib, f);
    FAIL();
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_STREQ(e.what(), "Bitcount in invalid (2)");
  }
}

TEST(DIBRead, MasksOfEveryWidthAreRefusedWithoutOverflowingTheShifts) {
  // Masks a damaged file may hold: runs of 32 bits, and runs whose shifted sums pass 32.
  const uint32_t cases[][3] = {
      {0xFFFFFFFF, 0x07E0, 0x001F},         {0xF800, 0xFFFFFFFF, 0x001F},         {0xF800, 0x07E0, 0xFFFFFFFF},
      {0x0000FFFF, 0xFFFF0000, 0x0000FFFF}, {0x80000000, 0x7FFFFFFF, 0x7FFFFFFF},
  };
  // The bits of the three masks add up to 16 + 16 + 16 = 48 in the fourth case and 1 + 31 + 31 =
  // 63 in the last.
  for (const auto& m : cases) {
    BmpImage img = Picture(2, 2, 16);
    std::copy(m, m + 3, img.masks);
    TDIB dib;
    EXPECT_THROW(Load(dib, tools::WriteBmp(img)), EInvalidGraphicOperation) << std::hex << m[0] << " " << m[1];
    EXPECT_TRUE(dib.Empty());
  }
}

TEST(DIBRead, EmptyStreamLeavesTheDIBAndBareHeaderEmptiesIt) {
  TDIB dib;
  Load(dib, tools::WriteBmp(Picture(3, 3, 8, 256)));
  // A stream without a single byte is no error and changes nothing.
  Load(dib, {});
  EXPECT_EQ(dib.Width(), 3);
  std::vector<uint8_t> header(tools::WriteBmp(Picture(3, 3, 8, 256)));
  // Leaves just the file header. Unlike the 10-byte file above, this is not refused but clears the
  // picture.
  header.resize(14);
  Load(dib, header);
  EXPECT_TRUE(dib.Empty());
}

TEST(DIBRead, MangledRleFilesNeverWriteOutsideThePicture) {
  BmpImage img = Picture(13, 7, 8, 256);
  for (auto& p : img.pixels) p %= 5;  // runs
  const std::vector<uint8_t> base = tools::WriteBmp(img, {false, false, BmpCompression::Rle8});
  // The fixed seed makes the 500 rounds the same on each run, so a failing round can be repeated.
  std::mt19937 rng(1234);
  // The damage starts behind the headers and the table, at byte 1078, so the picture's size and
  // depth stay as written.
  const std::size_t dataStart = 14 + 40 + 256 * 4;
  for (int round = 0; round < 500; ++round) {
    std::vector<uint8_t> f = base;
    const int flips = 1 + int(rng() % 6);
    for (int i = 0; i < flips; ++i) f[dataStart + rng() % (f.size() - dataStart)] = uint8_t(rng());
    // Every third round also cuts the file short, possibly down to no run data at all.
    if (round % 3 == 0) f.resize(dataStart + rng() % (f.size() - dataStart));
    TDIB dib;
    try {
      Load(dib, f);
      // Loading keeps the runs packed, so unpacking has to be part of the round. It may end
      // normally or with EInvalidGraphic; another exception fails the test.
      DecodedPixels(dib);
    } catch (const EInvalidGraphic&) {}
  }
}

}  // namespace
