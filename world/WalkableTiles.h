#pragma once
// The ground a figure may stand on, shared by route planning and movement.
#include <cstdint>

#include "world/MapLayers.h"

constexpr uint8_t FreeTerrain = 255;
constexpr uint16_t FirstWaterGround = 1780;
constexpr uint16_t LastWaterGround = 1794;

constexpr bool IsWaterGround(uint16_t ground) { return ground >= FirstWaterGround && ground <= LastWaterGround; }

// Free ground and the two footprint values figures may cross (156, 164), never
// water. The cell index is that of a tile inside the map.
inline bool IsWalkableCell(int32_t cell) {
  const uint8_t terrain = TerrainLayer.Cells[cell];
  return (terrain == FreeTerrain || terrain == 156 || terrain == 164) && !IsWaterGround(GroundLayer.Cells[cell]);
}

// Plain free ground, not water: the crossable footprints do not count.
inline bool IsFreeGroundCell(int32_t cell) {
  return TerrainLayer.Cells[cell] == FreeTerrain && !IsWaterGround(GroundLayer.Cells[cell]);
}

// As IsWalkableCell; outside the map nothing is walkable.
inline bool IsWalkableTerrain(int32_t x, int32_t y) { return InsideMap(x, y) && IsWalkableCell(CellIndex(x, y)); }
