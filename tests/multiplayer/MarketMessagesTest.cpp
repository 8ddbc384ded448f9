// The market's prices: computed by the host alone and taken whole by the others.
#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "multiplayer/CommandReceiver.h"
#include "multiplayer/MarketMessages.h"
#include "multiplayer/MultiplayerBindings.h"
#include "world/MarketPrices.h"
#include "world/PlayerEconomyOutcalls.h"

namespace {

class MarketMessagesTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    BindPlayerEconomyOutcalls();
    for (int32_t g = 0; g < GoodsCount; ++g) GameState.MarketPrices[g] = 40 + g;
    Players[0].Inhabitants = 5000;  // short of everything: every price may rise
  }
  void TearDown() override {
    NetworkGame = 0;
    IsHost = 0;
    PlayerEconomyOutcalls = UnboundPlayerEconomyOutcalls();
  }
};

TEST_F(MarketMessagesTest, TheHostDriftsThePricesAndSendsThemAll) {
  NetworkGame = 1;
  IsHost = 1;
  AdjustMarketPrices();
  const auto sent = fixture::Transport().Sent;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Code(), NetMarketPrices);
  EXPECT_EQ(sent[0].Bytes.size(), TMarketPrices::Size);
  for (int32_t g = 0; g < GoodsCount; ++g) EXPECT_EQ(sent[0].Int32At(4 + 4 * g), GameState.MarketPrices[g]) << g;
}

TEST_F(MarketMessagesTest, AClientLeavesThePricesToTheHost) {
  NetworkGame = 1;
  IsHost = 0;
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
  EXPECT_TRUE(ReceiveCommandRecord(EncodeMessage(prices)));
  for (int32_t g = 0; g < GoodsCount; ++g) EXPECT_EQ(GameState.MarketPrices[g], 600 + g);
  prices.Prices[7] = -1;
  EXPECT_TRUE(ReceiveCommandRecord(EncodeMessage(prices)));
  EXPECT_EQ(GameState.MarketPrices[0], 600);
  EXPECT_EQ(GameState.MarketPrices[7], 607);
}

TEST_F(MarketMessagesTest, ASingleGameSendsNothing) {
  AdjustMarketPrices();
  EXPECT_TRUE(fixture::SentMessages().empty());
}

}  // namespace
