#pragma once
// What one walk of the route search has learnt about the tiles it stood on: a tile
// from which no normal step was allowed stays so for the rest of the walk (marks
// are only ever added, and nothing else changes while it runs), so the walk keeps
// it, with the neighbours an escape step may take, instead of testing them again.
// Stamped per walk, so that starting a walk clears nothing.
#include <cstdint>
#include <cstring>

#include "world/WorldTypes.h"

class TBoxedInTiles {
 public:
  void BeginWalk() {
    if (++walk_ != 0) return;
    std::memset(stamp_, 0, sizeof stamp_);
    walk_ = 1;
  }
  bool Has(int32_t cell) const { return stamp_[cell] == walk_; }
  // Bit i: the neighbour at ring index i allows an escape step.
  uint8_t EscapeMask(int32_t cell) const { return escapeMask_[cell]; }
  void Add(int32_t cell, uint8_t escapeMask) {
    stamp_[cell] = walk_;
    escapeMask_[cell] = escapeMask;
  }

 private:
  uint16_t walk_ = 0;
  uint16_t stamp_[MapCells] = {};
  uint8_t escapeMask_[MapCells] = {};
};
