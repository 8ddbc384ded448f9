#include "graphics/MiniMap.h"

#include <algorithm>
#include <string>

#include "graphics/ColourConstants.h"
#include "graphics/Drawing.h"
#include "graphics/FrameState.h"
#include "graphics/dx/DXDraws.h"
#include "world/MapLayers.h"
#include "world/PlayerRecord.h"
#include "world/Random.h"
#include "world/TextTables.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

TDirectDrawSurface* MiniMapPicture = nullptr;
TDirectDrawSurface* MiniMapSmallPicture = nullptr;
TDirectDrawSurface* PlayerBoxPicture = nullptr;
TDirectDrawSurface* PlayerIconStrip = nullptr;
TDirectDrawSurface* OverviewPicture = nullptr;
TDirectDrawSurface* PanelVideoSurface = nullptr;
TMiniMapState MiniMap;

namespace {
constexpr int32_t FirstAnimalType = 26;
constexpr int32_t FreeGround = 255;
constexpr int32_t LastFootprint = 39;
constexpr int32_t FirstTerrainColour = 128;
constexpr int32_t TerrainColoursPerSet = 40;
constexpr int32_t PlainGround = 132;  // the first of the six shades of free ground
constexpr int32_t WinterGroundSet = 1;
constexpr uint16_t BorderColour = 5, UnexploredColour = 6;  // indices into MiniMapPalette
constexpr uint32_t PanelTextColour = 0x00C0C0C0;            // RGB(192, 192, 192)
constexpr uint32_t DebugTextColour = 0x00C08080;            // RGB(128, 128, 192)
constexpr int32_t DebugBuildingLines = 40;
constexpr int32_t ViewFrameWidth = 21, ViewFrameHeight = 27;
constexpr double FrameScale = 0.8036001286;  // 180 / 224: a map cell on the panel
constexpr double PartScaleX = 0.2081151832, PartScaleY = 0.2268188302;

// Terrain colour of a cell; free ground gets one of its shades from the presentation
// stream (only this machine sees it). Values without a colour of their own, which
// the map should not hold on bare cells, take the nearest one.
uint16_t TerrainColour(int32_t t) {
  if (t == FreeGround) t = PlainGround + PresentationRandomInt(6);
  const int32_t index = std::clamp(t - FirstTerrainColour, 0, TerrainColoursPerSet - 1);
  return TerrainColours[index + (ViewState.GroundSet == WinterGroundSet ? TerrainColoursPerSet : 0)];
}

// A blinking cell shows the two blink colours in turn while its count runs down.
bool Blinking(int32_t c, int32_t r, uint16_t& colour) {
  uint8_t& n = ViewState.MiniMapBlinkLayer[CellIndex(c, r)];
  if (n >= 2) {
    colour = BlinkColours[n & 1];
    --n;
    return true;
  }
  if (n == 1) n = 0;
  return false;
}

uint16_t OwnerColour(const uint16_t (&table)[4], int32_t owner) {
  return IsPlayerIndex(owner) ? table[owner] : MiniMapPalette[UnexploredColour];
}

bool SectorBorder(int32_t c, int32_t r, int32_t s) {
  if (c == 0 || r == 0) return false;
  return GetMapSector(c - 1, r) != s || GetMapSector(c, r - 1) != s || GetMapSector(c - 1, r - 1) != s;
}

uint16_t CellColour(int32_t c, int32_t r, int32_t local) {
  const bool seen = GetMapVisibility(c, r) == local;
  const uint16_t unexplored = MiniMapPalette[UnexploredColour];
  uint16_t colour = 0;
  const int32_t figure = GetMapFigure(c, r);
  if (IsFigureSlot(figure) && Figures[figure].Type < FirstAnimalType) {
    if (!seen) return unexplored;
    return Blinking(c, r, colour) ? colour : OwnerColour(FigureOwnerColours, Figures[figure].Owner);
  }
  const int32_t building = GetMapBuilding(c, r);
  if (building != NoBuilding && IsBuildingSlot(building)) {
    if (!seen) return unexplored;
    return Blinking(c, r, colour) ? colour : OwnerColour(BuildingOwnerColours, Buildings[building].Owner);
  }
  const int32_t t = GetMapTerrain(c, r);
  if (!seen) return unexplored;
  // A footprint without its building has no colour of its own: it shows as plain ground.
  if (t <= LastFootprint) return TerrainColour(PlainGround);
  if (Blinking(c, r, colour)) return colour;
  if (!MiniMap.SectorMapMode) return TerrainColour(t);
  const int32_t s = GetMapSector(c, r);
  if (SectorBorder(c, r, s)) return MiniMapPalette[BorderColour];
  colour = TerrainColour(t);
  if (s < 128 && ((c + r) & 1) == 1) colour = MiniMapPalette[s & 3];
  return colour;
}

void DrawPlayerBox(TDirectDrawSurface* screen) {
  const int32_t last = std::clamp(GameState.LastPlayerIndex, 0, MaxPlayers - 1);
  if (last > 1) CopyPicture(screen, MiniMapLeft + 37, MiniMapTop + 108, PlayerBoxPicture, {0, 0, 137, 26});
  if (last > 2) CopyPicture(screen, MiniMapLeft + 37, MiniMapTop + 147, PlayerBoxPicture, {0, 26, 137, 52});
  for (int32_t i = 0; i <= last; ++i) {
    DrawTextOnSurface(MiniMapLeft + 44, MiniMapTop + 36 + 39 * i, GetPlayerName(Players[i]), PanelTextColour, 8);
    DrawTextOnSurface(MiniMapLeft + 140, MiniMapTop + 34 + 39 * i, std::to_string(GameState.PlayerScores[i]),
                      PanelTextColour, 10);
  }
}

void DrawDebugBuildingList() {
  for (int32_t i = 0; i < DebugBuildingLines && i < BuildingTypeCount; ++i)
    DrawTextOnBuffer(224 + 160 * (i / 32), 64 + 14 * (i % 32),
                     std::to_string(i) + ": " + std::string(BuildingTypeNames[static_cast<size_t>(i)]), DebugTextColour,
                     12);
}
}  // namespace

