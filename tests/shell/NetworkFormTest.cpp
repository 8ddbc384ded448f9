// The network set-up dialog as the player works it with the mouse and keys on
// loopback: a name, hosting, a session, scenario, level and players, the start
// button once a second machine joined. Each page is composed into frames/ as BMP.
#include "shell/NetworkForm.h"

#include <gtest/gtest.h>

#include "ComposedFrameFile.h"
#include "components/ScreenFixture.h"
#include "fixtures/SetupDialogScope.h"
#include "fixtures/SharedSampleData.h"
#include "fixtures/TempFolder.h"
#include "multiplayer/NetStartup.h"
#include "multiplayer/NetState.h"
#include "tools/SampleScreens.h"
#include "tools/StarterScreens.h"
#include "world/GameFlags.h"
#include "world/SoundOutcalls.h"

namespace {

std::vector<int32_t> FormSounds;

// The sample data's pictures of the form (its own and those it shares with the starter).
const std::string& SamplePictures() {
  static std::unique_ptr<TTempFolder> folder = [] {
    auto f = std::make_unique<TTempFolder>();
    if (LinkSharedSampleData(f->Path())) return f;
    tools::TSampleOutput out(f->Path());
    if (!tools::WriteSampleScreens(out) || !tools::WriteStarterScreens(out)) ADD_FAILURE() << out.Error();
    return f;
  }();
  return folder->Path();
}

class NetworkFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SoundOutcalls.PlaySoundEffect = [](int32_t id) { FormSounds.push_back(id); };
    dialog_.Open("", "");
    form_ = std::make_unique<TNetworkForm>(dialog_);
    form_->LoadPictures();
    std::array<TScenarioText, NetworkScenarios> texts;
    for (size_t i = 0; i < texts.size(); ++i) {
      const std::string n = std::to_string(i + 1);
      texts[i].Title = "Insel " + n;
      texts[i].GoalLine1 = "Ziel von " + n;
      texts[i].GoalLine2 = "und mehr";
      for (size_t l = 0; l < texts[i].Description.size(); ++l) texts[i].Description[l] = "Zeile " + std::to_string(l);
    }
    form_->SetScenarioTexts(texts);
    form_->Refresh();
    form_->Show();
  }
  void TearDown() override {
    SoundOutcalls = UnboundSoundOutcalls();
    form_->Hide();
    form_.reset();
  }
  void ClickOn(const std::string& name) {
    const TControl* c = form_->Control(name);
    ASSERT_NE(c, nullptr) << name;
    ASSERT_TRUE(c->Visible()) << name;
    input_.Click(c->Left() + c->Width() / 2, c->Top() + c->Height() / 2);
  }
  void TypeInto(TEdit* edit, const char* text) {
    input_.Click(edit->Left() + 4, edit->Top() + 4);
    input_.Text(text);
    input_.Key(SDLK_RETURN);
  }
  static void SavePage(const std::string& name) { SaveComposedFrame("network-" + name, platform::RGB(0, 0, 0)); }

  TScopedEnv home_{"ZAV_HOME", SamplePictures()};
  TNetSetupDialog dialog_;
  TSetupDialogScope scope_{dialog_};
  std::unique_ptr<TNetworkForm> form_;
  TWindowInput input_;
};

}  // namespace

