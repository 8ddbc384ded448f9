// The market's prices: computed by the host alone and taken whole by the others.
#include <gtest/gtest.h>

#include "fixtures/Outcalls.h"
#include "fixtures/WorldFixture.h"
#include "multiplayer/CommandReceiver.h"
#include "multiplayer/MarketMessages.h"
#include "multiplayer/MultiplayerBindings.h"
#include "multiplayer/NetDispatch.h"
#include "simulation/Production.h"
#include "simulation/SimulationBindings.h"
#include "world/MarketPrices.h"
#include "world/PlayerEconomyOutcalls.h"

namespace {

// Each test makes this machine the host, a client or a single game through the globals NetworkGame
// and IsHost, runs the price or stock code, then reads the game state and the messages recorded
// for sending. Incoming traffic is played by encoding a message and handing it to the receiver
// with a chosen sender id. The roles are globals that outlive a test, so TearDown has to clear
// them.
class MarketMessagesTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    BindPlayerEconomyOutcalls();
    // A different price for each good, so that one stored under the wrong good shows up.
    for (int32_t g = 0; g < GoodsCount; ++g) GameState.MarketPrices[g] = 40 + g;
    Players[0].Inhabitants = 5000;  // short of everything: every price may rise
  }
  void TearDown() override {
    NetworkGame = 0;
    IsHost = 0;
    fixture::UnbindOutcalls();
    BindNetOutcalls();
    BindPanelLinks();
  }
};

TEST_F(MarketMessagesTest, TheHostDriftsThePricesAndSendsThemAll) {
  NetworkGame = 1;
  IsHost = 1;
  AdjustMarketPrices();
  const auto sent = fixture::Transport().Sent;
  // Stops the test here on a wrong count, since sent[0] would otherwise be read out of range.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Code(), NetMarketPrices);
  EXPECT_EQ(sent[0].Bytes.size(), TMarketPrices::Size);
  // The prices start at byte 4 with four bytes each, so good 7 lies at byte 32.
  for (int32_t g = 0; g < GoodsCount; ++g) EXPECT_EQ(sent[0].Int32At(4 + 4 * g), GameState.MarketPrices[g]) << g;
}

TEST_F(MarketMessagesTest, AClientLeavesThePricesToTheHost) {
  NetworkGame = 1;
  IsHost = 0;
  // A copy from before the call: a client must not even draw from this stream, which unchanged
  // prices alone would not prove.
  const TRandomStream before = AuthorityRandom;
  AdjustMarketPrices();
  for (int32_t g = 0; g < GoodsCount; ++g) EXPECT_EQ(GameState.MarketPrices[g], 40 + g);
  EXPECT_EQ(AuthorityRandom.State(), before.State());
  EXPECT_TRUE(fixture::SentMessages().empty());
}

TEST_F(MarketMessagesTest, AClientTakesTheHostsPricesWholeButNoNegativeOne) {
  NetworkGame = 1;
  IsHost = 0;
  TMarketPrices prices;
  for (int32_t g = 0; g < GoodsCount; ++g) prices.Prices[static_cast<size_t>(g)] = 600 + g;
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], EncodeMessage(prices)));
  for (int32_t g = 0; g < GoodsCount; ++g) EXPECT_EQ(GameState.MarketPrices[g], 600 + g);
  // One bad price does not refuse the record: it still returns true, and good 7 keeps 607 from the
  // first one.
  prices.Prices[7] = -1;
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], EncodeMessage(prices)));
  EXPECT_EQ(GameState.MarketPrices[0], 600);
  EXPECT_EQ(GameState.MarketPrices[7], 607);
}

TEST_F(MarketMessagesTest, ASingleGameSendsNothing) {
  // Sets no role and so relies on NetworkGame being 0.
  AdjustMarketPrices();
  DeliverProduction();
  EXPECT_TRUE(fixture::SentMessages().empty());
}

TEST_F(MarketMessagesTest, AClientsDeliveryReachesTheOthersThroughTheHost) {
  NetworkGame = 1;
  IsHost = 0;
  GameState.LocalPlayer = 2;
  BindSimulationOutcalls();
  Buildings[5].Owner = 2;
  Buildings[5].Type = btHolzfaellerhuette;
  Buildings[5].State = 2;
  Buildings[5].OutputRate = 3;
  // Copied before the owner changes, so the two buildings differ in their owner alone and only
  // that can keep player 1's stock at 0.
  Buildings[6] = Buildings[5];
  Buildings[6].Owner = 1;  // another machine's: it delivers there
  DeliverProduction();
  EXPECT_EQ(Players[2].Stocks[gHolz], 6);
  EXPECT_EQ(Players[1].Stocks[gHolz], 0);
  const auto sent = fixture::Transport().Sent;
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].To, PlayerIds[0]);
  EXPECT_EQ(sent[0].Code(), NetPlayerStocksToHost);
  // The player stands at byte 4 and the stocks follow from byte 8, four bytes for each good.
  EXPECT_EQ(sent[0].Int32At(4), 2);
  EXPECT_EQ(sent[0].Int32At(8 + 4 * gHolz), 6);
  EXPECT_EQ(sent[1].Code(), NetPlayerStandingToHost);  // with the standing that drifted meanwhile
}

TEST_F(MarketMessagesTest, TheHostTakesAClientsStocksForItsOwnPlayerAndSendsThemOn) {
  NetworkGame = 1;
  IsHost = 1;
  TPlayerStocksRequest request{3, {}};
  request.Stocks[gStein] = 77;
  TakeNetMessage(PlayerIds[2], EncodeMessage(request));  // player 2's machine speaks for player 3
  TakeNetMessage(PlayerIds[0], EncodeMessage(request));  // nor one that names the host as its sender
  // Checked before the valid request arrives, as its 77 would hide a refused one that got through.
  EXPECT_EQ(Players[3].Stocks[gStein], 0);
  EXPECT_TRUE(fixture::SentMessages().empty());
  TakeNetMessage(PlayerIds[3], EncodeMessage(request));
  EXPECT_EQ(Players[3].Stocks[gStein], 77);
  const auto sent = fixture::SentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Code, NetPlayerStocks);
}

TEST_F(MarketMessagesTest, StocksAreRefusedForABadPlayerOrANegativeStockAndTheOwnerKeepsItsOwn) {
  NetworkGame = 1;
  IsHost = 0;
  GameState.LocalPlayer = 1;
  // The stocks are all zero, so player 4 is the only ground for refusal; below, player 3 leaves
  // only the -1.
  TPlayerStocks change{4, {}};
  EXPECT_FALSE(change.Check());
  change.Player = 3;
  change.Stocks[gErz] = -1;
  EXPECT_FALSE(change.Check());
  change.Stocks[gErz] = 12;
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], EncodeMessage(change)));
  EXPECT_EQ(Players[3].Stocks[gErz], 12);
  Players[1].Stocks[gErz] = 5;
  // Now the local player: the record is accepted, yet its 12 must not replace the 5 this machine
  // holds.
  change.Player = 1;
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], EncodeMessage(change)));
  EXPECT_EQ(Players[1].Stocks[gErz], 5);
}

}  // namespace
