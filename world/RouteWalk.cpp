#include "world/RouteWalk.h"

#include "world/RouteNeighbourMasks.h"
#include "world/RouteRules.h"
#include "world/RouteSearch.h"
#include "world/RouteTileMasks.h"

// Inside the rules' namespace, so that their names need no prefix here and none
// reaches the sources compiled in one unit with this one.
namespace route_rules {
namespace {

TRouteTileMasks TileMasks;

// The step a walk takes, by grid bit (see GridBit).
struct TGridStep {
  int32_t dx, dy;
};

constexpr TGridStep GridSteps[9] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
static_assert([] {
  for (int32_t g = 0; g < 9; ++g)
    if (GridBit(GridSteps[g].dx, GridSteps[g].dy) != g) return false;
  return true;
}());

// Which neighbour a normal step takes, as a grid bit, or -1 for none, for either
// turning sense (0 counter-clockwise, 1 clockwise), the target's direction (the
// grid bit of the signs of the distance) and the mask of candidates: the first of
// them around the ring from that direction. (An escape step's choice comes with
// the tile's masks, see EscapeSteps in RouteRules.h.)
struct TStepChoices {
  int8_t Normal[2][9][512];
};

constexpr TStepChoices MakeStepChoices() {
  TStepChoices c{};
  for (int32_t sense = 0; sense < 2; ++sense)
    for (int32_t direction = 0; direction < 9; ++direction) {
      const int32_t first = RingIndexTowards(GridSteps[direction].dx, GridSteps[direction].dy);
      for (int32_t mask = 0; mask < 512; ++mask) {
        c.Normal[sense][direction][mask] = -1;
        for (int32_t k = 7; k >= 0; --k) {
          const TStep s = Ring[(first + (sense == 0 ? k : 8 - k)) & 7];
          if ((mask >> GridBit(s.dx, s.dy) & 1) != 0)
            c.Normal[sense][direction][mask] = static_cast<int8_t>(GridBit(s.dx, s.dy));
        }
      }
    }
  return c;
}

constexpr TStepChoices StepChoices = MakeStepChoices();

// The tiles the last walk marked: one per normal step, so at most 400.
int32_t MarkedCells[MaxRouteSteps];
int32_t MarkedCount = 0;
// No route mark is set but those: so far only walks have set marks since the
// last clearing of them all.
bool OnlyListedMarks = false;

void ClearMarks(TMarksBefore before) {
  if (before == TMarksBefore::Unknown && !OnlyListedMarks) {
    ClearRouteMarks();
  } else {
    for (int32_t i = 0; i < MarkedCount; ++i) GameState.RouteMarks[MarkedCells[i]] = 0;
  }
  MarkedCount = 0;
}

// The masks of the tile (x, y), the normal steps narrowed by the walk's marks.
// Only the start tile of a walk may lie outside the map. A tile just reached by a
// normal step was unmarked, so hardly ever seen before: the caller may skip
// looking for it.
inline TTileMasks MasksAt(int32_t x, int32_t y, const TTarget& target, bool look) {
  if (!InsideMap(x, y)) return NeighbourMasks(x, y, target);
  const int32_t cell = CellIndex(x, y);
  TTileMasks masks;
  if (look && TileMasks.Find(cell, masks)) {
    // Marks set since may have closed more of it.
    const uint32_t open = masks.Open();
    if (open != 0) {
      masks.CloseOpen(MarkedNeighbours(x, y));
      if (masks.Open() != open) TileMasks.Store(cell, masks);
    }
    return masks;
  }
  masks = NeighbourMasks(x, y, target);
  TileMasks.Store(cell, masks);
  return masks;
}

// Whether a normal step from the tile (x, y), inside the map's rim, may take the
// neighbour at grid bit g: on the map, walkable, unmarked, free and not the target.
inline bool IsOpenInterior(int32_t x, int32_t y, int32_t g, const TTarget& target) {
  if (static_cast<uint32_t>(x - 1) >= MapSize - 2 || static_cast<uint32_t>(y - 1) >= MapSize - 2) return false;
  const int32_t cell = CellIndex(x + GridSteps[g].dx, y + GridSteps[g].dy);
  // All four tests, without a branch between them.
  const int32_t open = static_cast<int32_t>(IsWalkableCell(cell)) & static_cast<int32_t>(GameState.RouteMarks[cell] == 0) &
                       static_cast<int32_t>(FigureLayer.Cells[cell] == 0) & static_cast<int32_t>(!target.Covers(cell));
  return open != 0;
}

// A walk boxed in for good at `iteration`: every further iteration finds the same
// tiles closed and only draws its escape order.
inline void DrawBoxedIn(uint64_t& random, int32_t iteration) {
  for (int32_t i = iteration + 1; i < MaxSearchIterations; ++i) DrawEscapeOrder(random);
}

// The search state of a walk. It lives in locals while the walk runs and goes
// back into GameState at its end: nothing else looks at it in between. The
// world stream's state too: the walk is the only one to draw meanwhile.
struct TWalkState {
  int32_t X, Y, PrevX, PrevY;
  int32_t Steps = 0;
  bool Touched = false;
  uint64_t Random;

