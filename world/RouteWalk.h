#pragma once
// One walk of the route search: from the figure's tile towards its target, turning
// counter-clockwise or clockwise, and, for an order towards a building or figure,
// stopping beside it. Leaves the route, the marks and the search fields in
// GameState exactly as the step-by-step rules of RouteSearch.h would, and draws
// the same random numbers; it only skips work that cannot change the outcome.
#include <cstdint>

// How the route marks stand when a walk starts: as anybody may have left them, or
// as the last walk left them (nothing has touched them since), when clearing that
// walk's own marks clears them all. The walks keep track of who else sets marks:
// while only walks have, clearing the last walk's marks clears them all in either case.
enum class TMarksBefore { Unknown, LastWalks };

// The step count on arrival, or NoRoute. The figure must be a figure slot.
int32_t WalkRoute(int32_t figure, bool clockwise, bool toTarget, TMarksBefore marks = TMarksBefore::Unknown);
