#pragma once
// The birds' flight: four closed routes of 255 points over the map (tile corners,
// x 0..6216, y 80..4440; after point 254 comes point 0), the unit steps from each
// point to the next, and where on its route each bird is.
#include <cstdint>

constexpr int32_t SpriteRouteCount = 4;
constexpr int32_t SpriteRoutePoints = 255;

struct TRoutePoint {
  int32_t X = 0, Y = 0;
};

// The fixed route table of the program.
extern const TRoutePoint (&SpriteRoutes)[SpriteRouteCount][SpriteRoutePoints];
// Step i leads from point i towards point i + 1 (filled by PrepareRouteSteps).
extern TRoutePoint RouteSteps[SpriteRouteCount][SpriteRoutePoints];
// The point each route's bird flies from, 0..254.
extern int32_t RoutePositions[SpriteRouteCount];

// The step from `from` to `to`: the sign of each axis, except that the longer axis
// moves by its length divided by the shorter one's (toward zero) when the shorter
// one moves at all.
TRoutePoint RouteStep(TRoutePoint from, TRoutePoint to);
// Computes every route's steps.
void ComputeRouteSteps();
// The next point after i on a route.
constexpr int32_t NextRoutePoint(int32_t i) { return i + 1 >= SpriteRoutePoints ? 0 : i + 1; }
