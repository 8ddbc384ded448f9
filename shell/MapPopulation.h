#pragma once
// The life put on the map at every game start: the water creatures (three sharks
// and nine fish) and two birds as free sprite objects, and, in a new game, the wild
// animals (wolves, bears, frogs) as figures. The sprite objects are this machine's
// own sight and draw from the presentation stream; the animals belong to the world
// and are placed only by the machine with authority (single player or host, who
// lists them for the clients), drawing from the authority stream.
#include <cstdint>

constexpr int32_t WaterTile = 1780;  // the animated water ground
constexpr int32_t PopulatedSpriteObjects = 17;
// Water creatures come only to maps with more water tiles than this.
constexpr int32_t MinWaterTilesForCreatures = 50;

extern int32_t WaterTileCount;

bool IsWaterTile(int32_t x, int32_t y);
// (x, y) and its neighbours left, below, right and below right are all water.
bool IsWaterPlace(int32_t x, int32_t y);
int32_t CountWaterTiles();

// Every game start, after the new-game reset. `newGame`: the animals come too.
void PopulateMap(bool newGame);
// The birds whose x is -1 are put on their route's current point; every step of
// the routes is computed.
void PrepareRouteSteps();
// An idle fish tries (ten times at most) to come up near its place; it stays
// inactive when no water place is found.
void RespawnWaterCreature(int32_t object);
