#include "graphics/MiniMap.h"

// UpdateMiniMapArea still stands among the simulation's pending parts.
void DrawMiniMapView() {}
