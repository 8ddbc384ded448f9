// The periodic defence scan: every tenth frame sixteen building slots of the local
// player are examined for enemies within reach, and a band of mini-map rows with
// blinking cells is redrawn.
#include <algorithm>

#include "graphics/DefenceReach.h"
#include "graphics/FrameState.h"
#include "graphics/MapView.h"
#include "graphics/MiniMap.h"
#include "graphics/ViewSprites.h"
#include "world/PanelLinks.h"
#include "world/ViewOutcalls.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {
constexpr int32_t ScanInterval = 10;
constexpr int32_t BlinkBands = 14;
constexpr int32_t SlotsPerScan = 16;

int32_t ImageCell(const char* name) { return GetImageCell(name); }

bool IsVisibleCannon(int32_t slot) {
  for (int32_t i = 0; i < VisibleCannonCount; ++i)
    if (VisibleCannons[i] == slot) return true;
  return false;
}

void RefreshBlinkRow(int32_t row) {
  if (row < 0 || row >= MapSize) return;
  for (int32_t x = 0; x < MapSize; ++x)
    if (ViewState.MiniMapBlinkLayer[CellIndex(x, row)] != 0) ViewOutcalls.UpdateMiniMapArea(x, row, 0, 0);
}

bool ScanSlot(int32_t slot) {
  const TBauSpritesInfoIndex& b = Buildings[slot];
  if (!IsBuildingSlot(slot) || b.ConstructionStage != 0 || b.Owner != GameState.LocalPlayer) return false;
  const int32_t owner = b.Owner;
  bool found = false;
  if (b.Type == btKanonenstellung) {
    const bool dealsDamage = !IsVisibleCannon(slot);
    ForEachReachTile(ImageCell("kanonenpower"), b.X + 3, b.Y - 2, [&](int32_t tx, int32_t ty) {
      const TReachTarget target = FindReachTarget(tx, ty, owner);
      if (!target.Found()) return;
      if (dealsDamage) DealDefenceDamage(target, tx, ty);
      SetViewMarkIfEmpty(tx, ty, 10);
      found = true;
    });
  } else if (b.Type == btWachturm) {
    ForEachReachTile(ImageCell("Powerimage38"), b.X, b.Y, [&](int32_t tx, int32_t ty) {
      if (!FindReachTarget(tx, ty, owner).Found()) return;
      SetViewMarkIfEmpty(tx, ty, 10);
      found = true;
    });
  }
  return found;
}
}  // namespace

bool ScanDefences() {
  if (OverviewRendering) return false;
  // The countdown, band and slot come from saved games too: keep them in range
  // whatever was read, before they are counted on.
  ViewState.DefenceScanCountdown = std::clamp(ViewState.DefenceScanCountdown, 0, ScanInterval);
  if (--ViewState.DefenceScanCountdown > 0) return false;
  ViewState.DefenceScanCountdown = ScanInterval;
  ViewState.BlinkRefreshBand = PositiveMod(PositiveMod(ViewState.BlinkRefreshBand, BlinkBands) + 1, BlinkBands);
  ViewState.DefenceScanSlot = PositiveMod(ViewState.DefenceScanSlot, BuildingSlots);
  bool found = false;
  for (int32_t k = 0; k < SlotsPerScan; ++k) {
    RefreshBlinkRow(ViewState.BlinkRefreshBand + BlinkBands * k);
    ViewState.DefenceScanSlot = PositiveMod(ViewState.DefenceScanSlot + 1, BuildingSlots);
    if (ScanSlot(ViewState.DefenceScanSlot)) found = true;
  }
  return found;
}