void MakeMiniMapPictures(TDirectDraw* dd) {
  if (dd == nullptr) return;
  MiniMapPicture = new TDirectDrawSurface(dd);
  MiniMapPicture->SetSize(MiniMapPictureSize, MiniMapPictureSize);
  MiniMapPicture->Fill(0);
  OverviewPicture = new TDirectDrawSurface(dd);
  OverviewPicture->SetSize(2 * OverviewQuarterWidth, 2 * OverviewQuarterHeight);
  OverviewPicture->Fill(0);
  UpdateMiniMapArea(0, 0, MapSize - 1, MapSize - 1);
}

void UpdateMiniMapArea(int32_t x, int32_t y, int32_t width, int32_t height) {
  TDirectDrawSurface* picture = MiniMapPicture;
  if (picture == nullptr || picture->BitCount() != 16 || picture->Width() < MiniMapPictureSize ||
      picture->Height() < MiniMapPictureSize)
    return;
  const int32_t left = std::max(x, 0), top = std::max(y, 0);
  const int32_t right = static_cast<int32_t>(std::min<int64_t>(int64_t{x} + width, MapSize - 1));
  const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{y} + height, MapSize - 1));
  if (left > right || top > bottom) return;
  platform::DDSURFACEDESC desc{};
  desc.dwSize = 108;
  if (!picture->Lock(nullptr, desc)) return;
  auto* pixels = static_cast<uint8_t*>(desc.lpSurface);
  const int32_t local = GameState.LocalPlayer;
  for (int32_t r = bottom; r >= top; --r) {
    auto* row = reinterpret_cast<uint16_t*>(pixels + static_cast<ptrdiff_t>(r + MiniMapBorder) * desc.lPitch);
    for (int32_t c = right; c >= left; --c) row[c + MiniMapBorder] = CellColour(c, r, local);
  }
  picture->Unlock(desc.lpSurface);
}

TMiniMapFrame MiniMapViewFrame() {
  const int32_t ox = std::clamp(ViewState.OriginX, 0, MapSize - 1);
  const int32_t oy = std::clamp(ViewState.OriginY, 0, MapSize - 1);
  int32_t left = static_cast<int32_t>(MiniMapLeft + 1 + ox * FrameScale);
  int32_t top = static_cast<int32_t>(MiniMapTop + oy * FrameScale);
  if (left + ViewFrameWidth >= MiniMapLeft + MiniMapWidth - 1) left = MiniMapLeft + MiniMapWidth - 23;
  if (top + ViewFrameHeight >= MiniMapTop + MiniMapHeight - 1) top = MiniMapTop + MiniMapHeight - 28;
  return {left, top};
}

void DrawMiniMapView() {
  if (OverviewRendering) return;
  if (MiniMap.DebugBuildingList) DrawDebugBuildingList();
  TDirectDrawSurface* screen = ScreenSurface();
  if (!MiniMap.OverviewOpen && !AdvisorVideoOn) {
    CopyPicture(screen, MiniMapLeft + 1, MiniMapTop, MiniMapSmallPicture, {0, 0, 180, 180});
    DrawPlayerBox(screen);
  }
  if ((MiniMap.SectorMapMode || MiniMap.TerrainMapMode) && !AdvisorVideoOn) {
    // The part of the picture around the view; kept inside the picture.
    const int32_t span = MiniMapPictureSize - 2 * MiniMapBorder - 180;
    const int32_t sx = std::clamp(static_cast<int32_t>(std::max(0, ViewState.OriginX) * PartScaleX), 0, span);
    const int32_t sy = std::clamp(static_cast<int32_t>(std::max(0, ViewState.OriginY) * PartScaleY), 0, span);
    CopyPicture(screen, MiniMapLeft + 1, MiniMapTop, MiniMapPicture,
                {sx + MiniMapBorder, sy + MiniMapBorder, sx + MiniMapBorder + 180, sy + MiniMapBorder + 180});
    const TMiniMapFrame f = MiniMapViewFrame();
    DrawOutlineOn(screen, {f.Left, f.Top, f.Left + ViewFrameWidth, f.Top + ViewFrameHeight}, ViewFrameColour);
  }
}
