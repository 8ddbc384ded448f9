// The set-up dialog's logic on loopback: the pages follow the buttons, a host's
// start waits for a scenario and its players, and a join that fails stays on the
// sessions page with the reason instead of ending the program.
#include "multiplayer/NetSetupDialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fixtures/LoopbackSession.h"
#include "fixtures/SetupDialogScope.h"
#include "fixtures/TestTime.h"
#include "multiplayer/DXPlayAS.h"
#include "multiplayer/NetStartup.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SessionOutcalls.h"
#include "multiplayer/SetupMessages.h"
#include "platform/Messages.h"
#include "world/GameFlags.h"

namespace {

std::vector<std::string> SavedNames;

class NetSetupDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedNames.clear();
    dialog.SaveName = [](const std::string& name) { SavedNames.push_back(name); };
    dialog.SaveSessionName = [](const std::string& name) { SavedNames.push_back("game " + name); };
  }
  // Runs the dialog's timer until the condition holds (or two seconds passed).
  bool TickUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + Scaled(std::chrono::seconds(5));
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      platform::ProcessMessages();
      dialog.Tick(50);
    }
    return true;
  }

  TNetSetupDialog dialog;
  TSetupDialogScope scope_{dialog};
};

}  // namespace

TEST_F(NetSetupDialogTest, ThePagesFollowTheButtonsAndTheStartWaitsForScenarioAndPlayers) {
  dialog.Open("", "");
  EXPECT_EQ(dialog.Page(), TSetupPage::Provider);
  EXPECT_STREQ(dialog.Provider(), ProviderText);
  EXPECT_EQ(PlayerName, UnnamedPlayer);
  dialog.ChooseProvider();  // "Ihr_Name" is nobody's name
  EXPECT_EQ(dialog.Page(), TSetupPage::Provider);
  dialog.ConfirmPlayerName("Anna-Katharina von Wald");
  EXPECT_EQ(SavedNames, (std::vector<std::string>{"Anna-Katharina v"}));
  dialog.ChooseProvider();
  EXPECT_EQ(dialog.Page(), TSetupPage::HostClient);
  dialog.ChooseJoin();
  EXPECT_EQ(dialog.Page(), TSetupPage::Sessions);
  EXPECT_TRUE(dialog.Searching());
  dialog.ChooseSession(0);  // nothing listed
  EXPECT_EQ(dialog.Page(), TSetupPage::Sessions);
  dialog.Back();
  EXPECT_EQ(dialog.Page(), TSetupPage::HostClient);
  EXPECT_FALSE(dialog.Searching());

  dialog.ChooseHost();
  EXPECT_EQ(dialog.Page(), TSetupPage::Host);
  EXPECT_EQ(dialog.SessionName(), "Zavrana");
  dialog.SetSessionName("Südspiel");
  EXPECT_EQ(SavedNames.back(), "game Südspiel");  // kept for the next game
  dialog.CreateHostedSession();
  ASSERT_EQ(dialog.Page(), TSetupPage::MultiPlayer) << dialog.Message();
  EXPECT_EQ(IsHost, 1);
  EXPECT_NE(PlayerIds[0], 0);
  // The session offers the seats of the game set up (two at first), not four.
  EXPECT_EQ(DPlayer->SessionDesc().dwMaxPlayers, 2u);
  EXPECT_EQ(dialog.WaitingText(), "Bitte ein Szenario wählen");
  dialog.SetPlayerCount(3);
  platform::TDPSessionDesc offered;
  ASSERT_EQ(DPlayer->DirectPlay()->GetSessionDesc(offered), platform::DP_OK);
  EXPECT_EQ(offered.dwMaxPlayers, 3u);
  dialog.SetPlayerCount(2);
  dialog.StartGame();  // no scenario yet
  EXPECT_EQ(dialog.Result(), TSetupResult::Open);
  dialog.SelectScenario(21);  // not in the list
  EXPECT_EQ(SelectedScenario, -1);
  dialog.SelectScenario(4);
  dialog.SetPlayerCount(5);  // not offered
  EXPECT_EQ(NumPlayers, 2);
  EXPECT_FALSE(dialog.StartButtonShown());  // two wanted, one here
  EXPECT_EQ(dialog.WaitingText(), "Warte auf Mitspieler (1/2) ...");
  dialog.SetLevel(2);
  EXPECT_EQ(GameLevel, 2);
  dialog.StartGame();
  EXPECT_EQ(dialog.Result(), TSetupResult::Open);

  // A second machine joins: the start is offered and goes out with the seed.
  platform::TDirectPlay guest(platform::DPlaySettings());
  ASSERT_NE(loopback::Join(guest, DPlayer->DirectPlay()->HostPort(), "Bernd", nullptr, ZavranaApplication), 0u);
  ASSERT_TRUE(TickUntil([&] { return dialog.StartButtonShown(); }));
  EXPECT_EQ(NetPlayers[1].Name, "Bernd");
  EXPECT_EQ(dialog.WaitingText(), "Alle Mitspieler sind da: OK");
  dialog.StartGame();
  EXPECT_EQ(dialog.Result(), TSetupResult::Start);
  EXPECT_EQ(HostSeedKnown, 1);
}

