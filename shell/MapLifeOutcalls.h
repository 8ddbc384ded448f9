#pragma once
// What the map's population and the wandering animals hand to the network game and
// to the raiders from the map edge: the start-figure list the host sends its
// clients once (1006), the list of the animals' move orders the host sends after
// each wandering pass (1007), and the raiders' entry points picked at every game
// start. The program binds them; unbound, nothing is listed, sent or picked.
#include <cstdint>

struct TMapLifeOutcalls {
  void (*ChooseEdgeEntryPoints)();
  void (*ClearStartFigureList)();
  void (*AddStartFigure)(int32_t x, int32_t y, int32_t type);
  void (*ClearMoveOrderList)();
  void (*AddMoveOrder)(int32_t figure, int32_t x, int32_t y);
  void (*SendMoveOrders)();
};

extern TMapLifeOutcalls MapLifeOutcalls;

TMapLifeOutcalls UnboundMapLifeOutcalls();
