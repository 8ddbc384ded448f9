// Training from the side panel, clicked through the window: which button trains
// what, when the money, the Waffen and the job table let it, what the count label
// shows, the cancel's refund, the priests' allowance, and the trained figure at
// the end of the countdown. The Ausbildungshaus page is composed into frames/.
#include "shell/TrainingPanel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "SamplePictures.h"
#include "simulation/PeriodicJobs.h"
#include "simulation/Unlocks.h"
#include "world/PlayerCommands.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/SoundOutcalls.h"
#include "world/TextTables.h"
#include "world/Training.h"

namespace {

std::vector<int32_t> TrainingSounds;
int32_t StocksSent = 0;

constexpr int32_t School = 5;  // the selected building's slot
constexpr int32_t SchoolX = 40, SchoolY = 50;
// What the building pages' pictures look like under their controls.
const platform::COLORREF Parchment = platform::RGB(222, 206, 160);

class TrainingPanelTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    TrainingSounds.clear();
    StocksSent = 0;
    SoundOutcalls.PlaySoundEffect = [](int32_t id) { TrainingSounds.push_back(id); };
    PlayerEconomyOutcalls.SendPlayerStocks = [](int32_t player) { StocksSent += player == 0 ? 1 : 100; };
    MainForm->AABauObjPanel->SetVisible(true);
    Players[0].Money = 100;
  }
  void TearDown() override {
    SoundOutcalls = UnboundSoundOutcalls();
    PlayerEconomyOutcalls = UnboundPlayerEconomyOutcalls();
    MainWindowTest::TearDown();
  }
  // The local player's finished building of the type, selected, its page shown.
  static void ShowPageOf(int32_t type) {
    TBauSpritesInfoIndex& b = Buildings[School];
    b.Owner = 0, b.Type = static_cast<uint16_t>(type), b.X = SchoolX, b.Y = SchoolY, b.ConstructionStage = 0;
    GameState.SelectedBuilding = School, GameState.SelectedBuildingX = SchoolX, GameState.SelectedBuildingY = SchoolY;
    MainForm->AABauObjPanel->SetPageIndex(6);
    MainForm->AAGebaeudeNoteBook->SetPageIndex(type);
  }
  static void ShowButton(int32_t type) {
    GameState.TrainingUnlocked[type][0] = 1;
    ShowTrainingButtons();
  }
  // A running training of the local player with its label, as a click leaves it.
  static void Running(int32_t type, int32_t job = 0) {
    GameState.TrainingJobs[job] = {5, SchoolX, SchoolY + 5, static_cast<uint16_t>(type), 0, School};
    SetLabelText(TrainingLabel(type), "5");
    SetControlVisible(TrainingLabel(type), true);
  }
  // A click with the mouse button in the middle of the type's button.
  void ClickButton(int32_t type, uint8_t button) {
    const TControl& c = MainForm->Control(TrainingButtonName(type));
    const platform::POINT p = c.ClientToScreen(platform::POINT{c.Width() / 2, c.Height() / 2});
    Input().Move(p.x, p.y);
    StatusText.clear();  // the hover's cost text: the click's text is looked at
    Input().Button(p.x, p.y, true, 1, button);
    Input().Button(p.x, p.y, false, 1, button);
  }
  // The next case of a table: no jobs, unlocks, buttons or labels, nothing heard.
  static void Fresh() {
    for (TTrainingJob& j : GameState.TrainingJobs) j = TTrainingJob{}, j.Owner = NoOwner;
    std::memset(GameState.TrainingUnlocked, 0, sizeof GameState.TrainingUnlocked);
    for (const TTrainingButton& b : TrainingButtonTable) {
      SetControlVisible(TrainingButtonName(b.Type), false);
      ResetTrainingLabel(b.Type);
    }
    for (TFigureRecord& f : Figures) f = TFigureRecord{}, f.Owner = NoOwner;
    for (uint16_t& cell : FigureLayer.Cells) cell = 0;
    StatusText.clear();
    TrainingSounds.clear();
    StocksSent = 0;
  }
  static int32_t Jobs(int32_t type) {
    int32_t n = 0;
    for (const TTrainingJob& j : GameState.TrainingJobs) n += j.Owner == 0 && j.PersonType == type ? 1 : 0;
    return n;
  }
};

struct TClickCase {
  const char* Name;
  int32_t Type, Page;
  uint8_t Button;
  bool Shown;
  int32_t Weapons, Money;
  bool RunningBefore, TableFull, BuildingGone;
  // expected
  int32_t JobsAfter, MoneyAfter, WeaponsAfter;
  const char* Status;
  bool Sound;
};

