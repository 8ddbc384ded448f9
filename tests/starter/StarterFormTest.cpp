// The starter's window as the player works it with the mouse: the start menu, the
// single-player and saved-game pages; each page is saved as a picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "components/ScreenFixture.h"
#include "fixtures/SettingsFixture.h"
#include "shell/Settings.h"
#include "starter/LoadGamePage.h"
#include "starter/SinglePlayerPage.h"
#include "starter/StarterForm.h"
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
  }

  // Clicks the middle of a control through the window.
  void ClickOn(const TControl* c) { input_.Click(c->Left() + c->Width() / 2, c->Top() + c->Height() / 2); }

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

TEST_F(StarterFormTest, TheMenuImagesLightUnderThePointerAndOpenTheirPages) {
  TStarterButton* single = form_.MenuImages[0];
  input_.Move(single->Left() + 5, single->Top() + 5);
  EXPECT_TRUE(single->Hovered());
  const TComposed lit(800, 600, platform::RGB(0, 0, 0));
  EXPECT_EQ(lit.At(single->Left() + 2, single->Top() + 2), Px(single->LitColor));
  SavePage("StartPage");
  input_.Move(5, 5);
  EXPECT_FALSE(single->Hovered());
  EXPECT_EQ(TComposed(800, 600, platform::RGB(0, 0, 0)).At(single->Left() + 2, single->Top() + 2),
            Px(single->DarkColor));

  ClickOn(single);
  EXPECT_EQ(form_.Page(), TStarterPage::SinglePlayer);
  EXPECT_FALSE(single->Visible());
  ClickOn(form_.BackSingle);
  EXPECT_EQ(form_.Page(), TStarterPage::Start);
  ClickOn(form_.MenuImages[1]);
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
  form_.ShowPage(TStarterPage::Start);
  EXPECT_FALSE(form_.LoadingShown());
  EXPECT_TRUE(form_.MenuImages[0]->Visible());
}

TEST_F(StarterFormTest, ExitLeavesWithoutAStartAndTheNetworkChoiceHandsOver) {
  ClickOn(form_.MenuImages[3]);
  EXPECT_EQ(QuitFlag, 1);
  EXPECT_EQ(StartFlag, 0);
  QuitFlag = 0;
  ClickOn(form_.MenuImages[2]);
  EXPECT_EQ(StartFlag, 1);
  EXPECT_EQ(NetworkGame, 1);
  EXPECT_EQ(LoadGamePos, -1);
  EXPECT_EQ(clicks_, (std::vector<int32_t>{1, 0}));
}

TEST_F(StarterFormTest, TheStartButtonShowsOnlyForAChoiceThatMayStart) {
  ClickOn(form_.MenuImages[0]);
  EXPECT_FALSE(form_.StartSingle->Visible());  // nothing selected yet
  ClickOn(form_.ScenarioRows[4]);              // scenario 5 is locked (Position 3)
  EXPECT_FALSE(form_.StartSingle->Visible());
  ClickOn(form_.ScenarioRows[1]);
  EXPECT_EQ(Choice.SelectedSingle, 2);
  EXPECT_TRUE(form_.ScenarioRows[1]->Lit);
  EXPECT_EQ(form_.TextRows[0]->Text, "Zeile 1");
  ClickOn(form_.ScrollButtons[ListDown]);  // one step per press
  EXPECT_EQ(form_.ScenarioRows[0]->Caption, "2  Szenario 2");
  EXPECT_TRUE(form_.ScenarioRows[0]->Lit);
  ClickOn(form_.ScrollButtons[ListUp]);
  EXPECT_EQ(form_.ScenarioRows[0]->Caption, "1  Szenario 1");
  ClickOn(form_.GoalButton);
  EXPECT_EQ(form_.TextRows[0]->Text, "Baue eine Stadt");
  ClickOn(form_.Levels[2]);
  EXPECT_EQ(Choice.Level, 3);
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

TEST_F(StarterFormTest, ASavedGameSlotIsPickedOnlyWhenItsFileIsThere) {
  Folder().Write("prog/GAMES/SAVED3.GAM", "x");
  ClickOn(form_.MenuImages[1]);
  ClickOn(form_.LoadSlotButtons[0]);  // no file: nothing to start
  EXPECT_FALSE(form_.StartLoad->Visible());
  ClickOn(form_.LoadSlotButtons[2]);
  EXPECT_TRUE(form_.LoadSlotButtons[2]->Lit);
  ASSERT_TRUE(form_.StartLoad->Visible());
  EXPECT_EQ(LoadGamePos, 3);
  SavePage("LoadGamePage");
  ClickOn(form_.StartLoad);
  EXPECT_EQ(StartFlag, 1);
}

}  // namespace
