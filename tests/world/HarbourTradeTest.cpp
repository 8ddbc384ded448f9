/*
 * Tests the harbour's two boards, from buying and selling consignments to the pages that show
 * them, and the subsidy and customs settings. A page sorts a view of the table and remembers which
 * entry each picture showed, so a click depends on the drawing before it. A completed trade moves
 * goods and money, frees the entry and sends the changed board. The fixture records those sends
 * and the sounds, so a refused trade can be seen to cause neither.
 */
#include "world/HarbourTrade.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "fixtures/WorldFixture.h"
#include "world/SubsidyPage.h"
#include "world/TradeOutcalls.h"

namespace {

class HarbourTradeTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    // Resets the hooks before two of them are replaced; done afterwards it would discard the
    // recorders.
    TradeOutcalls = UnboundTradeOutcalls();
    TradeOutcalls.SyncHarbourSellOffers = [] { Syncs.push_back('s'); };
    TradeOutcalls.SyncHarbourBuyRequests = [] { Syncs.push_back('b'); };
    SoundOutcalls.PlaySoundEffect = [](int32_t id) { Sounds.push_back(id); };
    Syncs.clear();
    Sounds.clear();
    // Empties both boards, so a test or a loop pass that calls SetUp again counts just its own
    // entries.
    for (THarbourBoard b : {THarbourBoard::SellOffers, THarbourBoard::BuyRequests})
      for (auto& e : HarbourTable(b)) e = TOfferEntry{NoOwner, NoOwner, 0, 0, 0, 0};
  }
  // Writes an entry without checking it, so tests can also plant invalid goods, sellers and
  // prices. The entry's own index goes in as its fifth value.
  static void Put(THarbourBoard board, int32_t entry, int32_t seller, int32_t good, int32_t quantity, int32_t price) {
    HarbourTable(board)[entry] = TOfferEntry{seller, good, quantity, price, entry, 0};
  }
  // An entry is in use when it has a seller, whatever its other fields hold.
  static int32_t Used(THarbourBoard board) {
    int32_t n = 0;
    for (const auto& e : HarbourTable(board)) n += e.Seller != NoOwner ? 1 : 0;
    return n;
  }
  static inline std::vector<char> Syncs;
  static inline std::vector<int32_t> Sounds;
};

// The names take the partner's side: a player buys from Sell, through BuyHarbourOffer and the buy
// page, and delivers to Buy, through SellToHarbourOffer and the sell page.
constexpr auto Sell = THarbourBoard::SellOffers;
constexpr auto Buy = THarbourBoard::BuyRequests;

