#include "world/RouteWalk.h"

#include "world/BoxedInTiles.h"
#include "world/RouteRules.h"
#include "world/RouteSearch.h"

// Inside the rules' namespace, so that their names need no prefix here and none
// reaches the sources compiled in one unit with this one.
namespace route_rules {
namespace {

TBoxedInTiles BoxedIn;

// For every escape order and mask of the neighbours an escape step may take (bit
// i for ring index i): the ring index the order takes, or -1 for none.
struct TEscapeChoices {
  int8_t First[3][256];
};

constexpr TEscapeChoices MakeEscapeChoices() {
  TEscapeChoices c{};
  for (int32_t order = 0; order < 3; ++order)
    for (int32_t mask = 0; mask < 256; ++mask) {
      c.First[order][mask] = -1;
      for (int32_t k = 7; k >= 0; --k)
        if ((mask >> EscapeOrders[order][k] & 1) != 0) c.First[order][mask] = EscapeOrders[order][k];
    }
  return c;
}

constexpr TEscapeChoices EscapeChoices = MakeEscapeChoices();

// The tiles the last walk marked: one per normal step, so at most 400.
int32_t MarkedCells[MaxRouteSteps];
int32_t MarkedCount = 0;

void ClearMarks(TMarksBefore before) {
  if (before == TMarksBefore::Unknown) {
    ClearRouteMarks();
  } else {
    for (int32_t i = 0; i < MarkedCount; ++i) GameState.RouteMarks[MarkedCells[i]] = 0;
  }
  MarkedCount = 0;
}

// The search state lives in locals while the walk runs and goes back into
// GameState at its end: nothing else looks at it in between.
class TRouteWalk {
 public:
  TRouteWalk(int32_t figure, bool clockwise, bool toTarget)
      : route_(GameState.FigureRoute[figure]),
        target_(TTarget::Of(Figures[figure])),
        targetX_(Figures[figure].TargetX),
        targetY_(Figures[figure].TargetY),
        x_(Figures[figure].X),
        y_(Figures[figure].Y),
        prevX_(x_),
        prevY_(y_),
        clockwise_(clockwise),
        toTarget_(toTarget) {}

  int32_t Run();
  void Store() const;

 private:
  bool TryStep(int32_t first);
  bool TryRing(int32_t first);
  uint8_t EscapeMaskAround() const;
  bool TryEscape(uint8_t escapeMask);
  void Record(int32_t x, int32_t y);
  static void DrawIdleIterations(int32_t count);

  TFigureRoute& route_;
  const TTarget target_;
  const int32_t targetX_, targetY_;
  int32_t x_, y_, prevX_, prevY_;
  int32_t steps_ = 0;
  bool touched_ = false;
  const bool clockwise_, toTarget_;
};

int32_t TRouteWalk::Run() {
  for (int32_t iteration = 0; iteration < MaxSearchIterations; ++iteration) {
    const int32_t dx = targetX_ - x_;
    const int32_t dy = targetY_ - y_;
    if ((dx | dy) == 0) {
      const int32_t result = steps_;
      steps_ = MaxRouteSteps;
      return result;
    }
    // Only a plain walk gets here having touched its target: from then on no
    // step rule allows anything, and the tile stays where it is.
    if (touched_) return NoRoute;
    const bool stepped = TryStep(RingIndexTowards(dx, dy));
    if (toTarget_ && touched_) return steps_;
    if (!stepped && !touched_) {
      // Boxed in: every further iteration finds the same tiles closed and only
      // draws its escape order.
      DrawIdleIterations(MaxSearchIterations - iteration - 1);
      return NoRoute;
    }
    if (steps_ >= MaxRouteSteps) return NoRoute;
  }
  return NoRoute;
}

// One iteration's step: a normal step from the ring, else an escape step. A tile
// already known to allow no normal step goes straight to its escape neighbours.
// (Only the start tile of a walk may lie outside the map.)
bool TRouteWalk::TryStep(int32_t first) {
  if (!InsideMap(x_, y_)) return TryRing(first) || (!touched_ && TryEscape(EscapeMaskAround()));
  const int32_t cell = CellIndex(x_, y_);
  if (BoxedIn.Has(cell)) return TryEscape(BoxedIn.EscapeMask(cell));
  if (TryRing(first)) return true;
  if (touched_) return false;
  // No neighbour is the target either: the ring has looked at all eight.
  const uint8_t escapeMask = EscapeMaskAround();
  BoxedIn.Add(cell, escapeMask);
  return TryEscape(escapeMask);
}

// The eight neighbours in the walk's turning sense from the ring index `first`
// (the target's direction); the first that the step rule allows is taken.
bool TRouteWalk::TryRing(int32_t first) {
  const int32_t turn = clockwise_ ? 7 : 1;  // -1 or +1 around the ring
  const uint8_t onMap = NeighboursOnMap(x_, y_);
  const int32_t here = CellIndex(x_, y_);
  bool touched = false;
  for (int32_t k = 0, i = first; k < 8; ++k, i = (i + turn) & 7) {
    if ((onMap >> i & 1) == 0) continue;
    const int32_t cell = here + RingCellOffset[i];
    if (IsRouteStepTile(target_, cell, touched)) {
      GameState.RouteMarks[cell] = 255;
      MarkedCells[MarkedCount++] = cell;
      Record(x_ + Ring[i].dx, y_ + Ring[i].dy);
      return true;
    }
    if (touched) break;
  }
  touched_ = touched;
  return false;
}

// Called only where the ring found no target: an escape step's test of the
// target then never matches, and its tiles depend on the position alone.
uint8_t TRouteWalk::EscapeMaskAround() const {
  const uint8_t onMap = NeighboursOnMap(x_, y_);
  const int32_t here = CellIndex(x_, y_);
  uint8_t mask = 0;
  bool touched = false;
  for (int32_t i = 0; i < 8; ++i)
    if ((onMap >> i & 1) != 0 && IsEscapeTile(target_, here + RingCellOffset[i], touched)) mask |= 1 << i;
  return mask;
}

bool TRouteWalk::TryEscape(uint8_t escapeMask) {
  const int32_t i = EscapeChoices.First[DrawEscapeOrder()][escapeMask];
  if (i < 0) return false;
  prevX_ = x_;
  prevY_ = y_;
  Record(x_ + Ring[i].dx, y_ + Ring[i].dy);
  return true;
}

// A walk stops at 400 steps, so the step always fits the route.
void TRouteWalk::Record(int32_t x, int32_t y) {
  route_.X[steps_] = x;
  route_.Y[steps_] = y;
  ++steps_;
  x_ = x;
  y_ = y;
}

void TRouteWalk::DrawIdleIterations(int32_t count) {
  for (int32_t i = 0; i < count; ++i) DrawEscapeOrder();
}

void TRouteWalk::Store() const {
  GameState.SearchX = x_;
  GameState.SearchY = y_;
  GameState.SearchPrevX = prevX_;
  GameState.SearchPrevY = prevY_;
  GameState.SearchStepCount = steps_;
  GameState.TargetTouched = touched_ ? 1 : 0;
}

}  // namespace
}  // namespace route_rules

int32_t WalkRoute(int32_t figure, bool clockwise, bool toTarget, TMarksBefore marks) {
  route_rules::ClearMarks(marks);
  GameState.FigureRoute[figure] = TFigureRoute{};
  route_rules::BoxedIn.BeginWalk();
  route_rules::TRouteWalk walk(figure, clockwise, toTarget);
  const int32_t result = walk.Run();
  walk.Store();
  return result;
}
