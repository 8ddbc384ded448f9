// A player's standing and church settings change only on the machine that runs
// the player; the others learn them through the host.
#include "multiplayer/StandingMessages.h"

#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "multiplayer/CommandReceiver.h"
#include "multiplayer/MarketMessages.h"
#include "multiplayer/MultiplayerBindings.h"
#include "simulation/AdvisorRemarks.h"
#include "simulation/SectorInfluence.h"
#include "world/GameFlags.h"
#include "world/SidePanel.h"

namespace {

enum class TRole { Single, Host, Client };

class StandingMessagesTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    BindPlayerEconomyOutcalls();
    for (auto& p : Players) p.Standing = 24;
    GameFrameCounter = AdvisorQuietFrames + 1;
  }
  void TearDown() override {
    NetworkGame = 0;
    IsHost = 0;
    GameFrameCounter = 0;
  }
  static void Become(TRole role, int32_t localPlayer) {
    NetworkGame = role == TRole::Single ? 0 : 1;
    IsHost = role == TRole::Host ? 1 : 0;
    GameState.LocalPlayer = localPlayer;
  }
  // A seed of the player's stream whose first Random(4) is `kind`: the aid it gives.
  static uint64_t AidSeed(int32_t kind) {
    for (uint64_t seed = 1;; ++seed) {
      TRandomStream s;
      s.Seed(seed);
      if (s.Next(4) == kind) return seed;
    }
  }
};

TEST_F(StandingMessagesTest, AFailedAskCostsStandingOnceAndTheOthersLearnIt) {
  const struct {
    TRole Role;
    int32_t Code;  // 0: nothing sent
    bool ToHost;
  } table[] = {
      {TRole::Single, 0, false},
      {TRole::Host, NetPlayerStanding, false},
      {TRole::Client, NetPlayerStandingToHost, true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(static_cast<int>(row.Role));
    fixture::ClearSent();
    Become(row.Role, 1);
    Players[1].Standing = 24;
    Players[1].ChurchSettings[2] = 3;
    GameState.AdvisorFund = 5000;
    AskAdvisor();
    EXPECT_EQ(Players[1].Standing, 23);  // changed once, here
    const auto sent = fixture::SentMessages();
    if (row.Code == 0) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Code, row.Code);
    EXPECT_EQ(sent[0].ToHost, row.ToHost);
    EXPECT_EQ(sent[0].Words, (std::vector<int32_t>{1, 23, 0, 0, 3, 0}));
  }
}

TEST_F(StandingMessagesTest, AidSendsTheStandingOrTheStocksItGave) {
  Become(TRole::Client, 2);
  GameState.AdvisorFund = 9000;
  PlayerRandom[2].Seed(AidSeed(3));
  RequestAid();
  EXPECT_EQ(Players[2].Standing, 44);
  auto sent = fixture::SentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Code, NetPlayerStandingToHost);
  EXPECT_EQ(sent[0].Words[1], 44);

  fixture::ClearSent();
  GameState.AidCooldown = 0;
  PlayerRandom[2].Seed(AidSeed(2));
  RequestAid();
  sent = fixture::SentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Code, NetPlayerStocksToHost);
  EXPECT_EQ(sent[0].Words[0], 2);
  const auto& record = fixture::Transport().Sent[0];
  EXPECT_EQ(record.Int32At(8 + 4 * gKorn), Players[2].Stocks[gKorn]);
  EXPECT_GE(Players[2].Stocks[gKorn], 500);
}