  void Store() const {
    GameState.SearchX = X;
    GameState.SearchY = Y;
    GameState.SearchPrevX = PrevX;
    GameState.SearchPrevY = PrevY;
    GameState.SearchStepCount = Steps;
    GameState.TargetTouched = Touched ? 1 : 0;
    WorldRandom.SetState(Random);
  }
};

// Each iteration takes the first neighbour in the walk's order from the target's
// direction that a normal step may take; touching the target first ends the
// walk; with neither, an escape step; with no escape tile either the walk is
// boxed in for good. A walk stops at 400 steps, so every step fits the route.
int32_t Walk(int32_t figure, bool clockwise, bool toTarget, TWalkState& w) {
  const TFigureRecord& fig = Figures[figure];
  TFigureRoute& route = GameState.FigureRoute[figure];
  const TTarget target = TTarget::Of(fig);
  const int32_t targetX = fig.TargetX, targetY = fig.TargetY;
  const auto& normal = StepChoices.Normal[clockwise ? 1 : 0];
  int32_t x = fig.X, y = fig.Y, steps = 0;
  uint64_t random = WorldRandom.State();
  w.PrevX = x;
  w.PrevY = y;
  int32_t result = NoRoute;
  bool steppedNormally = false, straight = true;
  for (int32_t iteration = 0; iteration < MaxSearchIterations; ++iteration) {
    const int32_t dx = targetX - x;
    const int32_t dy = targetY - y;
    if ((dx | dy) == 0) {
      result = steps;
      steps = MaxRouteSteps;
      break;
    }
    if (!steppedNormally && iteration != 0) {
      // After an escape step the walk is most often on a tile it stood on before
      // and can take no normal step from: it only draws its next escape.
      TTileMasks known;
      if (TileMasks.Find(CellIndex(x, y), known) && known.IsClosed()) {
        const uint32_t e = known.EscapeStep(DrawEscapeOrder(random));
        if (e == NoEscapeStep) {
          DrawBoxedIn(random, iteration);
          break;
        }
        // The escape step of the general path below, written out here: shared,
        // this most frequent iteration costs measurably more.
        w.PrevX = x;
        w.PrevY = y;
        x += GridSteps[e].dx;
        y += GridSteps[e].dy;
        route.X[steps] = x;
        route.Y[steps] = y;
        if (++steps >= MaxRouteSteps) break;
        continue;
      }
    }
    const int32_t direction = GridBit(Sign(dx), Sign(dy));
    int32_t g = direction;
    TTileMasks masks;
    // The neighbour towards the target comes first. On open ground a walk goes
    // straight for long stretches: while it does, that neighbour is tried alone,
    // a test the processor guesses right.
    if (!straight || !IsOpenInterior(x, y, direction, target)) {
      masks = MasksAt(x, y, target, !steppedNormally);
      g = normal[direction][masks.Open() | masks.Target()];
    }
    steppedNormally = g >= 0;
    straight = g == direction;
    if (g >= 0) {
      if ((masks.Target() >> g & 1) != 0) {
        // From here on no step rule allows anything: a plain walk ends without
        // arriving, one towards a building or figure stops beside it.
        w.Touched = true;
        if (toTarget) result = steps;
        break;
      }
      const int32_t cell = CellIndex(x + GridSteps[g].dx, y + GridSteps[g].dy);
      GameState.RouteMarks[cell] = 255;
      MarkedCells[MarkedCount++] = cell;
    } else {
      g = static_cast<int32_t>(masks.EscapeStep(DrawEscapeOrder(random)));
      if (g == NoEscapeStep) {
        DrawBoxedIn(random, iteration);
        break;
      }
      w.PrevX = x;
      w.PrevY = y;
    }
    x += GridSteps[g].dx;
    y += GridSteps[g].dy;
    route.X[steps] = x;
    route.Y[steps] = y;
    if (++steps >= MaxRouteSteps) break;
  }
  w.X = x;
  w.Y = y;
  w.Steps = steps;
  w.Random = random;
  return result;
}

}  // namespace
}  // namespace route_rules

int32_t WalkRoute(int32_t figure, bool clockwise, bool toTarget, TMarksBefore marks) {
  route_rules::ClearMarks(marks);
  GameState.FigureRoute[figure] = TFigureRoute{};
  route_rules::TileMasks.BeginWalk();
  route_rules::TWalkState walk;
  const int32_t result = route_rules::Walk(figure, clockwise, toTarget, walk);
  walk.Store();
  route_rules::OnlyListedMarks = true;
  return result;
}

void ForgetRouteMarks() { route_rules::OnlyListedMarks = false; }
