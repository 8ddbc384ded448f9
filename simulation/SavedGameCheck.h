#pragma once
// A saved game staged apart from the live world, and the checks it must pass
// before it replaces the world: every value the game later uses as an index
// (owners, types, slots, coordinates, counts) is in range, or the file is refused.
// Counters that only count on (calendar, steps, ticks) are brought into range
// instead, so that counting on can never overflow.
#include <string>

#include "world/ViewState.h"
#include "world/WorldData.h"

struct TSavedWorld {
  TBauSpritesInfoIndex Buildings[BuildingSlots];
  TFigureRecord Figures[FigureSlots];
  TMapLayer16 Ground;
  TMapLayer16 Objects;
  TMapLayer8 Terrain;
  TMapLayer16 FigureCells;
  TMapLayer8 Sectors;
  TPlayerRecord Players[MaxPlayers];
  TGameState Game;
  TViewState View;
  TMapLayer24 TripleBytes;
  TMapLayer8 BaseTerrain;
  TMapLayer16 BuildingCells;
};

// False, with the first value out of range named, when the world must not be loaded.
bool CheckSavedWorld(const TSavedWorld& w, std::string* error);
// Calendar, step and tick counters and the standing into their ranges.
void BringCountersIntoRange(TSavedWorld& w);
