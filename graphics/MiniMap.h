#pragma once
// The mini map in the side panel (sector or terrain mode, with the view's
// rectangle and the player box), drawn each frame from the mini-map picture.
#include <array>
#include <cstdint>
#include <string>

#include "graphics/MiniMapPicture.h"

// The lines of the debug text list (MiniMap.DebugTextList), written by the shell.
constexpr int32_t DebugTextLines = 27;
extern std::array<std::string, DebugTextLines> DebugText;

// Draws the debug lists, the mini map, its player box, the view's rectangle and, in a
// network game, the chat lines onto the screen's back surface.
void DrawMiniMapView();
// The view's rectangle on the mini map for the current origin, kept inside the panel.
struct TMiniMapFrame {
  int32_t Left, Top;
};
TMiniMapFrame MiniMapViewFrame();
