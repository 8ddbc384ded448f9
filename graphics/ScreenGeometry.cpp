#include "graphics/ScreenGeometry.h"

#include "world/ViewState.h"

int32_t TileLeft(int32_t x) { return ViewLeft + TileWidth * (x - ViewState.OriginX) - ViewState.FineX; }
int32_t TileTop(int32_t y) { return TileRowsTop + TileHeight * (y - ViewState.OriginY) - ViewState.FineY; }
