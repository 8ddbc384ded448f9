/*
 * Keeps one global list that is cleared, filled entry by entry and sent whole; a receiver walks it
 * in order up to LastIndex.
 */
#include "multiplayer/StartFigureMessage.h"

#include "world/Figures.h"
#include "world/WorldData.h"

TStartFigures StartFigureList;

void TStartFigures::Apply() const {
  for (int32_t i = 0; i <= LastIndex; ++i) {
    const TStartFigure& e = Entries[static_cast<size_t>(i)];
    if (InsideMap(e.X, e.Y) && IsFigureType(e.Type)) CreateFigure(e.X, e.Y, 0, e.Type);
  }
}

void ClearStartFigureList() { StartFigureList = TStartFigures{}; }

bool AddStartFigure(int32_t x, int32_t y, int32_t type) {
  // LastIndex is the count minus 1: at 31 the list holds 32 entries and the next is refused.
  if (StartFigureList.LastIndex + 1 >= StartFigureCapacity) return false;
  StartFigureList.Entries[static_cast<size_t>(++StartFigureList.LastIndex)] = {x, y, type};
  return true;
}

void SendStartFigures() { SendToAll(StartFigureList); }