// The list follows the sessions while it is shown: one that fills up leaves it.
// A click from a list that had not caught up yet leaves the joiner on the page
// with the reason in its own words, and the search goes on.
TEST_F(NetSetupDialogTest, ASessionFullByNowLeavesTheListAndRefusesTheJoinerWithTheReason) {
  platform::TDirectPlay host(platform::DPlaySettings());
  auto description = loopback::Description(2, ZavranaApplication);
  ASSERT_EQ(host.Open(description, platform::DPOPEN_CREATE), platform::DP_OK);
  platform::DPID id = 0;
  const platform::TDPName name = loopback::Name("Gastgeber");
  ASSERT_EQ(host.CreatePlayer(id, &name, platform::CreateEvent(false, false), nullptr, 0, 0), platform::DP_OK);

  dialog.Open("Bernd", "127.0.0.1:" + std::to_string(host.HostPort()));
  dialog.ChooseProvider();
  dialog.ChooseJoin();
  ASSERT_TRUE(TickUntil([] { return !SessionList.empty(); }));
  const std::vector<TSessionEntry> seen = SessionList;
  dialog.Tick(50);
  EXPECT_TRUE(dialog.Searching());
  platform::TDirectPlay quicker(platform::DPlaySettings());  // takes the last seat first
  ASSERT_NE(loopback::Join(quicker, host.HostPort(), "Clara", nullptr, ZavranaApplication), 0u);
  ASSERT_TRUE(TickUntil([] { return SessionList.empty(); }));
  SessionList = seen;
  dialog.ChooseSession(0);
  EXPECT_EQ(dialog.Page(), TSetupPage::Sessions);
  EXPECT_EQ(dialog.Message(), "Das Spiel ist voll.");
  EXPECT_EQ(dialog.Result(), TSetupResult::Open);
  EXPECT_TRUE(dialog.Searching());  // and it looks again
}

// "Zurück" on the host's game page goes one page back, out of the session it
// opened; a new one may be opened from there.
TEST_F(NetSetupDialogTest, ZurueckOnTheGamePageLeavesTheSessionForThePageBefore) {
  dialog.Open("Anna", "");
  dialog.ChooseProvider();
  dialog.ChooseHost();
  dialog.CreateHostedSession();
  ASSERT_EQ(dialog.Page(), TSetupPage::MultiPlayer) << dialog.Message();
  dialog.SelectScenario(3);
  dialog.Back();
  EXPECT_EQ(dialog.Page(), TSetupPage::Host);
  EXPECT_EQ(dialog.Result(), TSetupResult::Open);
  EXPECT_EQ(PlayerIds[0], 0);
  EXPECT_EQ(SelectedScenario, -1);
  EXPECT_EQ(PlayerName, "Anna");
  dialog.CreateHostedSession();
  EXPECT_EQ(dialog.Page(), TSetupPage::MultiPlayer) << dialog.Message();
  EXPECT_NE(PlayerIds[0], 0);
  dialog.Back();
  dialog.Back();
  EXPECT_EQ(dialog.Page(), TSetupPage::HostClient);
}

TEST_F(NetSetupDialogTest, WithoutAConnectionTheDialogStaysUsable) {
  dialog.Open("Anna", "127.0.0.1:99999");
  EXPECT_FALSE(dialog.NetworkReady());
  EXPECT_STREQ(dialog.Provider(), NoNetworkText);
  dialog.ChooseProvider();
  EXPECT_EQ(dialog.Page(), TSetupPage::Provider);
  dialog.Back();
  EXPECT_EQ(dialog.Result(), TSetupResult::Cancel);
}

// The game's name given last comes back the next time a game is hosted.
TEST_F(NetSetupDialogTest, TheGameNameGivenLastComesBack) {
  for (const auto& [kept, shown] : {std::pair<std::string, std::string>{"Südspiel", "Südspiel"},
                                    {"", "Zavrana"},
                                    {"????", "Zavrana"}}) {
    dialog.Open("Anna", "", kept);
    dialog.ChooseProvider();
    dialog.ChooseHost();
    EXPECT_EQ(dialog.SessionName(), shown) << kept;
    dialog.Back();
    dialog.Back();
  }
}
