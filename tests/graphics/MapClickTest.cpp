#include "graphics/MapClick.h"

#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "world/Figures.h"
#include "world/Placement.h"
#include "world/ViewState.h"

namespace {

class MapClickTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    GameState.PlacementType = 255;
    ViewState = TViewState{};
    ViewState.MaxScrollX = 28 * 200;
    ViewState.MaxScrollY = 20 * 200;
  }
  static void ScrollTo(int32_t x, int32_t y) {
    ViewState.ScrollX = x;
    ViewState.ScrollY = y;
    UpdateViewOrigin();
  }
};

TEST_F(MapClickTest, ClickSelectsAnOwnPersonNearTheTile) {
  // Screen (x, y) -> col = x / 28 + OriginX - 7, row = y / 20 + OriginY - 1; the tiles
  // tested are (col + 1, row + 1), (col + 1, row), (col, row + 1), (col, row).
  const struct {
    int32_t ScrollX, ScrollY, ScreenX, ScreenY, FigureX, FigureY;
    bool Selected;
  } table[] = {
      {0, 0, 280, 100, 4, 5, true},                                   // col 3, row 4: (4, 5)
      {0, 0, 280, 100, 3, 4, true},                                   // (col, row)
      {0, 0, 280, 100, 5, 5, false},  {55, 0, 280, 100, 5, 5, true},  // OriginX 1, FineX 27 does not move the column
      {56, 41, 280, 100, 6, 7, true},                                 // OriginX 2, OriginY 2
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.ScrollX << " " << row.ScreenX << " -> " << row.FigureX << ","
                                    << row.FigureY);
    fixture::ResetWorld();
    ScrollTo(row.ScrollX, row.ScrollY);
    ASSERT_EQ(CreateFigure(row.FigureX, row.FigureY, 0, ftBauer), 1);
    ClickMapTile(row.ScreenX, row.ScreenY);
    EXPECT_EQ(Figures[1].Selected, row.Selected ? 1 : 0);
  }
}

TEST_F(MapClickTest, ReiterAndForeignFiguresAreNotSelected) {
  ASSERT_EQ(CreateFigure(4, 5, 0, ftReiter), 1);
  ASSERT_EQ(CreateFigure(3, 4, 1, ftBauer), 2);
  ClickMapTile(280, 100);
  EXPECT_EQ(Figures[1].Selected, 2);
  EXPECT_EQ(Figures[2].Selected, 0);
}

TEST_F(MapClickTest, OutsideTheMapNothingIsSelected) {
  // Near the edge the layers read 1 outside: that must not select figure 1.
  ASSERT_EQ(CreateFigure(100, 100, 0, ftBauer), 1);
  ClickMapTile(0, 0);  // col -7, row -1
  EXPECT_EQ(Figures[1].Selected, 0);
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 0);
}

TEST_F(MapClickTest, ClickOnABuildingShowsItsPage) {
  ASSERT_TRUE(PlaceBuilding(10, 10, 0, 1, btBauernhof));  // covers (10..12, 8..10)
  // col = 476 / 28 - 7 = 10, building row = 200 / 20 - 2 = 8
  ClickMapTile(476, 200);
  EXPECT_EQ(GameState.SelectedBuilding, 1);
  EXPECT_EQ(GameState.SelectedBuildingX, 10);
  EXPECT_EQ(GameState.ClickedBuildingType, btBauernhof);
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 6);
  EXPECT_EQ(GetNotebookPage("AAGebaeudeNoteBook"), 40);  // still under construction
  Buildings[1].ConstructionStage = 0;
  ClickMapTile(476, 200);
  EXPECT_EQ(GetNotebookPage("AAGebaeudeNoteBook"), btBauernhof);
  Buildings[1].Owner = 2;
  ClickMapTile(476, 200);
  EXPECT_EQ(GetNotebookPage("AAGebaeudeNoteBook"), 41);
}

TEST_F(MapClickTest, DragSelectsOwnPersonsOnly) {
  ASSERT_EQ(CreateFigure(3, 5, 0, ftBauer), 1);
  ASSERT_EQ(CreateFigure(4, 6, 0, ftReiter), 2);
  ASSERT_EQ(CreateFigure(5, 7, 1, ftBauer), 3);
  ASSERT_EQ(CreateFigure(20, 20, 0, ftBauer), 4);
  ClickMap(280, 100);              // tile x from 280 / 28 - 7 = 3, y from 5
  SelectOrOrderFigures(336, 140);  // to 5, 7
  EXPECT_EQ(Figures[1].Selected, 1);
  EXPECT_EQ(Figures[2].Selected, 2);
  EXPECT_EQ(Figures[3].Selected, 2);
  EXPECT_EQ(Figures[4].Selected, 0);
  EXPECT_EQ(GameState.DraggingFlag, 0);

  // Right to left selects nothing.
  ClickMap(336, 140);
  SelectOrOrderFigures(280, 100);
  EXPECT_EQ(Figures[1].Selected, 1);  // kept: a click, not a drag
}

