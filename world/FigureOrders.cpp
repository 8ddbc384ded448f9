/*
 * Both orders check slot and tile, spend a due music change, write the goal into the figure's
 * record and only then ask for a route. Setting one heading flag clears the other, so a figure
 * pursues a building or a figure, not both.
 */
#include "world/FigureOrders.h"

#include "world/MapLayers.h"
#include "world/Random.h"
#include "world/RouteSearch.h"
#include "world/SoundOutcalls.h"
#include "world/WorldData.h"

int32_t OrderMusicCounter = 0;

namespace {

bool IsOrderable(int32_t figure, int32_t x, int32_t y) {
  return IsFigureSlot(figure) && Figures[figure].Owner != NoOwner && InsideMap(x, y);
}

// True when the order is the local player's and a music change is still owed.
bool SpendOrderMusic(const TFigureRecord& fig) {
  // The owner is tested first, so another player's order leaves the counter as it is.
  if (fig.Owner != GameState.LocalPlayer || OrderMusicCounter < 1) return false;
  --OrderMusicCounter;
  return true;
}

void SetTargetTile(TFigureRecord& fig, int32_t x, int32_t y) {
  fig.TargetX = x;
  fig.TargetY = y;
  fig.WorkingFlag = fig.FightingFlag = 0;
}

}  // namespace

void SetFigureTargetBuilding(int32_t figure, int32_t x, int32_t y) {
  if (!IsOrderable(figure, x, y)) return;
  auto& fig = Figures[figure];
  if (SpendOrderMusic(fig)) {
    // Only this machine hears it, so the draw comes from the presentation stream.
    if (PresentationRandomInt(3) == 1 && fig.Type != ftReiter) {
      SoundOutcalls.RequestMusicTrack(14, 1);
    } else {
      SoundOutcalls.RequestMusicTrack(13, 5);
    }
  }
  // This comes after the music, so an order to a boat or animal still spends one change.
  if (fig.Type > LastPersonType) return;
  SetTargetTile(fig, x, y);
  fig.HeadingForFigureFlag = 0;
  fig.HeadingForBuildingFlag = 1;
  fig.TargetBuilding = GetMapBuilding(x, y);
  FindRouteToBuilding(figure);
}

void SetFigureTargetFigure(int32_t figure, int32_t x, int32_t y) {
  if (!IsOrderable(figure, x, y)) return;
  auto& fig = Figures[figure];
  const int32_t target = GetMapFigure(x, y);
  SpendOrderMusic(fig);
  // The slot check guards the index, as the tile may hold no figure.
  const bool targetIsReiter = IsFigureSlot(target) && Figures[target].Type == ftReiter;
  if (fig.Type != ftReiter && !targetIsReiter && fig.Type <= LastPersonType) {
    SetTargetTile(fig, x, y);
    fig.HeadingForFigureFlag = 1;
    fig.OrderX = x;
    fig.OrderY = y;
    fig.HeadingForBuildingFlag = 0;
    fig.TargetFigure = target;
  }
  // Planning also runs when the record was left alone, and then works from the older target.
  FindRouteToFigure(figure);
}
