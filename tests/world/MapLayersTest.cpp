/*
 * Checks the bounds and the cell order of the 224 by 224 map layers through their getters and
 * setters. A coordinate outside the map reads as 1 and a write there is dropped, so callers can
 * probe past an edge. The layers are globals shared by the tests, so a test that needs empty cells
 * clears them itself.
 */
#include "world/MapLayers.h"

#include <gtest/gtest.h>

#include "world/WorldData.h"

namespace {

struct TCase {
  int32_t x, y;
  bool inside;
};

constexpr TCase kCases[] = {
    {-1, 5, false}, {224, 5, false},  {5, -1, false}, {5, 224, false}, {-100000, 0, false},
    {0, 0, true},   {223, 223, true}, {3, 5, true},   {0, 223, true},
};

}  // namespace

// None of the written values is 1, so reading 1 outside cannot be a write that got through. The
// base terrain is just read, and just outside.
TEST(MapLayers, OutsideReadsOneAndIgnoresWritesForEveryLayer) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    SetMapGround(c.x, c.y, 1780);
    SetMapObject(c.x, c.y, 32768);
    SetMapTerrain(c.x, c.y, 128);
    SetMapFigure(c.x, c.y, 400);
    SetMapSector(c.x, c.y, 9);
    SetMapBuilding(c.x, c.y, 2048);
    SetMapVisibility(c.x, c.y, 3);
    if (c.inside) {
      EXPECT_EQ(GetMapGround(c.x, c.y), 1780);
      EXPECT_EQ(GetMapObject(c.x, c.y), 32768);
      EXPECT_EQ(GetMapTerrain(c.x, c.y), 128);
      EXPECT_EQ(GetMapFigure(c.x, c.y), 400);
      EXPECT_EQ(GetMapSector(c.x, c.y), 9);
      EXPECT_EQ(GetMapBuilding(c.x, c.y), 2048);
      EXPECT_EQ(GetMapVisibility(c.x, c.y), 3);
    } else {
      EXPECT_EQ(GetMapGround(c.x, c.y), 1);
      EXPECT_EQ(GetMapObject(c.x, c.y), 1);
      EXPECT_EQ(GetMapTerrain(c.x, c.y), 1);
      EXPECT_EQ(GetMapFigure(c.x, c.y), 1);
      EXPECT_EQ(GetMapSector(c.x, c.y), 1);
      EXPECT_EQ(GetMapBaseTerrain(c.x, c.y), 1);
      EXPECT_EQ(GetMapBuilding(c.x, c.y), 1);
      EXPECT_EQ(GetMapVisibility(c.x, c.y), 1);
    }
  }
}

// The index is x * 224 + y: 3 * 224 + 5 = 677.
TEST(MapLayers, CellsAreColumnMajor) {
  SetMapGround(3, 5, 4321);
  EXPECT_EQ(GroundLayer.Cells[677], 4321);
  SetMapVisibility(3, 5, 2);
  EXPECT_EQ(GameState.VisibilityLayer[677], 2);
  // Pins the record's layout: the visibility layer starts at an odd byte offset, which alignment
  // padding before it would change.
  EXPECT_EQ(offsetof(TGameState, VisibilityLayer) % 2, 1u);
}

TEST(MapLayers, WritesOutsideNeverReachNeighbouringCells) {
  GroundLayer = {};
  SetMapGround(-1, 0, 7);     // would be index -224 if unchecked
  SetMapGround(0, 224, 7);    // would be cell (1, 0)
  SetMapGround(223, 224, 7);  // one past the end
  for (uint16_t cell : GroundLayer.Cells) ASSERT_EQ(cell, 0);
}
