// The mouse on the drawing surface, through the window: tiles under the pointer,
// the cursor by what stands there, select, order, place, drag-scroll, the edge
// feed, and what a press does while the game starts up.
#include "shell/MapSurfaceInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "MainWindowFixture.h"
#include "graphics/MapViewOutcalls.h"
#include "world/MapLayers.h"
#include "world/TypeTables.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

int32_t ScrolledRight = 0;

class MapSurfaceInputTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ScrolledRight = 0;
    MapViewOutcalls.ScrollViewRight = [](int32_t pixels) { ScrolledRight += pixels; };
    MapViewOutcalls.HideMouseCursor = [] {};
    GameState.ScrollSpeedFactor = 1;
  }
  void TearDown() override {
    MapViewOutcalls = UnboundMapViewOutcalls();
    MainWindowTest::TearDown();
  }
  static void PutFigure(int32_t f, int32_t x, int32_t y, int32_t owner) {
    Figures[f].Owner = static_cast<uint16_t>(owner);
    Figures[f].Type = 0;
    Figures[f].X = x, Figures[f].Y = y;
    SetMapFigure(x, y, static_cast<uint16_t>(f));
  }
  TCursor SurfaceCursor() const { return MainForm->DXDraw->Cursor; }
};

struct TTileCase {
  int32_t X, Y;
  bool OnMap;
  int32_t TileX, TileY;
};

TEST_F(MapSurfaceInputTest, PixelsToTilesLeaveThePanelsOut) {
  ViewState.OriginX = 10, ViewState.OriginY = 4;
  const TTileCase cases[] = {
      {200, 48, true, 10, 4}, {227, 48, true, 10, 4},  {228, 67, true, 11, 4},
      {228, 68, true, 11, 5}, {199, 100, false, 0, 0},  // the side panel, not column 0
      {300, 47, false, 0, 0},                           // the top bar, not row 0
      {180, 30, false, 0, 0},
  };
  for (const TTileCase& c : cases) {
    int32_t x = -1, y = -1;
    EXPECT_EQ(SurfaceTile(c.X, c.Y, x, y), c.OnMap) << c.X << "," << c.Y;
    if (c.OnMap) {
      EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.TileX, c.TileY)) << c.X << "," << c.Y;
    }
  }
  ViewState.OriginX = 220;
  int32_t x = 0, y = 0;
  EXPECT_FALSE(SurfaceTile(400, 100, x, y));  // scrolled past the map's edge
}

struct TCursorCase {
  const char* Name;
  int32_t FigureOwner;                  // -1: no figure
  int32_t BuildingOwner;                // -1: no building
  uint16_t FigureValue, BuildingValue;  // raw layer values (0 = use the records above)
  TCursor Expected;
};

TEST_F(MapSurfaceInputTest, TheCursorShowsWhoseUnitOrBuildingIsUnderIt) {
  const TCursorCase cases[] = {
      {"empty ground", -1, -1, 0, 0, MapCursorNormal},
      {"own unit", 0, -1, 0, 0, MapCursorNormal},
      {"foreign unit", 1, -1, 0, 0, MapCursorAttack},
      {"own building", -1, 0, 0, 0, MapCursorNormal},
      {"foreign building", -1, 2, 0, 0, MapCursorAttack},
      {"foreign unit on an own building", 1, 0, 0, 0, MapCursorAttack},
      {"figure value past the records", -1, -1, 900, 0, MapCursorNormal},
      {"building value past the records", -1, -1, 0, 700, MapCursorNormal},
  };
  for (const TCursorCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SetMapFigure(20, 30, 0);
    SetMapBuilding(20, 30, NoBuilding);
    if (c.FigureOwner >= 0) PutFigure(7, 20, 30, c.FigureOwner);
    if (c.BuildingOwner >= 0) {
      Buildings[9].Owner = static_cast<uint16_t>(c.BuildingOwner);
      SetMapBuilding(20, 30, 9);
    }
    if (c.FigureValue != 0) SetMapFigure(20, 30, c.FigureValue);
    if (c.BuildingValue != 0) SetMapBuilding(20, 30, c.BuildingValue);
    EXPECT_EQ(CursorForTile(20, 30), c.Expected);
  }
  // Through the window: over tile (20, 30) and then past the map's edge.
  PutFigure(7, 20, 30, 1);
  Input().Move(200 + 20 * 28 + 5, 48 + 30 * 20 + 5 - 20 * 20);  // origin row 20
  EXPECT_EQ(SurfaceCursor(), MapCursorNormal);                  // origin (0, 0): another tile, empty
  ViewState.OriginY = 20;
  Input().Move(200 + 20 * 28 + 5, 48 + 10 * 20 + 5);
  EXPECT_EQ(SurfaceCursor(), MapCursorAttack);
  ViewState.OriginX = 220;
  Input().Move(700, 300);
  EXPECT_EQ(SurfaceCursor(), MapCursorAttack);  // no tile: unchanged
  EXPECT_EQ(GameState.MouseX, 700);             // but the mouse is tracked
  Click(700, 300);
  EXPECT_EQ(SurfaceCursor(), MapCursorNormal);  // a release resets it
}

