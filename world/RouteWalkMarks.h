#pragma once
// The route marks of the running walk once more, a bit per tile, so that the marks
// around a tile come out of three small reads instead of eight. The walk's own
// record: the route marks of the game state start each walk cleared, so the two
// agree while it runs.
#include <cstdint>
#include <cstring>

#include "world/WorldTypes.h"

class TRouteWalkMarks {
 public:
  void Set(int32_t cell) { bits_[(cell + Pad) >> 3] |= static_cast<uint8_t>(1u << ((cell + Pad) & 7)); }
  void Reset(int32_t cell) { bits_[(cell + Pad) >> 3] &= static_cast<uint8_t>(~(1u << ((cell + Pad) & 7))); }
  // The marked tiles of the 3 x 3 block around `cell` (see GridBit in
  // RouteRules.h), the tile itself included. Bits of tiles off the map mean nothing.
  uint16_t Around(int32_t cell) const {
    const uint32_t west = Column(cell - MapSize - 1);
    const uint32_t here = Column(cell - 1);
    const uint32_t east = Column(cell + MapSize - 1);
    return static_cast<uint16_t>(west | here << 3 | east << 6);
  }

 private:
  // A column's three tiles from `first` on (y - 1 .. y + 1 of a tile).
  uint32_t Column(int32_t first) const {
    const int32_t bit = first + Pad;
    uint16_t word;
    std::memcpy(&word, bits_ + (bit >> 3), sizeof word);
    return word >> (bit & 7) & 7u;
  }

  // Room for the neighbours of the tiles on the map's edge, and for the two-byte reads.
  static constexpr int32_t Pad = MapSize + 1;
  uint8_t bits_[(MapCells + 2 * Pad) / 8 + 3] = {};
};
