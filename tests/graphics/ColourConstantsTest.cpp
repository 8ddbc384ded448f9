/*
 * Checks how the channel masks of a 16-bit pixel format are analysed and how colours are packed
 * and tabulated from the result. The analysed format is shared state: packing and the colour
 * tables depend on it, so a test sets the format first. The terrain table holds a summer and a
 * winter row, one after the other.
 */
#include <gtest/gtest.h>

#include "graphics/ColourConstants.h"
#include "graphics/PixelFormat16.h"

namespace {
void Use565() { AnalysePixelMasks(0xF800, 0x07E0, 0x001F); }
void Use555() { AnalysePixelMasks(0x7C00, 0x03E0, 0x001F); }
}  // namespace

TEST(PixelFormat16, MasksGiveBitCountsShiftAndSixBitFlags) {
  Use565();
  EXPECT_EQ(PixelFormat16.RedBits, 5);
  EXPECT_EQ(PixelFormat16.GreenBits, 6);
  EXPECT_EQ(PixelFormat16.BlueBits, 5);
  // The shift is the position of the lowest set bit in the red mask: bit 11 in 0xF800, bit 10 in
  // 0x7C00.
  EXPECT_EQ(PixelFormat16.RedShift, 11);
  EXPECT_EQ(PixelFormat16.GreenIs6, 1);
  EXPECT_EQ(PixelFormat16.BlueIs6, 0);
  Use555();
  EXPECT_EQ(PixelFormat16.RedShift, 10);
  EXPECT_EQ(PixelFormat16.GreenIs6, 0);
  EXPECT_EQ(PixelFormat16.RedMask, 0x7C00u);
  // A 4-bit channel leaves the flag as the previous format set it.
  AnalysePixelMasks(0xF000, 0x0F00, 0x00F0);
  EXPECT_EQ(PixelFormat16.GreenBits, 4);
  EXPECT_EQ(PixelFormat16.GreenIs6, 0);
}

TEST(ColourConstants, PackingPerFormat) {
  // Channels go from 0 to 31 in both formats. With six green bits the value moves up one more
  // place and the lowest green bit stays clear: 3 * 2048 + 19 * 64 + 31 = 7391, against 3 * 1024 +
  // 19 * 32 + 31 = 3711 with five.
  struct Case {
    bool is565;
    uint32_t r, g, b;
    uint16_t want;
  } cases[] = {
      {true, 31, 31, 31, 65503},  {true, 3, 19, 31, 7391},  {true, 0, 0, 0, 0},   {true, 0, 1, 0, 64},
      {false, 31, 31, 31, 32767}, {false, 3, 19, 31, 3711}, {false, 0, 1, 0, 32},
  };
  for (const Case& c : cases) {
    c.is565 ? Use565() : Use555();
    EXPECT_EQ(minimap_colours::PackRGB16(c.r, c.g, c.b), c.want) << c.r << "," << c.g << "," << c.b;
  }
}

TEST(ColourConstants, TablesOnRgb565) {
  Use565();
  // The tables store packed words, so they must be computed after the format is set.
  ComputeColorWords();
  using minimap_colours::PackRGB16;
  EXPECT_EQ(BlinkColours[0], PackRGB16(31, 1, 1));
  EXPECT_EQ(BlinkColours[1], 65503);
  EXPECT_EQ(FigureOwnerColours[0], 7391);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(FigureOwnerColours[i], BuildingOwnerColours[i]);
  EXPECT_EQ(FigureOwnerColours[3], PackRGB16(30, 8, 29));
  EXPECT_EQ(MiniMapPalette[5], PackRGB16(16, 16, 16));
  EXPECT_EQ(MiniMapPalette[6], PackRGB16(4, 4, 4));
  // Water and the summer rows: the same in winter.
  EXPECT_EQ(TerrainColours[0], PackRGB16(0, 8, 16));
  EXPECT_EQ(TerrainColours[40], TerrainColours[0]);
  // Terrain codes start at 128 and a row has 40 entries: code 167 is entry 39 in summer and entry
  // 79 in winter.
  EXPECT_EQ(TerrainColours[167 - 128], PackRGB16(0, 11, 20));
  EXPECT_EQ(TerrainColours[40 + 167 - 128], TerrainColours[167 - 128]);
  EXPECT_EQ(TerrainColours[143 - 128], PackRGB16(10, 9, 7));
  EXPECT_EQ(TerrainColours[40 + 143 - 128], TerrainColours[143 - 128]);
  // Free ground, fields and paths turn to snow in winter.
  EXPECT_EQ(TerrainColours[132 - 128], PackRGB16(4, 11, 4));
  EXPECT_EQ(TerrainColours[40 + 132 - 128], PackRGB16(29, 29, 29));
  // 65503 is the packed form of (31, 31, 31), full white.
  EXPECT_EQ(TerrainColours[40 + 137 - 128], 65503);
  EXPECT_EQ(TerrainColours[40 + 149 - 128], PackRGB16(30, 27, 28));
  EXPECT_EQ(TerrainColours[40 + 155 - 128], PackRGB16(28, 29, 29));
  EXPECT_EQ(TerrainColours[155 - 128], PackRGB16(15, 14, 12));
}
