// The window's mouse on the mini map, its buttons and the overview: which control
// takes a message, the held mouse, clicks, the overview's place and its preview window.
#include "shell/MapPanelInput.h"

#include <gtest/gtest.h>

#include "MainWindowFixture.h"

#include "fixtures/WorldFixture.h"
#include "graphics/Drawing.h"
#include "graphics/MiniMapPicture.h"
#include "graphics/Overview.h"
#include "platform/Messages.h"
#include "shell/MainForm.h"
#include "shell/PanelBindings.h"
#include "world/PanelLinks.h"
#include "world/ViewState.h"

namespace {

using namespace platform;

class MapPanelInputTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The map surface under the panels does nothing that would move the view.
    StartingUp = 1;
    MainForm->MapPanel->SetVisible(true);
    MainForm->BigMapImage->SetCell(1);
    MainForm->SEKImage->SetCell(2);
    MainForm->GeoImage->SetCell(5);
    MiniMap = TMiniMapState{};
    MiniMap.SectorMapMode = 1;
    WindowedMode = 1;
    SetViewScrollLimits(800, 600);
    SetViewScroll(0, 0);
  }
  void TearDown() override {
    StartingUp = 0;
    MainWindowTest::TearDown();
    MiniMap = TMiniMapState{};
  }
  // Sends the message through the window; true when a control of the maps took it
  // (not the drawing surface under them).
  bool Send(uint32_t message, int32_t x, int32_t y) {
    const TControl* target = Reaches(x, y);
    if (message == WM_MOUSEMOVE) Input().Move(x, y);
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) Press(x, y, message == WM_RBUTTONDOWN);
    if (message == WM_LBUTTONUP || message == WM_RBUTTONUP) Release(x, y, message == WM_RBUTTONUP);
    return target != nullptr && target != MainForm->DXDraw;
  }
  void Click(int32_t x, int32_t y) {
    Send(WM_LBUTTONDOWN, x, y);
    Send(WM_LBUTTONUP, x, y);
  }
};

TEST_F(MapPanelInputTest, TheMiniMapHoldsTheMouseWhileItIsDragged) {
  EXPECT_TRUE(Send(WM_LBUTTONDOWN, 119, 82));  // dx 100, dy 50
  EXPECT_EQ(ViewState.ScrollX, 3445);
  EXPECT_TRUE(MiniMap.Dragging);
  // Out over the map view the mini map keeps the mouse: the view follows to the edge.
  EXPECT_TRUE(Send(WM_MOUSEMOVE, 500, 400));
  EXPECT_EQ(ViewState.ScrollX, 5582);
  EXPECT_EQ(GetStatusText(), "Übersichtskarte");
  EXPECT_TRUE(Send(WM_LBUTTONUP, 500, 400));
  EXPECT_FALSE(MiniMap.Dragging);
  // Released, the map view has its mouse back.
  EXPECT_FALSE(Send(WM_MOUSEMOVE, 500, 400));
  EXPECT_FALSE(Send(WM_LBUTTONDOWN, 500, 400));
  Send(WM_LBUTTONUP, 500, 400);
  EXPECT_EQ(GetStatusText(), "");  // the map surface empties the status line
}

TEST_F(MapPanelInputTest, AHiddenMiniMapTakesNothing) {
  MainForm->MapPanel->SetVisible(false);
  EXPECT_FALSE(Send(WM_LBUTTONDOWN, 119, 82));
  EXPECT_FALSE(Send(WM_LBUTTONDOWN, 40, 210));  // its buttons hide with it
  EXPECT_EQ(ViewState.ScrollX, 0);
}

TEST_F(MapPanelInputTest, ButtonsActOnAReleaseOverThemselves) {
  Send(WM_LBUTTONDOWN, 150, 210);  // the terrain button
  Send(WM_LBUTTONUP, 100, 210);    // released over the sector button: no click
  EXPECT_EQ(MiniMap.TerrainMapMode, 0);
  Click(150, 210);
  EXPECT_EQ(MiniMap.TerrainMapMode, 1);
  EXPECT_EQ(MiniMap.SectorMapMode, 0);
  EXPECT_EQ(MapOverlayFlag, 1);
  Click(150, 210);  // off again: the small picture
  EXPECT_EQ(MapOverlayFlag, 0);
  Click(100, 210);
  EXPECT_EQ(MiniMap.SectorMapMode, 1);
  // A right click is no click.
  Send(WM_RBUTTONDOWN, 100, 210);
  Send(WM_RBUTTONUP, 100, 210);
  EXPECT_EQ(MiniMap.SectorMapMode, 1);
}

struct TPlaceCase {
  uint8_t Windowed;
  int32_t Left;
};

TEST_F(MapPanelInputTest, TheOverviewOpensOverTheMapPictureAndAClickJumps) {
  for (const TPlaceCase c : {TPlaceCase{1, 440}, TPlaceCase{0, 210}}) {
    SCOPED_TRACE(c.Left);
    WindowedMode = c.Windowed;
    PlaceOverviewPanel();
    Click(40, 210);
    ASSERT_TRUE(MiniMap.OverviewOpen);
    EXPECT_EQ(MainForm->BigMapPanel->Left(), c.Left);
    EXPECT_EQ(MainForm->BigMapPanel->Top(), 58);
    EXPECT_TRUE(MainForm->BigMapPanel->Visible());
    // Over the map view, the open overview takes the mouse; cell (60, 33) is under (Left + 60, 91).
    EXPECT_TRUE(Send(WM_MOUSEMOVE, c.Left + 60, 91));
    EXPECT_EQ(OverviewFrameX, 60 - 13);
    EXPECT_EQ(OverviewFrameY, 33 - 18);
    Click(c.Left + 60, 91);
    EXPECT_FALSE(MiniMap.OverviewOpen);
    EXPECT_EQ(ViewState.ScrollX, (60 - 10) * 28);
    EXPECT_EQ(ViewState.ScrollY, (33 - 13) * 20);
    EXPECT_FALSE(Send(WM_LBUTTONDOWN, c.Left + 60, 91));  // closed, the map has it again
    Send(WM_LBUTTONUP, c.Left + 60, 91);
  }
  // The right button closes it where it stands.
  Click(40, 210);
  SetViewScroll(0, 0);
  Send(WM_RBUTTONDOWN, 300, 150);  // full screen: the overview lies at 210
  Send(WM_RBUTTONUP, 300, 150);
  EXPECT_FALSE(MiniMap.OverviewOpen);
  EXPECT_EQ(ViewState.ScrollX, 0);
}

struct TFrameCase {
  int32_t X, Y, FrameX, FrameY;
};

TEST_F(MapPanelInputTest, ThePreviewWindowStaysInsideTheMap) {
  for (const TFrameCase c : {TFrameCase{0, 0, 0, 0}, TFrameCase{223, 223, 197, 187}, TFrameCase{100, 100, 87, 82},
                             TFrameCase{5, 200, 0, 182}, TFrameCase{5, 210, 0, 187}, TFrameCase{-40, 300, 0, 187}}) {
    TrackOverviewFrame(c.X, c.Y);
    EXPECT_EQ(OverviewFrameX, c.FrameX) << c.X << "," << c.Y;
    EXPECT_EQ(OverviewFrameY, c.FrameY) << c.X << "," << c.Y;
  }
}

}  // namespace