TEST_F(HarbourTradeTest, BuyingAConsignment) {
  struct TCase {
    const char* Name;
    int32_t Money, Seller, Good, Quantity, Price;
    bool Bought;
    const char* Status;
  };
  // The price is for one unit, so 10 units at 7 need exactly 70. Lack of money is the one refusal
  // here that puts up a message. The last total is 10,000,000,000; cut to 32 bits it would be
  // 1,410,065,408 and would look affordable with INT32_MAX in hand.
  const TCase cases[] = {
      {"exactly enough money", 70, 2, 6, 10, 7, true, ""},
      {"one short", 69, 2, 6, 10, 7, false, "Sie haben zu wenig Geld"},
      {"from overseas", 500, OverseasTrader, 6, 10, 7, true, ""},
      {"free of charge", 0, OverseasTrader, 6, 10, 0, true, ""},
      {"the player's own consignment", 500, 0, 6, 10, 7, false, ""},
      {"no good", 500, 2, 255, 10, 7, false, ""},
      {"good 20", 500, 2, 20, 10, 7, false, ""},
      {"nothing in it", 500, 2, 6, 0, 7, false, ""},
      {"a negative price would pay the buyer", 500, 2, 6, 10, -7, false, ""},
      {"a total beyond 32 bits", INT32_MAX, 2, 6, 100000, 100000, false, ""},
      {"an unknown partner", 500, 7, 6, 10, 7, false, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    Players[0].Money = c.Money;
    Players[2].Money = 1000;
    Players[0].Stocks[6] = 5;
    Put(Sell, 3, c.Seller, c.Good, c.Quantity, c.Price);
    EXPECT_EQ(BuyHarbourOffer(0, 3), c.Bought);
    // Computed in 64 bits, because the largest case does not fit into 32.
    const int64_t total = int64_t{c.Quantity} * c.Price;
    EXPECT_EQ(Players[0].Money, c.Bought ? c.Money - total : c.Money);
    EXPECT_EQ(Players[0].Stocks[6], c.Bought ? 5 + c.Quantity : 5);
    // Money reaches a seller who is a player. A purchase from overseas leaves player 2 at 1000.
    EXPECT_EQ(Players[2].Money, c.Bought && c.Seller == 2 ? 1000 + total : 1000);
    // A refused consignment stays on the board for others to buy.
    EXPECT_EQ(Used(Sell), c.Bought ? 0 : 1);
    EXPECT_EQ(GetStatusText(), c.Status);
    EXPECT_EQ(Syncs, c.Bought ? std::vector<char>{'s'} : std::vector<char>{});
    EXPECT_EQ(Sounds, c.Bought ? std::vector<int32_t>{34} : std::vector<int32_t>{});
  }
}

TEST_F(HarbourTradeTest, FillingARequest) {
  // The request is for 10 units at 3. A stock of 10 earns 30, while a stock of 9 sells nothing at
  // all: a request is not filled in part.
  for (const int32_t stock : {10, 9}) {
    SCOPED_TRACE(stock);
    SetUp();
    Players[0].Money = 100;
    Players[1].Money = 100;
    Players[0].Stocks[4] = stock;
    Put(Buy, 0, 1, 4, 10, 3);
    const bool sold = SellToHarbourOffer(0, 0);
    EXPECT_EQ(sold, stock == 10);
    EXPECT_EQ(Players[0].Stocks[4], sold ? 0 : stock);
    EXPECT_EQ(Players[0].Money, sold ? 130 : 100);
    EXPECT_EQ(Players[1].Money, sold ? 70 : 100);
    EXPECT_EQ(GetStatusText(), sold ? "" : "Sie haben zu wenig Waren");
  }
}

TEST_F(HarbourTradeTest, IndicesAndPlayersOutOfRangeChangeNothing) {
  Put(Sell, 0, OverseasTrader, 1, 1, 1);
  Put(Buy, 0, OverseasTrader, 1, 1, 1);
  // The boards have entries 0 to 200 and the players are 0 to 3, so these are the nearest values
  // outside.
  for (const auto& [player, entry] : {std::pair{0, -1}, std::pair{0, 201}, std::pair{-1, 0}, std::pair{4, 0}}) {
    EXPECT_FALSE(BuyHarbourOffer(player, entry));
    EXPECT_FALSE(SellToHarbourOffer(player, entry));
  }
  PlayerEconomyOutcalls.OwnsPlayer = [](int32_t p) { return p == 1; };  // another machine runs player 0
  EXPECT_FALSE(BuyHarbourOffer(0, 0));
  // The same entry that player 0 was just refused goes to player 1, whom this machine does run.
  EXPECT_TRUE(BuyHarbourOffer(1, 0));
  EXPECT_EQ(Used(Sell), 0);
  EXPECT_EQ(Used(Buy), 1);
}

TEST_F(HarbourTradeTest, CompactionLeavesNoConsignmentTwice) {
  Put(Sell, 0, 1, 5, 1, 1);
  Put(Sell, 2, 1, 6, 1, 1);
  Put(Sell, 3, 1, 7, 1, 1);
  // Uses the last slot of the board, the one a scan that stops too early would miss.
  Put(Sell, 200, 1, 8, 1, 1);
  CompactHarbourSellOffers();
  const int32_t goods[] = {5, 6, 7};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(GameState.HarbourSellOffers[i].Good, goods[i]);
    // The entries came from slots 0, 2 and 3, but after compaction DayTicks matches the new place.
    EXPECT_EQ(GameState.HarbourSellOffers[i].DayTicks, i);
  }
  // A multiset keeps duplicates, so a consignment copied down without freeing its old slot would
  // show up.
  std::multiset<int32_t> seen;
  for (const auto& e : GameState.HarbourSellOffers)
    if (e.Seller != NoOwner) seen.insert(e.Good);
  EXPECT_EQ(seen, (std::multiset<int32_t>{5, 6, 7, 8}));
  EXPECT_EQ(GameState.HarbourSellOffers[200].Seller, NoOwner);
}

