// The side panel's small actions: the special levy, the building-group bands, the
// gauges' places, and the building a selected figure can put up.
#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "graphics/SpriteTables.h"
#include "graphics/SurfaceFixture.h"
#include "shell/SidePanelActions.h"
#include "world/EconomyOutcalls.h"
#include "world/Figures.h"
#include "world/PanelLinks.h"

namespace {

// Payments in call order, two entries each: the player, then the amount.
std::vector<int32_t> Credits;

class SidePanelActionsTest : public ::testing::Test {
 protected:
  // Also called by tests at the start of each table row, so that no figure, payment or countdown
  // of the row before is left.
  void SetUp() override {
    fixture::ResetWorld();
    Credits.clear();
    NetOutcalls.NetCreditMoney = [](int32_t player, int32_t amount) {
      Credits.push_back(player);
      Credits.push_back(amount);
    };
    // The levy's losses are drawn at random; a fixed seed makes a run repeatable.
    PlayerRandom[0].Seed(11);
  }
};

struct TLevyCase {
  int32_t Level;
  int32_t Cooldown;  // before
  bool Raised;
};

TEST_F(SidePanelActionsTest, TheLevyTakesPeopleAndStandingForMoneyAndThenCoolsDown) {
  // A countdown of 0 or less lets the levy through, even at -3; from 1 upwards it is refused.
  for (const TLevyCase c : {TLevyCase{0, 0, true}, {1, 0, true}, {2, -3, true}, {2, 1, false}, {0, 400, false}}) {
    // Level and countdown share one number in the trace: level 2 with countdown 1 reads 20001.
    SCOPED_TRACE(c.Level * 10000 + c.Cooldown);
    SetUp();
    GameState.SpecialLevyCountdown = c.Cooldown;
    SetImageCell("gv04sonderabgabe", c.Level);
    Players[0].Inhabitants = 1000;
    Players[0].Standing = 24;
    EXPECT_EQ(RaiseSpecialLevy(), c.Raised);
    const TLevyLevel& l = LevyLevels[c.Level];
    if (!c.Raised) {
      EXPECT_EQ(GetStatusText(), NoLevyText);
      EXPECT_EQ(GameState.SpecialLevyCountdown, c.Cooldown);
      EXPECT_TRUE(Credits.empty());
      // A refusal leaves the chosen level showing, while a levy that was raised sets the cell back
      // to 0.
      EXPECT_EQ(GetImageCell("gv04sonderabgabe"), c.Level);
      continue;
    }
    EXPECT_EQ(GameState.SpecialLevyCountdown, l.Cooldown);
    // The loss of standing is random and stays below StandingCut, so it can be 0 but never the
    // full cut; hence one strict bound and one that allows 24 itself.
    EXPECT_GT(Players[0].Standing, 24 - l.StandingCut);
    EXPECT_LE(Players[0].Standing, 24);
    EXPECT_EQ(GetImageCell("gv04sonderabgabe"), 0);
    ASSERT_EQ(Credits.size(), 2u);
    EXPECT_EQ(Credits[0], 0);
    EXPECT_EQ(Credits[1], Players[0].Inhabitants * l.PerFive / 5);  // counted after the losses
  }
}

TEST_F(SidePanelActionsTest, TheStandingIsCutOnlyWhileAboveTheLevelsCut) {
  SetImageCell("gv04sonderabgabe", 2);
  // A standing of 6 is not above the cut of level 2, so the levy must leave it alone.
  Players[0].Standing = 6;
  RaiseSpecialLevy();
  EXPECT_EQ(Players[0].Standing, 6);
}

struct TBandCase {
  int32_t X, Group, Cell;
};

TEST_F(SidePanelActionsTest, BuildGroupBandsFollowTheClick) {
  // The bands are 40 pixels wide and own their right edge: 40 still gives cell 0, and 41 gives
  // cell 1. Cells run from left to right, but the groups follow in the order 2, 4, 3, 0, 1. A
  // click outside the bands, at -1 or 201, counts as the first one.
  for (const TBandCase c : {TBandCase{0, 2, 0},
                            {40, 2, 0},
                            {41, 4, 1},
                            {80, 4, 1},
                            {81, 3, 2},
                            {121, 0, 3},
                            {160, 0, 3},
                            {200, 1, 4},
                            {201, 2, 0},
                            {-1, 2, 0}}) {
    const TBuildGroupChoice g = BuildGroupAt(c.X);
    EXPECT_EQ(g.Group, c.Group) << c.X;
    EXPECT_EQ(g.Cell, c.Cell) << c.X;
  }
}

TEST_F(SidePanelActionsTest, GaugesStayInsideTheirPicture) {
  struct TGauge {
    int32_t Value, Top, Height, SourceTop;
  };
  // The sign of the value is dropped and its size limited to the picture's 47 rows. For -10 the
  // height is 10 and the top 47 - 10 = 37. The source starts at the same row, so the picture is
  // uncovered from its bottom edge upwards.
  for (const TGauge g : {TGauge{0, 47, 0, 47}, {47, 0, 47, 0}, {-10, 37, 10, 37}, {90, 0, 47, 0}, {-200, 0, 47, 0}}) {
    const TGaugePlace p = MarketGaugePlace(10, 0, g.Value);
    EXPECT_EQ(p.Top, g.Top) << g.Value;
    EXPECT_EQ(p.Height, g.Height) << g.Value;
    EXPECT_EQ(p.SourceTop, g.SourceTop) << g.Value;
  }
  // Here the height is what remains above the given place: 47 - 10 = 37. A place past the end
  // gives 0, one before the start the full height. The info gauge does the same with 48 rows.
  EXPECT_EQ(PlaceMarketGaugeAt(0, 0, 10).Height, 37);
  EXPECT_EQ(PlaceMarketGaugeAt(0, 0, 60).Height, 0);
  EXPECT_EQ(PlaceMarketGaugeAt(0, 0, -4).Height, 47);
  EXPECT_EQ(PlaceInfoGaugeAt(0, 0, 48).Height, 0);
  EXPECT_EQ(PlaceInfoGaugeAt(0, 0, 0).Height, 48);
  EXPECT_EQ(PlaceInfoGaugeAt(0, 0, 1000).Height, 0);
}

TEST_F(SidePanelActionsTest, TheSingleSelectedFigureNamesTheBuildingItPutsUp) {
  // Each row holds a figure type and the building type expected for it; rows with 255 still open
  // the same notebook page.
  const int32_t table[][2] = {{0, 2},  {1, 1},   {4, 10},  {5, 6},    {6, 7},   {7, 11},  {8, 9},
                              {9, 15}, {10, 19}, {15, 24}, {17, 34},  {18, 35}, {19, 30}, {20, 31},
                              {23, 4}, {2, 255}, {3, 255}, {21, 255}, {26, 255}};
  for (const auto& row : table) {
    SCOPED_TRACE(row[0]);
    SetUp();
    const int32_t f = CreateFigure(50, 50, 0, row[0]);
    ASSERT_NE(f, 0);
    EXPECT_EQ(BuildableByFigure(), NoBuildType);  // nothing selected
    Figures[f].Selected = 1;
    EXPECT_EQ(BuildableByFigure(), row[1]);
    ShowSelectedFigureInfo();
    EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 8);
    // The second figure is of a fixed type, because the answer depends on exactly one figure being
    // selected, whatever the types.
    const int32_t other = CreateFigure(52, 50, 0, ftBauer);
    Figures[other].Selected = 1;
    EXPECT_EQ(BuildableByFigure(), NoBuildType);  // two selected
  }
}