TEST_F(MapClickTest, AClickOnAForeignFigureOrBuildingSendsTheSelectedPersons) {
  ASSERT_EQ(CreateFigure(30, 30, 0, ftBauer), 1);
  ASSERT_EQ(CreateFigure(4, 4, 1, ftBauer), 2);
  ASSERT_TRUE(PlaceBuilding(10, 10, 1, 0, btBauernhof));  // covers (10..12, 8..10)
  Figures[1].Selected = 1;
  ClickMap(280, 100);  // tile x 280 / 28 - 6 = 4, y 100 / 20 - 1 = 4
  SelectOrOrderFigures(280, 100);
  EXPECT_EQ(Figures[1].HeadingForFigureFlag, 1);
  EXPECT_EQ(Figures[1].TargetFigure, 2);
  EXPECT_EQ(Figures[1].OrderX, 4);
  EXPECT_EQ(Figures[1].OrderY, 4);

  Figures[1].Selected = 1;
  ClickMap(476, 200);  // tile (11, 9) on the building
  SelectOrOrderFigures(476, 200);
  EXPECT_EQ(Figures[1].HeadingForBuildingFlag, 1);
  EXPECT_EQ(Figures[1].HeadingForFigureFlag, 0);
  EXPECT_EQ(Figures[1].TargetBuilding, 1);
}

TEST_F(MapClickTest, ForeignFiguresAreFoundAroundTheTile) {
  ASSERT_EQ(CreateFigure(9, 9, 1, ftBauer), 1);
  EXPECT_EQ(FindForeignFigureAt(10, 10), 1);  // left and above
  EXPECT_EQ(FindForeignFigureAt(9, 9), 1);
  EXPECT_EQ(FindForeignFigureAt(8, 9), 0);
  Figures[1].Owner = 0;
  EXPECT_EQ(FindForeignFigureAt(9, 9), 0);
  EXPECT_EQ(FindForeignFigureAt(0, 0), 0);
}

TEST_F(MapClickTest, PlacementClickBuildsAndEndsTheChoice) {
  GameState.PlacementType = btBauernhof;
  // column = 560 / 28 = 20 -> anchor x 11; row = 400 / 20 = 20
  ClickMap(560, 400);
  EXPECT_EQ(Buildings[1].X, 11);
  EXPECT_EQ(Buildings[1].Y, 20);
  EXPECT_EQ(GameState.PlacementType, 255);
}

// The release after a press that placed a building, or after a press that did not
// start on the map, neither selects nor orders, whatever an earlier drag left in
// the rectangle's start corner.
TEST_F(MapClickTest, OnlyAReleaseAfterAMapPressSelectsOrOrders) {
  const struct {
    const char* Case;
    bool Placing, PressOnMap, RightClickBetween;
  } table[] = {
      {"placing press", true, true, false},
      {"press elsewhere", false, false, false},
      {"right click between", false, true, true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.Case);
    fixture::ResetWorld();
    GameState.PlacementType = 255;
    ASSERT_EQ(CreateFigure(3, 5, 0, ftBauer), 1);  // inside (200, 50) .. (560, 400)
    ASSERT_EQ(CreateFigure(4, 6, 0, ftBauer), 2);  // selected before
    Figures[2].Selected = 1;
    // An earlier drag's start corner, far up and left of the release.
    ClickMap(200, 50);
    SelectOrOrderFigures(200, 50);
    Figures[2].Selected = 1;
    if (row.Placing) GameState.PlacementType = btBauernhof;
    if (row.PressOnMap) ClickMap(560, 400);
    if (row.RightClickBetween) EndMapMouse(), Figures[2].Selected = 1;
    SelectOrOrderFigures(560, 400);
    EXPECT_EQ(Figures[1].Selected, 0);
    EXPECT_EQ(Figures[2].Selected, 1);
    EXPECT_EQ(Figures[2].HeadingForFigureFlag, 0);
    EXPECT_EQ(Figures[2].TargetX, 4);  // not sent to the clicked tile (14, 19)
    EXPECT_EQ(Buildings[1].Owner, row.Placing ? 0 : NoOwner);
  }
}

