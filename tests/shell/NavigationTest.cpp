// The side panel's navigation through the window: each tab of the bottom bar and
// of the options page shows its page, lights itself alone and sets its status
// text; the trade tab needs a market. Each page is composed into frames/ as BMP.
#include "shell/Navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComposedFrameFile.h"
#include "MainWindowFixture.h"
#include "world/PageOutcalls.h"
#include "world/SoundOutcalls.h"
#include "world/WorldData.h"

namespace {

std::vector<int32_t> Sounds;
std::vector<std::string> Opened;

class NavigationTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Sounds.clear();
    Opened.clear();
    SoundOutcalls.PlaySoundEffect = [](int32_t id) { Sounds.push_back(id); };
    PageOutcalls.OpenBuildMenu = [] { Opened.push_back("build"); };
    PageOutcalls.ShowInfoPage = [] { Opened.push_back("info"); };
    PageOutcalls.OpenStatisticsPage = [] { Opened.push_back("statistics"); };
    for (const char* name : {"AABauObjPanel", "AABottomPanel", "AATopNotebook", "MapPanel"})
      MainForm->FindControl(name)->SetVisible(true);
    MainForm->AABauObjPanel->SetPageIndex(9);
  }
  void TearDown() override {
    SoundOutcalls = UnboundSoundOutcalls();
    PageOutcalls = UnboundPageOutcalls();
    MainWindowTest::TearDown();
  }
  static std::vector<int32_t> TabCells() {
    std::vector<int32_t> cells;
    for (const char* name : {"OptionsImage", "InfoImage", "StatistikImage", "HandelsImage", "BauImage"})
      cells.push_back(MainForm->FindImage(name)->Cell());
    return cells;
  }
  // The screen composed over a dark picture, written for a person to look at.
  static void SaveFrame(const std::string& name) { SaveComposedFrame(name, platform::RGB(16, 24, 40)); }
};

struct TTabCase {
  const char* Name;
  int32_t X, Y;
  bool Right;
  int32_t Page;  // -1: unchanged
  const char* Opens;
  const char* Status;
};

TEST_F(NavigationTest, EachBottomTabShowsItsPage) {
  GameState.LocalMarktSlot = 17;
  const TTabCase cases[] = {
      {"options", 20, 570, false, 5, "", "Optionen"},
      {"info", 60, 570, false, -1, "info", "Information"},
      {"statistics", 100, 570, false, -1, "statistics", "Statistik"},
      {"market buy", 140, 570, false, 1, "", "Handel"},
      {"market sell", 140, 570, true, 2, "", "Handel"},
      {"build", 180, 570, false, -1, "build", "Gebäude"},
  };
  for (const TTabCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MainForm->AABauObjPanel->SetPageIndex(9);
    Opened.clear();
    Input().Move(c.X, c.Y);
    EXPECT_EQ(GetStatusText(), c.Status);
    EXPECT_EQ(GameState.MouseX, c.X);  // the edge feed sees the form's point
    Click(c.X, c.Y, c.Right);
    EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), c.Page < 0 ? 9 : c.Page);
    EXPECT_EQ(Opened, std::vector<std::string>(*c.Opens ? 1 : 0, c.Opens));
    if (c.Page >= 0) {
      std::vector<int32_t> lit(5, 0);
      lit[static_cast<size_t>(c.X / 40)] = 1;
      EXPECT_EQ(TabCells(), lit);
      SaveFrame(std::string("side-page-") + std::to_string(c.Page));
    }
  }
}

// Whatever turns the side panel (a tab, a key, a click on the map), the lit tab
// is the one of the page shown: none for the pages of what was clicked on the map.
TEST_F(NavigationTest, TheLitTabIsTheOneOfThePageShown) {
  const struct {
    int32_t Page;
    int32_t Lit;  // index into the bar, -1: none
  } cases[] = {{5, 0}, {8, -1}, {3, 1}, {6, -1}, {0, 4}, {15, 1}, {1, 3}, {4, 2}, {7, 3}, {10, -1}, {9, -1}, {0, 4}};
  MainForm->FindImage("InfoImage")->SetCell(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Page);
    MainForm->AABauObjPanel->SetPageIndex(c.Page);
    std::vector<int32_t> lit(5, 0);
    if (c.Lit >= 0) lit[size_t(c.Lit)] = 1;
    EXPECT_EQ(TabCells(), lit);
  }
  EXPECT_TRUE(Sounds.empty());  // the page's own opener sounds, not the turn
}

TEST_F(NavigationTest, ALitTabPlaysNoSoundAndTradeNeedsAMarket) {
  Click(20, 570);
  Click(20, 570);
  EXPECT_EQ(Sounds, std::vector<int32_t>{31});  // only when it was off
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 5);
  GameState.LocalMarktSlot = 17;
  Input().Button(140, 570, true, 1, SDL_BUTTON_MIDDLE);  // the middle button opens no page
  Input().Button(140, 570, false, 1, SDL_BUTTON_MIDDLE);
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 5);
  GameState.LocalMarktSlot = 5000;
  for (bool right : {false, true}) {
    Click(140, 570, right);
    EXPECT_EQ(GetStatusText(), "Zum Handeln ist ein Markt erforderlich");
    EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 5);
  }
}

TEST_F(NavigationTest, TheOptionsTabsAndLeavingTheGame) {
  Click(20, 570);  // the options page: its tabs at y 264 of the side panel (220)
  const int32_t pages[] = {0, 1, 2, 4};
  const int32_t xs[] = {4, 52, 100, 152};
  for (int32_t tab = 0; tab < 4; ++tab) {
    Click(xs[tab] + 20, 220 + 264 + 20);
    EXPECT_EQ(MainForm->AAOptionsNotebook->PageIndex(), pages[tab]) << tab;
    EXPECT_EQ(MainForm->FindImage("OptionsUnten")->Cell(), tab);
    SaveFrame("options-page-" + std::to_string(pages[tab]));
  }
  Input().Move(100, 220 + 200);
  EXPECT_EQ(GetStatusText(), "Spiel beenden");
  Click(100, 220 + 200);  // the leave-game button: the confirmation
  EXPECT_EQ(MainForm->AAOptionsNotebook->PageIndex(), 3);
  Sounds.clear();
  Input().Move(150, 220 + 125);
  Press(150, 220 + 125);  // "no": shown pressed while held
  EXPECT_EQ(MainForm->FindImage("GameExitNo")->Cell(), 1);
  EXPECT_EQ(Sounds, std::vector<int32_t>{31});
  Release(150, 220 + 125);  // and back to the save page
  EXPECT_EQ(MainForm->FindImage("GameExitNo")->Cell(), 0);
  EXPECT_EQ(MainForm->AAOptionsNotebook->PageIndex(), 4);
  Click(100, 220 + 200);
  MainForm->UiGameTimer->SetEnabled(true);
  QuitGame = 0;
  Click(50, 220 + 125);  // "yes"
  EXPECT_FALSE(MainForm->UiGameTimer->Enabled());
  EXPECT_EQ(QuitGame, 1);
  EXPECT_EQ(StartingUp, 1);
  QuitGame = 0;
  StartingUp = 0;
}

}  // namespace
