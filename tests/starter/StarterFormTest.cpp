// The starter's window as the player works it with the mouse and keys: the start
// menu and its credits roll, the single-player, saved-game and network pages; each
// page is saved as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "components/ScreenFixture.h"
#include "fixtures/SettingsFixture.h"
#include "graphics/dx/DIB.h"
#include "platform/Text1252.h"
#include "shell/IniManage.h"
#include "shell/Settings.h"
#include "simulation/SavedGame.h"
#include "simulation/SavedGameStreams.h"
#include "starter/LoadGamePage.h"
#include "starter/NetworkPages.h"
#include "starter/SinglePlayerPage.h"
#include "starter/StarterForm.h"
#include "starter/StarterPictures.h"
#include "starter/StarterSettings.h"
#include "starter/StarterState.h"
#include "tools/BmpWriter.h"
#include "tools/SampleCanvas.h"
#include "tools/StarterScreens.h"

using namespace starter;

namespace {

class StarterFormTest : public SettingsFixture {
 protected:
  StarterFormTest() {
    ResetStarterState();
    WriteIni("[STARTUP]\r\nSourceDrv=Z:\r\n[Szenario]\r\nPosition=3\r\nPlayerNumber=0\r\nPlayerName1=Anna\r\n");
    OpenIniFile(SettingsFilePath());
    ReadSettings();
    CloseIniFile();
    NetworkGame = 0;
    LoadGamePos = -1;
    ScenarioTextSource = [](int32_t block, int32_t) {
      TScenarioTextLines t;
      t.Name = "Szenario " + std::to_string(block + 1);
      t.Goal = {"Baue eine Stadt", "mit 200 Einwohnern"};
      for (size_t i = 0; i < t.Description.size(); ++i) t.Description[i] = "Zeile " + std::to_string(i + 1);
      return t;
    };
    StarterClick = [this](int32_t id) { clicks_.push_back(id); };
    tools::TSampleOutput pictures(Folder().Path() + "/prog");
    EXPECT_TRUE(tools::WriteStarterScreens(pictures));
    EXPECT_TRUE(pictures.Save("GRAPH\\LOAD600.bmp", tools::TCanvas24(800, 600, tools::Rgb(0, 0, 248))));
    form_.LoadPagePictures();
    form_.Show();
  }
  ~StarterFormTest() override {
    form_.Hide();
    ScenarioTextSource = nullptr;
    StarterClick = nullptr;
    StarterNetOutcalls = {};
  }

  // Clicks the middle of a control through the window.
  void ClickOn(const TControl* c) { input_.Click(c->Left() + c->Width() / 2, c->Top() + c->Height() / 2); }
  static uint16_t Cell(const TUiImage* image) { return image->Cell(); }
  // The composed pixel at the centre of an image equals the centre of its cell in the strip.
  bool ShowsCell(const TUiImage* image, uint16_t cell) {
    const TComposed frame(800, 600, platform::RGB(0, 0, 0));
    const TUiClip& clip = image->ActiveClip();
    TBitmap* bitmap = const_cast<TUiClip&>(clip).GetCellByIndex(cell);
    return frame.At(image->Left() + image->Width() / 2, image->Top() + image->Height() / 2) ==
           Px(bitmap->Canvas()->Pixel(image->Width() / 2, image->Height() / 2));
  }

  void SavePage(const std::string& name) {
    const TComposed frame(800, 600, platform::RGB(0, 0, 0));
    tools::BmpImage image = tools::Rgb565Image(800, 600);
    for (uint16_t p : frame.pixels) image.pixels.push_back(p);
    std::filesystem::create_directories("pages");
    EXPECT_TRUE(tools::SaveBmp("pages/" + name + ".bmp", image));
  }

