#pragma once
// The mini map's colours, packed once at start-up for the screen's pixel format
// (the mini map writes pixels straight into a locked picture).
#include <cstdint>

constexpr int32_t TerrainColourCount = 80;  // 0..39 ground sets 2..4, 40..79 winter

extern uint16_t BlinkColours[2];
extern uint16_t FigureOwnerColours[4];
extern uint16_t BuildingOwnerColours[4];
extern uint16_t MiniMapPalette[7];  // 0..3 sector hatch per player, 5 sector border, 6 unexplored
extern uint16_t TerrainColours[TerrainColourCount];

// Fills every table above from PixelFormat16; call after the format is analysed.
void ComputeColorWords();

namespace minimap_colours {
// Packs 5-bit red, green and blue for PixelFormat16; a 5-bit value is doubled into
// a 6-bit channel. Kept apart from the world's own PackRGB16, which packs values
// already scaled to the channel widths.
uint16_t PackRGB16(uint32_t r, uint32_t g, uint32_t b);
}  // namespace minimap_colours
