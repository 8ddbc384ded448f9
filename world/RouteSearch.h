#pragma once
// Route planning for figure orders. Not a shortest-path search: a greedy walk that
// steps to the first free neighbour in a fixed rotation starting at the target's
// direction, marks what it walked and takes a random escape step when boxed in.
// Every order runs two walks, counter-clockwise (A) and clockwise (B); the shorter
// one that arrived wins, ties going to A. The result lands in the figure's
// FigureRoute inside GameState (part of the saved game).
//
// A route of n steps fills entries 0..n-1 and leaves the rest 0; the movement pass
// takes an entry with x = 0 or y = 0 as the end of the route. Row 0 and column 0
// are thus not usable as route tiles. Orders only accept targets in 2..221 and a
// map's border is not walkable ground, so only an escape step along the very edge
// could end a route early there.
//
// The searches share scratch fields in GameState: they are not reentrant.
#include <cstdint>

constexpr int32_t MaxRouteSteps = 400;
constexpr int32_t MaxSearchIterations = 1001;

// Plans a route from the figure's tile to its target tile.
void FindRoute(int32_t figure);
// Plans a route to a tile next to the figure's target building / target figure.
// When a route wins, the target tile becomes the entry after the route's last step,
// which is always (0, 0): in these modes arrival is decided from the route alone.
void FindRouteToBuilding(int32_t figure);
void FindRouteToFigure(int32_t figure);

// One walk each; the result is the step count, or NoRoute (5000) when the walk did
// not arrive. Each leaves its route (or partial route) in the figure's FigureRoute.
int32_t SearchRouteCounterClockwise(int32_t figure);
int32_t SearchRouteClockwise(int32_t figure);
int32_t SearchRouteToTargetCounterClockwise(int32_t figure);
int32_t SearchRouteToTargetClockwise(int32_t figure);

// The step rules, tried from the search position. With commit the allowed step is
// taken (recorded in the route, search position moved).
bool TryRouteStep(int32_t figure, int32_t x, int32_t y, bool commit = true);
bool TryEscapeStep(int32_t figure, int32_t x, int32_t y);
bool TryEscapeTile(int32_t figure, int32_t x, int32_t y, bool commit = true);

// Clears all 50,176 route marks.
void ClearRouteMarks();
// The route marks were set other than by a search's walk (a single step, a loaded
// game): the next order clears them all instead of only the last walk's.
void ForgetRouteMarks();
// Empties the routes of all 401 figures and marks them finished (walk index 2048).
void ClearAllRoutes();
