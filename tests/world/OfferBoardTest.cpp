// The market board's buy side: purchases, packing, the buy page's orders and pages.
#include "world/OfferBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fixtures/EconomyRecorder.h"
#include "world/AdvisorOutcalls.h"
#include "world/MarketOutcalls.h"
#include "world/NetOutcalls.h"
#include "world/PanelLinks.h"
#include "world/PlayerCommands.h"
#include "world/SoundOutcalls.h"

namespace {

// The hooks bound in SetUp capture nothing, so what they hear is collected in these shared
// vectors. SetUp clears them, or one test would see the sounds and remarks of another.
std::vector<int32_t> Sounds, Remarks;

class OfferBoardTest : public testing::Test {
 protected:
  void SetUp() override {
    fixture::ClearEconomyWorld();
    fixture::RecordEconomyOutcalls();
    // Charges and credits are applied to the players directly, so a test can read the new balances
    // as soon as the purchase returns.
    NetOutcalls.NetChargeMoney = [](int32_t p, int32_t a) { ChargeMoney(p, a); };
    NetOutcalls.NetCreditMoney = [](int32_t p, int32_t a) { CreditMoney(p, a); };
    Sounds.clear();
    Remarks.clear();
    SoundOutcalls.PlaySoundEffect = [](int32_t id) { Sounds.push_back(id); };
    AdvisorOutcalls.SayAdvisorW = [](int32_t remark, int32_t) { Remarks.push_back(remark); };
    // This is the base of the expected balances: a seller who is paid 500 ends with 1500.
    for (auto& p : Players) p.Money = 1000;
  }
  void TearDown() override { fixture::UnbindOutcalls(); }
  static TOfferEntry& At(int32_t slot) { return GameState.OfferBoard[slot]; }
  // The 7 lands in DayTicks and serves as a marker: an entry that packing moves gets its new index
  // there, while one that stays keeps the 7.
  static void Put(int32_t slot, int32_t seller, int32_t good, int32_t quantity, int32_t price) {
    At(slot) = TOfferEntry{seller, good, quantity, price, 7, 0};
  }
  static int32_t Offers() {
    return static_cast<int32_t>(std::count_if(std::begin(GameState.OfferBoard), std::end(GameState.OfferBoard),
                                              [](const TOfferEntry& e) { return IsMarketOffer(e); }));
  }
};

// One purchase by player 0 from slot 4. SellerMoneyAfter is not compared when player 0 is also the
// seller, since buyer and seller are then one record.
struct TBuyCase {
  const char* Name;
  int32_t Seller, Good, Quantity, Price;
  int32_t BuyerMoney;
  bool Bought;
  int32_t BuyerMoneyAfter, SellerMoneyAfter, StockAfter;
  const char* Status;
};

TEST_F(OfferBoardTest, BuyingMovesMoneyAndGoodsOnceOrNothing) {
  // The first two rows sit on either side of the limit: 10 * 50 is exactly the 500 at hand, 10 *
  // 51 is 510 and fails. In the fourth, 100000 * 100000 is 10000000000; cut to 32 bits it would be
  // 1410065408, less than INT32_MAX, and the purchase would wrongly look affordable.
  const TBuyCase cases[] = {
      {"total equals the money", 2, gHolz, 10, 50, 500, true, 0, 1500, 10, ""},
      {"too little money", 2, gHolz, 10, 51, 500, false, 500, 1000, 0, "Sie haben zu wenig Geld"},
      {"own offer back, no money", 0, gErz, 8, 90, 5, true, 5, 5, 8, ""},
      {"total past 32 bits", 1, gHolz, 100000, 100000, INT32_MAX, false, INT32_MAX, 1000, 0, "Sie haben zu wenig Geld"},
      {"half-empty entry", 1, 255, 10, 1, 500, false, 500, 1000, 0, ""},
      {"no quantity", 1, gHolz, 0, 1, 500, false, 500, 1000, 0, ""},
      {"negative price", 1, gHolz, 5, -3, 500, false, 500, 1000, 0, ""},
  };
  for (const TBuyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Called by hand because the framework runs it once per test, not per row; it resets the
    // board, the money, and the recorded calls and sounds.
    SetUp();
    Players[0].Money = c.BuyerMoney;
    Put(4, c.Seller, c.Good, c.Quantity, c.Price);
    EXPECT_EQ(BuyMarketOffer(0, 4, false), c.Bought);
    EXPECT_EQ(Players[0].Money, c.BuyerMoneyAfter);
    EXPECT_EQ(Players[c.Seller].Money, c.Seller == 0 ? c.BuyerMoneyAfter : c.SellerMoneyAfter);
    // The half-empty row has good 255, which would index past the end of Stocks.
    if (c.Good >= 0 && c.Good < GoodsCount) {
      EXPECT_EQ(Players[0].Stocks[c.Good], c.StockAfter);
    }
    EXPECT_EQ(GetStatusText(), c.Status);
    // Slot 4 holds the sole offer, so packing has nothing to move into it and an empty slot means
    // that the offer was sold.
    EXPECT_EQ(At(4).Seller == NoOwner, c.Bought);
    EXPECT_EQ(fixture::CountCalls("SyncOfferBoard"), c.Bought ? 1 : 0);
    // The vector holds sound 34 once for a purchase from another player and is empty for a refusal
    // or for taking back an own offer.
    EXPECT_EQ(Sounds, std::vector<int32_t>(c.Bought && c.Seller != 0 ? 1 : 0, 34));
    SetStatusText("");
  }
}

TEST_F(OfferBoardTest, SlotsOutsideTheBoardAndEmptyEntriesAreRefused) {
  Put(0, 1, gHolz, 5, 1);
  // The first two lie just outside the board on either end; slot 3 is inside it but empty.
  for (const int32_t slot : {-1, OfferSlots, 3}) EXPECT_FALSE(BuyMarketOffer(0, slot, false)) << slot;
  EXPECT_FALSE(BuyMarketOffer(4, 0, false));
  EXPECT_TRUE(fixture::EconomyCalls.empty());
}

TEST_F(OfferBoardTest, TheAuthorityTakesOnlyTheOfferTheBuyerSaw) {
  Put(0, 1, gHolz, 5, 10);
  const TMarketPurchase seen{0, 0, 1, gHolz, 5, 10};
  // Each of these differs from the seen purchase in exactly one field, so each compared field has
  // to cause a refusal by itself.
  const TMarketPurchase stale[] = {
      {0, 0, 2, gHolz, 5, 10}, {0, 0, 1, gStein, 5, 10}, {0, 0, 1, gHolz, 4, 10},
      {0, 0, 1, gHolz, 5, 9},  {0, 1, 1, gHolz, 5, 10},  {5, 0, 1, gHolz, 5, 10},
  };
  for (const TMarketPurchase& p : stale) EXPECT_FALSE(TakeMarketOffer(p, false)) << p.Seller << p.Good << p.Slot;
  EXPECT_TRUE(TakeMarketOffer(seen, false));
  EXPECT_FALSE(TakeMarketOffer(seen, false));  // the second buyer of one offer gets nothing
  EXPECT_EQ(Players[0].Stocks[gHolz], 5);
  EXPECT_EQ(Players[0].Money, 950);
  EXPECT_EQ(Players[1].Money, 1050);
}

TEST_F(OfferBoardTest, AMachineBuysOnlyForThePlayerItRuns) {
  // Player 0 is the one marked false in this list, and the purchase for player 0 must then fail
  // and leave the offer in place.
  fixture::RecordEconomyOutcalls(true, {false, true, true, true});
  Put(0, 1, gHolz, 5, 10);
  EXPECT_FALSE(BuyMarketOffer(0, 0, false));
  EXPECT_EQ(At(0).Seller, 1);
}

TEST_F(OfferBoardTest, BuyingFromTheMiddlePacksTheBoardAndRenumbers) {
  for (int32_t i = 0; i < 5; ++i) Put(i, 1, i, 1, 1);
  Put(OfferSlots - 1, 2, gKohle, 1, 1);  // a stray offer at the very end
  // Removing slot 2 moves the offers of slots 3 and 4 down to 2 and 3, and the stray one from the
  // last slot to 4. Slots 0 and 1 stay where they are and keep their 7.
  ASSERT_TRUE(BuyMarketOffer(0, 2, false));
  const int32_t goods[] = {0, 1, 3, 4, gKohle};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(At(i).Good, goods[i]) << i;
    EXPECT_EQ(At(i).DayTicks, i < 2 ? 7 : i) << i;  // a moved entry takes its new index
  }
  for (int32_t i = 5; i < OfferSlots; ++i) ASSERT_EQ(At(i).Seller, NoOwner) << i;
  EXPECT_EQ(At(OfferSlots - 1).Good, 255);
}

