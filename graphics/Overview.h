#pragma once
// The overview map over the map view and the mouse on both maps.
#include <cstdint>

constexpr int32_t MouseLeft = 0;
constexpr int32_t MouseRight = 1;

// While the overview is open the main loop calls this instead of DrawMapViewFrame:
// (x, y) is the top-left cell of the 26 x 36 cell window under the mouse.
void ComposeFrameAndMaps(int32_t x, int32_t y);
// The next ComposeFrameAndMaps renders the overview's quarters anew (they are
// otherwise renewed every ninth frame).
void RenderOverviewOnNextFrame();

void StartMiniMapScroll(int32_t button, int32_t x, int32_t y);
void DragMiniMapScroll(int32_t x, int32_t y);
void EndMiniMapScroll(int32_t button);

void ToggleOverviewMap();
void PickOverviewMapCell(int32_t button, int32_t x, int32_t y);
void JumpToOverviewMapCell();
void ShowSectorMap();
void ShowGeoMap();
