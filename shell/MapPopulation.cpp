/*
 * Fills the map with sprite creatures and wild animals at game start and brings single fish back
 * later. PopulateMap sets the object count and counts the water first, then places creatures and
 * birds, resets the routes, and only then lets PrepareRouteSteps put the birds on them. Water
 * creatures and animals share one search, FindCell, which is given both the test for a fitting
 * cell and the random source. Cells are turned into sprite pixels by TileW and TileH.
 */
#include "shell/MapPopulation.h"

#include <algorithm>
#include <vector>

#include "graphics/FrameRandom.h"
#include "graphics/FrameState.h"
#include "shell/MapLifeOutcalls.h"
#include "shell/SpriteRoutes.h"
#include "world/Figures.h"
#include "world/GameFlags.h"
#include "world/MapLayers.h"
#include "world/Random.h"
#include "world/WorldData.h"

int32_t WaterTileCount = 0;

namespace {

constexpr int32_t TileW = 28, TileH = 20;
constexpr int32_t Sharks = 3, LastWaterCreature = 12;
constexpr int32_t FirstBird = 15, LastBird = 16;
// Random tries before a search looks at every cell: rejection sampling and a pick
// among all fitting cells give every fitting cell the same chance, so the bound
// changes nothing where a place exists, and a map without one cannot hang the start.
constexpr int32_t RandomTries = 4096;

// Choices that are only for show must stay on this stream; drawing them from AuthorityRandomInt
// would shift the numbers that decide the animals.
int32_t Sight(int32_t n) { return FrameRandomInt(n); }

struct TCell {
  int32_t X = -1, Y = -1;
  bool Found() const { return X >= 0; }
};

// The caller's pick must return 0 to n - 1, since it also indexes the list of fitting cells. With
// no fitting cell the result keeps X = -1, so callers test Found() before using it.
template <typename Fits, typename Pick>
TCell FindCell(int32_t range, Fits fits, Pick pick) {
  for (int32_t t = 0; t < RandomTries; ++t) {
    // x and y are drawn in separate statements to fix their order; as arguments of one call they
    // could be drawn either way round, giving another cell from the same numbers.
    const int32_t x = pick(range);
    const int32_t y = pick(range);
    if (fits(x, y)) return {x, y};
  }
  std::vector<TCell> all;
  for (int32_t x = 0; x < range; ++x)
    for (int32_t y = 0; y < range; ++y)
      if (fits(x, y)) all.push_back({x, y});
  if (all.empty()) return {};
  return all[static_cast<size_t>(pick(static_cast<int32_t>(all.size())))];
}

void PlaceSpriteObject(TSpriteObject& o, int32_t px, int32_t py, int32_t kind, int32_t frames) {
  // The target equals the position, so the object starts with no way to go.
  o.X = o.TargetX = px;
  o.Y = o.TargetY = py;
  o.Kind = static_cast<uint16_t>(kind);
  o.Frame = 0;
  o.FrameCount = static_cast<uint16_t>(frames);
  o.Active = 1;
  o.Direction = 0;
  o.TurnState = 0;
}

void PlaceWaterCreatures() {
  for (int32_t n = 1; n <= LastWaterCreature; ++n) {
    TSpriteObject& o = SpriteObjects[n];
    // The last column and row are left out of the range because IsWaterPlace also needs the
    // neighbours right and below, which would lie outside the map.
    const TCell c = FindCell(MapSize - 1, IsWaterPlace, Sight);
    if (!c.Found()) {
      o.Active = 0;
      continue;
    }
    if (n <= Sharks)
      PlaceSpriteObject(o, c.X * TileW, c.Y * TileH, 3, 6);
    else
      PlaceSpriteObject(o, c.X * TileW, c.Y * TileH, Sight(3), 13);
  }
}

// Free ground: no footprint, no building, nobody standing there.
bool IsFreeCell(int32_t x, int32_t y) {
  return GetMapTerrain(x, y) == 255 && GetMapBuilding(x, y) == NoBuilding && GetMapFigure(x, y) == 0;
}

void PlaceAnimals() {
  const bool network = NetworkGame == 1;
  if (network && !IsHost) return;
  for (const int32_t type : {ftWolf, ftBaer, ftFrosch}) {
    // Gives 3 to 6 animals of each type.
    const int32_t count = AuthorityRandomInt(4) + 3;
    for (int32_t i = 0; i < count; ++i) {
      const TCell c = FindCell(MapSize, IsFreeCell, AuthorityRandomInt);
      if (!c.Found()) return;  // the map is full
      // A figure that could not be created is skipped before the listing, so clients are not told
      // of an animal the host lacks.
      if (CreateFigure(c.X, c.Y, GameState.LocalPlayer, type) == 0) continue;
      if (network) MapLifeOutcalls.AddStartFigure(c.X, c.Y, type);
    }
  }
}

}  // namespace

