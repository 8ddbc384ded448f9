#pragma once
// Where the map view lies on the screen and where a tile of the map lands in it.
#include <cstdint>

#include "world/WorldTypes.h"

// The display size; 640 x 480 until the display mode is set.
extern int32_t ScreenWidth;
extern int32_t ScreenHeight;

// The map view: right of the side panel, below the top bar, to the screen's edges.
constexpr int32_t ViewLeft = 200;
constexpr int32_t ViewTop = 48;
// Tile rows are laid out from 40, so the top 8 pixels of the first row lie under the top bar.
constexpr int32_t TileRowsTop = 40;

// Top-left corner of tile (x, y) on the screen for the current origin and fine offset.
int32_t TileLeft(int32_t x);
int32_t TileTop(int32_t y);
// The anchor of tile (x, y): buildings and map objects stand with their bottom on AnchorY.
inline int32_t AnchorX(int32_t x) { return TileLeft(x) - 4; }
inline int32_t AnchorY(int32_t y) { return TileTop(y) + 40; }