TEST_F(StandingMessagesTest, TheHostTakesAClientsValuesSendsThemOnAndEachMachineKeepsItsOwn) {
  TPlayerStandingRequest request{1, 40, {1, 2, 3, 0}};
  Become(TRole::Host, 0);
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[1], EncodeMessage(request)));
  EXPECT_EQ(Players[1].Standing, 40);
  EXPECT_EQ(Players[1].ChurchSettings[2], 3);
  auto sent = fixture::SentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Code, NetPlayerStanding);
  EXPECT_FALSE(sent[0].ToHost);

  // Another client takes the broadcast; the owner keeps what it has by now.
  const auto broadcast = fixture::Transport().Sent[0].Bytes;
  Become(TRole::Client, 3);
  Players[1] = TPlayerRecord{};
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], broadcast));
  EXPECT_EQ(Players[1].Standing, 40);
  EXPECT_EQ(Players[1].ChurchSettings[1], 2);
  Become(TRole::Client, 1);
  Players[1].Standing = 39;
  Players[1].ChurchSettings[1] = 0;
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], broadcast));
  EXPECT_EQ(Players[1].Standing, 39);
  EXPECT_EQ(Players[1].ChurchSettings[1], 2);  // its church settings come back from the host

  // A request for the host's own player, a broadcast reaching the host, or a
  // request reaching a client, is nobody's.
  fixture::ClearSent();
  Become(TRole::Host, 0);
  Players[0].Standing = 7;
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[1], EncodeMessage(TPlayerStandingRequest{0, 30, {}})));
  EXPECT_EQ(Players[0].Standing, 7);
  Become(TRole::Client, 3);
  Players[2].Standing = 5;
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], EncodeMessage(TPlayerStandingRequest{2, 30, {}})));
  Become(TRole::Host, 0);
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[1], EncodeMessage(TPlayerStanding{2, 30, {}})));
  EXPECT_EQ(Players[2].Standing, 5);
  EXPECT_TRUE(fixture::SentMessages().empty());
}

TEST_F(StandingMessagesTest, ValuesOutOfRangeAndShortRecordsChangeNothing) {
  const TPlayerStanding bad[] = {
      {4, 10, {}}, {-1, 10, {}}, {1, -1, {}}, {1, 47, {}}, {1, 10, {4, 0, 0, 0}}, {1, 10, {0, 0, 0, -1}},
  };
  Become(TRole::Client, 0);
  for (const auto& change : bad) {
    EXPECT_FALSE(change.Check());
    const auto before = fixture::Snapshot();
    EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], EncodeMessage(change)));
    EXPECT_EQ(fixture::Snapshot(), before);
  }
  EXPECT_TRUE(TPlayerStanding({3, 46, {3, 3, 3, 3}}).Check());
  auto shorter = EncodeMessage(TPlayerStanding{1, 10, {}});
  shorter.pop_back();
  const auto before = fixture::Snapshot();
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], shorter));
  EXPECT_EQ(fixture::Snapshot(), before);
}

TEST_F(StandingMessagesTest, AChurchSetOnAClientActsAlikeOnTheHost) {
  // The client's player 1 clicks "help" to level 3 (column 163..178, row 119..134).
  // Its own churches act by it from the step the host sends it back on, as every
  // other machine's do.
  Become(TRole::Client, 1);
  Players[1].ChurchSettings[3] = 1;  // care, set earlier
  ClickChurchSettings(170, 120);
  EXPECT_EQ(Players[1].ChurchSettings[1], 0);
  const auto sent = fixture::Transport().Sent;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Code(), NetPlayerStandingToHost);
  const auto request = sent[0].Bytes;
  TPlayerRecord clients = Players[1];
  clients.ChurchSettings[1] = 3;

  // On the host, player 1's church now spreads by player 1's settings and the
  // host charges player 1's fees once.
  fixture::ClearSent();
  Become(TRole::Host, 0);
  Players[1].ChurchSettings[1] = 0;
  Players[1].ChurchSettings[3] = 0;
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[1], request));
  EXPECT_EQ(std::memcmp(Players[1].ChurchSettings, clients.ChurchSettings, sizeof clients.ChurchSettings), 0);
  fixture::SetSector(0, 0, 30, 30, 130);
  Buildings[1].Owner = 1;
  Buildings[1].Type = btKirche;
  Buildings[1].X = 10;
  Buildings[1].Y = 10;
  Players[0].ChurchSettings[1] = 1;  // the host's own church settings play no part
  RunSectorInfluence();
  // Help at level 3 gives 80 for 150, care at level 1 10 for 60.
  EXPECT_EQ(GameState.SectorInfluence[1][2], 90);
  EXPECT_EQ(Players[1].Money, 10000 - 150 - 60);
  int32_t charges = 0;
  for (const auto& m : fixture::SentMessages()) charges += m.Code == NetCharge;
  EXPECT_EQ(charges, 2);
}

TEST_F(StandingMessagesTest, ASingleGameAndAClickBesideTheColumnsSendNothing) {
  Become(TRole::Single, 0);
  ClickChurchSettings(103, 99);
  EXPECT_EQ(Players[0].ChurchSettings[0], 1);
  Become(TRole::Client, 0);
  ClickChurchSettings(95, 99);  // a row, but between two columns
  EXPECT_EQ(Players[0].ChurchSettings[0], 1);
  EXPECT_TRUE(fixture::SentMessages().empty());
}

}  // namespace
