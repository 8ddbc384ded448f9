/*
 * Composes the frame while the overview is open and turns mouse input on both maps into scroll
 * positions and mode changes. ComposeFrameAndMaps has DrawOverview draw the ordinary view and lay
 * the map pictures over it; on some frames the view is first rendered four times to refill the
 * overview picture. A left click on the overview is only stored by PickOverviewMapCell, so it must
 * come before JumpToOverviewMapCell, which scrolls there. The handlers share MiniMap, and the
 * button images double as state: the toggles read them back to decide what a click does.
 */
#include "graphics/Overview.h"

#include <algorithm>

#include "graphics/DSSTREAM.h"
#include "graphics/Drawing.h"
#include "graphics/FrameState.h"
#include "graphics/MapView.h"
#include "graphics/MapViewOutcalls.h"
#include "graphics/MiniMap.h"
#include "graphics/dx/DXDraws.h"
#include "world/PanelLinks.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {
constexpr uint32_t ClickSound = 31;
constexpr int32_t PanelClickBottom = 201;  // the mode buttons lie below
constexpr int32_t PreviewColumns = 26, PreviewRows = 36;
constexpr int32_t MaxPreviewX = 197;  // as the overview panel's mouse keeps it
constexpr int32_t OverviewTop = 58;   // map cell (0, 0) under the overview panel (its left edge is 210)
constexpr int32_t WindowedPictureLeft = 430;
constexpr int32_t ComposeInterval = 8;  // the quarters are rendered every ninth frame
int32_t composeCountdown = 0;

// The advisor's video in the panel gives way to any use of the maps.
void ClearPanelVideo() { GameState.AdvisorSpeaking = 0; }

void RedrawWholeMiniMap() { UpdateMiniMapArea(0, 0, MapSize - 1, MapSize - 1); }

void CloseOverview() {
  // ToggleOverviewMap takes cell 1 as closed and does not look at OverviewOpen, so image, panel
  // and flag must change together. The map modes stay as they are.
  SetImageCell("BigMapImage", 1);
  SetControlVisible("BigMapPanel", false);
  MiniMap.OverviewOpen = 0;
}

// The mini-map click scrolls so that the clicked point lies at the view's top-left.
void ScrollToPanelPoint(int32_t x, int32_t y) {
  // Clicks near the panel's edge are held to 0..162 and 0..157, then scaled to map pixels: x = 119
  // gives dx = 100 and a scroll of 3445, the fraction being dropped.
  const int32_t dx = std::clamp(x - (MiniMapLeft + 10), 0, MiniMapWidth - 20);
  const int32_t dy = std::clamp(y - (MiniMapTop + 13), 0, MiniMapHeight - 23);
  SetViewScroll(static_cast<int32_t>(dx * 34.4596), static_cast<int32_t>(dy * 24.888));
  UpdateViewOrigin();
}

void SetModeButtons() {
  // ShowMiniMapMode compares against the released cells 3 and 5, so call this after each change of
  // a mode.
  SetImageCell("SEKImage", MiniMap.SectorMapMode ? 2 : 3);
  SetImageCell("GeoImage", MiniMap.TerrainMapMode ? 4 : 5);
}

// Four renders of the map view, each shrunk into a quarter of the overview picture.
void RenderOverviewQuarters(int32_t x, int32_t y) {
  TDirectDrawSurface* overview = OverviewPicture;
  // The source rectangle below reaches to 800 x 600 and the four quarters fill 294 x 270, so
  // smaller surfaces are refused before any state is changed.
  if (overview == nullptr || FrameSurface == nullptr || overview->Width() < 2 * OverviewQuarterWidth ||
      overview->Height() < 2 * OverviewQuarterHeight || FrameSurface->Width() < 800 || FrameSurface->Height() < 600)
    return;
  const TViewState saved = ViewState;
  OverviewRendering = 1;
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t col = 0; col < 2; ++col) {
      // Neighbouring quarters start 21 columns and 27 rows apart: from (100, 50) the origins are
      // (100, 50), (121, 50), (100, 77) and (121, 77). The fine offsets are zeroed so that each
      // starts on a whole tile.
      ViewState.OriginX = x + 21 * col;
      ViewState.OriginY = y + 27 * row;
      ViewState.FineX = ViewState.FineY = 0;
      DrawMapViewFrame();
      const platform::RECT source{ViewLeft, ViewTop, 800, 600};
      const platform::RECT dest{OverviewQuarterWidth * col, OverviewQuarterHeight * row,
                                OverviewQuarterWidth * (col + 1), OverviewQuarterHeight * (row + 1)};
      overview->Blt(&dest, FrameSurface, &source, BltFlags[0], platform::DDBLTFX{});
    }
  // The ordinary view drawn next needs its own origin and fine offsets back. Other fields of
  // ViewState are not restored.
  ViewState.OriginX = saved.OriginX;
  ViewState.OriginY = saved.OriginY;
  ViewState.FineX = saved.FineX;
  ViewState.FineY = saved.FineY;
  OverviewRendering = 0;
}