TEST_F(MapClickTest, APersonFoundsItsBuilding) {
  ASSERT_EQ(CreateFigure(30, 30, 0, ftHolzfaeller), 1);
  Figures[1].Selected = 1;
  GameState.MovingBuilding = 1;
  BuildWithSelectedPerson(0, 0, btHolzfaellerhuette);
  EXPECT_EQ(Buildings[1].Type, btHolzfaellerhuette);
  EXPECT_EQ(Buildings[1].X, 28);
  EXPECT_EQ(Figures[1].Owner, NoOwner);
  EXPECT_EQ(GameState.BuilderFigure, 0);

  // A person whose building cannot stand there stays.
  ASSERT_EQ(CreateFigure(100, 100, 0, ftBauer), 1);
  Figures[1].Selected = 1;
  Players[0].Money = 0;
  BuildWithSelectedPerson(0, 0, btBauernhof);
  EXPECT_EQ(Figures[1].Owner, 0);
  EXPECT_EQ(FoundedBuildingType(ftSpion), -1);
  EXPECT_EQ(FoundedBuildingType(ftPrinz), btHaupthaus);
}

TEST_F(MapClickTest, AFigureOnlyMarkedByADragFoundsNothing) {
  // Another player's Bauer, marked 2 by a drag over it, is the only marked figure.
  fixture::SetSector(20, 20, 20, 25, 1);  // its own player's ground
  ASSERT_EQ(CreateFigure(30, 30, 1, ftBauer), 1);
  Figures[1].Selected = 2;
  GameState.MovingBuilding = 1;
  BuildWithSelectedPerson(0, 0, btBauernhof);
  EXPECT_EQ(Buildings[1].Owner, NoOwner);
  EXPECT_EQ(Figures[1].Owner, 1);
  EXPECT_EQ(Players[1].Money, 10000);

  // An own selected person founds its building even with a marked figure beside it.
  ASSERT_EQ(CreateFigure(60, 60, 0, ftBauer), 2);
  Figures[2].Selected = 1;
  BuildWithSelectedPerson(0, 0, btBauernhof);
  EXPECT_EQ(Buildings[1].Owner, 0);
  EXPECT_EQ(Figures[2].Owner, NoOwner);
  EXPECT_EQ(Figures[1].Owner, 1);
}

TEST_F(MapClickTest, RightReleaseEndsTheMouseWork) {
  ASSERT_EQ(CreateFigure(3, 5, 0, ftBauer), 1);
  Figures[1].Selected = 1;
  SetNotebookPage("AABauObjPanel", 8);
  GameState.MovingBuilding = 1;
  EndMapMouse();
  EXPECT_EQ(Figures[1].Selected, 0);
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 0);
  EXPECT_EQ(GameState.MovingBuilding, 0);
  EXPECT_EQ(GameState.RightButtonFlag, 1);

  Figures[1].Selected = 1;
  GameState.MapDragFlag = 1;
  EndMapMouse();
  EXPECT_EQ(Figures[1].Selected, 1);
  EXPECT_EQ(GameState.MapDragFlag, 0);
}

// The start tile lies in the middle of the view (x 480..508 of 200..800, y 300..320
// of 48..600), unless the map's edge holds the view.
TEST_F(MapClickTest, CenterOnHomePutsTheStartTileMidViewInsideTheScrollLimits) {
  const struct {
    int32_t X, Y, OriginX, OriginY;
  } table[] = {{100, 100, 90, 87}, {10, 220, 0, 200}, {3, 5, 0, 0}, {223, 13, 200, 0}};
  const int32_t width = ScreenWidth, height = ScreenHeight;
  ScreenWidth = 800, ScreenHeight = 600;  // the game's display mode
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.X << "," << row.Y);
    GameState.StartTiles[0][0] = row.X;
    GameState.StartTiles[0][1] = row.Y;
    CenterViewOnHome();
    EXPECT_EQ(ViewState.ScrollX, 28 * row.OriginX);
    EXPECT_EQ(ViewState.ScrollY, 20 * row.OriginY);
    EXPECT_EQ(ViewState.OriginX, row.OriginX);
    EXPECT_EQ(ViewState.OriginY, row.OriginY);
  }
  ScreenWidth = width, ScreenHeight = height;
}

}  // namespace
