/*
 * Turns fixed tables of 5-bit colours into 16-bit pixel words for the screen format.
 * ComputeColorWords packs the blink, owner and palette tables first, then builds the terrain table
 * in two halves, the second being a copy with the winter rows laid over it. The words depend on
 * PixelFormat16 at the moment of the call, so a changed format needs another call.
 */
#include "graphics/ColourConstants.h"

#include "graphics/PixelFormat16.h"

uint16_t BlinkColours[2];
uint16_t FigureOwnerColours[4];
uint16_t BuildingOwnerColours[4];
uint16_t MiniMapPalette[7];
uint16_t TerrainColours[TerrainColourCount];

namespace minimap_colours {
uint16_t PackRGB16(uint32_t r, uint32_t g, uint32_t b) {
  const TPixelFormat16& f = PixelFormat16;
  // With red shift 11, five blue bits and a six-bit green, (31, 7, 6) gives 63488 | (14 << 5) | 6
  // = 63942. Nothing is masked, so an input above 31 would spill into the neighbouring channel.
  return static_cast<uint16_t>((r << f.RedShift) | ((g << f.GreenIs6) << f.BlueBits) | (b << f.BlueIs6));
}
}  // namespace minimap_colours

namespace {
struct Rgb {
  uint8_t R, G, B;
};

constexpr Rgb Blink[2] = {{31, 1, 1}, {31, 31, 31}};
constexpr Rgb Owners[4] = {{3, 19, 31}, {31, 7, 6}, {31, 31, 5}, {30, 8, 29}};
constexpr Rgb Palette[7] = {{2, 11, 27}, {26, 4, 4}, {22, 22, 3}, {19, 5, 19}, {20, 20, 20}, {16, 16, 16}, {4, 4, 4}};

// Terrain values 128..167 in ground sets 2..4 ...
constexpr Rgb Terrain[40] = {
    {0, 8, 16},   {0, 9, 16},   {0, 8, 17},   {0, 9, 17},                              // 128..131 water
    {4, 11, 4},   {4, 12, 4},   {4, 11, 5},   {4, 12, 5},   {4, 13, 4},  {4, 13, 5},   // 132..137
    {8, 9, 7},    {8, 8, 7},    {9, 9, 7},    {9, 8, 7},    {10, 8, 7},  {10, 9, 7},   // 138..143
    {2, 7, 2},    {2, 8, 2},    {2, 7, 3},    {2, 8, 3},                               // 144..147
    {18, 16, 13}, {18, 17, 13}, {19, 16, 13}, {19, 17, 13},                            // 148..151
    {14, 14, 11}, {14, 14, 12}, {15, 14, 11}, {15, 14, 12},                            // 152..155
    {0, 8, 17},   {0, 9, 17},   {0, 8, 18},   {0, 9, 18},   {0, 9, 18},  {0, 10, 18},  // 156..161
    {0, 9, 19},   {0, 10, 19},  {0, 10, 19},  {0, 11, 19},  {0, 10, 20}, {0, 11, 20},  // 162..167
};
// ... and the rows that differ in winter (ground set 1), by first terrain value.
struct WinterRow {
  int32_t First;
  Rgb Colours[6];
  // The number of Colours in use; shorter rows leave the rest zero, which must not be copied as
  // black.
  int32_t Count;
};
constexpr WinterRow Winter[3] = {
    {132, {{29, 29, 29}, {30, 29, 30}, {30, 30, 30}, {31, 30, 30}, {31, 31, 30}, {31, 31, 31}}, 6},
    {148, {{30, 30, 30}, {30, 27, 28}, {29, 30, 30}, {29, 27, 28}}, 4},
    {152, {{30, 29, 28}, {28, 29, 28}, {28, 29, 29}, {28, 29, 29}}, 4},
};

uint16_t Pack(const Rgb& c) { return minimap_colours::PackRGB16(c.R, c.G, c.B); }
}  // namespace

void ComputeColorWords() {
  for (int32_t i = 0; i < 2; ++i) BlinkColours[i] = Pack(Blink[i]);
  for (int32_t i = 0; i < 4; ++i) {
    FigureOwnerColours[i] = Pack(Owners[i]);
    BuildingOwnerColours[i] = Pack(Owners[i]);
  }
  for (int32_t i = 0; i < 7; ++i) MiniMapPalette[i] = Pack(Palette[i]);
  for (int32_t i = 0; i < 40; ++i) {
    TerrainColours[i] = Pack(Terrain[i]);
    // The winter half starts as a copy, so terrain values without a winter row keep their usual
    // colour. The overlay below must therefore run after this loop.
    TerrainColours[40 + i] = TerrainColours[i];
  }
  // First counts from terrain value 128: the second colour of row 148 lands at 40 + 148 - 128 + 1
  // = 61.
  for (const WinterRow& row : Winter)
    for (int32_t i = 0; i < row.Count; ++i) TerrainColours[40 + row.First - 128 + i] = Pack(row.Colours[i]);
}
