#pragma once
// Where the map view lies on the screen and where a tile of the map lands in it.
#include <cstdint>

#include "world/ViewState.h"  // ScreenWidth, ScreenHeight, ViewLeft, ViewTop
#include "world/WorldTypes.h"

// Offsets of a picture from its tile or building that only damaged data holds: such
// a picture lies off every screen and is skipped before it enters the position sums.
constexpr int32_t MaxPictureOffset = 1 << 16;
constexpr bool FarPictureOffset(int32_t dx, int32_t dy) {
  return dx < -MaxPictureOffset || dx > MaxPictureOffset || dy < -MaxPictureOffset || dy > MaxPictureOffset;
}

// Tile rows are laid out from 40, so the top 8 pixels of the first row lie under the top bar.
constexpr int32_t TileRowsTop = 40;

// Top-left corner of tile (x, y) on the screen for the current origin and fine offset.
int32_t TileLeft(int32_t x);
int32_t TileTop(int32_t y);
// The anchor of tile (x, y): buildings and map objects stand with their bottom on AnchorY.
inline int32_t AnchorX(int32_t x) { return TileLeft(x) - 4; }
inline int32_t AnchorY(int32_t y) { return TileTop(y) + 40; }

// The anchor tile a placing click at screen point (x, y) builds on: nine columns
// left of the tile under the pointer. The building's ghost stands on it too, so
// that the building appears where its ghost stood.
struct TPlacementSite {
  int32_t X = 0, Y = 0;
};
TPlacementSite PlacementSiteAt(int32_t x, int32_t y);

// The anchor tile a person standing on tile (x, y) founds its building on: two
// columns left of it, on its row. The founding ghost stands on it too.
inline TPlacementSite FoundingSiteOf(int32_t x, int32_t y) { return {x - 2, y}; }