TEST_F(SidePanelActionsTest, ThePagesButtonShowsTheFiguresOwnWork) {
  // The rows hold figure type, visibility and picture cell; the cell counts only while the button
  // is visible.
  for (const auto& [type, visible, cell] : {std::tuple{2, true, 1}, {21, true, 2}, {0, true, 0}, {3, false, 0}}) {
    SetUp();
    Figures[CreateFigure(50, 50, 0, type)].Selected = 1;
    ShowSelectedFigureInfo();
    EXPECT_EQ(IsControlVisible("mvbaubutton"), visible) << type;
    if (visible) {
      EXPECT_EQ(GetImageCell("mvbaubutton"), cell) << type;
    }
  }
}

// The ghost of the building a selected figure would put up is drawn faintly, at
// the figure's place: fainter than the placement ghost.
class GhostAtFigureTest : public SurfaceFixture {
 protected:
  // The global picture entry is emptied before the base fixture is torn down, so it does not point
  // at this test's surface afterwards.
  void TearDown() override {
    BuildingPictures[btSchmiede] = {};
    SurfaceFixture::TearDown();
  }
};

TEST_F(GhostAtFigureTest, TheGhostAtASelectedFigureIsFaint) {
  fixture::ResetWorld();
  TDirectDrawSurface* picture = MakeSolid(40, 30, 0xFFFF);
  BuildingPictures[btSchmiede] = {picture, 40, 30, {}};
  GameState.MoveBuildingType = btSchmiede;
  GameState.MovingBuilding = 1;
  ViewState = TViewState{};
  Figures[5].Owner = 0, Figures[5].Type = ftErzbergarbeiter, Figures[5].Selected = 1;
  Figures[5].X = Figures[5].Y = 10;
  DrawGhostAtSelectedFigure();
  // On the site the person founds, (8, 10), where the building will stand: its
  // picture's bottom-left at the anchor, 4 left of the tile's corner and two rows down.
  const platform::RECT where{420, 250, 460, 280}, whole{0, 0, 40, 30};
  // The pixel is kept now, because the frame is cleared below for the two reference drawings.
  const uint32_t drawn = At(430, 270);
  // Both counts are 1200: the rectangle is filled completely, and nothing is drawn outside it.
  EXPECT_EQ(CountNonZero(where), 40 * 30);
  EXPECT_EQ(CountNonZero({0, 0, 800, 600}), 40 * 30);
  FrameSurface->Fill(0);
  // The same picture is drawn again by each blend: the ghost's pixel must match the faint one and
  // differ from the placement one.
  DrawFaintBlendedRect(where, whole, picture);
  EXPECT_EQ(drawn, At(430, 270));
  FrameSurface->Fill(0);
  DrawGhostBlendedRect(where, whole, picture);
  EXPECT_NE(drawn, At(430, 270));
}

}  // namespace
