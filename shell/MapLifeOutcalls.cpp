/*
 * Fills the table with functions that do nothing rather than null pointers, so callers such as
 * PopulateMap need no test before calling.
 */
#include "shell/MapLifeOutcalls.h"

TMapLifeOutcalls UnboundMapLifeOutcalls() {
  return TMapLifeOutcalls{
      .ChooseEdgeEntryPoints = [] {},
      .ClearStartFigureList = [] {},
      .AddStartFigure = [](int32_t, int32_t, int32_t) {},
      .ClearMoveOrderList = [] {},
      .AddMoveOrder = [](int32_t, int32_t, int32_t) {},
      .SendMoveOrders = [] {},
  };
}

TMapLifeOutcalls MapLifeOutcalls = UnboundMapLifeOutcalls();
