#include "graphics/MiniMapPicture.h"

#include <algorithm>

#include "graphics/ColourConstants.h"
#include "graphics/dx/DXDraws.h"
#include "world/MapLayers.h"
#include "graphics/FrameRandom.h"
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
constexpr uint16_t BorderColour = 5, UnexploredColour = 6;  // indices into MiniMapPalette

// Terrain colour of a cell; free ground gets one of its shades from the frame stream
// (only this machine sees it, and the frames redraw cells too). Values without a colour of their own, which
// the map should not hold on bare cells, take the nearest one.
uint16_t TerrainColour(int32_t t) {
  if (t == FreeGround) t = PlainGround + FrameRandomInt(6);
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