void DrawOverview(int32_t x, int32_t y) {
  x = std::clamp(x, 0, MaxPreviewX);
  y = std::clamp(y, 0, MapSize - PreviewRows);
  // The test sees the value before it is lowered. After a render it is 8, the next eight frames
  // see 8 down to 1 and skip, and the ninth sees 0 and renders.
  if (composeCountdown-- <= 0) {
    composeCountdown = ComposeInterval;
    RenderOverviewQuarters(x, y);
  }
  // The quarters were rendered through the same frame surface, so the ordinary view must be drawn
  // after them and before the pictures that lie on top.
  DrawMapViewFrame();
  CopyPicture(ScreenSurface(), MiniMapLeft + 1, MiniMapTop, OverviewPicture, {0, 0, 180, 180});
  const int32_t left = WindowedMode ? WindowedPictureLeft : ViewLeft;
  CopyPicture(FrameSurface, left, ViewTop, MiniMapPicture, {0, 0, MiniMapPictureSize, MiniMapPictureSize});
  if (!WindowedMode) {
    const int32_t last = std::clamp(GameState.LastPlayerIndex, 0, MaxPlayers - 1);
    for (int32_t i = 1; i <= last; ++i)
      CopyPicture(FrameSurface, 278 + 54 * (i - 1), 288, PlayerIconStrip, {0, 12 * (i - 1), 12, 12 * i});
  }
  // Matches the picture's scale of one pixel per cell and its border: with left = 430, cell (50,
  // 30) puts the frame's corner at (490, 88) and its far corner at (516, 124).
  const int32_t frameLeft = x + left + MiniMapBorder, frameTop = y + OverviewTop;
  DrawOutlineOnBuffer({frameLeft, frameTop, frameLeft + PreviewColumns, frameTop + PreviewRows}, ViewFrameColour);
}
}  // namespace

void ComposeFrameAndMaps(int32_t x, int32_t y) {
  const int32_t width = ScreenWidth, height = ScreenHeight;
  // The quarters and the picture positions are laid out for 800 x 600, so the screen size is
  // replaced for this frame and put back at the end. An early return added between would leave it
  // changed.
  ScreenWidth = 800;
  ScreenHeight = 600;
  if (AdvisorVideoOn) {
    DrawMapViewFrame();
    if (GameState.AdvisorSpeaking)
      CopyPicture(ScreenSurface(), MiniMapLeft + 1, MiniMapTop, PanelVideoSurface, {0, 0, 180, 180});
  } else {
    DrawOverview(x, y);
  }
  ScreenWidth = width;
  ScreenHeight = height;
}

void RenderOverviewOnNextFrame() { composeCountdown = 0; }

void StartMiniMapScroll(int32_t button, int32_t x, int32_t y) {
  if (!(MiniMap.SectorMapMode || MiniMap.TerrainMapMode) || AdvisorVideoOn) return;
  if (button != MouseLeft || y >= PanelClickBottom) return;
  ClearPanelVideo();
  MiniMap.Dragging = 1;
  ScrollToPanelPoint(x, y);
}

void DragMiniMapScroll(int32_t x, int32_t y) {
  if (!MiniMap.Dragging) {
    // A drag that did not start on the mini-map belongs to the map view.
    MapViewOutcalls.TrackDragEnd(x, y);
    return;
  }
  if (MiniMap.OverviewOpen) return;
  ScrollToPanelPoint(x, y);
}

void EndMiniMapScroll(int32_t button) {
  if (button == MouseLeft) MiniMap.Dragging = 0;
}

void ToggleOverviewMap() {
  if (AdvisorVideoOn) return;
  PlayChannel0Sound(ClickSound);
  if (GetImageCell("BigMapImage") != 1) {
    CloseOverview();
    return;
  }
  SetImageCell("BigMapImage", 0);
  SetControlVisible("BigMapPanel", true);
  ClearPanelVideo();
  MiniMap.OverviewOpen = 1;
  RenderOverviewOnNextFrame();
  // The sector mode is the default when neither is on. It is set before the buttons and the redraw
  // because both depend on it.
  if (!MiniMap.SectorMapMode && !MiniMap.TerrainMapMode) MiniMap.SectorMapMode = 1;
  SetModeButtons();
  MiniMap.RedrawRequest = 1;
  RedrawWholeMiniMap();
  CopyPicture(FrameSurface, ViewLeft, ViewTop, OverviewPicture,
              {0, 0, 2 * OverviewQuarterWidth, 2 * OverviewQuarterHeight});
}

void PickOverviewMapCell(int32_t button, int32_t x, int32_t y) {
  PlayChannel0Sound(ClickSound);
  if (button == MouseRight) {
    CloseOverview();
  } else if (button == MouseLeft) {
    MiniMap.OverviewClickX = x;
    MiniMap.OverviewClickY = y;
  }
}

void JumpToOverviewMapCell() {
  ClearPanelVideo();
  // Takes the margin off the click and converts cells to map pixels: a click at (110, 113) scrolls
  // to cell (100, 100).
  SetViewScroll((MiniMap.OverviewClickX - 10) * TileWidth, (MiniMap.OverviewClickY - 13) * TileHeight);
  UpdateViewOrigin();
  CloseOverview();
}

namespace {
// The sector and terrain buttons: the pressed one switches its mode on and the other off;
// released, both modes end unless the overview is open.
void ShowMiniMapMode(const char* image, int32_t pressedCell, bool sector) {
  if (AdvisorVideoOn) return;
  PlayChannel0Sound(ClickSound);
  // The cell still shows the state before this click: the released cell means the mode was off and
  // is now switched on.
  if (GetImageCell(image) == pressedCell) {
    ClearPanelVideo();
    MiniMap.SectorMapMode = sector ? 1 : 0;
    MiniMap.TerrainMapMode = sector ? 0 : 1;
    MiniMap.RedrawRequest = 1;
    SetModeButtons();
  } else if (!MiniMap.OverviewOpen) {
    MiniMap.SectorMapMode = MiniMap.TerrainMapMode = 0;
    SetModeButtons();
  }
  RedrawWholeMiniMap();
}
}  // namespace

void ShowSectorMap() { ShowMiniMapMode("SEKImage", 3, true); }

void ShowGeoMap() { ShowMiniMapMode("GeoImage", 5, false); }
