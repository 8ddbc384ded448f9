#pragma once
// How a boat moves: one pixel per update, over water only, with a 4 x 4 cell
// footprint per boat type and facing. Facing codes: 1 north, 2 north-east, 3 east,
// 4 south-east, 5 south, 6 south-west, 7 west, 8 north-west.
#include <cstdint>

#include "world/EdgeFigureRecord.h"

constexpr uint16_t OpenWaterGround = 1780;

// What the last footprint test met, besides a plain refusal.
struct TBoatReport {
  bool LeftMap = false;      // a cell lay beyond the map
  bool OwnBuilding = false;  // a cell held a building of the boat's owner
  bool Object = false;       // a blocked cell's object word has bit 12
};

// True when the footprint cell (column, row) 0..3 belongs to the boat type at the facing.
bool BoatFootprintCovers(int32_t type, int32_t facing, int32_t column, int32_t row);
// Whether the figure's boat fits with its footprint for `facing` anchored on (x, y).
bool CanBoatEnter(int32_t figure, int32_t facing, int32_t x, int32_t y, TBoatReport& report);

// The direction mask towards a target: 1 west, 2 east, 4 north, 8 south; 0 = there.
int32_t DirectionToTarget(int32_t x, int32_t y, int32_t targetX, int32_t targetY);

// One pixel in a direction: refused off the map or where the footprint does not
// fit. Crossing the tile's edge moves the figure to the next tile.
bool StepBoatWest(int32_t figure, TBoatReport& report);
bool StepBoatEast(int32_t figure, TBoatReport& report);
bool StepBoatNorth(int32_t figure, TBoatReport& report);
bool StepBoatSouth(int32_t figure, TBoatReport& report);
bool StepBoatNorthEast(int32_t figure, TBoatReport& report);
bool StepBoatSouthEast(int32_t figure, TBoatReport& report);
bool StepBoatNorthWest(int32_t figure, TBoatReport& report);
bool StepBoatSouthWest(int32_t figure, TBoatReport& report);

// One step of the record's boat by a direction mask; on a move the facing and the
// last tile are kept and the mini map redrawn. False when blocked or for a mask
// that names no direction.
bool StepEdgeFigure(TEdgeFigureRecord& record, int32_t mask, TBoatReport& report);
