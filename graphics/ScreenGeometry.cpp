/*
 * Converts between map tiles and screen pixels through the shared ViewState, so a result holds
 * only until the origin or fine offset changes.
 */
#include "graphics/ScreenGeometry.h"

#include "graphics/ViewSprites.h"
#include "world/ViewState.h"

// A growing fine offset moves the tiles left.
int32_t TileLeft(int32_t x) { return ViewLeft + TileWidth * (x - ViewState.OriginX) - ViewState.FineX; }
int32_t TileTop(int32_t y) { return TileRowsTop + TileHeight * (y - ViewState.OriginY) - ViewState.FineY; }

TPlacementSite PlacementSiteAt(int32_t x, int32_t y) {
  constexpr int32_t ColumnsLeftOfPointer = 9;
  return {FloorDiv(x - ViewState.FineX, TileWidth) + ViewState.OriginX - ColumnsLeftOfPointer,
          FloorDiv(y - ViewState.FineY, TileHeight) + ViewState.OriginY};
}
