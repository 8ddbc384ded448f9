/*
 * Points both entries at one empty function, so callers need no null check before binding.
 */
#include "simulation/EdgeFigureOutcalls.h"

namespace {
void NoEdgeFigures() {}
}  // namespace

TEdgeFigureOutcalls UnboundEdgeFigureOutcalls() {
  return TEdgeFigureOutcalls{
      .SpawnEdgeFigures = NoEdgeFigures,
      .MoveEdgeFigures = NoEdgeFigures,
  };
}

TEdgeFigureOutcalls EdgeFigureOutcalls = UnboundEdgeFigureOutcalls();
