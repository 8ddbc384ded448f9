/*
 * Turns stored offset lists into map tiles, tells what enemy stands on a tile and deals blast
 * damage around it. A caller walks a list with ForEachReachTile, asks FindReachTarget about a
 * visited tile and passes a found target to DealDefenceDamage with that tile. Slot 0 stands for
 * nothing in these results, and a map cell is checked as a slot before it indexes Buildings or
 * Figures. DrawCannonRangeTile shares the enemy building test but changes nothing in the world.
 */
#include "graphics/DefenceReach.h"

#include <algorithm>

#include "graphics/Drawing.h"
#include "graphics/ScreenGeometry.h"
#include "graphics/SpriteTables.h"
#include "graphics/ViewSprites.h"
#include "multiplayer/DefenceDamageMessage.h"
#include "world/NetOutcalls.h"
#include "graphics/FrameRandom.h"
#include "world/WorldData.h"

namespace {
constexpr int32_t ReachLists = 5;
constexpr int32_t ReachListSize = 1001;

bool IsAnimal(int32_t type) { return type == ftBaer || type == ftWolf || type == ftFrosch; }

int32_t EnemyBuildingAt(int32_t x, int32_t y, int32_t owner) {
  const int32_t slot = GetMapBuilding(x, y);
  if (!IsBuildingSlot(slot)) return 0;
  const int32_t other = Buildings[slot].Owner;
  return IsPlayerIndex(other) && other != owner ? slot : 0;
}

int32_t EnemyFigureAt(int32_t x, int32_t y, int32_t owner) {
  const int32_t figure = GetMapFigure(x, y);
  if (!IsFigureSlot(figure)) return 0;
  const TFigureRecord& f = Figures[figure];
  if (!IsPlayerIndex(f.Owner) || f.Owner == owner || IsAnimal(f.Type)) return 0;
  return figure;
}
}  // namespace

int32_t BuildingStandingAt(int32_t x, int32_t y) {
  const int32_t slot = GetMapBuilding(x, y);
  return IsBuildingSlot(slot) && Buildings[slot].Owner != NoOwner ? slot : 0;
}
int32_t FigureStandingAt(int32_t x, int32_t y) {
  const int32_t figure = GetMapFigure(x, y);
  return IsFigureSlot(figure) && Figures[figure].Owner != NoOwner ? figure : 0;
}

void ForEachReachTile(int32_t list, int32_t baseX, int32_t baseY, const std::function<void(int32_t, int32_t)>& visit) {
  if (list < 0 || list >= ReachLists) return;
  // The lists stand in saved games: a count or an offset out of range is cut or
  // skipped before it is added to anything.
  const int32_t count = std::clamp(GameState.RevealOffsetLast[list], -1, ReachListSize - 1) + 1;
  // The stored value is the last used index, not a count: -1 visits nothing, 4 visits five
  // entries, and 5000 is cut to 1000 and visits 1001.
  for (int32_t k = 0; k < count; ++k) {
    const int32_t dx = GameState.RevealOffsets[list][k][0], dy = GameState.RevealOffsets[list][k][1];
    if (dx < -MapSize || dx > MapSize || dy < -MapSize || dy > MapSize) continue;
    const int32_t x = baseX + dx, y = baseY + dy;
    if (InsideMap(x, y)) visit(x, y);
  }
}

TReachTarget FindReachTarget(int32_t x, int32_t y, int32_t owner) {
  TReachTarget target;
  if (!InsideMap(x, y)) return target;
  target.Building = EnemyBuildingAt(x, y, owner);
  // The building wins: a figure is looked up just when there is none, so at most one field is set.
  if (target.Building == 0) target.Figure = EnemyFigureAt(x, y, owner);
  return target;
}

void DrawCannonRangeTile(int32_t x, int32_t y, int32_t owner) {
  if (EnemyBuildingAt(x, y, owner) != 0) {
    // Presentation only: the tile is drawn as water, the map keeps its ground.
    const int32_t water = 1780 + FrameRandomInt(10);
    if (water < GroundSheetTiles()) DrawGroundTile(TileLeft(x), TileTop(y), GroundTileX(water), GroundTileY(water));
  }
  DrawSpriteFrame(SpriteTable[spCannonB], 0, TileLeft(x), TileTop(y));
}

void DealDefenceDamage(const TReachTarget& target, int32_t x, int32_t y) {
  if (!target.Found() || !NetOutcalls.HasWorldAuthority()) return;
  for (int32_t dx = -1; dx <= 1; ++dx) {
    for (int32_t dy = -1; dy <= 1; ++dy) {
      const int32_t tx = x + dx, ty = y + dy;
      if (!InsideMap(tx, ty)) continue;
      const bool centre = dx == 0 && dy == 0;
      // The target's kind decides for all nine tiles: a building target spares the figures around
      // it, a figure target the buildings.
      if (target.Building != 0) {
        const int32_t slot = BuildingStandingAt(tx, ty);
        if (slot == 0 || Buildings[slot].Condition <= 0) continue;
        // The loss is counted per tile: a building the map reports on the centre and one neighbour
        // loses 60 + 30 = 90, so with 80 left it ends at 0 and is demolished.
        Buildings[slot].Condition -= centre ? 60 : 30;
        if (Buildings[slot].Condition < 1) {
          // Set before the removal, so a later tile of this blast that still leads to the slot is
          // skipped by the check above.
          Buildings[slot].Condition = 0;
          NetOutcalls.NetDemolishBuilding(slot);
        } else {
          SendDefenceDamage(DamagedBuilding, slot, Buildings[slot].Condition);
        }
      } else {
        const int32_t figure = FigureStandingAt(tx, ty);
        if (figure == 0 || Figures[figure].HitPoints <= 0) continue;
        Figures[figure].HitPoints -= centre ? 600 : 300;
        if (Figures[figure].HitPoints < 1) {
          Figures[figure].HitPoints = 0;
          NetOutcalls.NetReleaseFigure(figure);
        } else {
          SendDefenceDamage(DamagedFigure, figure, Figures[figure].HitPoints);
        }
      }
    }
  }
}