TEST_F(MapSurfaceInputTest, SelectOrderAndChooseABuilding) {
  PutFigure(4, 5, 10, 0);
  Click(340, 220);  // the figure's tile: selected (the plain click orders it beside)
  EXPECT_EQ(Figures[4].Selected, 1);
  MainForm->AABauObjPanel->SetPageIndex(8);  // the unit page, which shows it
  // Free ground: the selected figure goes where it will be seen with its feet on
  // the point (on (11, 13) they are at (504, 306)).
  Click(500, 300);
  EXPECT_EQ(std::make_pair(Figures[4].TargetX, Figures[4].TargetY), std::make_pair(11, 13));
  EXPECT_EQ(MainForm->DXDraw->Tag, 0);  // cleared by every release
  // A right click ends the selection and shows the build menu.
  MainForm->AABauObjPanel->SetPageIndex(9);
  Click(500, 300, true);
  EXPECT_EQ(Figures[4].Selected, 0);
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 0);
  EXPECT_EQ(GameState.RightButtonFlag, 0);  // no pointer held on the map after the click
  // A building: its anchor row is one above the clicked row.
  Buildings[12].Owner = 0;
  Buildings[12].X = 10, Buildings[12].Y = 13;
  SetMapBuilding(10, 13, 12);
  SetMapTerrain(10, 13, 0);
  Click(17 * 28 + 3, 15 * 20 + 3);
  EXPECT_EQ(GameState.SelectedBuilding, 12);
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 6);
}

// A figure is taken where the window shows it: on (5, 10) it is drawn over
// x 320..351, y 214..245, its legs at the bottom; a box drawn up and left takes it too.
TEST_F(MapSurfaceInputTest, TheFigureIsTakenWhereItIsDrawn) {
  PutFigure(4, 5, 10, 0);
  for (const auto& [x, y] : {std::pair{336, 243}, std::pair{330, 238}, std::pair{345, 216}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    Figures[4].Selected = 0;
    Click(x, y);
    EXPECT_EQ(Figures[4].Selected, 1);
  }
  Click(500, 500, true);  // a right click ends the selection
  ASSERT_EQ(Figures[4].Selected, 0);
  Press(380, 260);
  Input().Move(360, 240);
  Input().Move(300, 200);
  Release(300, 200);
  EXPECT_EQ(Figures[4].Selected, 1);
}

TEST_F(MapSurfaceInputTest, TheRightButtonHeldDragsTheMap) {
  Input().Move(400, 300);
  Input().Move(410, 300);  // the previous position: (400, 300)
  Press(410, 300, true);
  EXPECT_EQ(GameState.RightButtonFlag, 1);  // the frames hold the pointer where the drag began
  Input().Move(450, 300);
  EXPECT_EQ(ScrolledRight, 50);
  EXPECT_EQ(GameState.MapDragFlag, 1);
  Input().Move(460, 300);  // while dragging the stored positions stay
  EXPECT_EQ(ScrolledRight, 50 + 60);
  EXPECT_EQ(GameState.MouseX, 410);
  Release(460, 300, true);
  EXPECT_EQ(GameState.MapDragFlag, 0);
  EXPECT_EQ(GameState.RightButtonFlag, 0);  // the pointer is the player's again
  Input().Move(480, 300);                   // released: no more scrolling
  EXPECT_EQ(ScrolledRight, 110);
  EXPECT_EQ(GameState.DragRect[2], 480);  // the selection rectangle follows again
}

TEST_F(MapSurfaceInputTest, WhileStartingUpOnlyTheFlagsChange) {
  PutFigure(4, 5, 10, 0);
  StartingUp = 1;
  GameState.MapDragFlag = 1;
  SetStatusText("x");
  Input().Move(340, 220);
  EXPECT_EQ(GetStatusText(), "");
  EXPECT_EQ(GameState.MouseX, 0);
  Press(340, 220);
  EXPECT_EQ(GameState.MapDragFlag, 0);
  Release(340, 220);
  EXPECT_EQ(Figures[4].Selected, 0);
  EXPECT_EQ(SurfaceCursor(), MapCursorNormal);
  StartingUp = 0;
}

TEST_F(MapSurfaceInputTest, PanelHoversFeedFormCoordinatesToEdgeScrolling) {
  MainForm->AABottomPanel->SetVisible(true);
  Input().Move(170, 560);  // over the build tab, 10 pixels into it
  EXPECT_EQ(GameState.MouseX, 170);
  EXPECT_EQ(GetStatusText(), "Gebäude");
}

}  // namespace
