#pragma once
// The route search as it stood before it was made faster, kept word for word (but
// for names) as the yardstick of the differential test: the game's search must
// give the same results and leave the same state for every start, target and map.
#include <cstdint>

namespace reference {

void FindRoute(int32_t figure);
void FindRouteToBuilding(int32_t figure);
void FindRouteToFigure(int32_t figure);
int32_t SearchRouteCounterClockwise(int32_t figure);
int32_t SearchRouteClockwise(int32_t figure);
int32_t SearchRouteToTargetCounterClockwise(int32_t figure);
int32_t SearchRouteToTargetClockwise(int32_t figure);
bool TryRouteStep(int32_t figure, int32_t x, int32_t y, bool commit = true);
bool TryEscapeStep(int32_t figure, int32_t x, int32_t y);
bool TryEscapeTile(int32_t figure, int32_t x, int32_t y, bool commit = true);

}  // namespace reference
