#pragma once
// The step rules of RouteRules.h applied to all eight neighbours of a tile at
// once, as the masks a walk keeps per tile (3 x 3 blocks, see GridBit). Inside
// the map's rim the three columns of the block are read side by side with SSE2;
// on the rim, or without SSE2, tile by tile.
#include <cstdint>
#include <cstring>

#include "world/RouteRules.h"
#include "world/RouteTileMasks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace route_rules {

// Tile by tile: the rules as they stand, for any tile, on the map or off it.
inline TTileMasks NeighbourMasksByTile(int32_t x, int32_t y, const TTarget& target) {
  const uint8_t onMap = NeighboursOnMap(x, y);
  uint32_t open = 0, covered = 0, escape = 0;
  for (int32_t i = 0; i < 8; ++i) {
    if ((onMap >> i & 1) == 0) continue;
    const int32_t cell = CellIndex(x + Ring[i].dx, y + Ring[i].dy);
    const uint32_t bit = 1u << GridBit(Ring[i].dx, Ring[i].dy);
    const bool empty = FigureLayer.Cells[cell] == 0;
    if (target.Covers(cell)) {
      covered |= bit;
    } else if (empty && IsFreeGroundCell(cell)) {
      escape |= bit;
    }
    if (empty && IsWalkableCell(cell) && GameState.RouteMarks[cell] == 0) open |= bit;
  }
  return TTileMasks::Of(open, covered, EscapeSteps.Of[escape]);
}

// The marked neighbours of a tile, tile by tile.
inline uint32_t MarkedNeighboursByTile(int32_t x, int32_t y) {
  const uint8_t onMap = NeighboursOnMap(x, y);
  uint32_t marked = 0;
  for (int32_t i = 0; i < 8; ++i) {
    if ((onMap >> i & 1) == 0) continue;
    if (GameState.RouteMarks[CellIndex(x + Ring[i].dx, y + Ring[i].dy)] != 0)
      marked |= 1u << GridBit(Ring[i].dx, Ring[i].dy);
  }
  return marked;
}

#if defined(__SSE2__)
namespace neighbour_masks {

template <typename T>
inline T Load(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Lanes 0..3, 4..7, 8..11: the cells first .. first + 3 of the west, middle and
// east column; the 16-bit layers come in two vectors of eight lanes.
inline __m128i Columns8(const uint8_t* layer, int32_t west, int32_t middle, int32_t east) {
  return _mm_setr_epi32(Load<int32_t>(layer + west), Load<int32_t>(layer + middle), Load<int32_t>(layer + east), 0);
}
inline __m128i ColumnsLow16(const uint16_t* layer, int32_t west, int32_t middle) {
  return _mm_set_epi64x(Load<int64_t>(layer + middle), Load<int64_t>(layer + west));
}
inline __m128i ColumnsHigh16(const uint16_t* layer, int32_t east) {
  return _mm_set_epi64x(0, Load<int64_t>(layer + east));
}

// Lanes equal to `value` (a 16-bit layer), narrowed to the byte lanes.
inline __m128i Equal16(const uint16_t* layer, int32_t west, int32_t middle, int32_t east, int32_t value) {
  const __m128i v = _mm_set1_epi16(static_cast<int16_t>(value));
  return _mm_packs_epi16(_mm_cmpeq_epi16(ColumnsLow16(layer, west, middle), v),
                         _mm_cmpeq_epi16(ColumnsHigh16(layer, east), v));
}

// A byte-lane mask as a 3 x 3 block (lanes 0..2, 4..6 and 8..10 hold its columns).
inline uint32_t GridOfLanes(__m128i lanes) {
  const uint32_t m = static_cast<uint32_t>(_mm_movemask_epi8(lanes));
  return ((m & 7) | (m >> 1 & 0x38) | (m >> 2 & 0x1C0)) & GridNeighbours;
}

}  // namespace neighbour_masks
#endif

// The masks of the tile (x, y): which neighbours a normal step may take (not
// marked), which belong to the target, and which an escape step may take.
inline TTileMasks NeighbourMasks(int32_t x, int32_t y, const TTarget& target) {
#if defined(__SSE2__)
  // Reads y - 1 .. y + 2 of columns x - 1 .. x + 1.
  if (static_cast<uint32_t>(x - 1) < MapSize - 2 && static_cast<uint32_t>(y - 1) < MapSize - 3) {
    using namespace neighbour_masks;
    const int32_t west = CellIndex(x - 1, y - 1), middle = CellIndex(x, y - 1), east = CellIndex(x + 1, y - 1);
    const __m128i terrain = Columns8(TerrainLayer.Cells, west, middle, east);
    const __m128i free = _mm_cmpeq_epi8(terrain, _mm_set1_epi8(static_cast<char>(FreeTerrain)));
    const __m128i crossable = _mm_or_si128(_mm_cmpeq_epi8(terrain, _mm_set1_epi8(static_cast<char>(156))),
                                           _mm_cmpeq_epi8(terrain, _mm_set1_epi8(static_cast<char>(164))));
    // Water: ground - 1780 below 15, unsigned.
    const __m128i first = _mm_set1_epi16(static_cast<int16_t>(FirstWaterGround));
    const __m128i span = _mm_set1_epi16(static_cast<int16_t>(LastWaterGround - FirstWaterGround));
    const __m128i zero = _mm_setzero_si128();
    const __m128i waterLow = _mm_cmpeq_epi16(
        _mm_subs_epu16(_mm_sub_epi16(ColumnsLow16(GroundLayer.Cells, west, middle), first), span), zero);
    const __m128i waterHigh =
        _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(ColumnsHigh16(GroundLayer.Cells, east), first), span), zero);
    const __m128i water = _mm_packs_epi16(waterLow, waterHigh);
    const __m128i empty = Equal16(FigureLayer.Cells, west, middle, east, 0);
    __m128i covered = zero;
    if (target.Building >= 0) covered = Equal16(BuildingLayer.Cells, west, middle, east, target.Building);
    if (target.Figure >= 0)
      covered = _mm_or_si128(covered, Equal16(FigureLayer.Cells, west, middle, east, target.Figure));
    const __m128i dryAndEmpty = _mm_andnot_si128(water, empty);
    const __m128i unmarked = _mm_cmpeq_epi8(Columns8(GameState.RouteMarks, west, middle, east), zero);
    return TTileMasks::Of(GridOfLanes(_mm_and_si128(_mm_and_si128(_mm_or_si128(free, crossable), dryAndEmpty), unmarked)),
                          GridOfLanes(covered), EscapeSteps.Of[GridOfLanes(_mm_andnot_si128(covered, _mm_and_si128(free, dryAndEmpty)))]);
  }
#endif
  return NeighbourMasksByTile(x, y, target);
}

// The marked neighbours of the tile (x, y).
inline uint32_t MarkedNeighbours(int32_t x, int32_t y) {
#if defined(__SSE2__)
  if (static_cast<uint32_t>(x - 1) < MapSize - 2 && static_cast<uint32_t>(y - 1) < MapSize - 3) {
    using namespace neighbour_masks;
    const __m128i marks = Columns8(GameState.RouteMarks, CellIndex(x - 1, y - 1), CellIndex(x, y - 1), CellIndex(x + 1, y - 1));
    return GridOfLanes(_mm_xor_si128(_mm_cmpeq_epi8(marks, _mm_setzero_si128()), _mm_set1_epi8(-1)));
  }
#endif
  return MarkedNeighboursByTile(x, y);
}

}  // namespace route_rules
