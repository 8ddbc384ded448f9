// Offers on the market board and the sell page.
#include <gtest/gtest.h>

#include "fixtures/EconomyRecorder.h"
#include "world/MarketOffers.h"
#include "world/MarketPrices.h"
#include "world/PanelLinks.h"

namespace {

// Players 0 and 2 start with 40 wood each, player 0 being the local one. The recorder takes the
// place of the outgoing calls and keeps their names and arguments in EconomyCalls, in order.
class MarketOffersTest : public testing::Test {
 protected:
  void SetUp() override {
    fixture::ClearEconomyWorld();
    fixture::RecordEconomyOutcalls();
    ResetPanelLinks();
    Players[0].Stocks[gHolz] = 40;
    Players[2].Stocks[gHolz] = 40;
  }
};

// Entry 0 is taken by player 3, so the offer lands in entry 1. Its 15 units leave the stock at
// once, 40 - 15 = 25, and the stocks are sent before the board.
TEST_F(MarketOffersTest, AnOfferTakesTheFirstFreeEntryAndTheStock) {
  GameState.OfferBoard[0].Seller = 3;
  ASSERT_TRUE(AddMarketOffer(0, gHolz, 15, 33, 9));
  const TOfferEntry& e = GameState.OfferBoard[1];
  EXPECT_EQ(e.Seller, 0);
  EXPECT_EQ(e.Good, gHolz);
  EXPECT_EQ(e.Quantity, 15);
  EXPECT_EQ(e.UnitPrice, 33);
  EXPECT_EQ(e.DayTicks, 9);
  EXPECT_EQ(Players[0].Stocks[gHolz], 25);
  EXPECT_EQ(fixture::EconomyCalls,
            (std::vector<fixture::TEconomyCall>{{"SendPlayerStocks", {0}}, {"SyncOfferBoard", {}}}));
}

// 41 is one more than the stock. A refusal must leave both stock and board alone, and the single
// SyncOfferBoard at the end shows that the four refused offers sent nothing.
TEST_F(MarketOffersTest, QuantitiesOutsideOneToTheStockAreRefused) {
  for (const int32_t quantity : {0, -5, 41, INT32_MIN}) {
    EXPECT_FALSE(AddMarketOffer(0, gHolz, quantity, 10, 0)) << quantity;
    EXPECT_EQ(Players[0].Stocks[gHolz], 40) << quantity;
    EXPECT_EQ(GameState.OfferBoard[0].Seller, NoOwner) << quantity;
  }
  EXPECT_TRUE(AddMarketOffer(0, gHolz, 40, 10, 0));
  EXPECT_EQ(Players[0].Stocks[gHolz], 0);
  EXPECT_EQ(fixture::CountCalls("SyncOfferBoard"), 1);
}

TEST_F(MarketOffersTest, BadIndicesAndForeignSellersAreRefused) {
  // The false entry is player 2's: the same kind of offer that is accepted elsewhere is refused
  // here. The other calls each have one bad index, player 4 or a good that cannot be traded.
  fixture::RecordEconomyOutcalls(true, {true, true, false, true});
  EXPECT_FALSE(AddMarketOffer(2, gHolz, 5, 10, 0));
  EXPECT_FALSE(AddMarketOffer(4, gHolz, 5, 10, 0));
  EXPECT_FALSE(AddMarketOffer(0, gNone20, 5, 10, 0));
  EXPECT_FALSE(AddMarketOffer(0, -1, 5, 10, 0));
  EXPECT_EQ(Players[2].Stocks[gHolz], 40);
  EXPECT_TRUE(fixture::EconomyCalls.empty());
}

TEST_F(MarketOffersTest, AFullBoardRefusesAndTellsOnlyTheLocalSeller) {
  for (auto& e : GameState.OfferBoard) e.Seller = 1;
  // Player 2 goes first, while the status text is still empty; the local player's refusal then
  // fills it. The stocks stay at 40, so a free entry has to be found before goods are taken.
  EXPECT_FALSE(AddMarketOffer(2, gHolz, 5, 10, 0));
  EXPECT_EQ(GetStatusText(), "");
  EXPECT_FALSE(AddMarketOffer(0, gHolz, 5, 10, 0));
  EXPECT_EQ(GetStatusText(), "Kein Handelsplatz mehr frei");
  EXPECT_EQ(Players[0].Stocks[gHolz], 40);
  EXPECT_EQ(Players[2].Stocks[gHolz], 40);
  EXPECT_TRUE(fixture::EconomyCalls.empty());
}

TEST_F(MarketOffersTest, AnotherSellersOfferIsRemarkedWhenTheLocalPlayerHasAMarkt) {
  Players[0].BuildingCounts[btMarkt] = 1;
  const TRandomStream world = WorldRandom;
  // The remark is drawn at random, so twenty offers of one unit give both groups a chance to come
  // up. Each group has its own range of numbers and its own third argument.
  for (int32_t i = 0; i < 20; ++i) {
    fixture::EconomyCalls.clear();
    ASSERT_TRUE(AddMarketOffer(2, gHolz, 1, 10, 0));
    ASSERT_EQ(fixture::EconomyCalls.size(), 3u);
    EXPECT_EQ(fixture::EconomyCalls[0].Name, "SendPlayerStocks");
    const auto& say = fixture::EconomyCalls[1];
    ASSERT_EQ(say.Name, "SayAdvisor");
    if (say.Args[0] == static_cast<int32_t>(TAdvisorGroup::P)) {
      EXPECT_TRUE(say.Args[1] >= 20 && say.Args[1] <= 24 && say.Args[2] == 1500) << say.Args[1];
    } else {
      EXPECT_EQ(say.Args[0], static_cast<int32_t>(TAdvisorGroup::K));
      EXPECT_TRUE(say.Args[1] >= 11 && say.Args[1] <= 18 && say.Args[2] == 2500) << say.Args[1];
    }
    EXPECT_EQ(fixture::EconomyCalls[2].Name, "SyncOfferBoard");
  }
  // Only this machine hears the remark: the world's draws stay where they were.
  EXPECT_EQ(WorldRandom.State(), world.State());
  fixture::EconomyCalls.clear();
  // The local player's own offer draws no remark, even with a Markt.
  ASSERT_TRUE(AddMarketOffer(0, gHolz, 1, 10, 0));
  EXPECT_EQ(fixture::CountCalls("SayAdvisor"), 0);
}

TEST_F(MarketOffersTest, TheSellPageOffersAtMostTheStock) {
  // Level 4 with the players short of wood asks for more than the stock: the page
  // names what it puts up, the whole stock.
  Players[1].Balance[gHolz] = -30;
  GameState.CurrentMarketGood = gHolz;
  GameState.MarketPrices[gHolz] = 50;
  // Quantity level 4 is the stock less the sum of the balances: 40 - (-30) = 70, cut to 40. Price
  // level 3 is half the price times three, 25 * 3 = 75.
  SetImageCell("Verk2mengei", 4);
  SetImageCell("verk2preisi", 3);
  ComputeOfferPrice();
  EXPECT_EQ(GameState.OfferQuantity, 40);
  EXPECT_EQ(GameState.OfferPrice, 75);
  OfferCurrentGood();
  EXPECT_EQ(GameState.OfferBoard[0].Quantity, 40);
  EXPECT_EQ(Players[0].Stocks[gHolz], 0);
}

// The pages follow the world every step on each machine by themselves: they read
// the stock as it is and touch no player's record (the balances stay as the last
// month made them).
TEST_F(MarketOffersTest, TheSellPagesFollowTheStockWithoutRecountingThePlayers) {
  GameState.CurrentMarketGood = gHolz;
  GameState.MarketPrices[gHolz] = 50;
  SetImageCell("Verk2mengei", 0);
  SetImageCell("verk2preisi", 2);
  GameState.MarkedSellGoods[gHolz] = 1;
  SetImageCell("verkmenge", 1);
  SetImageCell("verk1preis", 2);
  ShowMarketGoodInfo(gHolz);
  // The stock changes after the page was set up, and the recorded calls are cleared, so the checks
  // see just the two refreshes below. Level 0 offers a sixth, 120 / 6 = 20 at 50 each; the marked
  // goods use level 1, a quarter, 30 * 50 = 1500.
  Players[0].Stocks[gHolz] = 120;
  fixture::EconomyCalls.clear();
  ShowSellGoodFigures();
  ShowMarkedGoodsFigures();
  EXPECT_EQ(GetLabelText("verk2menge"), "20");
  EXPECT_EQ(GetLabelText("verk2gesamt"), "1000");
  EXPECT_EQ(GetLabelText("verk1anzahllab"), "120");
  EXPECT_EQ(GetLabelText("verk1gesamtpreis"), "1500");
  EXPECT_EQ(fixture::CountCalls("UpdatePlayerTotals"), 0);
  EXPECT_EQ(fixture::CountCalls("DrawMarketGauge"), 2);
}

// 2000000 * 3000 is 6000000000, past the 32-bit limit, so the total has to be computed and printed
// in a wider type. Selecting a good recounts the player totals once, unlike the refreshes in the
// test before.
TEST_F(MarketOffersTest, TheSellPageShowsLargeTotalsWhole) {
  Players[0].Stocks[gGold] = 2000000;
  GameState.MarketPrices[gGold] = 3000;
  SetImageCell("Verk2mengei", 3);
  SetImageCell("verk2preisi", 2);
  SelectMarketGood(gGold);
  EXPECT_EQ(GetLabelText("verk2menge"), "2000000");
  EXPECT_EQ(GetLabelText("verk2preis"), "3000");
  EXPECT_EQ(GetLabelText("verk2gesamt"), "6000000000");
  EXPECT_EQ(fixture::CountCalls("UpdatePlayerTotals"), 1);
  EXPECT_EQ(fixture::CountCalls("DrawMarketGauge"), 2);
}

TEST_F(MarketOffersTest, MarkedGoodsAreOfferedAtTheBulkLevels) {
  Players[0].Stocks[gStein] = 60;
  GameState.MarketPrices[gHolz] = 20;
  GameState.MarketPrices[gStein] = 50;
  GameState.MarkedSellGoods[gHolz] = 1;
  GameState.MarkedSellGoods[gStein] = 1;
  SetImageCell("verkmenge", 1);
  SetImageCell("verk1preis", 4);
  RefreshMarketBuyPage();
  // A quarter of each stock gives 10 wood and 15 stone. Price level 4 is price / 6 * 16 with the
  // division first: 20 gives 48 and 50 gives 128, together 2400.
  EXPECT_EQ(GetLabelText("verk1gesamtpreis"), std::to_string(10 * 48 + 15 * 128));
  OfferMarkedGoods();
  EXPECT_EQ(GameState.OfferBoard[0].Good, gHolz);
  EXPECT_EQ(GameState.OfferBoard[0].Quantity, 10);
  EXPECT_EQ(GameState.OfferBoard[0].UnitPrice, 48);
  EXPECT_EQ(GameState.OfferBoard[1].Good, gStein);
  EXPECT_EQ(GameState.OfferBoard[1].Quantity, 15);
  EXPECT_EQ(Players[0].Stocks[gStein], 45);
}

// Wood is in stock, so its flag shows, and a balance of -20 falls in the lowest trend level, cell
// 4. Good 1 has no stock, so its controls are hidden.
TEST_F(MarketOffersTest, TheTradePageHidesWhatTheLocalPlayerLacks) {
  Players[0].Balance[gHolz] = -20;
  RefreshTradePageGoods();
  EXPECT_TRUE(IsControlVisible("fahne7"));
  EXPECT_EQ(GetImageCell("fahne7"), 4);
  EXPECT_FALSE(IsControlVisible("fahne1"));
  EXPECT_FALSE(IsControlVisible("vk1"));
}

}  // namespace
