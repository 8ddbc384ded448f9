#pragma once
// The figures that come in over the map's edge (traders, travellers) and walk off
// it again. The step tick spawns them just before the simulation step and moves
// them just after it; both draw from the world stream, so their place in that
// order is part of what keeps the machines of a network game alike. Unbound,
// nobody comes.
struct TEdgeFigureOutcalls {
  void (*SpawnEdgeFigures)();
  void (*MoveEdgeFigures)();
};

extern TEdgeFigureOutcalls EdgeFigureOutcalls;

// The entries as they stand before any binding.
TEdgeFigureOutcalls UnboundEdgeFigureOutcalls();
