#pragma once
// The mini map beside the view and the overview map.
#include <cstdint>

// Redraws the mini-map pixels of the map area from (x, y) over width x height
// more cells (0, 0 = one cell).
void UpdateMiniMapArea(int32_t x, int32_t y, int32_t width, int32_t height);
// The mini map's frame on the view. Still to come.
void DrawMiniMapView();
