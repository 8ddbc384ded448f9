#include "graphics/MiniMap.h"

void UpdateMiniMapArea(int32_t, int32_t, int32_t, int32_t) {}
void DrawMiniMapView() {}
