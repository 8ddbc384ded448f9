/*
 * Plans a figure's route by running two walks and keeping the better one, and also offers the step
 * rules one tile at a time. Orders for a building or figure then rewrite the figure's target tile
 * from the route that won. Single steps and walks share the search position, step count, touched
 * flag and marks in GameState, so a single step continues from whatever ran last.
 */
#include "world/RouteSearch.h"

#include <cstring>

#include "world/RouteRules.h"
#include "world/RouteWalk.h"
#include "world/WorldData.h"

namespace {

void RecordStep(int32_t figure, int32_t x, int32_t y) {
  auto& route = GameState.FigureRoute[figure];
  const int32_t n = GameState.SearchStepCount;
  // With the route full the step is dropped and the search position stays where it was.
  if (n < 0 || n >= RouteLength) return;
  route.X[n] = x;
  route.Y[n] = y;
  GameState.SearchX = x;
  GameState.SearchY = y;
  GameState.SearchStepCount = n + 1;
}

// The walk indexes the figure arrays unchecked, so a bad number is turned away here, with the
// result of a walk that did not arrive.
int32_t WalkOfFigure(int32_t figure, bool clockwise, bool toTarget) {
  if (!IsFigureSlot(figure)) return NoRoute;
  return WalkRoute(figure, clockwise, toTarget);
}

// Runs both walks and keeps the winner in the figure's route. Returns the winning
// length, or NoRoute when neither walk arrived. The second walk starts right
// after the first, so it only clears the first one's marks.
int32_t ChooseRoute(int32_t figure, bool toTarget) {
  auto& route = GameState.FigureRoute[figure];
  auto& a = GameState.RouteResult[0];
  auto& b = GameState.RouteResult[1];
  GameState.TargetTouched = 0;
  a.Length = WalkRoute(figure, false, toTarget);
  // The second walk empties the figure's route before it starts, so A's must be copied first.
  a.Route = route;
  b.Length = WalkRoute(figure, true, toTarget, TMarksBefore::LastWalks);
  b.Route = route;
  int32_t winner = NoRoute;
  // Two failed walks tie at NoRoute, hence the second test. With A at 30 and B at 30 A wins; with
  // A at NoRoute and B at 30 B does.
  if (a.Length <= b.Length && a.Length != NoRoute) {
    route = a.Route;
    winner = a.Length;
  } else if (b.Length != NoRoute) {
    winner = b.Length;  // B's route is still the figure's
  }
  // A walk that reaches the target tile itself leaves the count at 400, not its length.
  if (winner != NoRoute) GameState.SearchStepCount = winner;
  GameState.TargetTouched = 0;
  return winner;
}

void FindRouteToTarget(int32_t figure) {
  if (!IsFigureSlot(figure)) return;
  const int32_t length = ChooseRoute(figure, true);
  if (length == NoRoute || length < 0 || length >= RouteLength) return;
  const auto& route = GameState.FigureRoute[figure];
  // A route of 12 steps fills entries 0 to 11, so this reads entry 12.
  Figures[figure].TargetX = route.X[length];
  Figures[figure].TargetY = route.Y[length];
}

}  // namespace

void FindRoute(int32_t figure) {
  if (!IsFigureSlot(figure)) return;
  ChooseRoute(figure, false);
}

void FindRouteToBuilding(int32_t figure) { FindRouteToTarget(figure); }
void FindRouteToFigure(int32_t figure) { FindRouteToTarget(figure); }

int32_t SearchRouteCounterClockwise(int32_t figure) { return WalkOfFigure(figure, false, false); }
int32_t SearchRouteClockwise(int32_t figure) { return WalkOfFigure(figure, true, false); }
int32_t SearchRouteToTargetCounterClockwise(int32_t figure) { return WalkOfFigure(figure, false, true); }
int32_t SearchRouteToTargetClockwise(int32_t figure) { return WalkOfFigure(figure, true, true); }

// The single steps work on the search fields of GameState; outside the map no
// rule allows a step and no layer is read.
bool TryRouteStep(int32_t figure, int32_t x, int32_t y, bool commit) {
  if (GameState.TargetTouched != 0 || !IsFigureSlot(figure) || !InsideMap(x, y)) return false;
  bool touched = false;
  const int32_t cell = CellIndex(x, y);
  const bool allowed = route_rules::IsRouteStepTile(route_rules::TTarget::Of(Figures[figure]), cell, touched);
  // Set even without commit; further single steps are then refused until a search resets it.
  if (touched) GameState.TargetTouched = 1;
  if (allowed && commit) {
    GameState.RouteMarks[cell] = 255;
    // This mark is not in the walks' list; without this call the next search could leave it set
    // and find the tile closed.
    ForgetRouteMarks();
    RecordStep(figure, x, y);
  }
  return allowed;
}

bool TryEscapeStep(int32_t figure, int32_t x, int32_t y) {
  if (GameState.TargetTouched != 0) return false;
  // Moves the world stream by one or two draws, even when no tile is then found.
  const int8_t* order = route_rules::EscapeOrders[route_rules::DrawEscapeOrder()];
  for (int32_t k = 0; k < 8; ++k)
    if (TryEscapeTile(figure, x + route_rules::Ring[order[k]].dx, y + route_rules::Ring[order[k]].dy)) return true;
  return false;
}

bool TryEscapeTile(int32_t figure, int32_t x, int32_t y, bool commit) {
  if (!IsFigureSlot(figure) || !InsideMap(x, y)) return false;
  bool touched = false;
  const bool allowed = route_rules::IsEscapeTile(route_rules::TTarget::Of(Figures[figure]), CellIndex(x, y), touched);
  if (touched) GameState.TargetTouched = 1;
  if (allowed && commit) {
    // Must come before RecordStep, which overwrites the search position. No mark is set, so escape
    // steps may return to a tile.
    GameState.SearchPrevX = GameState.SearchX;
    GameState.SearchPrevY = GameState.SearchY;
    RecordStep(figure, x, y);
  }
  return allowed;
}

void ClearRouteMarks() { std::memset(GameState.RouteMarks, 0, sizeof GameState.RouteMarks); }

void ClearAllRoutes() {
  for (auto& route : GameState.FigureRoute) {
    std::memset(route.X, 0, sizeof route.X);
    std::memset(route.Y, 0, sizeof route.Y);
    route.WalkIndex = RouteFinished;
  }
}