TEST_F(OfferBoardTest, AComputerPurchaseTellsTheLocalSellerAndIsSilent) {
  Put(3, 0, gWein, 4, 5);
  // The seed makes the chosen remark repeatable, yet the test accepts either of the two.
  PresentationRandom.Seed(1);
  ASSERT_TRUE(BuyMarketOffer(2, 3, true));
  EXPECT_EQ(Players[2].Stocks[gWein], 4);
  EXPECT_EQ(Players[0].Money, 1020);
  ASSERT_EQ(Remarks.size(), 1u);
  EXPECT_TRUE(Remarks[0] == 59 || Remarks[0] == 60) << Remarks[0];
  EXPECT_TRUE(Sounds.empty());
  // With the last argument true a player's own offer is refused; with false, as in the table test
  // above, the same purchase takes it back free of charge.
  Put(3, 2, gWein, 4, 5);
  EXPECT_FALSE(BuyMarketOffer(2, 3, true));  // never its own offer
}

TEST_F(OfferBoardTest, EachOrderShowsEveryOfferOnceAndLeavesTheBoard) {
  // slot: seller, good, quantity, price (total)
  Put(0, 1, gErz, 10, 10);                  // 100
  Put(1, 2, gHolz, 1, 30);                  // 30
  Put(3, 1, gHolz, 2, 5);                   // 10
  Put(4, 3, gKorn, 5, 20);                  // 100
  Put(5, 1, gErz, 1, 1000000000);           // past 32 bits in total: still ordered, last by value
  At(2) = TOfferEntry{1, 255, 5, 5, 0, 0};  // half-empty: never shown
  Players[0].Balance[gErz] = -3;            // the local player lacks ore
  Players[1].Balance[gKorn] = -50;          // nobody has enough grain
  Players[2].Balance[gHolz] = 9;
  Players[2].Balance[gErz] = 20;
  // Ordering may write to the view alone, so the board's entries are compared with these copies at
  // the end.
  const TOfferEntry before[3] = {At(0), At(1), At(3)};
  // Mode 0 sorts by total, quantity times price: slots 3, 1, 0, 4 and 5 cost 10, 30, 100, 100 and
  // 1000000000, and the tie at 100 goes to the lower slot. Mode 1 sorts goods by the balance
  // summed over the players, so ore counts -3 + 20 = 17; within one good the higher slot comes
  // first.
  const struct {
    int32_t Mode;
    std::vector<int32_t> Order;
  } cases[] = {
      {0, {3, 1, 0, 4, 5}}, {1, {4, 3, 1, 5, 0}},  // grain -50, wood 9, ore 17
      {2, {5, 0, 3, 1, 4}},                        // ore first (lacking), then by total
      {3, {4, 5, 0, 3, 1}},                        // grain 0, ore 2 (newest first), wood 6
      {7, {4, 5, 0, 3, 1}},                        // an unknown mode reads as 3
  };
  for (const auto& c : cases) {
    // The view receives slot numbers, not entries, and the returned count says how many of them
    // are filled.
    int32_t view[OfferSlots];
    const int32_t count = OrderBuyView(c.Mode, view);
    EXPECT_EQ(std::vector<int32_t>(view, view + count), c.Order) << c.Mode;
  }
  EXPECT_EQ(At(0).Good, before[0].Good);
  EXPECT_EQ(At(1).Good, before[1].Good);
  EXPECT_EQ(At(3).Good, before[2].Good);
}

