#pragma once
// The rules of one route step, shared by the walk (RouteWalk) and the single-step
// operations of RouteSearch: the neighbour orders, what counts as the target and
// which tiles a normal or an escape step may take.
#include <cstdint>

#include "world/Random.h"
#include "world/WalkableTiles.h"
#include "world/WorldData.h"

namespace route_rules {

struct TStep {
  int32_t dx, dy;
};

// The eight neighbours in counter-clockwise order (y grows downwards): E, NE, N,
// NW, W, SW, S, SE. The clockwise walk runs through the same ring backwards.
constexpr TStep Ring[8] = {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// The cell index of the neighbour at ring index i differs from the tile's by this.
constexpr int32_t RingCellOffset[8] = {MapSize, MapSize - 1, -1, -MapSize - 1, -MapSize, -MapSize + 1, 1, MapSize + 1};
static_assert([] {
  for (int32_t i = 0; i < 8; ++i)
    if (RingCellOffset[i] != CellIndex(Ring[i].dx, Ring[i].dy)) return false;
  return true;
}());

// The walk keeps the eight neighbours of a tile as a 3 x 3 block: bit
// 3 * (dx + 1) + (dy + 1) for the neighbour (dx, dy). Bit 4, the tile itself, is
// never set.
constexpr int32_t GridBit(int32_t dx, int32_t dy) { return 3 * (dx + 1) + dy + 1; }
constexpr uint16_t GridNeighbours = 0x1EF;

// Bit i: the neighbour at ring index i lies on the map.
inline uint8_t NeighboursOnMap(int32_t x, int32_t y) {
  if (static_cast<uint32_t>(x - 1) < MapSize - 2 && static_cast<uint32_t>(y - 1) < MapSize - 2) return 0xFF;
  uint8_t mask = 0;
  for (int32_t i = 0; i < 8; ++i)
    if (InsideMap(x + Ring[i].dx, y + Ring[i].dy)) mask |= static_cast<uint8_t>(1 << i);
  return mask;
}

// Escape orders P, Q and R as ring indices: each holds all eight neighbours, so
// when one order finds no tile, none would.
constexpr int8_t EscapeOrders[3][8] = {
    {1, 7, 0, 2, 6, 4, 5, 3},  // P: NE, SE, E, N, S, W, SW, NW
    {6, 5, 0, 1, 7, 2, 3, 4},  // Q: S, SW, E, NE, SE, N, NW, W
    {5, 3, 4, 0, 1, 7, 2, 6},  // R: SW, NW, W, E, NE, SE, N, S
};

// The escape step of each escape order for a 3 x 3 block of escape tiles, as
// grid bits four bits apart (order P lowest), NoEscapeStep for each when the
// block holds none (each order holds all eight neighbours).
constexpr uint32_t NoEscapeStep = 15;
struct TEscapeSteps {
  uint16_t Of[512];
};
constexpr TEscapeSteps MakeEscapeSteps() {
  TEscapeSteps steps{};
  for (int32_t mask = 0; mask < 512; ++mask) {
    uint32_t packed = 0;
    for (int32_t order = 0; order < 3; ++order) {
      uint32_t step = NoEscapeStep;
      for (int32_t k = 7; k >= 0; --k) {
        const TStep s = Ring[EscapeOrders[order][k]];
        if ((mask >> GridBit(s.dx, s.dy) & 1) != 0) step = static_cast<uint32_t>(GridBit(s.dx, s.dy));
      }
      packed |= step << (4 * order);
    }
    steps.Of[mask] = static_cast<uint16_t>(packed);
  }
  return steps;
}
inline constexpr TEscapeSteps EscapeSteps = MakeEscapeSteps();

constexpr int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

// Ring index of the neighbour pointing along (dx, dy); E when both are 0.
constexpr int32_t RingIndexTowards(int32_t dx, int32_t dy) {
  constexpr int32_t ByDirection[3][3] = {
      {3, 4, 5},  // dx < 0: NW, W, SW
      {2, 0, 6},  // dx = 0: N, -, S
      {1, 0, 7},  // dx > 0: NE, E, SE
  };
  return ByDirection[Sign(dx) + 1][Sign(dy) + 1];
}

// The escape order (index into EscapeOrders) of one escape step: a draw of 0..2,
// order P when it gives 1, else a second draw, order Q when that gives 1, else R.
// Drawn from the stream state `state`, which moves on by the draws taken; both
// draws are worked out and one outcome kept, so that a walk never branches on
// a random number.
inline int32_t DrawEscapeOrder(uint64_t& state) {
  const uint64_t afterOne = TRandomStream::After(state);
  const uint64_t afterTwo = TRandomStream::AfterTwo(state);
  const bool p = TRandomStream::ValueIs(state, 3, 1);
  const bool q = TRandomStream::ValueIs(afterOne, 3, 1);
  const uint64_t keepOne = 0 - static_cast<uint64_t>(p);
  state = (afterOne & keepOne) | (afterTwo & ~keepOne);
  return p ? 0 : q ? 1 : 2;
}

// The same from the world stream.
inline int32_t DrawEscapeOrder() {
  uint64_t state = WorldRandom.State();
  const int32_t order = DrawEscapeOrder(state);
  WorldRandom.SetState(state);
  return order;
}

// The tiles a figure is heading for: the footprint of its target building, the
// tile of its target figure, or none. The empty values (building 2048, figure 0)
// name no target.
struct TTarget {
  int32_t Building = -1;
  int32_t Figure = -1;

  static TTarget Of(const TFigureRecord& fig) {
    TTarget t;
    if (fig.HeadingForBuildingFlag != 0 && IsBuildingSlot(fig.TargetBuilding)) t.Building = fig.TargetBuilding;
    if (fig.HeadingForFigureFlag != 0 && IsFigureSlot(fig.TargetFigure)) t.Figure = fig.TargetFigure;
    return t;
  }
  // The cell is a tile inside the map: outside it the layers read 1, a real slot
  // and figure number, which must never match.
  bool Covers(int32_t cell) const {
    return (Building >= 0 && BuildingLayer.Cells[cell] == Building) ||
           (Figure >= 0 && FigureLayer.Cells[cell] == Figure);
  }
};

// The step rule on a tile inside the map. Touching the target sets `touched`
// and refuses the tile; a marked tile or one with a figure on it is refused.
inline bool IsRouteStepTile(const TTarget& target, int32_t cell, bool& touched) {
  if (target.Covers(cell)) {
    touched = true;
    return false;
  }
  return IsWalkableCell(cell) && GameState.RouteMarks[cell] == 0 && FigureLayer.Cells[cell] == 0;
}

// The escape rule on a tile inside the map: marks do not count, but only plain
// free ground does.
inline bool IsEscapeTile(const TTarget& target, int32_t cell, bool& touched) {
  if (target.Covers(cell)) {
    touched = true;
    return false;
  }
  return IsFreeGroundCell(cell) && FigureLayer.Cells[cell] == 0;
}

}  // namespace route_rules
