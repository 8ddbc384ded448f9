/*
 * Passes mouse events on the mini map and the overview to the routines that scroll, pick and jump,
 * and keeps the preview window's corner and the overlay flag. The button handlers switch a mode
 * first and refresh the flag afterwards, because the flag is read back from MiniMap's mode fields.
 * On the overview only the press hands a point on; the click carries none.
 */
#include "shell/MapPanelInput.h"

#include "graphics/Drawing.h"
#include "graphics/MiniMapPicture.h"
#include "graphics/Overview.h"
#include "shell/MainForm.h"
#include "world/MapHelpers.h"
#include "world/PanelLinks.h"
#include "world/ViewState.h"
#include "world/WorldTypes.h"

int32_t OverviewFrameX = 0;
int32_t OverviewFrameY = 0;
uint8_t MapOverlayFlag = 0;

namespace {

constexpr int32_t OverviewPanelTop = 58;
constexpr int32_t OverviewPanelSize = 223;
constexpr int32_t FullScreenOverviewLeft = 210;
constexpr int32_t WindowedOverviewLeft = 440;  // the map picture lies at 430 plus its border
constexpr int32_t PreviewColumns = 26, PreviewRows = 36;

}  // namespace

void MapPanelMouseDown(int32_t button, int32_t x, int32_t y) { StartMiniMapScroll(button, x, y); }

void MapPanelMouseMove(int32_t x, int32_t y) {
  SetHoverText("Übersichtskarte");
  DragMiniMapScroll(x, y);
  SetCursorXY(x, y);
}

void MapPanelMouseUp(int32_t button) { EndMiniMapScroll(button); }

void BigMapImageClick() {
  // The toggle comes first because OverviewOpen is tested after it. TrackOverviewFrame expects the
  // window's centre, so half the window is added here and taken off there: OriginX 40 becomes 53
  // and then 40 again.
  ToggleOverviewMap();
  // The overview opens on the part of the map the view shows, until the mouse moves over it.
  if (MiniMap.OverviewOpen)
    TrackOverviewFrame(ViewState.OriginX + PreviewColumns / 2, ViewState.OriginY + PreviewRows / 2);
  UpdateMapOverlayFlag();
}

void SEKImageClick() {
  ShowSectorMap();
  UpdateMapOverlayFlag();
}

void GeoImageClick() {
  ShowGeoMap();
  UpdateMapOverlayFlag();
}

void BigMapPanelMouseDown(int32_t button, int32_t x, int32_t y) { PickOverviewMapCell(button, x, y); }

void BigMapPanelClick() { JumpToOverviewMapCell(); }

// Centres the window on (x, y), then pushes it back inside: x = 5 gives 5 - 13 = -8, which becomes
// 0, and on the far side the corner stops at MapSize - 27.
void TrackOverviewFrame(int32_t x, int32_t y) {
  OverviewFrameX = x - PreviewColumns / 2;
  OverviewFrameY = y - PreviewRows / 2;
  if (OverviewFrameX < 0)
    OverviewFrameX = 0;
  else if (OverviewFrameX + PreviewColumns > MapSize - 1)
    OverviewFrameX = MapSize - 1 - PreviewColumns;
  if (OverviewFrameY < 0)
    OverviewFrameY = 0;
  else if (OverviewFrameY + PreviewRows > MapSize - 1)
    OverviewFrameY = MapSize - 1 - PreviewRows;
}

void UpdateMapOverlayFlag() {
  MapOverlayFlag = (MiniMap.SectorMapMode || MiniMap.TerrainMapMode) ? 1 : 0;
  // A mode change affects the whole picture, so the area spans the full map; with both modes off
  // nothing is redrawn here.
  if (MapOverlayFlag) UpdateMiniMapArea(0, 0, MapSize - 1, MapSize - 1);
}

void PlaceOverviewPanel() {
  const int32_t left = WindowedMode ? WindowedOverviewLeft : FullScreenOverviewLeft;
  if (MainForm != nullptr && MainForm->BigMapPanel != nullptr)
    MainForm->BigMapPanel->SetBounds(left, OverviewPanelTop, OverviewPanelSize, OverviewPanelSize);
}

void ResetMapPanelInput() { OverviewFrameX = OverviewFrameY = 0; }
