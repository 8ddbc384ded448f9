#pragma once
// What one walk of the route search knows about the tiles it stood on: for each,
// its neighbours as three 3 x 3 blocks (see GridBit in RouteRules.h). Nothing
// but the walk's own marks changes while it runs, and marks only close tiles, so
// the masks of a tile hold for the rest of the walk; the normal-step mask may be
// narrowed by the marks found so far. A small table indexed by the low bits of
// the cell, tagged with the cell and the walk: it stays in the first-level cache,
// a tile another one pushed out is worked out again, and starting a walk clears
// nothing.
#include <cstdint>
#include <cstring>

#include "world/WorldTypes.h"

// Two blocks and the escape steps in one word: open | target << 9 | escape
// steps << 18. The escape tiles matter only as the step each of the three escape
// orders takes (four bits each, see EscapeSteps in RouteRules.h).
struct TTileMasks {
  uint32_t Bits = 0;

  static constexpr uint32_t Block = 0x1FF;
  static constexpr TTileMasks Of(uint32_t open, uint32_t target, uint32_t escapeSteps) {
    return {open | target << 9 | escapeSteps << 18};
  }
  // Which neighbours a normal step may take, marks aside (or, narrowed, with them).
  uint32_t Open() const { return Bits & Block; }
  // Which belong to the walk's target.
  uint32_t Target() const { return Bits >> 9 & Block; }
  // The grid bit an escape step in the order takes (15: the tile has no escape).
  uint32_t EscapeStep(int32_t order) const { return Bits >> (18 + 4 * order) & 15; }
  void CloseOpen(uint32_t closed) { Bits &= ~(closed & Block); }
  // No normal step may leave the tile nor touch the target; as marks only close
  // tiles, only escape steps can for the rest of the walk.
  bool IsClosed() const { return (Bits & (Block | Block << 9)) == 0; }
};

class TRouteTileMasks {
 public:
  void BeginWalk() {
    if (++walk_ != 0) return;
    std::memset(entries_, 0, sizeof entries_);
    walk_ = 1;
  }
  // The masks this walk stored for the cell, if they are still there.
  bool Find(int32_t cell, TTileMasks& masks) const {
    const uint64_t e = entries_[cell & (Entries - 1)];
    if (e >> 32 != Tag(cell)) return false;
    masks.Bits = static_cast<uint32_t>(e);
    return true;
  }
  void Store(int32_t cell, TTileMasks masks) {
    entries_[cell & (Entries - 1)] = uint64_t{Tag(cell)} << 32 | masks.Bits;
  }

 private:
  static_assert(MapCells <= 0x10000);
  uint32_t Tag(int32_t cell) const { return uint32_t{walk_} << 16 | static_cast<uint32_t>(cell); }

  static constexpr int32_t Entries = 2048;
  uint16_t walk_ = 0;
  uint64_t entries_[Entries] = {};  // tag << 32 | masks
};
