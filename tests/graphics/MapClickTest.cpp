#include "graphics/MapClick.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "fixtures/WorldFixture.h"
#include "graphics/FigurePlace.h"
#include "world/Figures.h"
#include "world/PanelLinks.h"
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

// A figure without pictures is drawn in a 32 x 32 frame whose top-left lies 20
// pixels left of and 26 above its tile's corner: a figure on (4, 5) at scroll 0 is
// drawn over x 292..323, y 114..145 (head at the top, feet at the bottom).
TEST_F(MapClickTest, AClickAnywhereOnTheDrawnFigureSelectsIt) {
  const struct {
    const char* Where;
    int32_t ScrollX, ScrollY, ScreenX, ScreenY;
    bool Selected;
  } table[] = {
      {"head", 0, 0, 308, 116, true},
      {"body", 0, 0, 308, 130, true},
      {"legs", 0, 0, 308, 140, true},
      {"feet", 0, 0, 300, 145, true},
      {"left edge", 0, 0, 292, 130, true},
      {"right edge", 0, 0, 323, 130, true},
      {"below the feet", 0, 0, 308, 146, false},
      {"above the head", 0, 0, 308, 113, false},
      {"left of it", 0, 0, 291, 130, false},
      {"fine scroll", 27, 13, 308 - 27, 140 - 13, true},  // the figure moves with the fine offset
      {"fine scroll, old place", 27, 13, 323, 145, false},
      {"next origin", 56, 40, 308 - 56, 140 - 40, true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.Where);
    fixture::ResetWorld();
    ScrollTo(row.ScrollX, row.ScrollY);
    ASSERT_EQ(CreateFigure(4, 5, 0, ftBauer), 1);
    ClickMapTile(row.ScreenX, row.ScreenY);
    EXPECT_EQ(Figures[1].Selected, row.Selected ? 1 : 0);
  }
}

TEST_F(MapClickTest, TheFigureInFrontIsSelected) {
  ASSERT_EQ(CreateFigure(4, 5, 0, ftBauer), 1);  // y 114..145
  ASSERT_EQ(CreateFigure(4, 6, 0, ftBauer), 2);  // y 134..165, drawn later
  ClickMapTile(308, 140);
  EXPECT_EQ(Figures[1].Selected, 0);
  EXPECT_EQ(Figures[2].Selected, 1);
  ClickMapTile(308, 120);  // only the one behind is seen there
  EXPECT_EQ(Figures[1].Selected, 1);
  EXPECT_EQ(Figures[2].Selected, 0);
}

TEST_F(MapClickTest, ReiterAndForeignFiguresAreNotSelected) {
  ASSERT_EQ(CreateFigure(4, 5, 0, ftReiter), 1);  // x 292..323, y 114..145
  ASSERT_EQ(CreateFigure(3, 4, 1, ftBauer), 2);   // x 264..295, y 94..125
  ClickMapTile(293, 120);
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
  // The status line says why a finished house makes nothing, and nothing of the last house for one that works.
  Buildings[1].State = 0;
  SetStatusText("Sie haben zu wenig Geld");
  ClickMapTile(476, 200);
  EXPECT_EQ(GetNotebookPage("AAGebaeudeNoteBook"), btBauernhof);
  EXPECT_EQ(GetStatusText(), "„Förderung“ steht auf aus: das Haus erzeugt nichts.");
  Buildings[1].State = 2;
  Buildings[1].OutputRate = 5;
  ClickMapTile(476, 200);
  EXPECT_EQ(GetStatusText(), "");
  Buildings[1].Owner = 2;
  ClickMapTile(476, 200);
  EXPECT_EQ(GetNotebookPage("AAGebaeudeNoteBook"), 41);
}

// A selection counts while the unit page shows it: there a click on a building
// keeps to the figures; with any other page showing (the build menu opened since,
// a game loaded with it) the click opens the building and the selection, which
// the player no longer sees, is dropped, so the release orders nobody.
TEST_F(MapClickTest, ASelectionThePanelNoLongerShowsGivesWayToABuilding) {
  const struct {
    int32_t Page;
    bool Opens;
  } table[] = {{8, false}, {0, true}, {6, true}, {9, true}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.Page);
    fixture::ResetWorld();
    GameState.PlacementType = 255;
    ASSERT_TRUE(PlaceBuilding(10, 10, 1, 0, btBauernhof));  // another player's, covers (10..12, 8..10)
    ASSERT_EQ(CreateFigure(30, 30, 0, ftBauer), 1);
    Figures[1].Selected = 1;
    SetNotebookPage("AABauObjPanel", row.Page);
    ClickMap(476, 200);
    SelectOrOrderFigures(476, 200);
    EXPECT_EQ(GameState.SelectedBuilding, row.Opens ? 1 : 0);
    EXPECT_EQ(GetNotebookPage("AABauObjPanel"), row.Opens ? 6 : row.Page);
    EXPECT_EQ(Figures[1].Selected, row.Opens ? 0 : 1);
    EXPECT_EQ(Figures[1].HeadingForBuildingFlag, row.Opens ? 0 : 1);  // sent only by a shown selection
  }
}

// A walk that cannot be given (rock, an object, the map's edge) says so; one that
// can leaves the status line alone.
TEST_F(MapClickTest, AWalkThatCannotBeGivenSaysWhy) {
  const struct {
    const char* Name;
    uint8_t Terrain;
    const char* Text;
  } table[] = {{"free ground", 255, ""}, {"rock", 200, NoWalkText}, {"object", 60, NoWalkText}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.Name);
    fixture::ResetWorld();
    GameState.PlacementType = 255;
    ASSERT_EQ(CreateFigure(60, 60, 0, ftBauer), 1);
    Figures[1].Selected = 1;
    SetNotebookPage("AABauObjPanel", 8);
    int32_t tx = 0, ty = 0;
    ClickMap(500, 300);
    StandTileAt(500, 300, ftBauer, tx, ty);
    SetMapTerrain(tx, ty, row.Terrain);
    SelectOrOrderFigures(500, 300);
    EXPECT_EQ(StatusText, row.Text);
    EXPECT_EQ(Figures[1].TargetX == tx && Figures[1].TargetY == ty, row.Terrain == 255);
  }
}

