#pragma once
// The mini map beside the view and the overview map.
#include <cstdint>

// The mini map's frame on the view. Still to come.
void DrawMiniMapView();