constexpr uint8_t L = SDL_BUTTON_LEFT, R = SDL_BUTTON_RIGHT, M = SDL_BUTTON_MIDDLE;
// The fixture's costs: 10 + type (Bauer 10, Eroberer 21, Wachmann 26).
const TClickCase ClickCases[] = {
    {"left starts", ftBauer, 0, L, true, 0, 100, false, false, false, 1, 90, 0, "", true},
    {"hidden", ftBauer, 0, L, false, 0, 100, false, false, false, 0, 100, 0, "", false},
    {"middle", ftWachmann, 21, M, true, 40, 100, false, false, false, 0, 100, 40, "", false},
    {"too little money", ftBauer, 0, L, true, 0, 5, false, false, false, 0, 5, 0,
     "Sie haben zu wenig Geld zum Ausbilden", true},
    {"Wachmann with 36 Waffen", ftWachmann, 21, L, true, 36, 100, false, false, false, 1, 74, 1, "", true},
    {"Wachmann with 35 Waffen", ftWachmann, 21, L, true, 35, 100, false, false, false, 0, 100, 35, NeedWeaponsText,
     false},
    {"right cancels, Waffen kept", ftEroberer, 21, R, true, 60, 100, true, false, false, 0, 110, 60, "", false},
    {"no money, Waffen kept", ftEroberer, 21, L, true, 60, 5, false, false, false, 0, 5, 60,
     "Sie haben zu wenig Geld zum Ausbilden", true},
    {"hidden army button", ftSicherheitsposten, 21, R, false, 30, 100, false, false, false, 0, 100, 30, "", false},
    {"full job table", ftWachmann, 21, L, true, 40, 100, false, true, false, 0, 100, 40, "", true},
    {"second while running", ftBauer, 0, L, true, 0, 100, true, false, false, 1, 100, 0, TrainingRunsText, true},
    {"building gone", ftSpion, 29, L, true, 0, 100, false, false, true, 0, 100, 0, "", true},
};

TEST_F(TrainingPanelTest, AClickTrainsOnlyWhenEverythingLetsIt) {
  for (const TClickCase& c : ClickCases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    ShowPageOf(c.Page);
    if (c.Shown) ShowButton(c.Type);
    Players[0].Money = c.Money;
    Players[0].Stocks[gWaffen] = c.Weapons;
    if (c.TableFull)
      for (TTrainingJob& j : GameState.TrainingJobs) j = {9, 1, 1, ftBauer, 1, 7};
    if (c.RunningBefore) Running(c.Type, 3);
    if (c.BuildingGone) Buildings[School].Owner = NoOwner;
    ClickButton(c.Type, c.Button);
    EXPECT_EQ(Jobs(c.Type), c.JobsAfter);
    EXPECT_EQ(Players[0].Money, c.MoneyAfter);
    EXPECT_EQ(Players[0].Stocks[gWaffen], c.WeaponsAfter);
    EXPECT_EQ(StocksSent, c.WeaponsAfter != c.Weapons ? 1 : 0);  // the Waffen taken go to the others
    EXPECT_EQ(StatusText, c.Status);
    EXPECT_EQ(TrainingSounds, c.Sound ? std::vector<int32_t>{TrainingSound} : std::vector<int32_t>{});
    EXPECT_EQ(IsControlVisible(TrainingLabel(c.Type)), c.JobsAfter > 0);
  }
}

TEST_F(TrainingPanelTest, AStartedTrainingQueuesItsJobAndShowsItsTime) {
  ShowPageOf(btArmeehuette);
  ShowButton(ftEroberer);
  Players[0].Stocks[gWaffen] = 51;
  GameState.TrainingJobs[0].Owner = 2;  // taken: the job goes into the first free slot
  ClickButton(ftEroberer, L);
  const TTrainingJob& j = GameState.TrainingJobs[1];
  EXPECT_EQ(j.Owner, 0);
  EXPECT_EQ(j.PersonType, ftEroberer);
  EXPECT_EQ(j.Remaining, 16);
  EXPECT_EQ(j.X, uint32_t(SchoolX));
  EXPECT_EQ(j.Y, uint32_t(SchoolY + 5));
  EXPECT_EQ(j.BuildingSlot, uint32_t(School));
  EXPECT_EQ(Players[0].Money, 100 - 21);
  EXPECT_EQ(Players[0].Stocks[gWaffen], 1);
  EXPECT_EQ(GetLabelText("gv0lEroberer"), "16");
  // Charged once: the second click is refused while the label shows.
  ClickButton(ftEroberer, L);
  EXPECT_EQ(Players[0].Money, 100 - 21);
  EXPECT_EQ(Jobs(ftEroberer), 1);
}