  TWindowInput input_;
  TStarterForm form_;
  std::vector<int32_t> clicks_;
};

TEST_F(StarterFormTest, EveryStripHoldsItsPictureInItsGrid) {
  for (const TStarterPicture& p : StarterPictures) {
    if (p.Clip[0] == 0) continue;
    const TUiPicClip* strip = form_.Strip(p.Clip);
    ASSERT_NE(strip, nullptr) << p.Clip;
    EXPECT_TRUE(strip->Clip.HasPicture()) << p.File;
    EXPECT_EQ(strip->Clip.Columns(), p.Columns) << p.File;
    EXPECT_EQ(strip->Clip.Rows(), p.Rows) << p.File;
    EXPECT_EQ(strip->Clip.CellWidth(), p.CellWidth) << p.File;
    EXPECT_EQ(strip->Clip.CellHeight(), p.CellHeight) << p.File;
  }
}

TEST_F(StarterFormTest, AStripThatDoesNotFitItsGridIsRefused) {
  tools::TSampleOutput pictures(Folder().Path() + "/prog");
  ASSERT_TRUE(pictures.Save("GRAPH\\SZENARIO\\PLAYSTAR.BMP", tools::TCanvas24(180, 41)));
  EXPECT_THROW(form_.LoadPagePictures(), std::runtime_error);
}

TEST_F(StarterFormTest, TheMenuImagesLightUnderThePointerAndOpenTheirPages) {
  TUiImage* single = form_.MenuImages[1];
  for (TUiImage* image : form_.MenuImages) EXPECT_EQ(Cell(image), MenuDark);
  input_.Move(single->Left() + 5, single->Top() + 5);
  EXPECT_EQ(Cell(single), MenuLit);
  EXPECT_EQ(Cell(form_.MenuImages[0]), MenuDark);
  EXPECT_TRUE(ShowsCell(single, MenuLit));
  SavePage("StartPage");
  input_.Move(5, 5);  // over the menu picture
  EXPECT_EQ(Cell(single), MenuDark);
  EXPECT_TRUE(ShowsCell(single, MenuDark));

  ClickOn(single);
  EXPECT_EQ(form_.Page(), TStarterPage::SinglePlayer);
  EXPECT_FALSE(single->Visible());
  ClickOn(form_.BackSingle);
  EXPECT_EQ(form_.Page(), TStarterPage::Start);
  ClickOn(form_.MenuImages[2]);
  EXPECT_EQ(form_.Page(), TStarterPage::LoadGame);
  ClickOn(form_.BackLoad);
  EXPECT_EQ(form_.Page(), TStarterPage::Start);
  EXPECT_EQ(StartFlag, 0);
  EXPECT_EQ(QuitFlag, 0);
}

TEST_F(StarterFormTest, TheLoadingPictureCoversTheFormUntilAPageShows) {
  form_.ShowLoadingPicture();
  EXPECT_TRUE(form_.LoadingShown());
  EXPECT_FALSE(form_.MenuImages[0]->Visible());
  EXPECT_EQ(TComposed(800, 600, platform::RGB(0, 0, 0)).At(400, 230), Px(platform::RGB(0, 0, 248)));
  SavePage("LoadingPicture");
  form_.ShowPage(TStarterPage::Start);
  EXPECT_FALSE(form_.LoadingShown());
  EXPECT_TRUE(form_.MenuImages[0]->Visible());
}

TEST_F(StarterFormTest, ExitLeavesWithoutAStartAndTheNetworkChoiceHandsOver) {
  ClickOn(form_.MenuImages[3]);
  EXPECT_EQ(QuitFlag, 1);
  EXPECT_EQ(StartFlag, 0);
  EXPECT_EQ(Cell(form_.MenuImages[3]), MenuLit);
  // While leaving, the pointer lights nothing.
  input_.Move(form_.MenuImages[1]->Left() + 5, form_.MenuImages[1]->Top() + 5);
  EXPECT_EQ(Cell(form_.MenuImages[1]), MenuDark);
  QuitFlag = 0;
  ClickOn(form_.MenuImages[0]);
  EXPECT_EQ(StartFlag, 1);
  EXPECT_EQ(NetworkGame, 1);
  EXPECT_EQ(LoadGamePos, -1);
  EXPECT_EQ(clicks_, (std::vector<int32_t>{1, 0}));
}

TEST_F(StarterFormTest, EscOrAClickCutsTheStartUpWaitsShortOnlyWhileSkippingIsAllowed) {
  SkipEnabled = 0;
  input_.Key(SDLK_ESCAPE);
  EXPECT_EQ(Timer1Tag, 0);
  SkipEnabled = 1;
  input_.Key(SDLK_ESCAPE);
  EXPECT_EQ(Timer1Tag, SkipTag);
  Timer1Tag = 0;
  input_.Click(5, 5);
  EXPECT_EQ(Timer1Tag, SkipTag);
}

TEST_F(StarterFormTest, TheCreditsRollOverTheMenuAndEndOnEscOrAClick) {
  ASSERT_TRUE(form_.CreditsImage->Visible());
  ClickOn(form_.CreditsImage);
  ASSERT_TRUE(form_.Credits().Running);
  for (TUiImage* image : form_.MenuImages) EXPECT_FALSE(image->Visible());
  EXPECT_FALSE(form_.CreditsImage->Visible());
  form_.AdvanceCredits(11005);  // 1,100 steps: the strip is full height, its line 501 at the top
  EXPECT_EQ(form_.Credits().Step, 1100);
  SavePage("CreditsRoll");
  // The strip lands at x 223 and is cut at the screen's edge; left of it the background.
  const TComposed frame(800, 600, platform::RGB(0, 0, 0));
  TDIB strip;
  strip.LoadFromFile(Folder().Path() + "/prog/GRAPH/MENU600S.bmp");
  TBitmap source;
  source.SetSize(strip.Width(), strip.Height());
  source.Canvas()->Draw(0, 0, &strip);
  for (const auto& [x, y] : {std::pair{223, 599}, std::pair{400, 140}, std::pair{799, 300}})
    EXPECT_EQ(frame.At(x, y), Px(source.Canvas()->Pixel(x - 223, 501 + y))) << x << "," << y;
  input_.Key(SDLK_ESCAPE);
  EXPECT_FALSE(form_.Credits().Running);
  for (TUiImage* image : form_.MenuImages) EXPECT_TRUE(image->Visible());
  EXPECT_FALSE(form_.CreditsImage->Visible());
  // With the credits image hidden a click on the picture rolls them again; a click ends them.
  input_.Click(100, 100);
  EXPECT_TRUE(form_.Credits().Running);
  input_.Click(100, 100);
  EXPECT_FALSE(form_.Credits().Running);
  // A roll ends by itself when the strip has passed.
  input_.Click(100, 100);
  form_.AdvanceCredits(CreditsSteps * CreditsStepMs);
  EXPECT_FALSE(form_.Credits().Running);
  EXPECT_TRUE(form_.MenuImages[0]->Visible());
}

TEST_F(StarterFormTest, TheStartButtonShowsOnlyForAChoiceThatMayStart) {
  ClickOn(form_.MenuImages[1]);
  EXPECT_FALSE(form_.StartSingle->Visible());  // nothing selected yet
  EXPECT_EQ(Cell(form_.FinishedButton), 2);
  EXPECT_EQ(Cell(form_.FreeButton), 1);
  EXPECT_EQ(Cell(form_.DescriptionButton), 1);
  EXPECT_EQ(Cell(form_.GoalButton), 2);
  EXPECT_EQ(Cell(form_.Levels[0]), 1);
  EXPECT_EQ(form_.ScenarioRows[4]->TextColor, 0x00000000u);  // scenario 5 is locked (Position 3)
  ClickOn(form_.ScenarioRows[4]);
  EXPECT_FALSE(form_.StartSingle->Visible());
  ClickOn(form_.ScenarioRows[1]);
  EXPECT_EQ(Choice.SelectedSingle, 2);
  EXPECT_EQ(form_.ScenarioRows[1]->TextColor, 0x0000FFFFu);
  EXPECT_EQ(form_.TextRows[0]->Text, "Zeile 1");
  // A campaign scenario takes every seat: slot 1 the player, the rest the computer, flags flying.
  EXPECT_EQ(Cell(form_.PlayerSlots[0]), SlotLocal);
  EXPECT_EQ(Cell(form_.PlayerSlots[3]), SlotComputer);
  EXPECT_EQ(Cell(form_.PlayerFlags[2]), 5);
  EXPECT_EQ(form_.PlayerLabels[0]->Text, "Anna");
  input_.Button(form_.ScrollButtons[ListDown]->Left() + 5, form_.ScrollButtons[ListDown]->Top() + 5, true);
  EXPECT_EQ(Cell(form_.ScrollButtons[ListDown]), 3);  // pressed while held
  EXPECT_TRUE(ShowsCell(form_.ScrollButtons[ListDown], 3));
  input_.Button(form_.ScrollButtons[ListDown]->Left() + 5, form_.ScrollButtons[ListDown]->Top() + 5, false);
  EXPECT_EQ(Cell(form_.ScrollButtons[ListDown]), 2);
  EXPECT_EQ(form_.ScenarioRows[0]->Text, "2. Szenario 2");
  ClickOn(form_.ScrollButtons[ListUp]);
  EXPECT_EQ(form_.ScenarioRows[0]->Text, "1. Szenario 1");
  ClickOn(form_.GoalButton);
  EXPECT_EQ(Cell(form_.GoalButton), 3);
  EXPECT_EQ(Cell(form_.DescriptionButton), 0);
  EXPECT_EQ(form_.TextRows[0]->Text, "Baue eine Stadt");
  ClickOn(form_.Levels[2]);
  EXPECT_EQ(Choice.Level, 3);
  EXPECT_EQ(Cell(form_.Levels[2]), 1);
  EXPECT_EQ(Cell(form_.Levels[0]), 0);
  EXPECT_EQ(form_.NameEdit->Text(), "Anna");
  ClickOn(form_.NameEdit);
  for (int i = 0; i < 4; ++i) input_.Key(SDLK_BACKSPACE);
  EXPECT_EQ(form_.NameEdit->Text(), "");
  EXPECT_FALSE(form_.StartSingle->Visible());  // no name, no start
  input_.Text("J\xC3\xBCrgen");
  EXPECT_EQ(StarterPlayerTable[0].Name, "J\xC3\xBCrgen");
  ASSERT_TRUE(form_.StartSingle->Visible());
  SavePage("SinglePlayerPage");
  ClickOn(form_.StartSingle);
  EXPECT_EQ(StartFlag, 1);
}

TEST_F(StarterFormTest, TheFreeListSeatsPlayersSlotBySlot) {
  ClickOn(form_.MenuImages[1]);
  ClickOn(form_.FreeButton);
  EXPECT_EQ(Cell(form_.FreeButton), 3);
  EXPECT_EQ(Cell(form_.FinishedButton), 0);
  ClickOn(form_.ScenarioRows[6]);
  EXPECT_EQ(Choice.SelectedNetwork, 7);
  EXPECT_EQ(Cell(form_.PlayerSlots[1]), SlotEmpty);
  ClickOn(form_.PlayerSlots[1]);  // empty -> computer
  ClickOn(form_.PlayerSlots[1]);  // computer -> the player, who leaves slot 1 to the computer
  EXPECT_EQ(Cell(form_.PlayerSlots[1]), SlotLocal);
  EXPECT_EQ(Cell(form_.PlayerSlots[0]), SlotComputer);
  EXPECT_EQ(form_.PlayerLabels[1]->Text, "Anna");
  EXPECT_EQ(Cell(form_.PlayerFlags[3]), 6);  // slot 4 still empty: flag furled
  EXPECT_TRUE(form_.StartSingle->Visible());
  SavePage("SinglePlayerFreeList");
}

TEST_F(StarterFormTest, TheListButtonsShowTheListShownWhenThePageOpensAgain) {
  for (const bool free : {true, false}) {
    ClickOn(form_.MenuImages[1]);
    ClickOn(free ? form_.FreeButton : form_.FinishedButton);
    ClickOn(form_.BackSingle);
    ClickOn(form_.MenuImages[1]);
    EXPECT_EQ(Choice.ShowFinished, free ? 0 : 1);
    EXPECT_EQ(Cell(form_.FreeButton), free ? 3 : 1) << free;
    EXPECT_EQ(Cell(form_.FinishedButton), free ? 0 : 2) << free;
    EXPECT_TRUE(ShowsCell(form_.FreeButton, free ? 3 : 1)) << free;
    ClickOn(form_.BackSingle);
  }
}

// Quick presses come as down, up, double-click down, up ...: each moves the list one
// row and leaves no button held; a click anywhere on a row's label, its first line
// or its last, takes that row.
TEST_F(StarterFormTest, EachQuickPressMovesTheListOneRowAndAClickTakesTheRowUnderThePointer) {
  ClickOn(form_.MenuImages[1]);
  ClickOn(form_.FreeButton);
  const TUiImage* down = form_.ScrollButtons[ListDown];
  const TUiImage* up = form_.ScrollButtons[ListUp];
  const auto press = [this](const TUiImage* b, uint8_t clicks) {
    const int32_t x = b->Left() + b->Width() / 2, y = b->Top() + b->Height() / 2;
    input_.Button(x, y, true, clicks);
    input_.Button(x, y, false, clicks);
  };
  for (uint8_t i = 0; i < 5; ++i) press(down, uint8_t(1 + i % 2));
  EXPECT_EQ(Choice.ListTop[1], 6);
  for (uint8_t i = 0; i < 3; ++i) press(up, uint8_t(1 + i % 2));
  EXPECT_EQ(Choice.ListTop[1], 3);
  for (bool held : Choice.ScrollHeld) EXPECT_FALSE(held);
  for (int32_t t = 0; t < 100; ++t) StarterTimerTick();
  EXPECT_EQ(Choice.ListTop[1], 3);  // nothing held repeats
  EXPECT_EQ(Cell(down), 2);
  EXPECT_EQ(Cell(up), 0);
  for (int32_t row = 0; row < ListRows; ++row)
    for (const int32_t dy : {0, 25}) {
      const TStarterLabel* label = form_.ScenarioRows[size_t(row)];
      input_.Click(label->Left() + 20, label->Top() + dy);
      EXPECT_EQ(Choice.SelectedNetwork, 3 + row) << row << " " << dy;
      EXPECT_EQ(label->TextColor, 0x0000FFFFu) << row;  // yellow: the row shown chosen is the row chosen
    }
}

// The frame under the pointer marks a scenario, not a place on the screen: when the
// list scrolls under a resting pointer the frame goes with its scenario's row, and
// leaves the page when that row does; the other list shows no frame of this one's.
TEST_F(StarterFormTest, TheFrameMovesWithItsScenarioWhenTheListScrolls) {
  ClickOn(form_.MenuImages[1]);
  const TStarterLabel* row3 = form_.ScenarioRows[2];
  input_.Move(row3->Left() + 20, row3->Top() + 10);
  ASSERT_TRUE(row3->Highlight);
  const auto framedRows = [this] {
    std::vector<int32_t> rows;
    for (size_t r = 0; r < form_.ScenarioRows.size(); ++r)
      if (form_.ScenarioRows[r]->Highlight) rows.push_back(int32_t(r));
    return rows;
  };
  Choice.ScrollHeld = {};
  PressScrollButton(ListDown);  // as the timer or a press would, the pointer still resting
  ReleaseScrollButton(ListDown);
  form_.Refresh();
  EXPECT_EQ(framedRows(), std::vector<int32_t>{1});
  EXPECT_EQ(form_.ScenarioRows[1]->Text, "3. Szenario 3");
  for (int32_t i = 0; i < 3; ++i) PressScrollButton(ListDown), ReleaseScrollButton(ListDown);
  form_.Refresh();
  EXPECT_TRUE(framedRows().empty());  // scenario 3 scrolled off the top
  for (int32_t i = 0; i < 3; ++i) PressScrollButton(ListUp), ReleaseScrollButton(ListUp);
  form_.Refresh();
  EXPECT_EQ(framedRows(), std::vector<int32_t>{1});
  ClickOn(form_.FreeButton);
  EXPECT_TRUE(framedRows().empty());
}

// Esc is the back button of the single-player and the saved-game pages.
TEST_F(StarterFormTest, EscLeavesTheSinglePlayerAndTheSavedGamePages) {
  for (TUiImage* menu : {form_.MenuImages[1], form_.MenuImages[2]}) {
    ClickOn(menu);
    ASSERT_NE(form_.Page(), TStarterPage::Start);
    input_.Key(SDLK_ESCAPE);
    EXPECT_EQ(form_.Page(), TStarterPage::Start);
    EXPECT_EQ(StartFlag, 0);
    EXPECT_EQ(PageDone, 1);
  }
}

// A click on a locked scenario says below the list when it opens.
TEST_F(StarterFormTest, ALockedScenarioSaysWhenItOpens) {
  ClickOn(form_.MenuImages[1]);
  EXPECT_EQ(form_.StartMissing[0]->Text, "Zum Starten ein Szenario wählen.");
  ClickOn(form_.ScenarioRows[4]);
  EXPECT_EQ(form_.StartMissing[0]->Text, "Szenario 5 ist noch gesperrt: es öffnet");
  EXPECT_EQ(form_.StartMissing[1]->Text, "sich, wenn Szenario 4 gewonnen ist.");
  SavePage("SinglePlayerLocked");
  ClickOn(form_.ScenarioRows[0]);
  EXPECT_TRUE(form_.StartSingle->Visible());
  EXPECT_EQ(form_.StartMissing[0]->Text, "");
}

// Relative luminance and contrast of two colours (1:1 to 21:1).
double Luminance(platform::COLORREF c) {
  const auto channel = [](uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(platform::GetRValue(c)) + 0.7152 * channel(platform::GetGValue(c)) +
         0.0722 * channel(platform::GetBValue(c));
}
double Contrast(platform::COLORREF a, platform::COLORREF b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Only scenarios 1 to 3 are open. A locked one is drawn black, plainly darker than
// the open ones on the list's shade, and a click on it changes nothing: the chosen
// scenario, its goal and its players stay, and no click sounds.
TEST_F(StarterFormTest, ALockedScenarioReadsClosedAndAClickOnItLeavesThePageAsItWas) {
  ClickOn(form_.MenuImages[1]);
  ClickOn(form_.ScenarioRows[1]);
  ClickOn(form_.GoalButton);
  ASSERT_EQ(Choice.SelectedSingle, 2);
  EXPECT_EQ(form_.ScenarioRows[2]->TextColor, 0x00C0C0C0u);
  EXPECT_EQ(form_.ScenarioRows[5]->TextColor, 0x00000000u);
  const std::string goal = form_.TextRows[0]->Text, computer = form_.PlayerLabels[1]->Text;
  ASSERT_FALSE(goal.empty());
  const TScenarioChoice before = Choice;
  const size_t sounds = clicks_.size();
  ClickOn(form_.ScenarioRows[5]);
  EXPECT_EQ(Choice.SelectedSingle, 2);
  EXPECT_EQ(Choice.PlayersInUse, before.PlayersInUse);
  EXPECT_EQ(Choice.SlotCell, before.SlotCell);
  EXPECT_EQ(form_.TextRows[0]->Text, goal);
  EXPECT_EQ(form_.PlayerLabels[1]->Text, computer);
  EXPECT_EQ(form_.ScenarioRows[1]->TextColor, 0x0000FFFFu);
  EXPECT_EQ(clicks_.size(), sounds);
  // The shade beside the rows' texts: open names at least 4.5:1, locked ones at most half of that.
  const TComposed frame(800, 600, platform::RGB(0, 0, 0));
  const platform::COLORREF shade = platform::DisplayFormat().Decode(frame.At(380, 150));
  EXPECT_GE(Contrast(platform::RGB(192, 192, 192), shade), 4.5);
  EXPECT_LE(Contrast(platform::RGB(0, 0, 0), shade) * 2, Contrast(platform::RGB(192, 192, 192), shade));
}

TEST_F(StarterFormTest, ASavedGameSlotIsPickedOnlyWhenItsFileIsThere) {
  Folder().Write("prog/GAMES/SAVED3.GAM", "x");
  // Slot 12 may be damaged: its side file belongs to another image.
  const std::string image(SavedGameSize, '\0');
  Folder().Write("prog/GAMES/SAVED12.GAM", image);
  const auto side = EncodeStreamsFile(
      HashSavedGameImage(std::span(reinterpret_cast<const uint8_t*>(image.data()), image.size())) + 1);
  Folder().Write("prog/GAMES/SAVED12.rng", std::string(side.begin(), side.end()));
  OpenIniFile(SettingsFilePath());
  SetIniSection("GAMES");
  WriteIniString("SAVED12", "Festung am Fluss");
  WriteIniString("SAVEDTIME12", "13.12.2026,21:05");
  CloseIniFile();
  ClickOn(form_.MenuImages[2]);
  EXPECT_EQ(form_.LoadSlotLabels[11]->Text, "Beschädigt? Festung am Fluss\n13.12.2026, 21:05");
  EXPECT_EQ(Cell(form_.LoadSlotImages[2]), 4);
  EXPECT_EQ(Cell(form_.LoadSlotImages[11]), 6);
  ClickOn(form_.LoadSlotImages[0]);  // no file: nothing to start
  EXPECT_FALSE(form_.StartLoad->Visible());
  ClickOn(form_.LoadSlotLabels[2]);  // the label picks its slot
  EXPECT_EQ(Cell(form_.LoadSlotImages[2]), 5);
  EXPECT_TRUE(ShowsCell(form_.LoadSlotImages[2], 5));
  ASSERT_TRUE(form_.StartLoad->Visible());
  EXPECT_EQ(LoadGamePos, 3);
  SavePage("LoadGamePage");
  ClickOn(form_.StartLoad);
  EXPECT_EQ(StartFlag, 1);
}

TEST_F(StarterFormTest, TheNetworkPagesSayWhenNoSessionIsThere) {
  form_.ShowPage(TStarterPage::MultiPlayer);
  EXPECT_EQ(NetworkChoice, 1);
  EXPECT_EQ(form_.NetStatus->Text, NetworkNotAvailable);
  EXPECT_EQ(Cell(form_.NetPlayerSlots[0]), NetSlotHuman);        // this machine's player alone
  EXPECT_EQ(form_.NetPlayerLabels[0]->Text, SettingDefaults.NetWorkPlayername);  // the network name of QEN.INI
  EXPECT_EQ(Cell(form_.NetPlayerSlots[1]), NetSlotFree);
  for (const auto* slots : {&form_.NetPlayerSlots, &form_.PlayerSlots})  // hints alike on both pages
    EXPECT_EQ(platform::FromCp1252((*slots)[1]->Hint), "Spieler 2 auswählen");
  EXPECT_FALSE(form_.PlayerSlots[0]->Visible());  // the single-player seats stay hidden
  ClickOn(form_.ScenarioRows[2]);                 // the free scenarios
  EXPECT_EQ(Choice.SelectedNetwork, 3);
  EXPECT_FALSE(form_.NetOk5->Visible());
  ClickOn(form_.NetOk5);  // hidden: nothing starts
  EXPECT_EQ(StartFlag, 0);
  SavePage("MultiPlayerPage");
  ClickOn(form_.MultiZurueckImage);
  EXPECT_EQ(form_.Page(), TStarterPage::Start);
  EXPECT_EQ(PageDone, 1);
  EXPECT_EQ(NetworkChoice, 0);
  EXPECT_EQ(Choice.ShowFinished, 1);
  EXPECT_EQ(clicks_, (std::vector<int32_t>{3, 2}));
}

TEST_F(StarterFormTest, AReadySessionStartsTheNetworkGame) {
  StarterNetOutcalls.SessionText = [] { return std::string("Alle Spieler sind bereit"); };
  StarterNetOutcalls.SessionReady = [] { return true; };
  StarterNetOutcalls.Slot = [](int32_t seat) {
    return seat < 3 ? TNetSlot{seat == 2 ? NetSlotComputer : NetSlotHuman, "Spieler " + std::to_string(seat + 1)}
                    : TNetSlot{};
  };
  form_.ShowPage(TStarterPage::MultiPlayer);
  EXPECT_FALSE(form_.NetOk5->Visible());  // the host still has to choose the scenario
  ClickOn(form_.ScenarioRows[0]);
  ASSERT_TRUE(form_.NetOk5->Visible());
  EXPECT_EQ(Cell(form_.NetPlayerSlots[2]), NetSlotComputer);
  form_.ShowPage(TStarterPage::MultiPlayerClient);
  EXPECT_EQ(form_.NetClientStatus->Text, "Alle Spieler sind bereit");
  EXPECT_FALSE(form_.ScenarioRows[0]->Visible());
  ASSERT_TRUE(form_.NetOk5->Visible());
  SavePage("MultiPlayerClientPage");
  ClickOn(form_.NetOk5);
  EXPECT_EQ(StartFlag, 1);
  EXPECT_EQ(NetworkChoice, 1);
  EXPECT_EQ(SkipEnabled, 1);
}

}  // namespace

TEST_F(StarterFormTest, EveryHintIsDrawnAsItReads) {
  // The screen draws a hint as Windows-1252: "auswählen", not "auswÃ¤hlen".
  EXPECT_EQ(platform::FromCp1252(form_.PlayerSlots[2]->Hint), "Spieler 3 auswählen");
  EXPECT_EQ(platform::FromCp1252(form_.BackSingle->Hint), "Zurück");
  EXPECT_EQ(platform::FromCp1252(form_.NetPlayerSlots[3]->Hint), "Spieler 4 auswählen");
}
