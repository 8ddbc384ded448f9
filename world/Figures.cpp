/*
 * A figure lives in three places that must agree: its slot record, the map's figure layer and its
 * route. Creation claims the slot before filling the record and marking the tile; removal frees
 * the slot, unmarks the tile and then wipes record and route.
 */
#include "world/Figures.h"

#include "world/Slots.h"
#include "world/ViewOutcalls.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t FullHitPoints = 999;

// A zero coordinate ends a route, so the zeroed lists hold no steps even if the index were reset.
void ClearRoute(int32_t figure) {
  auto& route = GameState.FigureRoute[figure];
  for (auto& v : route.X) v = 0;
  for (auto& v : route.Y) v = 0;
  route.WalkIndex = RouteFinished;
}

// Everything but owner, type and the slot's flag byte back to zero.
void ClearFigureRecord(TFigureRecord& f) {
  const uint16_t owner = f.Owner;
  const uint16_t type = f.Type;
  const uint8_t flag = f.Flag;
  f = TFigureRecord{};
  f.Owner = owner;
  f.Type = type;
  f.Flag = flag;
}

}  // namespace

void InitFigureRecord(int32_t figure, int32_t x, int32_t y) {
  auto& f = Figures[figure];
  ClearFigureRecord(f);
  SetMapFigure(x, y, static_cast<uint16_t>(figure));
  f.HitPoints = FullHitPoints;
  GameState.FigureMaxHitPoints[figure] = FullHitPoints;
  f.Direction = 5;
  f.Flag = 1;
  f.X = f.TargetX = x;
  f.Y = f.TargetY = y;
  ClearRoute(figure);
}

int32_t CreateFigure(int32_t x, int32_t y, int32_t owner, int32_t type) {
  // The tile is tested before a slot is claimed, so a refused request uses none up.
  if (!InsideMap(x, y) || GetMapFigure(x, y) != 0) return 0;
  const int32_t figure = ClaimFigureSlot(owner, type);
  if (figure != 0) InitFigureRecord(figure, x, y);
  return figure;
}

void RemoveFigure(int32_t figure) {
  if (!IsFigureSlot(figure)) return;
  auto& f = Figures[figure];
  if (f.Owner == NoOwner) return;
  // Only the removal of the figure that was to found the moved building ends the move.
  const bool wasSelected = f.Selected != 0;
  ReleaseFigureSlot(figure);
  // The tile is cleared only if it still names this figure: removing 7 leaves a tile that holds 12
  // alone. It must precede the wipe, which zeroes X and Y.
  if (GetMapFigure(f.X, f.Y) == figure && InsideMap(f.X, f.Y)) SetMapFigure(f.X, f.Y, 0);
  ViewOutcalls.UpdateMiniMapArea(f.TargetX, f.TargetY, 1, 1);
  ClearFigureRecord(f);
  f.Type = 0;
  ClearRoute(figure);
  GameState.FigureMaxHitPoints[figure] = 0;
  if (wasSelected) GameState.MovingBuilding = 0;
}
