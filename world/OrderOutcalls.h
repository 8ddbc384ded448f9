#pragma once
// Figure orders whose rules are still to come: the local apply of an attack order
// on a building or a figure (the network layer calls them on every machine). Unbound,
// an order changes nothing.
#include <cstdint>

struct TOrderOutcalls {
  void (*SetFigureTargetBuilding)(int32_t figure, int32_t x, int32_t y);
  void (*SetFigureTargetFigure)(int32_t figure, int32_t x, int32_t y);
};

extern TOrderOutcalls OrderOutcalls;

// The entries as they stand before any binding.
TOrderOutcalls UnboundOrderOutcalls();
