#pragma once
// The mini map in the side panel (sector or terrain mode, with the view's
// rectangle and the player box), drawn each frame from the mini-map picture.
#include <cstdint>

#include "graphics/MiniMapPicture.h"

// Draws the mini map, its player box and the view's rectangle onto the screen's back surface.
void DrawMiniMapView();
// The view's rectangle on the mini map for the current origin, kept inside the panel.
struct TMiniMapFrame {
  int32_t Left, Top;
};
TMiniMapFrame MiniMapViewFrame();