// A box takes the figures whose drawn bodies (the middle half of the frame across)
// it reaches, drawn in whichever direction.
TEST_F(MapClickTest, DragSelectsOwnPersonsOnly) {
  const struct {
    int32_t FromX, FromY, ToX, ToY;
  } boxes[] = {{270, 120, 340, 175}, {340, 175, 270, 120}, {270, 175, 340, 120}, {340, 120, 270, 175}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(testing::Message() << box.FromX << "," << box.FromY << " -> " << box.ToX << "," << box.ToY);
    fixture::ResetWorld();
    GameState.PlacementType = 255;
    ASSERT_EQ(CreateFigure(3, 5, 0, ftBauer), 1);    // body x 272..287, y 114..145
    ASSERT_EQ(CreateFigure(4, 6, 0, ftReiter), 2);   // body x 300..315, y 134..165
    ASSERT_EQ(CreateFigure(5, 7, 1, ftBauer), 3);    // body x 328..343: the box's edge at 340 reaches it
    ASSERT_EQ(CreateFigure(20, 20, 0, ftBauer), 4);  // far off
    ASSERT_EQ(CreateFigure(6, 8, 0, ftBauer), 5);    // body x 356..371: outside
    ClickMap(box.FromX, box.FromY);
    SelectOrOrderFigures(box.ToX, box.ToY);
    EXPECT_EQ(Figures[1].Selected, 1);
    EXPECT_EQ(Figures[2].Selected, 2);
    EXPECT_EQ(Figures[3].Selected, 2);
    EXPECT_EQ(Figures[4].Selected, 0);
    EXPECT_EQ(Figures[5].Selected, 0);
    EXPECT_EQ(GameState.DraggingFlag, 0);
  }
  // Four pixels or less either way is a click.
  Figures[1].Selected = 1;
  ClickMap(280, 130);
  SelectOrOrderFigures(284, 160);
  EXPECT_EQ(Figures[1].Selected, 1);
  EXPECT_EQ(Figures[5].Selected, 0);
}

TEST_F(MapClickTest, AClickOnAForeignFigureOrBuildingSendsTheSelectedPersons) {
  ASSERT_EQ(CreateFigure(30, 30, 0, ftBauer), 1);
  ASSERT_EQ(CreateFigure(4, 4, 1, ftBauer), 2);  // drawn over x 292..323, y 94..125
  ASSERT_TRUE(PlaceBuilding(10, 10, 1, 0, btBauernhof));  // covers (10..12, 8..10)
  Figures[1].Selected = 1;
  SetNotebookPage("AABauObjPanel", 8);  // the unit page shows the selection
  ClickMap(308, 123);  // its legs
  SelectOrOrderFigures(308, 123);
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

TEST_F(MapClickTest, ForeignFiguresAreFoundWhereTheyAreDrawn) {
  ASSERT_EQ(CreateFigure(9, 9, 1, ftBauer), 1);  // x 432..463, y 194..225
  ASSERT_EQ(CreateFigure(9, 10, 0, ftBauer), 2);  // own, in front of it: x 432..463, y 214..245
  EXPECT_EQ(ForeignFigureDrawnAt(440, 196), 1);
  EXPECT_EQ(ForeignFigureDrawnAt(440, 220), 1);  // behind the own one, still seen
  EXPECT_EQ(ForeignFigureDrawnAt(440, 230), 0);
  EXPECT_EQ(ForeignFigureDrawnAt(431, 200), 0);
  Figures[1].Owner = 0;
  EXPECT_EQ(ForeignFigureDrawnAt(440, 196), 0);
}

// A walk ends on the tile where the figure, standing, is drawn with its feet (the
// middle of its frame's foot) within half a tile of the click.
TEST_F(MapClickTest, AWalkEndsWhereTheFigureIsSeenAtTheClick) {
  const struct {
    int32_t ScrollX, ScrollY, ScreenX, ScreenY;
  } table[] = {{0, 0, 500, 300}, {0, 0, 513, 309}, {0, 0, 514, 310}, {27, 13, 500, 300}, {560, 400, 700, 500}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.ScrollX << "," << row.ScrollY << " " << row.ScreenX << "," << row.ScreenY);
    fixture::ResetWorld();
    GameState.PlacementType = 255;
    ScrollTo(row.ScrollX, row.ScrollY);
    ASSERT_EQ(CreateFigure(60, 60, 0, ftBauer), 1);
    Figures[1].Selected = 1;
    SetNotebookPage("AABauObjPanel", 8);
    ClickMap(row.ScreenX, row.ScreenY);
    SelectOrOrderFigures(row.ScreenX, row.ScreenY);
    const int32_t tx = Figures[1].TargetX, ty = Figures[1].TargetY;
    const int32_t feetX = 200 + 28 * (tx - ViewState.OriginX) - ViewState.FineX - 20 + 16;
    const int32_t feetY = 40 + 20 * (ty - ViewState.OriginY) - ViewState.FineY - 26 + 32;
    EXPECT_LE(std::abs(feetX - row.ScreenX), 14) << tx;
    EXPECT_LE(std::abs(feetY - row.ScreenY), 10) << ty;
  }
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