TEST_F(TrainingPanelTest, TheTrainedFigureComesOutFiveRowsBelowKeptOnTheMap) {
  struct TCase {
    int32_t BuildingY, FigureY;
  };
  for (const TCase c : {TCase{50, 55}, TCase{220, 223}}) {
    SCOPED_TRACE(c.BuildingY);
    Fresh();
    ASSERT_TRUE(StartTrainingFromButton(SchoolX, c.BuildingY, 0, School, 2, ftHolzfaeller));
    CountDownTrainingJobs();
    EXPECT_TRUE(IsControlVisible("gv0lHolz"));
    EXPECT_EQ(GetLabelText("gv0lHolz"), "1");
    CountDownTrainingJobs();
    const int32_t f = GetMapFigure(SchoolX, c.FigureY);
    ASSERT_TRUE(IsFigureSlot(f));
    EXPECT_EQ(Figures[f].Type, ftHolzfaeller);
    EXPECT_EQ(Figures[f].Owner, 0);
    EXPECT_FALSE(IsControlVisible("gv0lHolz"));
    EXPECT_EQ(Jobs(ftHolzfaeller), 0);
  }
}

TEST_F(TrainingPanelTest, CancellingRefundsHalfTheCost) {
  struct TCase {
    int32_t Cost, Refund;
  };
  for (const TCase c : {TCase{650, 325}, TCase{1050, 525}}) {
    SCOPED_TRACE(c.Cost);
    GameState.TrainingCosts[ftBauer] = c.Cost;
    Players[0].Money = 2000;
    ShowPageOf(btAusbildungshaus);
    ShowButton(ftBauer);
    ClickButton(ftBauer, L);
    EXPECT_EQ(Players[0].Money, 2000 - c.Cost);
    ClickButton(ftBauer, R);
    EXPECT_EQ(Players[0].Money, 2000 - c.Cost + c.Refund);
    EXPECT_EQ(Jobs(ftBauer), 0);
    EXPECT_FALSE(IsControlVisible("gv0lbauer"));
    ClickButton(ftBauer, R);  // nothing left to cancel
    EXPECT_EQ(Players[0].Money, 2000 - c.Cost + c.Refund);
  }
}

// The label shows exactly while a training of its type runs: removing the building
// ends its trainings, and the type can be trained again at a new one.
TEST_F(TrainingPanelTest, ATypeTrainsAgainAfterItsBuildingWasRemoved) {
  Players[0].Money = 1000;
  ShowPageOf(btAusbildungshaus);
  ShowButton(ftBauer);
  ClickButton(ftBauer, L);
  ASSERT_EQ(Jobs(ftBauer), 1);
  DemolishBuilding(School);
  EXPECT_EQ(Jobs(ftBauer), 0);
  EXPECT_FALSE(IsControlVisible("gv0lbauer"));
  ShowPageOf(btAusbildungshaus);  // built again in the same slot
  ClickButton(ftBauer, L);
  EXPECT_EQ(Jobs(ftBauer), 1);
  EXPECT_EQ(StatusText, "");
  EXPECT_TRUE(IsControlVisible("gv0lbauer"));

  // A training of the type at another building keeps the label; another player's
  // removed training leaves the local labels alone.
  Running(ftHolzfaeller, 7);
  GameState.TrainingJobs[8] = {5, 1, 1, ftHolzfaeller, 0, School + 1};
  GameState.TrainingJobs[9] = {5, 1, 1, ftBauer, 2, School + 2};
  CancelTrainingAt(btAusbildungshaus, School + 2);
  EXPECT_TRUE(IsControlVisible("gv0lbauer"));
  CancelTrainingAt(btAusbildungshaus, School);
  EXPECT_FALSE(IsControlVisible("gv0lbauer"));
  EXPECT_TRUE(IsControlVisible("gv0lHolz"));
  EXPECT_EQ(Jobs(ftHolzfaeller), 1);
}

TEST_F(TrainingPanelTest, APriestNeedsTheAllowanceAndUsesItUp) {
  ShowPageOf(btKloster);
  ShowButton(ftPriester);
  PriestAllowance() = 0;
  ClickButton(ftPriester, L);
  EXPECT_EQ(Jobs(ftPriester), 0);
  EXPECT_TRUE(TrainingSounds.empty());
  PriestAllowance() = 1;
  ClickButton(ftPriester, L);
  EXPECT_EQ(Jobs(ftPriester), 1);
  EXPECT_EQ(PriestAllowance(), 0);
  EXPECT_EQ(GetLabelText("gv0lpriester"), "10");
  // The allowance never goes below 0, and the panel's start is the local player's only.
  GameState.TrainingJobs[0] = TTrainingJob{}, GameState.TrainingJobs[0].Owner = NoOwner;
  SetControlVisible("gv0lpriester", false);
  EXPECT_FALSE(StartTrainingFromButton(SchoolX, SchoolY, 1, School, 10, ftPriester));
  EXPECT_TRUE(StartTrainingFromButton(SchoolX, SchoolY, 0, School, 10, ftPriester));
  EXPECT_EQ(PriestAllowance(), 0);
}

