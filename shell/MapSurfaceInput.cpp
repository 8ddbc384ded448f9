#include "shell/MapSurfaceInput.h"

#include "graphics/MapClick.h"
#include "shell/GameTick.h"
#include "shell/HelpPictures.h"
#include "shell/ShellState.h"
#include "world/MapLayers.h"
#include "world/PanelLinks.h"
#include "world/SidePanel.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t ViewLeftEdge = 200, ViewTopEdge = 48;
constexpr uint16_t NoBuildingOnTile = 2048;

TCursor OwnerCursor(int32_t owner) { return owner == GameState.LocalPlayer ? MapCursorNormal : MapCursorAttack; }

}  // namespace

bool SurfaceTile(int32_t x, int32_t y, int32_t& tileX, int32_t& tileY) {
  // Left of and above the view lie the panels: no tile there (a division that
  // rounds toward zero would give them the view's first column and row).
  if (x < ViewLeftEdge || y < ViewTopEdge) return false;
  tileX = (x - ViewLeftEdge) / TileWidth + ViewState.OriginX;
  tileY = (y - ViewTopEdge) / TileHeight + ViewState.OriginY;
  return tileX >= 0 && tileX < MapSize && tileY >= 0 && tileY < MapSize;
}

TCursor CursorForTile(int32_t tileX, int32_t tileY) {
  // The layers come from map and game files: a value that names no record is
  // taken as nothing on the tile.
  const uint16_t figure = GetMapFigure(tileX, tileY);
  if (IsFigureSlot(figure)) return OwnerCursor(Figures[figure].Owner);
  const uint16_t building = GetMapBuilding(tileX, tileY);
  if (building != NoBuildingOnTile && IsBuildingSlot(building)) return OwnerCursor(Buildings[building].Owner);
  return MapCursorNormal;
}

void SurfaceMouseDown(TMouseButton button, int32_t x, int32_t y) {
  GameState.MapDragFlag = 0;
  if (HelpMode) LeaveHelpMode();
  if (!StartingUp) {
    if (button == mbLeft) ClickMap(x, y);
    if (button == mbRight) SetMapClickDone();
  }
  if (GameResult > 0) ClickMessageScreen(x, y);
}

void SurfaceMouseMove(TShiftState shift, int32_t x, int32_t y, TCursor& cursor) {
  SetStatusText("");
  if (StartingUp) return;
  int32_t tileX = 0, tileY = 0;
  if (SurfaceTile(x, y, tileX, tileY) && cursor != crNone) cursor = CursorForTile(tileX, tileY);
  // The map is dragged with the right button held; once dragging, the flag keeps it so.
  if (GameState.MapDragFlag == 1 || GameState.RightButtonFlag == 1 || (shift & ssRight) != 0) {
    DragScrollMap(x, y, GameState.PrevMouseX, GameState.PrevMouseY);
    return;
  }
  SetDragEnd(x, y);
  GameState.PrevMouseX = GameState.MouseX;
  GameState.PrevMouseY = GameState.MouseY;
  GameState.MouseX = x;
  GameState.MouseY = y;
}

void ResetSurfaceInput() { GameState.RightButtonFlag = 0; }

void SurfaceMouseUp(TMouseButton button, int32_t x, int32_t y, TCursor& cursor, int32_t& tag) {
  cursor = MapCursorNormal;
  if (!StartingUp) {
    if (button == mbLeft) SelectOrOrderFigures(x, y);
    if (button == mbRight) EndMapMouse();
  }
  // While the right button is held, every frame puts the pointer back where the
  // drag began; a flag left set after the release would hold the pointer on the
  // map for the rest of the game, and clicks meant for the panels would land there.
  if (button == mbRight) GameState.RightButtonFlag = 0;
  GameState.MapDragFlag = 0;
  tag = 0;
}
