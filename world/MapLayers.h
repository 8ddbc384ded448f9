#pragma once
// The 224 x 224 map layers. Cell (x, y) lies at index x * 224 + y (a column is
// contiguous). Every getter returns 1 outside the map and every setter ignores
// writes outside it, so rules working near the edge need no bounds tests of their
// own. 1 is a real figure number and building slot: a rule that must not mistake
// the outside for figure 1 or slot 1 asks InsideMap first.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "world/WorldTypes.h"

template <typename Cell>
struct TMapLayer {
  Cell Cells[MapCells];
};
using TMapLayer8 = TMapLayer<uint8_t>;
using TMapLayer16 = TMapLayer<uint16_t>;

// Three bytes a cell: deposit kind, fertility, deposit amount.
struct TMapLayer24 {
  uint8_t Bytes[MapCells * 3];
};

// Sets every cell to one value: the first column cell by cell, then the filled
// part copied onto the rest, which doubles it each time (a layer is cleared at
// every start, and fifty thousand single stores were most of that).
template <typename Cell>
void FillLayer(TMapLayer<Cell>& layer, Cell value) {
  for (int32_t i = 0; i < MapSize; ++i) layer.Cells[i] = value;
  for (int32_t done = MapSize; done < MapCells; done *= 2)
    std::memcpy(layer.Cells + done, layer.Cells, sizeof(Cell) * static_cast<size_t>(std::min(done, MapCells - done)));
}

static_assert(sizeof(TMapLayer8) == 50176);
static_assert(sizeof(TMapLayer16) == 100352);
static_assert(sizeof(TMapLayer24) == 150528);

extern TMapLayer16 GroundLayer;      // ground tile graphic; 1780 and 1790 animated water
extern TMapLayer16 ObjectLayer;      // building slot at its anchor; >= 32768 map object
extern TMapLayer8 TerrainLayer;      // 255 free, 128 water, else a footprint value
extern TMapLayer16 FigureLayer;      // figure 1..400 on the tile, 0 = none
extern TMapLayer8 SectorLayer;       // sector number
extern TMapLayer8 BaseTerrainLayer;  // terrain as stored in the scenario map
extern TMapLayer16 BuildingLayer;    // building slot on its footprint, 2048 = none
extern TMapLayer24 TripleByteLayer;  // deposit kind, fertility, amount
// VisibilityLayer lives inside GameState (see GameState.h).

constexpr uint8_t OutsideMapValue = 1;

constexpr bool InsideMap(int32_t x, int32_t y) { return x >= 0 && x < MapSize && y >= 0 && y < MapSize; }
constexpr int32_t CellIndex(int32_t x, int32_t y) { return x * MapSize + y; }

namespace map_detail {
template <typename Cell>
inline Cell Get(const TMapLayer<Cell>& layer, int32_t x, int32_t y) {
  return InsideMap(x, y) ? layer.Cells[CellIndex(x, y)] : Cell{OutsideMapValue};
}
template <typename Cell>
inline void Set(TMapLayer<Cell>& layer, int32_t x, int32_t y, Cell value) {
  if (InsideMap(x, y)) layer.Cells[CellIndex(x, y)] = value;
}
}  // namespace map_detail

inline uint16_t GetMapGround(int32_t x, int32_t y) { return map_detail::Get(GroundLayer, x, y); }
inline void SetMapGround(int32_t x, int32_t y, uint16_t v) { map_detail::Set(GroundLayer, x, y, v); }
inline uint16_t GetMapObject(int32_t x, int32_t y) { return map_detail::Get(ObjectLayer, x, y); }
inline void SetMapObject(int32_t x, int32_t y, uint16_t v) { map_detail::Set(ObjectLayer, x, y, v); }
inline uint8_t GetMapTerrain(int32_t x, int32_t y) { return map_detail::Get(TerrainLayer, x, y); }
inline void SetMapTerrain(int32_t x, int32_t y, uint8_t v) { map_detail::Set(TerrainLayer, x, y, v); }
inline uint16_t GetMapFigure(int32_t x, int32_t y) { return map_detail::Get(FigureLayer, x, y); }
inline void SetMapFigure(int32_t x, int32_t y, uint16_t v) { map_detail::Set(FigureLayer, x, y, v); }
inline uint8_t GetMapSector(int32_t x, int32_t y) { return map_detail::Get(SectorLayer, x, y); }
inline void SetMapSector(int32_t x, int32_t y, uint8_t v) { map_detail::Set(SectorLayer, x, y, v); }
inline uint8_t GetMapBaseTerrain(int32_t x, int32_t y) { return map_detail::Get(BaseTerrainLayer, x, y); }
inline uint16_t GetMapBuilding(int32_t x, int32_t y) { return map_detail::Get(BuildingLayer, x, y); }
inline void SetMapBuilding(int32_t x, int32_t y, uint16_t v) { map_detail::Set(BuildingLayer, x, y, v); }

uint8_t GetMapVisibility(int32_t x, int32_t y);
void SetMapVisibility(int32_t x, int32_t y, uint8_t v);
