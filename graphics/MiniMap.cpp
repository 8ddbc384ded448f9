#include "graphics/MiniMap.h"

// The mini map's redraw of a map area is still to come: it stands unbound in ViewOutcalls.
void DrawMiniMapView() {}