TEST_F(NetworkFormTest, TheHostsWayThroughThePagesToTheStartButton) {
  EXPECT_EQ(form_->ShownPage(), TSetupPage::Provider);
  EXPECT_FALSE(form_->PlayerNameEdit->Visible());
  ClickOn("Provider0");  // "Ihr_Name" is nobody's name
  EXPECT_EQ(dialog_.Page(), TSetupPage::Provider);
  ClickOn("PlayerNameLabel1");
  ASSERT_TRUE(form_->PlayerNameEdit->Visible());
  form_->PlayerNameEdit->SetText("");
  TypeInto(form_->PlayerNameEdit, "Anna");
  EXPECT_EQ(PlayerName, "Anna");
  EXPECT_FALSE(form_->PlayerNameEdit->Visible());
  EXPECT_EQ(form_->Label("PlayerNameLabel1")->Caption(), "  Anna");
  SavePage("provider");
  ClickOn("Provider0");
  EXPECT_EQ(form_->ShownPage(), TSetupPage::HostClient);
  EXPECT_FALSE(form_->Label("Provider0")->Visible());
  SavePage("host-or-join");
  ClickOn("HostImageBtn");
  EXPECT_EQ(form_->ShownPage(), TSetupPage::Host);
  SavePage("host");
  ClickOn("NetOk4");
  ASSERT_EQ(form_->ShownPage(), TSetupPage::MultiPlayer) << dialog_.Message();
  EXPECT_FALSE(form_->Control("StartMulti")->Visible());
  FormSounds.clear();
  ClickOn("MSzenario3");
  EXPECT_EQ(SelectedScenario, 3);
  ClickOn("MSzenario3");  // the same again: no sound
  ClickOn("MLevel1");
  EXPECT_EQ(FormSounds, (std::vector<int32_t>{76, 75}));  // a new scenario; a button's press
  // The chosen scenario's description, four lines at a time, and its goal.
  auto text = [this] {
    std::vector<std::string> rows;
    for (int i = 1; i <= 4; ++i) rows.push_back(form_->Label("MText" + std::to_string(i))->Caption());
    return rows;
  };
  EXPECT_EQ(text(), (std::vector<std::string>{"Zeile 0", "Zeile 1", "Zeile 2", "Zeile 3"}));
  for (int i = 0; i < 6; ++i) ClickOn("MTextScrollButtonDown");
  EXPECT_EQ(text(), (std::vector<std::string>{"Zeile 4", "Zeile 5", "Zeile 6", "Zeile 7"}));  // stops at the last
  ClickOn("MTextScrollButtonUp");
  EXPECT_EQ(text()[0], "Zeile 3");
  ClickOn("MZielBtn");
  EXPECT_EQ(text(), (std::vector<std::string>{"Ziel von 3", "und mehr", "", ""}));
  ClickOn("MBeschBtn");
  ClickOn("MSzenario1");  // another scenario starts at its first line
  EXPECT_EQ(text()[0], "Zeile 0");
  ClickOn("MSzenario3");
  ClickOn("MSzenarioScrollButtonDown");
  EXPECT_EQ(form_->Label("MSzenario1")->Caption(), "  2. Insel 2");
  ClickOn("MLevel2");
  EXPECT_EQ(GameLevel, 1);
  ClickOn("Players2");
  EXPECT_EQ(NumPlayers, 2);
  EXPECT_EQ(form_->Label("MLabelPlayer1")->Caption(), "Anna");
  EXPECT_EQ(form_->Label("MLabelPlayer2")->Caption(), "(frei)");
  // Two players: the third and fourth seats are not offered at all.
  for (const char* seat : {"MLabelPlayer3", "MPlayerImage3", "MLabelPlayer4", "MPlayerImage4"})
    EXPECT_FALSE(form_->Control(seat)->Visible()) << seat;
  ClickOn("Players3");
  EXPECT_TRUE(form_->Control("MLabelPlayer3")->Visible());
  EXPECT_FALSE(form_->Control("MLabelPlayer4")->Visible());
  ClickOn("Players2");
  // A second player joins (as its create-player message leaves it): the start button shows.
  NumRemotePlayers = 1;
  dialog_.ShowStartButton(true);
  form_->Refresh();
  EXPECT_TRUE(form_->Control("StartMulti")->Visible());
  SavePage("multiplayer");
  ClickOn("StartMulti");
  EXPECT_EQ(dialog_.Result(), TSetupResult::Start);
}

TEST_F(NetworkFormTest, TheWayBackAndTheJoinersPages) {
  dialog_.ConfirmPlayerName("Ben");
  form_->Refresh();
  ClickOn("Provider0");
  ClickOn("JoinImageBtn");
  EXPECT_EQ(form_->ShownPage(), TSetupPage::Sessions);
  EXPECT_EQ(form_->Label("SessionStatus")->Caption(), SearchingText);
  EXPECT_FALSE(form_->Label("Session0")->Visible());  // nothing found yet
  SavePage("sessions");
  ClickOn("NetBack3");
  EXPECT_EQ(form_->ShownPage(), TSetupPage::HostClient);
  ClickOn("NetBack2");
  EXPECT_EQ(form_->ShownPage(), TSetupPage::Provider);
  ClickOn("NetBack1");
  EXPECT_EQ(dialog_.Result(), TSetupResult::Cancel);
}

TEST_F(NetworkFormTest, EveryButtonShowsItsPictureAndTheNamesAreFilledLabels) {
  // The host-or-join page's buttons show the first cell of their strips.
  ClickOn("PlayerNameLabel1");
  form_->PlayerNameEdit->SetText("");
  TypeInto(form_->PlayerNameEdit, "Anna");
  ClickOn("Provider0");
  for (const char* name : {"HostImageBtn", "JoinImageBtn", "NetBack2"}) {
    const TUiImage* image = form_->Image(name);
    ASSERT_NE(image, nullptr) << name;
    EXPECT_FALSE(image->IsEmpty()) << name;
    EXPECT_EQ(image->Cell(), 0) << name;
  }
  for (const char* name : {"Provider0", "PlayerNameLabel1", "Session0", "Session3"})
    EXPECT_NE(dynamic_cast<TUiLabelFill*>(form_->Control(name)), nullptr) << name;
  // The provider's labels carry the caption gradient, the sessions' the frame one.
  const auto* provider = dynamic_cast<TUiLabelFill*>(form_->Control("Provider0"));
  EXPECT_EQ(provider->FillObject.Gradient().Color(), clActiveCaption);
  EXPECT_EQ(provider->FillObject.Gradient().EndColor(), clGray);
  const auto* session = dynamic_cast<TUiLabelFill*>(form_->Control("Session0"));
  EXPECT_EQ(session->FillObject.Gradient().EndColor(), clWhite);
}

TEST_F(NetworkFormTest, APictureThatIsMissingIsNamed) {
  TTempFolder empty;
  TScopedEnv home("ZAV_HOME", empty.Path());
  try {
    form_->LoadPictures();
    ADD_FAILURE() << "no picture, no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("back2"), std::string::npos) << e.what();
  }
}
