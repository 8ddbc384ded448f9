#include "world/ViewState.h"

#include <algorithm>
#include <cstring>

#include "world/MapLayers.h"
#include "world/ViewOutcalls.h"

int32_t ScreenWidth = 640;
int32_t ScreenHeight = 480;

TViewState ViewState;

namespace {
// The program-start values are in place before anything reads the record.
const struct TViewStateStart {
  TViewStateStart() { InitViewState(); }
} viewStateStart;
}  // namespace

void InitViewState() {
  std::memset(ViewState.MilestoneFlags, 0, sizeof ViewState.MilestoneFlags);
  std::memset(ViewState.BuildMenuSlots, EmptyBuildMenuSlot, sizeof ViewState.BuildMenuSlots);
  ViewState.LoadedGroundSet = NoGroundSet;
}

void UpdateViewOrigin() {
  ViewState.OriginX = ViewState.ScrollX / TileWidth;
  ViewState.FineX = ViewState.ScrollX - TileWidth * ViewState.OriginX;
  ViewState.OriginY = ViewState.ScrollY / TileHeight;
  ViewState.FineY = ViewState.ScrollY - TileHeight * ViewState.OriginY;
}

void SetViewScrollLimits(int32_t screenWidth, int32_t screenHeight) {
  // Whole tiles, truncated: at 800 x 600 the origin goes to 202 x 196, so that the
  // last map row can be seen whole. Rounding the visible tiles instead (27.6 rows to
  // 28) would stop the view at row 195 and hide the bottom row.
  const int32_t across = std::max(0, screenWidth - ViewLeft) / TileWidth;
  const int32_t down = std::max(0, screenHeight - ViewTop) / TileHeight;
  ViewState.MaxOriginX = std::max(0, MapSize - 1 - across);
  ViewState.MaxOriginY = std::max(0, MapSize - 1 - down);
  ViewState.MaxScrollX = ViewState.MaxOriginX * TileWidth;
  ViewState.MaxScrollY = ViewState.MaxOriginY * TileHeight;
}

void ClampViewScroll() {
  ViewState.ScrollX = std::clamp(ViewState.ScrollX, 0, std::max(0, ViewState.MaxScrollX));
  ViewState.ScrollY = std::clamp(ViewState.ScrollY, 0, std::max(0, ViewState.MaxScrollY));
}

void SetViewScroll(int32_t scrollX, int32_t scrollY) {
  ViewState.ScrollX = scrollX;
  ViewState.ScrollY = scrollY;
  ClampViewScroll();
}

void SetViewMarkIfEmpty(int32_t x, int32_t y, uint8_t value) {
  if (!InsideMap(x, y)) return;
  uint8_t& cell = ViewState.MiniMapBlinkLayer[CellIndex(x, y)];
  if (cell != 0) return;
  cell = value;
  ViewOutcalls.UpdateMiniMapArea(x, y, 0, 0);
}

void AgeTileMarks() {
  for (uint8_t& cell : ViewState.TileMarkLayer) {
    if ((cell & ObjectMarkBit) == 0) continue;
    cell = cell < ObjectMarkLast ? static_cast<uint8_t>(cell + 1) : 0;
  }
}

int32_t GroundSetOfMonth(int32_t month) {
  static constexpr int32_t Sets[12] = {1, 2, 2, 2, 3, 3, 3, 2, 2, 4, 4, 1};
  return Sets[month >= 0 && month < 12 ? month : 0];
}

void ViewStateLoaded() {
  ViewState.LoadedGroundSet = NoGroundSet;
  SetViewScrollLimits(ScreenWidth, ScreenHeight);
  ClampViewScroll();
  UpdateViewOrigin();
}