TEST_F(HarbourTradeTest, ThePagesOrderAViewByGoodAndNewestFirst) {
  Put(Sell, 0, 1, 5, 1, 1);
  Put(Sell, 1, 1, 2, 1, 1);
  Put(Sell, 2, 1, 5, 1, 1);
  int32_t view[OfferSlots];
  ASSERT_EQ(OrderHarbourView(Sell, view), 3);
  // Good 2 sorts before good 5. Of the two entries with good 5, the higher index counts as newer
  // and comes first.
  EXPECT_EQ(view[0], 1);
  EXPECT_EQ(view[1], 2);
  EXPECT_EQ(view[2], 0);
  ShowHarbourBuyPage();
  EXPECT_EQ(GetImageCell("hgut1"), 2);
  EXPECT_EQ(GetImageCell("hgut2"), 5);
  // Cell 20 is the empty picture, since goods end at 19 and just three entries exist.
  EXPECT_EQ(GetImageCell("hgut4"), 20);
  EXPECT_EQ(GameState.HarbourSellOffers[1].Good, 2);  // the shared table keeps its order
  EXPECT_TRUE(Syncs.empty());                         // and drawing sends nothing
}

TEST_F(HarbourTradeTest, PageCountsReachEveryEntry) {
  struct TCase {
    THarbourBoard Board;
    int32_t Used, LastPage, More;
  };
  // The last page is (used - 1) / pictures, with 8 pictures on the buy page and 6 on the sell
  // page. So 100 entries end at 99 / 8 = 12 and 201 at 200 / 6 = 33. An empty board still has page
  // 0.
  const TCase cases[] = {{Sell, 0, 0, 0},    {Sell, 8, 0, 0}, {Sell, 9, 1, 1}, {Sell, 100, 12, 1},
                         {Sell, 201, 25, 1}, {Buy, 6, 0, 0},  {Buy, 7, 1, 1},  {Buy, 201, 33, 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.Board == Sell ? "buy page " : "sell page ") << c.Used);
    SetUp();
    for (int32_t i = 0; i < c.Used; ++i) Put(c.Board, i, OverseasTrader, i % 20, 1, 1);
    // A page number left too high must be pulled back to the last page by the count itself.
    GameState.HarbourPageShown = 99;
    EXPECT_EQ(CountHarbourPages(c.Board), c.LastPage);
    EXPECT_EQ(GameState.HarbourPageShown, c.LastPage);
    const int32_t pictures = c.Board == Sell ? HarbourBuyPictures : HarbourSellPictures;
    std::set<int32_t> shown;
    for (int32_t page = 0; page <= c.LastPage; ++page) {
      GameState.HarbourPageShown = page;
      if (c.Board == Sell)
        ShowHarbourBuyPage();
      else
        ShowHarbourSellPage();
      EXPECT_EQ(GameState.HarbourPageFirstEntry, page * pictures);
      // Pictures count from 0 here, and a negative entry means an empty picture. The set drops
      // repeats, so its size equals the used entries only if the pages together reach each one.
      for (int32_t k = 0; k < pictures; ++k)
        if (HarbourEntryOfPicture(c.Board, k) >= 0) shown.insert(HarbourEntryOfPicture(c.Board, k));
    }
    EXPECT_EQ(static_cast<int32_t>(shown.size()), c.Used);
    // The arrow stays lit even though the last page is showing, because paging wraps round to the
    // first.
    EXPECT_EQ(GetImageCell(c.Board == Sell ? "hafeneinkaufweiter" : "hafeneinkaufweiterverkauf"), c.More);
  }
}

TEST_F(HarbourTradeTest, NextAndPreviousWrap) {
  for (int32_t i = 0; i < 20; ++i) Put(Sell, i, OverseasTrader, 3, 1, 1);  // pages 0..2
  GameState.HarbourPageShown = 2;
  NextHarbourBuyOffer();
  EXPECT_EQ(GameState.HarbourPageShown, 0);
  PrevHarbourBuyOffer();
  EXPECT_EQ(GameState.HarbourPageShown, 2);
  PrevHarbourBuyOffer();
  EXPECT_EQ(GameState.HarbourPageShown, 1);
  // Both boards share HarbourPageShown, so switching to the empty board has to bring the 1 back to
  // 0.
  NextHarbourSellRequest();  // an empty table has one page
  EXPECT_EQ(GameState.HarbourPageShown, 0);
}