TEST_F(OfferBoardTest, PagesCountNineOffersEachUpToTwelveAndWrap) {
  // Last is a page index counted from 0: 10 offers need a second page, index 1, and 108 fill
  // twelve pages exactly. The 109th would need page index 12, but the count stops at 11.
  const struct { int32_t Offers, Last; } cases[] = {{0, 0}, {9, 0}, {10, 1}, {108, 11}, {109, 11}, {OfferSlots, 11}};
  for (const auto& c : cases) {
    SetUp();
    for (int32_t i = 0; i < c.Offers; ++i) Put(i, 1, gHolz, 1, 1);
    // Page 40 lies past the end in all rows, so the lowering done by CountBuyPages is exercised
    // each time, even on an empty board.
    GameState.BuyPage = 40;
    EXPECT_EQ(CountBuyPages(), c.Last) << c.Offers;
    EXPECT_EQ(GameState.BuyPage, c.Last) << c.Offers;  // lowered to the last page
    NextBuyPage();
    EXPECT_EQ(GameState.BuyPage, 0) << c.Offers;
    PreviousBuyPage();
    EXPECT_EQ(GameState.BuyPage, c.Last) << c.Offers;
    if (c.Last > 0) {
      GameState.BuyPage = 0;
      NextBuyPage();
      EXPECT_EQ(GameState.BuyPage, 1);
    }
  }
  // The last row filled the whole board, and paging through it must not have removed an offer.
  EXPECT_EQ(Offers(), OfferSlots);
}

}  // namespace
