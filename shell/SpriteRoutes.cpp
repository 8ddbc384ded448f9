#include "shell/SpriteRoutes.h"

#include <algorithm>
#include <array>
#include <cmath>

TRoutePoint RouteSteps[SpriteRouteCount][SpriteRoutePoints];
int32_t RoutePositions[SpriteRouteCount];

namespace {

using TRouteTable = TRoutePoint[SpriteRouteCount][SpriteRoutePoints];

// Each route begins with three fixed points and then runs through three turning
// points of its own quarter of the map back to where it began.
struct TRouteShape {
  std::array<TRoutePoint, 3> Start;
  std::array<TRoutePoint, 3> Turns;
};
constexpr TRouteShape Shapes[SpriteRouteCount] = {
    {{{{6020, 160}, {5908, 320}, {5740, 380}}}, {{{4200, 1400}, {5200, 2600}, {6100, 1300}}}},
    {{{{168, 80}, {420, 100}, {588, 160}}}, {{{2400, 900}, {1600, 2400}, {300, 1500}}}},
    {{{{5964, 3380}, {5572, 3380}, {5180, 3420}}}, {{{3600, 3900}, {4200, 2400}, {6000, 2600}}}},
    {{{{3024, 4380}, {2996, 4240}, {2996, 4080}}}, {{{2200, 3000}, {3400, 2200}, {4200, 3600}}}},
};

constexpr int32_t MaxX = 6216, MinY = 80, MaxY = 4440;

TRoutePoint Snap(double x, double y) {
  const int32_t tx = std::clamp(static_cast<int32_t>(std::lround(x / 28.0)) * 28, 0, MaxX);
  const int32_t ty = std::clamp(static_cast<int32_t>(std::lround(y / 20.0)) * 20, MinY, MaxY);
  return {tx, ty};
}

// The points of a route after its start spread evenly along its turning points,
// each differing from the one before on both axes, so that a bird always moves on both.
void FillRoute(const TRouteShape& shape, TRoutePoint (&route)[SpriteRoutePoints]) {
  for (size_t i = 0; i < shape.Start.size(); ++i) route[i] = shape.Start[i];
  const std::array<TRoutePoint, 5> path = {shape.Start[2], shape.Turns[0], shape.Turns[1], shape.Turns[2],
                                           shape.Start[0]};
  std::array<double, 5> at{};
  for (size_t i = 1; i < path.size(); ++i)
    at[i] = at[i - 1] + std::hypot(path[i].X - path[i - 1].X, path[i].Y - path[i - 1].Y);
  const int32_t intervals = SpriteRoutePoints - 2;  // from point 2 around to point 0
  size_t leg = 1;
  for (int32_t k = 1; k < intervals; ++k) {
    const double d = at.back() * k / intervals;
    while (leg + 1 < path.size() && at[leg] < d) ++leg;
    const double length = std::max(at[leg] - at[leg - 1], 1.0);
    const double f = (d - at[leg - 1]) / length;
    TRoutePoint p = Snap(path[leg - 1].X + f * (path[leg].X - path[leg - 1].X),
                         path[leg - 1].Y + f * (path[leg].Y - path[leg - 1].Y));
    const TRoutePoint& before = route[k + 1];
    if (p.X == before.X) p.X += p.X + 28 <= MaxX ? 28 : -28;
    if (p.Y == before.Y) p.Y += p.Y + 20 <= MaxY ? 20 : -20;
    route[k + 2] = p;
  }
}

const TRouteTable& MakeRoutes() {
  static TRouteTable table;
  for (int32_t r = 0; r < SpriteRouteCount; ++r) FillRoute(Shapes[r], table[r]);
  return table;
}

int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

}  // namespace

const TRoutePoint (&SpriteRoutes)[SpriteRouteCount][SpriteRoutePoints] = MakeRoutes();

TRoutePoint RouteStep(TRoutePoint from, TRoutePoint to) {
  const int32_t dx = to.X - from.X, dy = to.Y - from.Y;
  TRoutePoint step{Sign(dx), Sign(dy)};
  const int32_t ax = std::abs(dx), ay = std::abs(dy);
  if (ax > ay && ay >= 1) step.X = dx / ay;
  if (ay > ax && ax >= 1) step.Y = dy / ax;
  return step;
}

void ComputeRouteSteps() {
  for (int32_t r = 0; r < SpriteRouteCount; ++r)
    for (int32_t i = 0; i < SpriteRoutePoints; ++i)
      RouteSteps[r][i] = RouteStep(SpriteRoutes[r][i], SpriteRoutes[r][NextRoutePoint(i)]);
}