TEST_F(HarbourTradeTest, AClickTakesTheConsignmentItsPictureShowed) {
  Players[0].Money = 1000;
  Put(Sell, 0, OverseasTrader, 9, 2, 5);
  Put(Sell, 1, OverseasTrader, 3, 4, 6);
  OpenHarbourBuyPage();
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 10);
  // Sorting puts good 3 first, so picture 1 shows entry 0 with good 9: 2 units at 5, total 10.
  // Hover and click numbers start at 0, while the hgut images start at 1.
  HoverHarbourBuyPicture(1);
  EXPECT_EQ(GetImageCell("hafeneinkaufgut"), 9);
  EXPECT_EQ(GetLabelText("hafeneinkaufmenge"), "2");
  EXPECT_EQ(GetLabelText("hafeneinkaufstueckpreis"), "5");
  EXPECT_EQ(GetLabelText("hafeneinkaufpreis"), "10");
  // An empty picture sets its labels to a blank instead of leaving the last hovered numbers.
  HoverHarbourBuyPicture(5);
  EXPECT_EQ(GetImageCell("hafeneinkaufgut"), 20);
  EXPECT_EQ(GetLabelText("hafeneinkaufmenge"), " ");
  // Another machine's table replaced the shown consignment: the click takes nothing.
  GameState.HarbourSellOffers[1].Quantity = 40;
  ClickHarbourBuyPicture(0);
  EXPECT_EQ(Players[0].Stocks[3], 0);
  // Drawing again makes the changed quantity the shown one, and now the click buys 40 at 6 for
  // 240.
  ShowHarbourBuyPage();
  ClickHarbourBuyPicture(0);
  EXPECT_EQ(Players[0].Stocks[3], 40);
  EXPECT_EQ(GameState.HarbourSellOffers[0].Good, 9);  // compacted down
  EXPECT_EQ(GetImageCell("hgut1"), 9);                // and redrawn
  EXPECT_EQ(GetImageCell("hgut2"), 20);
}

TEST_F(HarbourTradeTest, AfterAPurchaseThePageShowsNoFiguresOfTheConsignmentThatIsGone) {
  Players[0].Money = 1000;
  Put(Sell, 0, OverseasTrader, 3, 4, 6);
  OpenHarbourBuyPage();
  HoverHarbourBuyPicture(0);
  EXPECT_EQ(GetLabelText("hafeneinkaufpreis"), "24");
  ClickHarbourBuyPicture(0);
  ASSERT_EQ(Players[0].Stocks[3], 4);
  // The picture says "leer": neither quantity, unit price nor total may still speak of it.
  EXPECT_EQ(GetImageCell("hafeneinkaufgut"), 20);
  for (const char* label : {"hafeneinkaufmenge", "hafeneinkaufstueckpreis", "hafeneinkaufpreis"})
    EXPECT_EQ(GetLabelText(label), " ") << label;
}

TEST_F(HarbourTradeTest, TheHarbourPageOpensTheTradePages) {
  // The buy area includes (31, 63) and (161, 93), the sell area (100, 109) and (100, 137). The
  // last three points lie just left of them, in the gap between them and just right, and leave
  // page 6 open.
  const struct {
    int32_t X, Y, Page;
  } clicks[] = {{31, 63, 10}, {161, 93, 10}, {100, 109, 11}, {100, 137, 11}, {30, 70, 6}, {100, 100, 6}, {162, 120, 6}};
  for (const auto& c : clicks) {
    SetNotebookPage("AABauObjPanel", 6);
    // Pretends a later page was left open, to show that the sell page starts again at 0.
    GameState.HarbourPageShown = 1;
    ClickHarbourBuildingPage(c.X, c.Y);
    EXPECT_EQ(GetNotebookPage("AABauObjPanel"), c.Page) << c.X << "," << c.Y;
    if (c.Page == 11) {
      EXPECT_EQ(GameState.HarbourPageShown, 0);
    }
  }
}

