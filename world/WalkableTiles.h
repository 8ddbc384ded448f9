#pragma once
// The ground a figure may stand on, shared by route planning and movement.
#include <cstdint>

#include "world/MapLayers.h"

constexpr uint8_t FreeTerrain = 255;
constexpr uint16_t FirstWaterGround = 1780;
constexpr uint16_t LastWaterGround = 1794;

constexpr bool IsWaterGround(uint16_t ground) { return ground >= FirstWaterGround && ground <= LastWaterGround; }

// Free ground and the two footprint values figures may cross (156, 164), never
// water. Outside the map the terrain reads 1, which is never walkable.
inline bool IsWalkableTerrain(int32_t x, int32_t y) {
  const uint8_t terrain = GetMapTerrain(x, y);
  return (terrain == FreeTerrain || terrain == 156 || terrain == 164) && !IsWaterGround(GetMapGround(x, y));
}
