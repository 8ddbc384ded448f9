#pragma once
// The reach of cannon positions and watch towers: the tiles of a reveal list around
// a building, and what enemy stands on such a tile.
#include <cstdint>
#include <functional>

// Calls `visit` for every tile (baseX + dx, baseY + dy) of reveal list `list`
// (0..4) that lies inside the map. A list number out of range visits nothing.
void ForEachReachTile(int32_t list, int32_t baseX, int32_t baseY, const std::function<void(int32_t, int32_t)>& visit);

// An enemy of `owner` on a tile: a building of another player, or else a figure of
// another player that is not an animal. Tiles outside the map hold none.
struct TReachTarget {
  int32_t Building = 0;
  int32_t Figure = 0;
  bool Found() const { return Building != 0 || Figure != 0; }
};
TReachTarget FindReachTarget(int32_t x, int32_t y, int32_t owner);

// What a blast on a tile hits: whatever stands there, whoever owns it (0: nothing).
int32_t BuildingStandingAt(int32_t x, int32_t y);
int32_t FigureStandingAt(int32_t x, int32_t y);

// The cannon-ranges display: the reach tile marked with the shot picture, an enemy
// building's tile shown as water (drawn only, the map is not changed).
void DrawCannonRangeTile(int32_t x, int32_t y, int32_t owner);

// The scan's damage around a target of a cannon that is not on the view: buildings
// in the 3 x 3 tiles lose 60 (centre) or 30, figures 600 or 300; what falls below 1
// is removed through the network-aware operations. The blast hits whatever stands
// there, the cannon owner's own side and animals included. Only the machine with
// authority over the world deals it; a network host sends every damage short of
// removal to the other machines.
void DealDefenceDamage(const TReachTarget& target, int32_t x, int32_t y);