TEST_F(TrainingPanelTest, AnOpponentsRefusalLeavesTheLocalLabelsAlone) {
  Running(ftBauer);
  Players[1].Money = 0;
  EXPECT_FALSE(StartTraining(SchoolX, SchoolY, 1, 9, 3, ftBauer));
  EXPECT_TRUE(IsControlVisible("gv0lbauer"));
  EXPECT_EQ(GetLabelText("gv0lbauer"), "5");
  EXPECT_EQ(StatusText, "");
}

TEST_F(TrainingPanelTest, HoveringShowsTheCostAndSomeButtonsTrackThePointer) {
  ShowPageOf(btArmeehuette);
  for (int32_t type : {ftKundschafter, ftWachmann}) ShowButton(type);
  GameState.MouseX = 999;
  StatusText.clear();
  HoverTrainingButton(ftWachmann, 140);
  EXPECT_EQ(StatusText, std::string(FigureTypeNames[ftWachmann]) + "  26 Taler");
  EXPECT_EQ(GameState.MouseX, 999);
  HoverTrainingButton(ftKundschafter, 60);
  EXPECT_EQ(StatusText, std::string(FigureTypeNames[ftKundschafter]) + "  12 Taler");
  EXPECT_EQ(GameState.MouseX, 60);
  StatusText = "Markt";
  HoverTrainingButton(ftHaendler, 30);  // the market's buttons show nothing
  EXPECT_EQ(StatusText, "Markt");
}

TEST_F(TrainingPanelTest, ThePanelFollowsTheUnlocksAndTheRunningJobs) {
  GameState.TrainingUnlocked[ftBauer][0] = 1;
  GameState.TrainingUnlocked[ftSpion][0] = 1;
  GameState.TrainingUnlocked[ftWachmann][1] = 1;  // another player's
  SetControlVisible("MovFischer", true);          // left from another local player
  SetControlVisible("gv0lkund", true);
  GameState.TrainingJobs[7] = {4, 1, 1, ftSpion, 0, School};
  GameState.TrainingJobs[8] = {6, 1, 1, ftHolzfaeller, 2, School};
  RestoreTrainingPanel();
  for (const TTrainingButton& b : TrainingButtonTable) {
    SCOPED_TRACE(b.Type);
    const bool shown = b.Type == ftBauer || b.Type == ftSpion;
    EXPECT_EQ(IsControlVisible(TrainingButtonName(b.Type)), shown);
    EXPECT_EQ(GetImageCell(TrainingButtonName(b.Type)), b.Type);
    EXPECT_EQ(IsControlVisible(TrainingLabel(b.Type)), b.Type == ftSpion);
  }
  EXPECT_EQ(GetLabelText("gv0lspion"), "4");
}

TEST_F(TrainingPanelTest, TheAusbildungshausPageIsComposed) {
  const TSamplePictures pictures;
  ASSERT_TRUE(pictures.Ok());
  pictures.Load(*MainForm, "view/m-b.bmp", "mensch", 23);
  for (const char* name : {"AABottomPanel", "AATopNotebook", "MapPanel"}) MainForm->Control(name).SetVisible(true);
  for (int32_t type : {ftBauer, ftPelzjaeger, ftHolzfaeller, ftErzbergarbeiter, ftFischer}) {
    GameState.TrainingUnlocked[type][0] = 1;
  }
  GameState.TrainingJobs[0] = {2, 1, 1, ftHolzfaeller, 0, School};
  RestoreTrainingPanel();
  ShowPageOf(btAusbildungshaus);
  SaveScreenFrame("training-page", Parchment);
  // The Holzfäller's button shows its picture, its label its time.
  const TControl& button = MainForm->Control("MovHolzfaeller");
  const platform::POINT p = button.ClientToScreen(platform::POINT{2, 2});
  const TComposed frame(800, 600, platform::RGB(16, 24, 40));
  EXPECT_NE(frame.At(p.x + 25, p.y + 30), frame.At(5, 5));
  EXPECT_EQ(GetLabelText("gv0lHolz"), "2");
  EXPECT_TRUE(MainForm->Control("gv0lHolz").Visible());
  EXPECT_FALSE(MainForm->Control("MovSpion").Visible());
}

}  // namespace