TEST_F(HarbourTradeTest, ATradeBoatBringsConsignments) {
  // One price for all goods, because the boat chooses the good and the limits below must hold for
  // whichever it is.
  for (int32_t g = 0; g < MarketGoodsCount; ++g) GameState.MarketPrices[g] = 50;
  TradeBoatArrived(1);
  ASSERT_EQ(Used(Sell), 1);
  ASSERT_EQ(Used(Buy), 1);
  const TOfferEntry& offer = GameState.HarbourSellOffers[0];
  const TOfferEntry& request = GameState.HarbourBuyRequests[0];
  EXPECT_EQ(offer.Seller, OverseasTrader);
  EXPECT_TRUE(IsHarbourConsignment(offer));
  EXPECT_TRUE(IsHarbourConsignment(request));
  EXPECT_GE(offer.UnitPrice, 55);  // dearer than the market
  EXPECT_LE(request.UnitPrice, 50);
  EXPECT_EQ(Syncs, (std::vector<char>{'s', 'b'}));
  EXPECT_EQ(GetImageCell("hgut1"), offer.Good);
  // Without world authority an arrival adds nothing, or the local tables would differ from the
  // host's.
  NetOutcalls.HasWorldAuthority = [] { return false; };  // a client waits for the host's tables
  TradeBoatArrived(1);
  EXPECT_EQ(Used(Sell), 1);
  TradeBoatArrived(7);
  EXPECT_EQ(Used(Sell), 1);
}

TEST_F(HarbourTradeTest, SubsidiesAndCustoms) {
  GameState.SubsidyGood = 19;
  GameState.Subsidies[0][19] = 2;
  OpenSubsidyPage();
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 12);
  EXPECT_EQ(GetImageCell("Subventionenimage"), 2);
  EXPECT_EQ(GetImageCell("Subimage_gut"), 19);
  // Levels run from 0 to 3 and wrap, so three clicks from 2 give 3, 0 and 1.
  const int32_t levels[] = {3, 0, 1};
  for (int32_t level : levels) {
    ClickSubsidyLevel();
    EXPECT_EQ(GameState.Subsidies[0][19], level);
    EXPECT_EQ(GetImageCell("sgimage"), level);
  }
  ClickSubsidyPage(160, 100);  // next: 19 wraps to 0
  EXPECT_EQ(GameState.SubsidyGood, 0);
  ClickSubsidyPage(20, 200);  // previous: back to 19
  EXPECT_EQ(GameState.SubsidyGood, 19);
  ClickSubsidyPage(100, 150);  // between the arrows
  EXPECT_EQ(GameState.SubsidyGood, 19);
  // Good 500 is pulled back to 19 before the table is used, and the invalid level 9 becomes 0, not
  // 10.
  GameState.SubsidyGood = 500;  // a foreign saved game
  GameState.Subsidies[0][19] = 9;
  ClickSubsidyLevel();
  EXPECT_EQ(GameState.Subsidies[0][19], 0);
  EXPECT_EQ(Players[1].Money, 10000);
  // Four settings in a ring: the fifth step gives 100 again, as the first did.
  const int32_t odds[] = {100, 200, 400, 50, 100};
  for (int32_t o : odds) {
    CycleCustomsLevel();
    EXPECT_EQ(CustomsOfferOdds(), o);
  }
  // Nine sounds match the four level clicks and the five customs steps; turning to another good
  // adds none.
  EXPECT_EQ(Sounds, std::vector<int32_t>(9, 65));
}

TEST_F(HarbourTradeTest, BackToTheBuildingPage) {
  // The way back relies on the clicked type and the selected slot, which must both still describe
  // the harbour's building.
  GameState.ClickedBuildingType = btHandelszentrum;
  GameState.SelectedBuilding = 7;
  Buildings[7].Condition = 455;
  Buildings[7].Efficiency = 33;
  SetNotebookPage("AABauObjPanel", 12);
  ClickSubsidyPage(100, 300);
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 6);
  EXPECT_EQ(GetNotebookPage("AAGebaeudeNoteBook"), btHandelszentrum);
  EXPECT_EQ(GetImageCell("GebaeudeImage"), btHandelszentrum);
  EXPECT_EQ(GetLabelText("NameLabel"), " Handelszentrum");
  // Condition is drawn at a tenth of its value, 455 / 10 = 45, while efficiency is used as it
  // stands.
  EXPECT_EQ(GetControlWidth("Zustandimage"), 45);
  EXPECT_EQ(GetControlWidth("EffiktivitaetImage"), 33);
}

}  // namespace
