/*
 * Checks the scroll, mark and season state kept in the global ViewState block. Scroll positions
 * are in pixels; UpdateViewOrigin splits them into a tile origin and a pixel remainder, and limits
 * derived from the display size bound them. The marks live in per-cell layers that are changed in
 * place. The block is also saved and restored as raw bytes, after which ViewStateLoaded has to
 * repair what depends on the running program.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "world/MapLayers.h"
#include "world/ViewState.h"

namespace {
class ViewStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The block is global and outlives a test, so it is zeroed first; InitViewState then puts the
    // non-zero start values on top. The reverse order would wipe them.
    std::memset(&ViewState, 0, sizeof ViewState);
    InitViewState();
    ScreenWidth = 800;
    ScreenHeight = 600;
  }
};
}  // namespace

TEST_F(ViewStateTest, ProgramStartValues) {
  for (uint8_t slot : ViewState.BuildMenuSlots) EXPECT_EQ(slot, EmptyBuildMenuSlot);
  for (uint8_t flag : ViewState.MilestoneFlags) EXPECT_EQ(flag, 0);
  EXPECT_EQ(ViewState.LoadedGroundSet, NoGroundSet);
  EXPECT_EQ(ViewState.BuildMenuSlots[6], 255);
  EXPECT_EQ(ViewState.GroundSet, 0);  // the zeroed block stays zero past the slots
}

TEST_F(ViewStateTest, OriginAndFineOffsetFromTheScrollPosition) {
  // A tile is 28 pixels wide and 20 high, so a scroll of 55 is 1 tile and 27 pixels across but 2
  // tiles and 15 pixels down. The last row gives origin 282 down, past the map, because this
  // function divides without clamping.
  struct Case {
    int32_t scroll, originX, fineX, originY, fineY;
  } cases[] = {
      {0, 0, 0, 0, 0},    {27, 0, 27, 1, 7}, {55, 1, 27, 2, 15},      {56, 2, 0, 2, 16},
      {19, 0, 19, 0, 19}, {20, 0, 20, 1, 0}, {5656, 202, 0, 282, 16},
  };
  for (const Case& c : cases) {
    ViewState.ScrollX = c.scroll;
    ViewState.ScrollY = c.scroll;
    UpdateViewOrigin();
    EXPECT_EQ(ViewState.OriginX, c.originX) << c.scroll;
    EXPECT_EQ(ViewState.FineX, c.fineX) << c.scroll;
    EXPECT_EQ(ViewState.OriginY, c.originY) << c.scroll;
    EXPECT_EQ(ViewState.FineY, c.fineY) << c.scroll;
  }
}

TEST_F(ViewStateTest, ScrollLimitsFromTheDisplayAndOneClamp) {
  // The limits are 223 less the whole tiles, and in pixels 202 * 28 = 5656 and 196 * 20 = 3920.
  SetViewScrollLimits(800, 600);
  EXPECT_EQ(ViewState.MaxOriginX, 202);  // 21 whole tiles across
  EXPECT_EQ(ViewState.MaxOriginY, 196);  // 27 whole tiles down
  EXPECT_EQ(ViewState.MaxScrollX, 5656);
  EXPECT_EQ(ViewState.MaxScrollY, 3920);
  SetViewScrollLimits(640, 480);
  EXPECT_EQ(ViewState.MaxOriginX, 223 - 15);
  EXPECT_EQ(ViewState.MaxOriginY, 223 - 21);

  SetViewScrollLimits(800, 600);
  struct Case {
    int32_t x, y, wantX, wantY;
  } cases[] = {{-1, -50, 0, 0}, {100, 200, 100, 200}, {5656, 3920, 5656, 3920}, {9999, 4000, 5656, 3920}};
  for (const Case& c : cases) {
    SetViewScroll(c.x, c.y);
    EXPECT_EQ(ViewState.ScrollX, c.wantX);
    EXPECT_EQ(ViewState.ScrollY, c.wantY);
  }
}

TEST_F(ViewStateTest, BlinkMarkOnlyOnQuietCellsInsideTheMap) {
  SetViewMarkIfEmpty(5, 7, 10);
  EXPECT_EQ(ViewState.MiniMapBlinkLayer[CellIndex(5, 7)], 10);
  ViewState.MiniMapBlinkLayer[CellIndex(5, 7)] = 3;  // still blinking
  SetViewMarkIfEmpty(5, 7, 10);
  EXPECT_EQ(ViewState.MiniMapBlinkLayer[CellIndex(5, 7)], 3);
  // Outside the map nothing is written, not even the neighbouring column.
  SetViewMarkIfEmpty(-1, 0, 10);
  SetViewMarkIfEmpty(224, 0, 10);
  SetViewMarkIfEmpty(0, 224, 10);
  EXPECT_EQ(ViewState.MiniMapBlinkLayer[CellIndex(1, 0)], 0);
  EXPECT_EQ(ViewState.MiniMapBlinkLayer[CellIndex(0, 0)], 0);
}

TEST_F(ViewStateTest, ObjectMarkLivesTwentyOneVisits) {
  ViewState.TileMarkLayer[CellIndex(3, 3)] = ObjectMarkStart;
  ViewState.TileMarkLayer[CellIndex(4, 4)] = 0x85;  // ground overlay, bit 6 clear: untouched
  ViewState.TileMarkLayer[CellIndex(5, 5)] = 12;    // no mark bit: untouched
  // The mark counts up by one per visit, through 20 raised values, and the 21st visit clears it.
  for (int visit = 1; visit <= 20; ++visit) {
    AgeTileMarks();
    ASSERT_EQ(ViewState.TileMarkLayer[CellIndex(3, 3)], ObjectMarkStart + visit);
  }
  AgeTileMarks();
  EXPECT_EQ(ViewState.TileMarkLayer[CellIndex(3, 3)], 0);
  EXPECT_EQ(ViewState.TileMarkLayer[CellIndex(4, 4)], 0x85);
  EXPECT_EQ(ViewState.TileMarkLayer[CellIndex(5, 5)], 12);
}

TEST_F(ViewStateTest, GroundSetFollowsTheMonth) {
  const int32_t expected[12] = {1, 2, 2, 2, 3, 3, 3, 2, 2, 4, 4, 1};
  for (int32_t month = 0; month < 12; ++month) EXPECT_EQ(GroundSetOfMonth(month), expected[month]) << month;
  // Months outside 0 to 11 fall back to set 1.
  EXPECT_EQ(GroundSetOfMonth(-3), 1);
  EXPECT_EQ(GroundSetOfMonth(12), 1);
}

TEST_F(ViewStateTest, RawBlockRoundTripKeepsTheViewAndReloadsTheGround) {
  SetViewScrollLimits(800, 600);
  SetViewScroll(1234, 567);
  UpdateViewOrigin();
  ViewState.MiniMapBlinkLayer[CellIndex(100, 100)] = 7;
  ViewState.TileMarkLayer[CellIndex(9, 9)] = 70;
  ViewState.EdgeFigures[12].SpawnCountdown = -5;
  ViewState.EdgeFigureCount = 3;
  ViewState.BuildMenuSlots[2] = 17;
  ViewState.GroundSet = 3;
  // Saved as already loaded, matching GroundSet. After the restore that would be untrue, since set
  // 1 is the one in memory by then, so the load must forget it.
  ViewState.LoadedGroundSet = 3;
  ViewState.DefenceScanSlot = 511;

  std::vector<uint8_t> block(sizeof ViewState);
  std::memcpy(block.data(), &ViewState, block.size());
  // Another game runs in between, with a different season in memory.
  std::memset(&ViewState, 0, sizeof ViewState);
  ViewState.LoadedGroundSet = 1;
  std::memcpy(&ViewState, block.data(), block.size());
  // A saved game from a different display carries other limits.
  ViewState.MaxScrollX = 99999;
  ViewState.MaxOriginY = 5;
  ViewStateLoaded();

  EXPECT_EQ(ViewState.ScrollX, 1234);
  EXPECT_EQ(ViewState.ScrollY, 567);
  // 1234 = 44 * 28 + 2 and 567 = 28 * 20 + 7.
  EXPECT_EQ(ViewState.OriginX, 44);
  EXPECT_EQ(ViewState.FineX, 2);
  EXPECT_EQ(ViewState.OriginY, 28);
  EXPECT_EQ(ViewState.FineY, 7);
  EXPECT_EQ(ViewState.MiniMapBlinkLayer[CellIndex(100, 100)], 7);
  EXPECT_EQ(ViewState.TileMarkLayer[CellIndex(9, 9)], 70);
  EXPECT_EQ(ViewState.EdgeFigures[12].SpawnCountdown, -5);
  EXPECT_EQ(ViewState.BuildMenuSlots[2], 17);
  EXPECT_EQ(ViewState.DefenceScanSlot, 511);
  EXPECT_EQ(ViewState.GroundSet, 3);
  EXPECT_EQ(ViewState.LoadedGroundSet, NoGroundSet);
  EXPECT_EQ(ViewState.MaxScrollX, 5656);
  EXPECT_EQ(ViewState.MaxOriginY, 196);
}

TEST_F(ViewStateTest, LoadedScrollBeyondTheLimitsIsPulledBack) {
  ViewState.ScrollX = 7000;
  ViewState.ScrollY = -40;
  // The test sets no limits itself, so the load has to work them out from the 800 x 600 screen
  // before it clamps, and split the position after that: unclamped, 7000 would give origin 250.
  ViewStateLoaded();
  EXPECT_EQ(ViewState.ScrollX, 5656);
  EXPECT_EQ(ViewState.ScrollY, 0);
  EXPECT_EQ(ViewState.OriginX, 202);
}
