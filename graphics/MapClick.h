#pragma once
// The local player's mouse work on the map view: choosing a tile, selecting
// figures, giving orders, the drag rectangle and scrolling. Coordinates are screen
// pixels unless named tile.
#include <cstdint>

#include "world/FoundedBuildings.h"

void ClickMap(int32_t x, int32_t y);  // left press
void ClickMapTile(int32_t x, int32_t y);
void SelectOrOrderFigures(int32_t x, int32_t y);  // left release
// A figure not owned by the local player on the tile, left of it, left and above
// it, or above it (in this order); 0 for none.
int32_t FindForeignFigureAt(int32_t tileX, int32_t tileY);
void BuildWithSelectedPerson(int32_t mouseX, int32_t mouseY, int32_t movingBuildingType);
void EndMapMouse();      // right release
void SetMapClickDone();  // right press
void SetDragEnd(int32_t x, int32_t y);
void DrawDragFrame();
void DragScrollMap(int32_t x, int32_t y, int32_t previousX, int32_t previousY);
void EdgeScrollMap();
void PlayBuildingClickSound(int32_t type);
// Centres the view on the local player's start tile.
void CenterViewOnHome();
