/*
 * Drives the jump to a house, the lookup behind the top-bar pictures and the info, statistics and
 * build pages, then reads back scroll position, notebook page, image cells, labels and status
 * text. State goes in through the shared world globals (Buildings, Players, GameState), and the
 * results land in ViewState and the named controls. The fixture hooks the channel 1 sound and
 * records its ids, which shows whether a page change clicked. A tab that is already lit reopens
 * silently, so the order of calls within a test matters.
 */
#include "world/BuildingDialogs.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/WorldFixture.h"
#include "shell/MainForm.h"
#include "world/ViewState.h"

namespace {

class BuildingDialogsTest : public fixture::WorldTest {
 public:
  // The scroll limits come first because a jump is cut to them. The start position 77 is one that
  // no successful jump in the table ends at, so an untouched view can be told from a moved one.
  void SetUp() override {
    fixture::WorldTest::SetUp();
    SetViewScrollLimits(800, 600);
    ViewState.ScrollX = ViewState.ScrollY = 77;
    SoundOutcalls.PlayChannel1Sound = [](int32_t id) { Clicks.push_back(id); };
    Clicks.clear();
  }
  // Fills a building slot directly and raises the owner's count for the type to match. No map tile
  // is written here, and calling it twice for one slot would count the house twice.
  void Own(int32_t slot, int32_t type, int32_t x, int32_t y, int32_t owner = 0) {
    Buildings[slot].Type = static_cast<uint16_t>(type);
    Buildings[slot].Owner = static_cast<uint16_t>(owner);
    Buildings[slot].X = static_cast<uint16_t>(x);
    Buildings[slot].Y = static_cast<uint16_t>(y);
    Players[owner].BuildingCounts[type] += 1;
  }
  // Static, so the hook's lambda can reach it without a capture. It outlives a single test, which
  // is why SetUp clears it.
  static inline std::vector<int32_t> Clicks;
};

TEST_F(BuildingDialogsTest, HouseJumps) {
  struct TCase {
    const char* Name;
    // The fixture is passed in because a lambda must capture nothing to convert to this plain
    // function pointer.
    void (*Arrange)(BuildingDialogsTest&);
    int32_t ScrollX, ScrollY;
    const char* Status;
  };
  // Tile (100, 50) gives 2600 = 100 x 28 - 200 and 800 = 50 x 20 - 200. Tile (5, 7) would give -60
  // on both axes and is held at 0. A remembered view replaces this sum when both its values are
  // set. A ScrollX of -1 in the table stands for ViewState.MaxScrollX.
  const TCase cases[] = {
      {"no house", [](BuildingDialogsTest&) {}, 77, 77, "Dieses Haus ist noch nicht gebaut"},
      {"another player's house only", [](BuildingDialogsTest& t) { t.Own(3, btMarkt, 100, 50, 2); }, 77, 77,
       "Dieses Haus ist noch nicht gebaut"},
      {"near the corner", [](BuildingDialogsTest& t) { t.Own(3, btMarkt, 5, 7); }, 0, 0, ""},
      {"in the middle", [](BuildingDialogsTest& t) { t.Own(3, btMarkt, 100, 50); }, 2600, 800, ""},
      {"highest slot wins",
       [](BuildingDialogsTest& t) {
         t.Own(9, btMarkt, 100, 50);
         t.Own(4, btMarkt, 20, 30);
       },
       2600, 800, ""},
      {"remembered view",
       [](BuildingDialogsTest& t) {
         t.Own(3, btMarkt, 100, 50);
         Players[0].ViewX[btMarkt] = 1000;
         Players[0].ViewY[btMarkt] = 500;
       },
       1000, 500, ""},
      {"one remembered value is not enough",
       [](BuildingDialogsTest& t) {
         t.Own(3, btMarkt, 100, 50);
         Players[0].ViewX[btMarkt] = 1000;
       },
       2600, 800, ""},
      {"a remembered view beyond the map is kept inside",
       [](BuildingDialogsTest& t) {
         t.Own(3, btMarkt, 100, 50);
         Players[0].ViewX[btMarkt] = 999999;
         Players[0].ViewY[btMarkt] = -5;
       },
       -1, 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    fixture::ResetWorld();
    // Puts the view back to 77, so a case without a jump is not measured against the position the
    // previous case left.
    SetUp();
    c.Arrange(*this);
    ShowHouseOfType(btMarkt);
    EXPECT_EQ(ViewState.ScrollX, c.ScrollX < 0 ? ViewState.MaxScrollX : c.ScrollX);
    EXPECT_EQ(ViewState.ScrollY, c.ScrollY);
    EXPECT_EQ(GetStatusText(), c.Status);
    // An empty status marks the cases that did jump. There the origin in tiles has to follow the
    // new scroll position, for example 2600 / 28 = 92.
    if (*c.Status == '\0') {
      EXPECT_EQ(ViewState.OriginX, ViewState.ScrollX / 28);
    }
  }
}

TEST_F(BuildingDialogsTest, TopBarPicturesNameTheirHouses) {
  // Pictures count from 1, the array from 0. Picture 2 yields type 0, a valid house, so a number
  // outside 1 to 9 must answer -1 and not 0.
  const int32_t pictures[] = {4, 0, 23, 22, 21, 29, 28, 14, 27};
  for (int32_t k = 1; k <= 9; ++k) EXPECT_EQ(HouseTypeOfTopBarPicture(k), pictures[k - 1]);
  EXPECT_EQ(HouseTypeOfTopBarPicture(0), -1);
  EXPECT_EQ(HouseTypeOfTopBarPicture(10), -1);
}

TEST_F(BuildingDialogsTest, InfoPagesShowStocksProductionAndTrends) {
  Players[0].Stocks[3] = 42;
  Players[0].Stocks[12] = -5;  // never shown below zero
  Players[0].Production[3] = 7;
  // Chooses balances on both sides of the cell limits: 3 still gives cell 1, -3 gives 2, -15 gives
  // 3 and -16 gives 4. The image number is 4 x good + player + 1, so good 5 of player 2 is g23.
  Players[2].Balance[5] = 15;    // cell 0
  Players[1].Balance[0] = 3;     // 1
  Players[3].Balance[9] = -3;    // 2
  Players[0].Balance[19] = -15;  // 3
  Players[2].Balance[10] = -16;  // 4
  const struct { int32_t View, Page; } views[] = {{0, 3}, {1, 14}, {2, 15}, {3, 16}, {4, 17}};
  for (const auto& v : views) {
    GameState.StatisticsView = v.View;
    ShowInfoPage();
    EXPECT_EQ(GetNotebookPage("AABauObjPanel"), v.Page);
    EXPECT_EQ(GetImageCell("InfoImage"), 1);
    EXPECT_EQ(GetImageCell("BauImage") + GetImageCell("StatistikImage") + GetImageCell("OptionsImage"), 0);
  }
  EXPECT_EQ(Clicks, std::vector<int32_t>{31});  // only the first, from a dark tab
  EXPECT_EQ(GetLabelText("Ilager3"), "42");
  EXPECT_EQ(GetLabelText("iprod3"), "7");
  EXPECT_EQ(GetLabelText("Ilager12"), "0");
  EXPECT_EQ(Players[0].Stocks[12], -5);  // shown as 0, the shared record untouched
  EXPECT_EQ(GetImageCell("Infogut12"), 12);
  EXPECT_EQ(GetImageCell("g" + std::to_string(4 * 5 + 2 + 1)), 0);
  EXPECT_EQ(GetImageCell("g" + std::to_string(4 * 0 + 1 + 1)), 1);
  EXPECT_EQ(GetImageCell("g" + std::to_string(4 * 9 + 3 + 1)), 2);
  EXPECT_EQ(GetImageCell("g77"), 3);  // good 19, player 0
  EXPECT_EQ(GetImageCell("g80"), 2);  // good 19, player 3: a balance of 0
  EXPECT_EQ(GetImageCell("g" + std::to_string(4 * 10 + 2 + 1)), 4);
  EXPECT_EQ(GetImageCell("BInfogut19"), 19);
}

TEST_F(BuildingDialogsTest, AViewOutsideTheFiveOnlyLightsTheTab) {
  SetNotebookPage("AABauObjPanel", 6);
  GameState.StatisticsView = 99;
  ShowInfoPage();
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 6);
  EXPECT_EQ(GetImageCell("InfoImage"), 1);
}

TEST_F(BuildingDialogsTest, StatisticsPageBarsAndTexts) {
  // The second opening must recount as well, although it makes no second click: totals may have
  // changed while the tab stayed lit.
  static int32_t recounts;  // counted afresh on every run of the test (--gtest_repeat)
  recounts = 0;
  EconomyOutcalls.UpdatePlayerTotals = [] { ++recounts; };
  const int32_t totals[] = {0, 89, 30, 200, -20};
  for (int32_t i = 0; i < 5; ++i) GameState.LocalTotals[i] = totals[i];
  GameState.Month = 4;
  GameState.Year = 3;
  GameState.LocalSectors = 2;
  GameState.SectorsLeft = 11;
  OpenStatisticsPage();
  OpenStatisticsPage();
  EXPECT_EQ(recounts, 2);
  EXPECT_EQ(Clicks, std::vector<int32_t>{31});
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 4);
  EXPECT_EQ(GetImageCell("StatistikImage"), 1);
  // The control's height is 89 minus the total, so a larger total makes it shorter: 30 leaves 59.
  // Totals are first held within 0 to 89, so 200 leaves 0 and -20 leaves the full 89.
  const int32_t heights[] = {89, 0, 59, 0, 89};
  const int32_t lefts[] = {22, 56, 90, 125, 159};
  for (int32_t i = 0; i < 5; ++i) {
    const TControl* bar = MainForm->FindControl("s" + std::to_string(i + 1));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Height(), heights[i]) << i;
    EXPECT_EQ(bar->Left(), lefts[i]);
    EXPECT_EQ(bar->Top(), 174);
  }
  // The year is shown less one, so month 4 of year 3 reads as 4 months and 2 years.
  EXPECT_EQ(GetLabelText("StatistikSpieldauer"), "4 M  2 J");
  EXPECT_EQ(GetLabelText("statistiksektoreingene"), "2");
  EXPECT_EQ(GetLabelText("Statistiksektoralle"), "11");
}

TEST_F(BuildingDialogsTest, BuildMenuAndStartView) {
  // Lights another tab first, to show that opening the build menu puts it out.
  SetImageCell("InfoImage", 1);
  OpenBuildMenu();
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 0);
  EXPECT_EQ(GetImageCell("BauImage"), 1);
  EXPECT_EQ(GetImageCell("InfoImage"), 0);
  OpenBuildMenu();
  EXPECT_EQ(Clicks.size(), 1u);
  ShowStartView();
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 9);
}

}  // namespace
