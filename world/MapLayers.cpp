/*
 * Defines the shared map layers and guards access to visibility: outside the map, reads give
 * OutsideMapValue and writes are dropped.
 */
#include "world/MapLayers.h"

#include "world/WorldData.h"

TMapLayer16 GroundLayer;
TMapLayer16 ObjectLayer;
TMapLayer8 TerrainLayer;
TMapLayer16 FigureLayer;
TMapLayer8 SectorLayer;
TMapLayer8 BaseTerrainLayer;
TMapLayer16 BuildingLayer;
TMapLayer24 TripleByteLayer;

uint8_t GetMapVisibility(int32_t x, int32_t y) {
  return InsideMap(x, y) ? GameState.VisibilityLayer[CellIndex(x, y)] : OutsideMapValue;
}

void SetMapVisibility(int32_t x, int32_t y, uint8_t v) {
  if (InsideMap(x, y)) GameState.VisibilityLayer[CellIndex(x, y)] = v;
}
