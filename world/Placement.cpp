#include "world/Placement.h"

#include "world/BuildingNames.h"
#include "world/EconomyOutcalls.h"
#include "world/NetOutcalls.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/Slots.h"
#include "world/Training.h"
#include "world/ViewOutcalls.h"
#include "world/Visibility.h"
#include "world/WorldData.h"

namespace {

constexpr uint8_t NoSectorTest = 255;
constexpr uint16_t AnimatedWater = 1780;

bool ExemptFromSector(int32_t type) {
  return BuildsOutsideOwnSector(type) || BuildingTypes[type].SectorTestByte == NoSectorTest;
}

// Calls f(cell x, cell y, footprint value) for every covered cell of the type.
template <typename F>
void ForEachFootprintCell(int32_t x, int32_t y, int32_t type, F f) {
  for (int32_t c = 0; c < FootprintColumns; ++c)
    for (int32_t r = 0; r < FootprintRows; ++r) {
      const uint8_t value = GameState.Footprints[type][c][r];
      if (value != 255) f(x + c, y + r - FootprintRise, value);
    }
}

// A cell off the map is nobody's sector, for every player alike (the layer reads
// 1 there, which would let player 1 alone build at the edge).
bool InPlayersSector(int32_t x, int32_t y, int32_t player) { return InsideMap(x, y) && GetMapSector(x, y) == player; }

}  // namespace

bool BuildsOutsideOwnSector(int32_t type) { return type == btBuergerhaus || type == btKirche || type == btHafen; }

bool FootprintCovers(int32_t type, int32_t column, int32_t row) {
  return GameState.Footprints[type][column][row] != 255;
}

// The tests run cell by cell and the last fault found wins: looking from the last
// cell back, the first cell with a fault gives the answer, and a site the computer
// tries in vain is mostly refused without looking at all of it.
TSiteFault TestBuildingSite(int32_t x, int32_t y, int32_t player, int32_t money, int32_t builder, int32_t type) {
  const bool sectorTested = !ExemptFromSector(type);
  for (int32_t c = FootprintColumns - 1; c >= 0; --c) {
    for (int32_t r = FootprintRows - 1; r >= 0; --r) {
      // Within a cell the sector is tested last.
      if (sectorTested && !InPlayersSector(x + c, y + r, player) && !InPlayersSector(x + c - 5, y + r - 5, player))
        return TSiteFault::ForeignSector;
      if (!FootprintCovers(type, c, r)) continue;
      const int32_t cx = x + c;
      const int32_t cy = y + r - FootprintRise;
      if (type == btHafen) {
        if (GetMapTerrain(cx, cy) != Water) return TSiteFault::NeedsWater;
        continue;
      }
      const uint16_t figure = GetMapFigure(cx, cy);
      if ((builder != 0 && figure != 0 && figure != builder) || GetMapTerrain(cx, cy) != FreeGround)
        return TSiteFault::Blocked;
    }
  }
  return money < GameState.BuildingCosts[type][0] ? TSiteFault::Money : TSiteFault::None;
}

const char* SiteFaultText(TSiteFault fault) {
  switch (fault) {
    case TSiteFault::Money:
      return "Sie haben zu wenig Geld zum Bauen";
    case TSiteFault::Blocked:
      return "Hier kann nicht gebaut werden";
    case TSiteFault::NeedsWater:
      return "Der Hafen kann nur im Wasser gebaut werden";
    case TSiteFault::ForeignSector:
      return "Es kann nur im eigenen Sektor gebaut werden";
    case TSiteFault::None:
      break;
  }
  return "";
}

int32_t EstablishBuilding(int32_t x, int32_t y, int32_t player, int32_t type, bool underConstruction) {
  const int32_t slot = ClaimBuildingSlot(player, type);
  if (slot == 0) return 0;
  auto& p = Players[player];
  p.HasBuilt = 1;
  EconomyOutcalls.ApplyBuildingBonus(player, type);
  SetMapObject(x, y, static_cast<uint16_t>(slot));
  auto& b = Buildings[slot];
  b.X = static_cast<uint16_t>(x);
  b.Y = static_cast<uint16_t>(y);
  ReleaseBuildingName(slot);
  b.Condition = 999;
  b.ConstructionStage = underConstruction ? 5 : 0;
  b.ConstructionTimeLeft = underConstruction ? 100 : 0;
  if (type == btHafen) GameState.HarbourPositions[player] = THarbourPosition{x, y, slot};
  const bool local = player == GameState.LocalPlayer;
  ForEachFootprintCell(x, y, type, [&](int32_t cx, int32_t cy, uint8_t value) {
    SetMapTerrain(cx, cy, value);
    SetMapBuilding(cx, cy, static_cast<uint16_t>(slot));
    if (local) RevealAround(cx, cy, 0);
  });
  return slot;
}

