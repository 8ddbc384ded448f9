// The main window's top bar, the info pages' tabs and the build menu's group bar
// driven through the window; the window's own events: the sound device's
// finalisation and the music held while the window is not active.
#include <gtest/gtest.h>

#include <vector>

#include "MainWindowFixture.h"
#include "graphics/DSSTREAM.h"
#include "graphics/dx/DXSoundComponent.h"
#include "shell/Settings.h"
#include "shell/SoundBindings.h"
#include "shell/WindowEvents.h"
#include "world/PageOutcalls.h"
#include "world/SoundOutcalls.h"

namespace {

std::vector<int32_t> Sounds;
int32_t InfoPagesShown = 0;

class MainWindowEventsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Sounds.clear();
    InfoPagesShown = 0;
    SoundOutcalls.PlaySoundEffect = [](int32_t id) { Sounds.push_back(id); };
    PageOutcalls.ShowInfoPage = [] { ++InfoPagesShown; };
    for (const char* name : {"AABauObjPanel", "AABottomPanel", "AATopNotebook"})
      MainForm->FindControl(name)->SetVisible(true);
  }
  void TearDown() override {
    SoundOutcalls = UnboundSoundOutcalls();
    PageOutcalls = UnboundPageOutcalls();
    MainWindowTest::TearDown();
  }
  // The middle of a control, in form coordinates.
  static platform::POINT Middle(const char* name) {
    const TControl& c = MainForm->Control(name);
    return c.ClientToScreen({c.Width() / 2, c.Height() / 2});
  }
  void ClickOn(const char* name) {
    const platform::POINT p = Middle(name);
    Click(p.x, p.y);
  }
};

TEST_F(MainWindowEventsTest, TheTopBarButtonsLeadToTheOtherPageAndFeedTheirY) {
  MainForm->AATopNotebook->SetPageIndex(0);
  const platform::POINT p = Middle("topstdbutton");
  GameState.MouseY = 300;
  Input().Move(p.x, p.y);
  EXPECT_EQ(GameState.MouseY, p.y);  // the top bar feeds the pointer's Y to edge scrolling
  Click(p.x, p.y);
  EXPECT_EQ(MainForm->AATopNotebook->PageIndex(), 1);
  ClickOn("topgeldbutton");
  EXPECT_EQ(MainForm->AATopNotebook->PageIndex(), 0);
}

TEST_F(MainWindowEventsTest, TheHousePicturesOfTheTopBarJumpToTheLocalPlayersHouses) {
  MainForm->AATopNotebook->SetPageIndex(0);
  SetViewScrollLimits(800, 600);
  const int32_t local = GameState.LocalPlayer;
  ClickOn("toph3image");  // the market: none built
  EXPECT_EQ(GetStatusText(), "Dieses Haus ist noch nicht gebaut");
  Players[local].BuildingCounts[23] = 1;
  Players[local].ViewX[23] = 60 * 28;
  Players[local].ViewY[23] = 70 * 20;
  SetStatusText("");
  ClickOn("toph3image");
  EXPECT_EQ(GetStatusText(), "");
  EXPECT_EQ(ViewState.ScrollX, 60 * 28);
  EXPECT_EQ(ViewState.ScrollY, 70 * 20);
}

TEST_F(MainWindowEventsTest, TheOverviewButtonNamesItselfOnlyTheLeaveButtonFeedsItsX) {
  MainForm->MapPanel->SetVisible(true);
  GameState.MouseX = 500;
  Input().Move(42, 210);
  EXPECT_EQ(GetStatusText(), "Große Übersichtskarte");
  EXPECT_EQ(GameState.MouseX, 500);
  MainForm->AABauObjPanel->SetPageIndex(5);
  Input().Move(150, 220 + 200);
  EXPECT_EQ(GetStatusText(), "Spiel beenden");
  EXPECT_EQ(GameState.MouseX, 150);  // the form's X, not the button's own
}

