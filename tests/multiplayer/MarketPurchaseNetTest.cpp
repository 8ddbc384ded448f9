// A market purchase in a network game: the client asks, the host checks the offer
// against its own board and moves money and board once, the buyer's machine adds
// the goods once and tells the others its stocks.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fixtures/WorldFixture.h"
#include "multiplayer/MarketPurchaseMessages.h"
#include "multiplayer/MultiplayerBindings.h"
#include "multiplayer/NetDispatch.h"
#include "world/MarketOutcalls.h"
#include "world/OfferBoard.h"

namespace {

using TSent = std::vector<std::pair<int32_t, bool>>;  // code, to the host

class MarketPurchaseNetTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    BindPlayerEconomyOutcalls();
    for (auto& e : GameState.OfferBoard) e = TOfferEntry{NoOwner, NoOwner, 0, 0, 0, 0};
    for (auto& p : Players) p.Money = 1000;
    GameState.OfferBoard[3] = TOfferEntry{2, gHolz, 10, 7, 0, 0};
    fixture::ClearSent();
  }
  void TearDown() override {
    NetworkGame = 0;
    IsHost = 0;
    fixture::UnbindOutcalls();
    BindNetOutcalls();
    BindPanelLinks();
  }
  static void Role(bool host, int32_t local) {
    NetworkGame = 1;
    IsHost = host ? 1 : 0;
    GameState.LocalPlayer = local;
  }
  static TSent Sent() {
    TSent sent;
    for (const auto& m : fixture::SentMessages()) sent.emplace_back(m.Code, m.ToHost);
    return sent;
  }
  // From player 1's machine (session id 2), or for a broadcast the host's.
  static void Receive(const auto& message, int32_t senderId = 2) { TakeNetMessage(senderId, EncodeMessage(message)); }
};

TEST_F(MarketPurchaseNetTest, AClientOnlyAsks) {
  Role(false, 1);
  ASSERT_TRUE(BuyMarketOffer(1, 3, false));
  EXPECT_EQ(Sent(), (TSent{{NetMarketPurchaseToHost, true}}));
  EXPECT_EQ(fixture::SentMessages()[0].Words, (std::vector<int32_t>{1, 3, 2, gHolz, 10, 7}));
  EXPECT_EQ(Players[1].Money, 1000);
  EXPECT_EQ(Players[1].Stocks[gHolz], 0);
  EXPECT_EQ(GameState.OfferBoard[3].Seller, 2);
}

TEST_F(MarketPurchaseNetTest, TheHostTakesTheFirstRequestOnlyAndTellsEveryone) {
  Role(true, 0);
  const TMarketPurchaseRequest request{{{1, 3, 2, gHolz, 10, 7}}};
  Receive(request);
  EXPECT_EQ(Players[1].Money, 930);
  EXPECT_EQ(Players[2].Money, 1070);
  EXPECT_EQ(GameState.OfferBoard[3].Seller, NoOwner);
  EXPECT_EQ(Players[1].Stocks[gHolz], 0);  // the buyer's own machine adds them
  EXPECT_EQ(Sent(),
            (TSent{{NetCharge, false}, {NetCredit, false}, {NetOfferBoard, false}, {NetMarketPurchase, false}}));
  fixture::ClearSent();
  Receive(request);  // a second buyer of the same offer, or the same request twice
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Players[1].Money, 930);
}

TEST_F(MarketPurchaseNetTest, TheHostRefusesWhatItsBoardOrTheMoneyDoesNotHold) {
  Role(true, 0);
  Players[1].Money = 69;
  const TMarketPurchaseRequest refused[] = {
      {{{1, 3, 2, gHolz, 10, 7}}},  // too little money on the host's books
      {{{1, 3, 2, gHolz, 9, 7}}},   // not the offer in that slot
      {{{0, 3, 2, gHolz, 10, 7}}},  // a client naming the host's player
      {{{3, 3, 2, gHolz, 10, 7}}},  // or another client's
      {{{1, 201, 2, gHolz, 10, 7}}}, {{{1, 3, 2, gNone20, 10, 7}}},
  };
  for (const auto& r : refused) Receive(r);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(GameState.OfferBoard[3].Seller, 2);
  EXPECT_EQ(Players[2].Money, 1000);
}

TEST_F(MarketPurchaseNetTest, TheBuyersMachineAddsTheGoodsOnceAndSendsItsStocks) {
  Role(false, 1);
  const TMarketPurchaseMade made{{{1, 3, 2, gHolz, 10, 7}}};
  Receive(made, 1);
  EXPECT_EQ(Players[1].Stocks[gHolz], 10);
  EXPECT_EQ(Sent(), (TSent{{NetPlayerStocksToHost, true}}));
  Role(false, 3);  // any other machine waits for the buyer's stocks
  fixture::ClearSent();
  Receive(made, 1);
  EXPECT_EQ(Players[1].Stocks[gHolz], 10);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MarketPurchaseNetTest, TheHostsOwnPurchase) {
  Role(true, 0);
  ASSERT_TRUE(BuyMarketOffer(0, 3, false));
  EXPECT_EQ(Players[0].Stocks[gHolz], 10);
  EXPECT_EQ(Players[0].Money, 930);
  EXPECT_EQ(Sent(), (TSent{{NetCharge, false},
                           {NetCredit, false},
                           {NetOfferBoard, false},
                           {NetPlayerStocks, false},
                           {NetMarketPurchase, false}}));
}

}  // namespace