bool IsWaterTile(int32_t x, int32_t y) { return InsideMap(x, y) && GetMapGround(x, y) == WaterTile; }

bool IsWaterPlace(int32_t x, int32_t y) {
  return IsWaterTile(x, y) && IsWaterTile(x - 1, y) && IsWaterTile(x, y + 1) && IsWaterTile(x + 1, y) &&
         IsWaterTile(x + 1, y + 1);
}

int32_t CountWaterTiles() {
  int32_t n = 0;
  for (int32_t x = 0; x < MapSize; ++x)
    for (int32_t y = 0; y < MapSize; ++y) n += IsWaterTile(x, y) ? 1 : 0;
  return n;
}

void PopulateMap(bool newGame) {
  SpriteObjectCount = PopulatedSpriteObjects;
  MapLifeOutcalls.ChooseEdgeEntryPoints();
  WaterTileCount = CountWaterTiles();
  if (WaterTileCount > MinWaterTilesForCreatures) PlaceWaterCreatures();
  // The -1 marks a bird without a place; PrepareRouteSteps looks for it and sets the real
  // position.
  for (int32_t n = FirstBird; n <= LastBird; ++n) PlaceSpriteObject(SpriteObjects[n], -1, -1, 4, 7);
  for (int32_t& position : RoutePositions) position = 0;
  PrepareRouteSteps();
  // The list must be emptied before PlaceAnimals adds to it, or entries from an earlier start
  // would remain.
  MapLifeOutcalls.ClearStartFigureList();
  if (newGame) PlaceAnimals();
}

void PrepareRouteSteps() {
  if (SpriteObjectCount >= 1) {
    int32_t route = 0;
    for (int32_t n = 1; n <= SpriteObjectCount && n < SpriteObjectSlots && route < SpriteRouteCount; ++n) {
      TSpriteObject& o = SpriteObjects[n];
      // Only objects of kind 4 use up a route, so the first one found gets route 0 and the next
      // route 1, whatever their slots.
      if (o.Kind != 4) continue;
      if (o.X == -1) {
        // The clamp keeps a stored position outside the route from reading past the table.
        const int32_t at = std::clamp(RoutePositions[route], 0, SpriteRoutePoints - 1);
        o.X = SpriteRoutes[route][at].X;
        o.Y = SpriteRoutes[route][at].Y;
      }
      ++route;
    }
  }
  ComputeRouteSteps();
}

void RespawnWaterCreature(int32_t object) {
  if (object < 1 || object >= SpriteObjectSlots) return;
  TSpriteObject& o = SpriteObjects[object];
  o.Active = 0;
  int32_t x = o.X / TileW, y = o.Y / TileH;
  for (int32_t t = 0; t < 10; ++t) {
    // One draw sets the direction for both axes, so a try moves 0 or 1 cell right and down, or
    // left and up. Steps add up over the tries: from column 30 the search stays within 20 to 40.
    // Cells off the map fail IsWaterPlace.
    const bool forward = Sight(20) < 10;
    const int32_t sx = Sight(2);
    const int32_t sy = Sight(2);
    x += forward ? sx : -sx;
    y += forward ? sy : -sy;
    if (!IsWaterPlace(x, y)) continue;
    PlaceSpriteObject(o, x * TileW, y * TileH, Sight(3), 13);
    return;
  }
}
