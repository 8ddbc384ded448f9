#include "ReferenceRouteSearch.h"

#include <cstring>

#include "world/Random.h"
#include "world/RouteSearch.h"
#include "world/WorldData.h"

namespace reference {

namespace {

constexpr bool IsWaterGround(uint16_t ground) { return ground >= 1780 && ground <= 1794; }

struct TStep {
  int32_t dx, dy;
};

constexpr TStep E{1, 0}, NE{1, -1}, N{0, -1}, NW{-1, -1}, W{-1, 0}, SW{-1, 1}, S{0, 1}, SE{1, 1};

// The eight neighbours in counter-clockwise order (y grows downwards); the
// clockwise walk runs through the same ring backwards.
constexpr TStep Ring[8] = {E, NE, N, NW, W, SW, S, SE};

// Escape orders P, Q and R.
constexpr TStep EscapeP[8] = {NE, SE, E, N, S, W, SW, NW};
constexpr TStep EscapeQ[8] = {S, SW, E, NE, SE, N, NW, W};
constexpr TStep EscapeR[8] = {SW, NW, W, E, NE, SE, N, S};

constexpr int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

// Ring index of the neighbour pointing from the search position at the target.
int32_t RingIndexTowards(int32_t dx, int32_t dy) {
  for (int32_t i = 0; i < 8; ++i)
    if (Ring[i].dx == Sign(dx) && Ring[i].dy == Sign(dy)) return i;
  return 0;
}

// Whether the tile belongs to the building or figure the figure is heading for.
// Outside the map the layers read 1, a real slot and figure number: never a match.
// The empty values (building 2048, figure 0) never name a target either.
bool IsTargetTile(const TFigureRecord& fig, int32_t x, int32_t y) {
  if (!InsideMap(x, y)) return false;
  if (fig.HeadingForBuildingFlag != 0 && IsBuildingSlot(fig.TargetBuilding) &&
      GetMapBuilding(x, y) == fig.TargetBuilding)
    return true;
  return fig.HeadingForFigureFlag != 0 && IsFigureSlot(fig.TargetFigure) && GetMapFigure(x, y) == fig.TargetFigure;
}

void RecordStep(int32_t figure, int32_t x, int32_t y) {
  auto& route = GameState.FigureRoute[figure];
  const int32_t n = GameState.SearchStepCount;
  if (n < 0 || n >= RouteLength) return;
  route.X[n] = x;
  route.Y[n] = y;
  GameState.SearchX = x;
  GameState.SearchY = y;
  GameState.SearchStepCount = n + 1;
}

int32_t Search(int32_t figure, bool clockwise, bool toTarget) {
  if (!IsFigureSlot(figure)) return NoRoute;
  const TFigureRecord& fig = Figures[figure];
  GameState.TargetTouched = 0;
  std::memset(GameState.RouteMarks, 0, sizeof GameState.RouteMarks);
  GameState.FigureRoute[figure] = TFigureRoute{};
  GameState.SearchStepCount = 0;
  GameState.SearchX = GameState.SearchPrevX = fig.X;
  GameState.SearchY = GameState.SearchPrevY = fig.Y;
  int32_t result = NoRoute;

  for (int32_t iteration = 0; iteration < MaxSearchIterations; ++iteration) {
    const int32_t x = GameState.SearchX;
    const int32_t y = GameState.SearchY;
    if (x == fig.TargetX && y == fig.TargetY) {
      result = GameState.SearchStepCount;
      GameState.SearchStepCount = MaxRouteSteps;
    } else if (!toTarget || GameState.TargetTouched == 0) {
      const int32_t first = RingIndexTowards(fig.TargetX - x, fig.TargetY - y);
      bool stepped = false;
      for (int32_t k = 0; k < 8 && !stepped; ++k) {
        const TStep& d = Ring[(first + (clockwise ? 8 - k : k)) % 8];
        stepped = TryRouteStep(figure, x + d.dx, y + d.dy);
      }
      if (!stepped) TryEscapeStep(figure, x, y);
    }
    if (toTarget && GameState.TargetTouched != 0) {
      result = GameState.SearchStepCount;
      break;
    }
    if (GameState.SearchStepCount >= MaxRouteSteps) break;
  }
  return result;
}

using TSearch = int32_t (*)(int32_t);

// Runs both walks and keeps the winner in the figure's route. Returns the winning
// length, or NoRoute when neither walk arrived.
int32_t ChooseRoute(int32_t figure, TSearch counterClockwise, TSearch clockwise) {
  auto& route = GameState.FigureRoute[figure];
  auto& a = GameState.RouteResult[0];
  auto& b = GameState.RouteResult[1];
  GameState.TargetTouched = 0;
  a.Length = counterClockwise(figure);
  a.Route = route;
  b.Length = clockwise(figure);
  b.Route = route;
  int32_t winner = NoRoute;
  if (a.Length <= b.Length && a.Length != NoRoute) {
    route = a.Route;
    winner = a.Length;
  } else if (b.Length != NoRoute) {
    winner = b.Length;  // B's route is still the figure's
  }
  if (winner != NoRoute) GameState.SearchStepCount = winner;
  GameState.TargetTouched = 0;
  return winner;
}

void FindRouteToTarget(int32_t figure) {
  if (!IsFigureSlot(figure)) return;
  const int32_t length = ChooseRoute(figure, SearchRouteToTargetCounterClockwise, SearchRouteToTargetClockwise);
  if (length == NoRoute || length < 0 || length >= RouteLength) return;
  const auto& route = GameState.FigureRoute[figure];
  Figures[figure].TargetX = route.X[length];
  Figures[figure].TargetY = route.Y[length];
}

}  // namespace

void FindRoute(int32_t figure) {
  if (!IsFigureSlot(figure)) return;
  ChooseRoute(figure, SearchRouteCounterClockwise, SearchRouteClockwise);
}

void FindRouteToBuilding(int32_t figure) { FindRouteToTarget(figure); }
void FindRouteToFigure(int32_t figure) { FindRouteToTarget(figure); }

int32_t SearchRouteCounterClockwise(int32_t figure) { return Search(figure, false, false); }
int32_t SearchRouteClockwise(int32_t figure) { return Search(figure, true, false); }
int32_t SearchRouteToTargetCounterClockwise(int32_t figure) { return Search(figure, false, true); }
int32_t SearchRouteToTargetClockwise(int32_t figure) { return Search(figure, true, true); }

bool TryRouteStep(int32_t figure, int32_t x, int32_t y, bool commit) {
  if (GameState.TargetTouched != 0 || !IsFigureSlot(figure)) return false;
  const uint8_t terrain = GetMapTerrain(x, y);
  bool passable = (terrain == 255 || terrain == 156 || terrain == 164) && !IsWaterGround(GetMapGround(x, y));
  if (IsTargetTile(Figures[figure], x, y)) {
    GameState.TargetTouched = 1;
    passable = false;
  }
  // A walkable tile lies inside the map, so its mark may be read.
  if (!passable || GameState.RouteMarks[CellIndex(x, y)] != 0 || GetMapFigure(x, y) != 0) return false;
  if (commit) {
    GameState.RouteMarks[CellIndex(x, y)] = 255;
    RecordStep(figure, x, y);
  }
  return true;
}

bool TryEscapeStep(int32_t figure, int32_t x, int32_t y) {
  if (GameState.TargetTouched != 0) return false;
  const TStep* order = EscapeR;
  if (Random(3) == 1) {
    order = EscapeP;
  } else if (Random(3) == 1) {
    order = EscapeQ;
  }
  for (int32_t k = 0; k < 8; ++k)
    if (TryEscapeTile(figure, x + order[k].dx, y + order[k].dy)) return true;
  return false;
}

// Marked tiles may be taken again, but only plain free ground (not 156 or 164).
bool TryEscapeTile(int32_t figure, int32_t x, int32_t y, bool commit) {
  if (!IsFigureSlot(figure)) return false;
  bool passable = GetMapTerrain(x, y) == 255 && !IsWaterGround(GetMapGround(x, y));
  if (IsTargetTile(Figures[figure], x, y)) {
    GameState.TargetTouched = 1;
    passable = false;
  }
  if (!passable || GetMapFigure(x, y) != 0) return false;
  if (commit) {
    GameState.SearchPrevX = GameState.SearchX;
    GameState.SearchPrevY = GameState.SearchY;
    RecordStep(figure, x, y);
  }
  return true;
}

}  // namespace reference