// A control's name stands on the status line while the pointer is over it, and
// goes when the pointer moves on over a page; a bar names its new value at once.
TEST_F(MainWindowEventsTest, HoverTextsDoNotOutstayTheirControls) {
  MainForm->MapPanel->SetVisible(true);
  MainForm->AABauObjPanel->SetVisible(true);
  MainForm->AABauObjPanel->SetPageIndex(4);
  Input().Move(42, 210);
  ASSERT_EQ(GetStatusText(), "Große Übersichtskarte");
  Input().Move(100, 300);  // over the statistics page
  EXPECT_EQ(GetStatusText(), "");

  MainForm->AABauObjPanel->SetPageIndex(5);
  MainForm->AAOptionsNotebook->SetPageIndex(0);
  GameSpeed = 3;
  ScrollSpeed = 2;
  const platform::POINT speed = MainForm->Control("GameSpeedImage4").ClientToScreen(platform::POINT{5, 5});
  Input().Move(speed.x, speed.y);
  ASSERT_EQ(GetStatusText(), "schnell");
  Click(speed.x, speed.y);
  EXPECT_EQ(GameSpeed, 5);
  EXPECT_EQ(GetStatusText(), "ultra schnell");
  const platform::POINT scroll = MainForm->Control("ScrollSpeedImage0").ClientToScreen(platform::POINT{5, 5});
  Click(scroll.x, scroll.y);
  EXPECT_EQ(ScrollSpeed, 1);
  EXPECT_EQ(GetStatusText(), "langsam");
  MainForm->AABauObjPanel->SetPageIndex(3);
  Input().Move(100, 300);  // over the goods page
  EXPECT_EQ(GetStatusText(), "");

  // A message of the game's work stays.
  SetStatusText("Sie haben zu wenig Geld zum Bauen");
  Input().Move(100, 310);
  EXPECT_EQ(GetStatusText(), "Sie haben zu wenig Geld zum Bauen");
}

TEST_F(MainWindowEventsTest, TheInfoTabsChooseTheView) {
  const struct {
    int32_t Page, X, Y, View;
  } cases[] = {
      {3, 20, 290, 0}, {14, 100, 290, 3}, {15, 20, 310, 1}, {16, 100, 310, 4}, {17, 160, 300, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Page);
    MainForm->AABauObjPanel->SetPageIndex(c.Page);
    GameState.StatisticsView = -1;
    const int32_t shown = InfoPagesShown;
    Click(c.X, 220 + c.Y);
    EXPECT_EQ(GameState.StatisticsView, c.View);
    EXPECT_EQ(InfoPagesShown, shown + 1);
  }
}

TEST_F(MainWindowEventsTest, TheGroupBarsBandsChooseTheGroup) {
  MainForm->AABauObjPanel->SetPageIndex(0);
  const struct {
    int32_t X, Group, Cell;
  } cases[] = {{0, 2, 0}, {40, 2, 0}, {41, 4, 1}, {80, 4, 1}, {81, 3, 2}, {121, 0, 3}, {161, 1, 4}, {199, 1, 4}};
  for (const auto& c : cases) {
    Sounds.clear();
    Click(c.X, 220 + 260);
    EXPECT_EQ(BuildMenuGroup, c.Group) << c.X;
    EXPECT_EQ(MainForm->BauGrImage->Cell(), c.Cell) << c.X;
    EXPECT_EQ(GameState.GroupBarClickX, c.X);
    EXPECT_EQ(Sounds, std::vector<int32_t>{31});
  }
}

TEST(WindowEvents, TheSoundDevicesFinalisationFreesTheFourChannels) {
  DXSoundFinalize();  // no device: nothing to free, nothing fails
  platform::WndProcHost window;
  TDXSound& sound = MainDXSound();
  TMainForm& form = CreateMainForm();
  AttachSoundDevices(form, &window);
  ASSERT_EQ(SetupSound(), 0);
  for (TAudioFileStream* channel : SoundChannels) EXPECT_NE(channel, nullptr);
  ASSERT_TRUE(sound.OnFinalize);
  sound.OnFinalize(&sound);
  for (TAudioFileStream* channel : SoundChannels) EXPECT_EQ(channel, nullptr);
  ShutdownSound();
  sound.Finalize();
  sound.SetOwnerForm(nullptr);
  SoundComponent = nullptr;
  MusicPlayer = nullptr;
  FreeMainForm();
}

TEST(WindowEvents, TheMusicWaitsWhileTheWindowIsInactive) {
  TMainForm& form = CreateMainForm();
  MusicPlayer = form.MP;
  SoundOn = true;
  ResetMusicState();
  FormDeactivate(form);  // no music device open: nothing to hold, no error
  FormActivate();
  EXPECT_FALSE(MusicPaused);
  form.MP->Open();
  form.MP->Play();
  FormDeactivate(form);
  EXPECT_FALSE(form.MP->Playing());
  EXPECT_TRUE(MusicPaused);
  FormActivate();
  EXPECT_TRUE(form.MP->Playing());
  EXPECT_FALSE(MusicPaused);
  PauseMusic();  // the player's own pause outlasts a task switch
  FormDeactivate(form);
  FormActivate();
  EXPECT_TRUE(MusicPaused);
  EXPECT_FALSE(form.MP->Playing());
  form.MP->Close();
  ResetMusicState();
  SoundOn = false;
  MusicPlayer = nullptr;
  FreeMainForm();
}

}  // namespace
