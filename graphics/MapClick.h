#pragma once
// The local player's mouse work on the map view: choosing a tile, selecting
// figures, giving orders, the drag rectangle and scrolling. Coordinates are screen
// pixels unless named tile.
#include <cstdint>

#include "world/FoundedBuildings.h"

void ClickMap(int32_t x, int32_t y);  // left press
// A figure is met where it is drawn (its frame on the screen); a building by the
// tile rule of its layer.
void ClickMapTile(int32_t x, int32_t y);
// Selects the figures drawn inside a drag box, or orders the selected ones: at a
// foreign figure drawn under the point, to the tile where a walker stands with its
// feet on the point, or at a foreign building there.
void SelectOrOrderFigures(int32_t x, int32_t y);  // left release
// The status line when the selected figures cannot go where the player clicked.
inline constexpr const char* NoWalkText = "Dorthin kann niemand gehen";
// The frontmost figure not owned by the local player drawn over screen point (x, y).
int32_t ForeignFigureDrawnAt(int32_t x, int32_t y);
// The drag rectangle from its start and end corner, whichever way it was drawn;
// wider and taller than 4 pixels it selects, else the release is a click.
struct TDragBox {
  int32_t Left, Top, Right, Bottom;
  bool IsBox() const;
};
TDragBox DragBox();
void BuildWithSelectedPerson(int32_t mouseX, int32_t mouseY, int32_t movingBuildingType);
void EndMapMouse();      // right release
// Ends the placing of a building from the build menu or by a figure, as a right
// click does, and keeps the selection; false when nothing was being placed.
bool CancelPlacing();
void SetMapClickDone();  // right press
void SetDragEnd(int32_t x, int32_t y);
void DrawDragFrame();
void DragScrollMap(int32_t x, int32_t y, int32_t previousX, int32_t previousY);
void EdgeScrollMap();
void PlayBuildingClickSound(int32_t type);
// Centres the view on the local player's start tile.
void CenterViewOnHome();