void FinishPlacement(int32_t x, int32_t y, int32_t player) {
  EconomyOutcalls.CheckPlayerMilestones();
  ViewOutcalls.UpdateMiniMapArea(x - 8, y - 8, 18, 18);
  EconomyOutcalls.RecountLocalTotals();
  if (player == GameState.LocalPlayer) {
    GameState.MoveBuildingType = 255;
    GameState.MovingBuilding = 0;
  }
}

bool PlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t payFlag, int32_t type) {
  // Types and anchors also come from scenario files and the network.
  if (!IsPlayerIndex(player) || !IsBuildingType(type) || !InsideMap(x, y)) return false;
  const bool pays = payFlag != 0;
  bool placed = false;
  if (pays) {
    const TSiteFault fault = TestBuildingSite(x, y, player, Players[player].Money, GameState.BuilderFigure, type);
    if (fault != TSiteFault::None) {
      if (player == GameState.LocalPlayer) SetStatusText(SiteFaultText(fault));
    } else {
      placed = true;
    }
  } else {
    placed = true;
  }
  if (placed) {
    placed = EstablishBuilding(x, y, player, type, pays) != 0;
    if (placed && pays) NetOutcalls.NetChargeMoney(player, GameState.BuildingCosts[type][0]);
  }
  FinishPlacement(x, y, player);
  return placed;
}

void RemoveBuilding(int32_t slot) {
  if (!IsBuildingSlot(slot)) return;
  auto& b = Buildings[slot];
  if (b.Owner == NoOwner) return;
  const int32_t owner = b.Owner;
  const int32_t type = b.Type;
  const int32_t x = b.X;
  const int32_t y = b.Y;
  CancelTrainingAt(type, slot);
  const bool known = IsPlayerIndex(owner) && IsBuildingType(type);
  if (known) EconomyOutcalls.RemoveBuildingBonus(owner, type);
  if (known && type == btMarkt) {
    // The rider's removal is shared: the authority issues it with the demolition.
    // A client applying the broadcast demolition has had the release broadcast
    // already, and asking again could remove a new figure in the reused slot.
    if (NetOutcalls.HasWorldAuthority()) NetOutcalls.NetReleaseFigure(GameState.MarktFigure[owner]);
    GameState.MarktFlag[owner] = 0;
    GameState.MarktRouteIndex[owner] = RouteFinished;
    GameState.MarktFigure[owner] = 0;
  }
  // A harbour that is gone must not draw trade boats any more.
  if (known && type == btHafen && GameState.HarbourPositions[owner].Slot == slot)
    GameState.HarbourPositions[owner] = THarbourPosition{0, 0, 0};
  ReleaseBuildingSlot(slot);
  b.Type = 0;
  b.Words[2] = b.Words[3] = b.Words[4] = 0;
  ReleaseBuildingName(slot);
  b.Condition = 0;
  b.State = 1;
  // The rate is run by the owner's machine alone and reaches the others only with
  // its snapshot: the one left in a freed slot would differ between the machines,
  // and a building put up there later would start from it.
  b.OutputRate = FreedSlotOutputRate;
  b.ConstructionStage = 5;
  b.ConstructionTimeLeft = 0;
  SetMapObject(x, y, 0);
  SetNotebookPage("AABauObjPanel", RememberedPanelPage);
  if (known) {
    ForEachFootprintCell(x, y, type, [&](int32_t cx, int32_t cy, uint8_t) {
      // A cell another building has taken over stays with it. The map's water
      // comes back where the building stood on water.
      if (GetMapBuilding(cx, cy) != slot) return;
      SetMapTerrain(cx, cy, GetMapBaseTerrain(cx, cy) == Water ? Water : FreeGround);
      SetMapBuilding(cx, cy, NoBuilding);
    });
  }
  ViewOutcalls.UpdateMiniMapArea(x, y, 10, 10);
}

void PlaceFishingWater(int32_t player, int32_t x, int32_t y) {
  if (!IsPlayerIndex(player)) return;
  bool found = false;
  for (int32_t i = 0; i < 1001; ++i) {
    // Every try draws its four numbers, hit or not, so the draws stay in step.
    const int32_t a = Random(20);
    const int32_t b = Random(20);
    const int32_t c = Random(20);
    const int32_t d = Random(20);
    const int32_t tx = x + a - b;
    const int32_t ty = y + c - d;
    if (found || tx < 0 || tx > 223 || GetMapGround(tx, ty) != AnimatedWater) continue;
    found = true;
    auto& water = GameState.FishingWater[player];
    water.BoatFlag = 1;
    water.X = tx;
    water.Y = ty;
  }
}
