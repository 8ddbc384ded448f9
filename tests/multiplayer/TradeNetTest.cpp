// Harbour trade and trade contracts in a network game: every money move, stock
// and table change goes out once, by the single / host / client rule.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fixtures/WorldFixture.h"
#include "multiplayer/CommandReceiver.h"
#include "multiplayer/ContractMessages.h"
#include "multiplayer/MoneyMessages.h"
#include "multiplayer/MultiplayerBindings.h"
#include "multiplayer/NetDispatch.h"
#include "multiplayer/TradeRequestMessages.h"
#include "multiplayer/TradeTableMessages.h"
#include "world/HarbourTrade.h"
#include "world/PlayerCommands.h"
#include "world/Slots.h"
#include "world/SubsidyPage.h"
#include "world/TradeContracts.h"

namespace {

using TSent = std::vector<std::pair<int32_t, bool>>;  // code, to the host

// The tests play a client, the host or both in turn inside one process and read from the fixture's
// transport what would have gone out. On a client a harbour deal or a fee only produces a record
// marked for the host, and the local values wait for the answer; on the host the same call changes
// the world and broadcasts the result. Incoming records are handed over with the sender's id
// through ReceiveCommandRecord or TakeNetMessage. Role() sets only the network flags, so a test
// picks GameState.LocalPlayer itself where it matters whose machine this is.
class TradeNetTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    BindPlayerEconomyOutcalls();
    BindTradeOutcalls();
    // Empty slots are marked by NoOwner, not by zero, because 0 is a valid player and a valid
    // good. The contract rows below use NoPartner for the same reason.
    for (auto& e : GameState.HarbourSellOffers) e = TOfferEntry{NoOwner, NoOwner, 0, 0, 0, 0};
    for (auto& e : GameState.HarbourBuyRequests) e = TOfferEntry{NoOwner, NoOwner, 0, 0, 0, 0};
    for (auto& row : GameState.TradeContracts)
      for (auto& r : row) r[0] = NoPartner;
    // The last index is inclusive: players 0 to 3 take part, which makes 4 the first player out of
    // range in the cases below.
    GameState.LastPlayerIndex = 3;
    for (int32_t g = 0; g < GoodsCount; ++g) GameState.MarketPrices[g] = 60;
    ContractProposal = TTradeContract{};
  }
  void TearDown() override {
    NetworkGame = 0;
    IsHost = 0;
    // The unbinding comes first, so that the net and panel links bound after it are in place for
    // the tests that follow.
    fixture::UnbindOutcalls();
    BindNetOutcalls();
    BindPanelLinks();
  }
  static void Role(bool host) {
    NetworkGame = 1;
    IsHost = host ? 1 : 0;
  }
  // Reduces the recorded messages to code and direction in the order they were sent. Comparing the
  // whole list therefore also catches a message sent twice, missing or out of order; the contents
  // are checked separately where they matter.
  static TSent Sent() {
    TSent sent;
    for (const auto& m : fixture::SentMessages()) sent.emplace_back(m.Code, m.ToHost);
    return sent;
  }
};

TEST_F(TradeNetTest, AClientsPurchaseIsOnlyAskedOfTheHost) {
  Role(false);
  GameState.LocalPlayer = 1;
  Players[1].Money = 500;
  // Ten of good 6 at 7 each would cost 70. Player 1 has 500, so the purchase is affordable and the
  // unchanged money below comes from waiting for the host.
  GameState.HarbourSellOffers[0] = TOfferEntry{OverseasTrader, 6, 10, 7, 0, 0};
  ASSERT_TRUE(BuyHarbourOffer(1, 0));
  EXPECT_EQ(Players[1].Stocks[6], 0);  // the goods come with the host's word
  EXPECT_EQ(Players[1].Money, 500);    // the money with the host's charge
  EXPECT_EQ(GameState.HarbourSellOffers[0].Seller, OverseasTrader);
  EXPECT_EQ(Sent(), (TSent{{NetHarbourDealToHost, true}}));
  // The words are the player, the table (0 for the sell offers), the slot, and then the seller,
  // good and amount the client saw there. The host can compare these with its own slot and refuse
  // if the consignment has changed.
  EXPECT_EQ(fixture::SentMessages()[0].Words, (std::vector<int32_t>{1, 0, 0, OverseasTrader, 6, 10}));
}

TEST_F(TradeNetTest, TheHostAppliesAPurchaseAndTellsEveryone) {
  Role(true);
  Players[0].Money = 500;
  Players[2].Money = 0;
  Players[0].Stocks[4] = 30;
  // In a buy request the first field holds the player who wants the goods, here player 2, who asks
  // for 30 of good 4 at 3 each. The sale moves 30 * 3 = 90: player 0 goes from 500 to 590, and
  // player 2 from 0 to -90, since the buyer's money may fall below zero.
  GameState.HarbourBuyRequests[5] = TOfferEntry{2, 4, 30, 3, 0, 0};
  ASSERT_TRUE(SellToHarbourOffer(0, 5));
  EXPECT_EQ(Players[0].Money, 590);
  EXPECT_EQ(Players[2].Money, -90);
  EXPECT_EQ(Players[0].Stocks[4], 0);
  EXPECT_EQ(Sent(), (TSent{{NetPlayerStocks, false},
                           {NetCredit, false},
                           {NetCharge, false},
                           {NetHarbourBuyRequests, false},
                           {NetHarbourDeal, false}}));
}

TEST_F(TradeNetTest, TheHostTakesNoWholeTableFromAClient) {
  Role(true);
  GameState.HarbourSellOffers[0] = TOfferEntry{OverseasTrader, 6, 10, 7, 0, 0};
  THarbourSellRequest emptied;
  for (auto& e : emptied.Entries) e = TOfferEntry{NoOwner, NoOwner, 0, 0, 0, 0};
  // The return value says that the record was recognised, not that it was applied. A refused table
  // still gives true, so the refusal shows only in the unchanged slot and in nothing being sent
  // on.
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[1], EncodeMessage(emptied)));
  EXPECT_EQ(GameState.HarbourSellOffers[0].Seller, OverseasTrader);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(TradeNetTest, HarbourTablesTakeTheOverseasTraderButNoStranger) {
  Role(false);
  THarbourSellTable table;
  for (auto& e : table.Entries) e = TOfferEntry{NoOwner, NoOwner, 0, 0, 0, 0};
  table.Entries[0] = TOfferEntry{OverseasTrader, 3, 20, 9, 0, 0};
  // The picture is checked with the buy page open, because the received table has to refresh what
  // that page shows as well as the stored entries.
  SetNotebookPage("AABauObjPanel", 10);
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], EncodeMessage(table)));
  EXPECT_EQ(GameState.HarbourSellOffers[0].Seller, OverseasTrader);
  EXPECT_EQ(GetImageCell("hgut1"), 3);  // the open buy page follows the table
  EXPECT_EQ(HarbourEntryOfPicture(THarbourBoard::SellOffers, 0), 0);
  // Seller 5 is neither one of the players 0 to 3 nor the overseas trader. The good changes along
  // with it, so a stored good that is still 3 proves that no field of the refused table was taken.
  table.Entries[0].Seller = 5;
  table.Entries[0].Good = 4;
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], EncodeMessage(table)));
  EXPECT_EQ(GameState.HarbourSellOffers[0].Good, 3);
  TOfferBoardTable board;
  for (auto& e : board.Entries) e = TOfferEntry{NoOwner, NoOwner, 0, 0, 0, 0};
  board.Entries[0] = TOfferEntry{OverseasTrader, 3, 20, 9, 0, 0};
  GameState.OfferBoard[0].Seller = NoOwner;
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], EncodeMessage(board)));
  EXPECT_EQ(GameState.OfferBoard[0].Seller, NoOwner);  // the market knows no overseas trader
}

TEST_F(TradeNetTest, AContractReachesEveryMachineThroughTheHost) {
  // The client's side: the accepted contract goes to the host as the player's row.
  Role(false);
  GameState.LocalPlayer = 1;
  GameState.SelectedContractSlot = 0;
  ContractProposal = TTradeContract{3, 5, 1, 2, 24};
  // Accepting puts the proposal into slot 0 of player 1's row, and the record carries that whole
  // row.
  ASSERT_TRUE(AnswerTradeContract());
  ASSERT_EQ(Sent(), (TSent{{NetTradeContractsToHost, true}}));
  // The bytes are copied out because resetting the world for the host's side also drops the
  // messages sent so far.
  const std::vector<uint8_t> request = fixture::Transport().Sent[0].Bytes;
  // The host takes it, applies it and sends it on.
  fixture::ResetWorld();
  BindPlayerEconomyOutcalls();
  BindTradeOutcalls();
  for (auto& row : GameState.TradeContracts)
    for (auto& r : row) r[0] = NoPartner;
  Role(true);
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[1], request));
  EXPECT_EQ(GetTradeContract(1, 0).Partner, 3);
  EXPECT_EQ(GetTradeContract(1, 0).Months, 24);
  ASSERT_EQ(Sent(), (TSent{{NetTradeContracts, false}}));
  const std::vector<uint8_t> broadcast = fixture::Transport().Sent[0].Bytes;
  // Another client takes the broadcast; the client whose row it is keeps its own.
  Role(false);
  GameState.LocalPlayer = 2;
  // The row is cleared first, so good 5 can only have come from the broadcast.
  SetTradeContract(1, 0, TTradeContract{});
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], broadcast));
  EXPECT_EQ(GetTradeContract(1, 0).Good, 5);
  GameState.LocalPlayer = 1;
  // Good 9 differs from the broadcast's 5, which shows that the owner's machine leaves its own row
  // alone even when the host sends an older one.
  SetTradeContract(1, 0, TTradeContract{2, 9, 1, 1, 6});
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], broadcast));
  EXPECT_EQ(GetTradeContract(1, 0).Good, 9);
}

TEST_F(TradeNetTest, AContractRowThatTheRulesDoNotKnowIsRefused) {
  Role(false);
  // The local player is 0 while the rows are player 2's, so a row is refused for its contents and
  // not because a machine keeps its own row.
  GameState.LocalPlayer = 0;
  // Each case breaks one rule and keeps the other values valid, so a failure points at the rule
  // that is named.
  const struct {
    const char* Name;
    int32_t Player;
    TTradeContract Record;
  } cases[] = {
      {"a partner of the player itself", 2, {2, 5, 1, 1, 6}},
      {"months off the steps", 2, {1, 5, 1, 1, 7}},
      {"a level above 3", 2, {1, 5, 4, 1, 6}},
      {"good 20", 2, {1, 20, 1, 1, 6}},
      {"a player out of range", 4, {1, 5, 1, 1, 6}},
      {"a partner out of range", 2, {9, 5, 1, 1, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTradeContracts row = TTradeContracts::Current(2);
    row.Player = c.Player;
    const int32_t* r = &c.Record.Partner;
    // A row holds its contracts one after another, five words each. Slot 3 therefore starts at
    // word 3 * 5 = 15, and the loop fills words 15 to 19, the slot read back below.
    for (int32_t w = 0; w < 5; ++w) row.Row[static_cast<size_t>(15 + w)] = r[w];
    EXPECT_FALSE(row.Check());
    EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], EncodeMessage(row)));
    EXPECT_EQ(GetTradeContract(2, 3).Partner, NoPartner);
  }
}

TEST_F(TradeNetTest, FeesAreChargedByTheAuthorityOnce) {
  for (const bool host : {false, true}) {
    SCOPED_TRACE(host ? "host" : "client");
    fixture::ClearSent();
    Role(host);
    GameState.LocalPlayer = 0;
    Players[0].Money = 1000;
    SetTradeContract(0, 1, TTradeContract{1, 5, 1, 1, 18});
    GameState.SelectedContractSlot = 1;
    // Reset in each pass, because the charge at the end of the first one leaves -5 here.
    GameState.MonthCharges = 0;
    ClickTradeCentre(40, 130);
    // The fee is 180. The host takes it at once, 1000 - 180 = 820, while a client still has 1000
    // until the charge arrives.
    EXPECT_EQ(Players[0].Money, host ? 820 : 1000);
    EXPECT_EQ(Sent(), host ? (TSent{{NetCharge, false}, {NetTradeContracts, false}})
                           : (TSent{{NetChargeToHost, true}, {NetTradeContractsToHost, true}}));
    // A client is charged when the host's charge comes back; the fee is no expense
    // of the month on either machine, a later charge is.
    if (!host) {
      EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], EncodeMessage(TCharge{0, 180})));
    }
    EXPECT_EQ(Players[0].Money, 820);
    EXPECT_EQ(GameState.MonthCharges, 0);
    ChargeMoney(0, 5);
    EXPECT_EQ(GameState.MonthCharges, -5);
  }
}

// What a client asks of the host is for the sender's own player, within what the
// host knows; a refusal gives the goods back on the asking machine only.
TEST_F(TradeNetTest, TheHostRefusesARequestNotForTheSendersPlayerOrBeyondItsStock) {
  Role(true);
  GameState.LocalPlayer = 0;
  ClearOfferBoard(GameState.OfferBoard);
  Players[1].Money = 1000;
  Players[1].Stocks[gHolz] = 20;
  Players[2].Stocks[gHolz] = 20;
  GameState.HarbourSellOffers[0] = TOfferEntry{OverseasTrader, gHolz, 10, 7, 0, 0};
  // Sender is a member's id and not a seat: id 2 belongs to player 1, and 999 to nobody. Player 1
  // has 20 wood and money enough for 10 at 7, so an offer of 21 fails by one piece, and the
  // refused purchases do not fail for lack of money.
  const struct {
    const char* Name;
    int32_t Sender;
    std::vector<uint8_t> Record;
  } refused[] = {
      {"an offer for another client's player", 2, EncodeMessage(TMarketOfferRequest{{2, gHolz, 5, 9, 0}})},
      {"an offer for the host's player", 2, EncodeMessage(TMarketOfferRequest{{0, gHolz, 5, 9, 0}})},
      {"an offer beyond the stock the host knows", 2, EncodeMessage(TMarketOfferRequest{{1, gHolz, 21, 9, 0}})},
      {"an offer at a negative price", 2, EncodeMessage(TMarketOfferRequest{{1, gHolz, 5, -1, 0}})},
      {"an offer of good 20", 2, EncodeMessage(TMarketOfferRequest{{1, gNone20, 5, 9, 0}})},
      {"an offer from a stranger", 999, EncodeMessage(TMarketOfferRequest{{1, gHolz, 5, 9, 0}})},
      {"a purchase for another player", 2,
       EncodeMessage(THarbourDealRequest{{{2, 0, 0, OverseasTrader, gHolz, 10, 7}}})},
      {"a purchase of another consignment", 2,
       EncodeMessage(THarbourDealRequest{{{1, 0, 0, OverseasTrader, gHolz, 10, 6}}})},
      {"a purchase from a table that is none", 2,
       EncodeMessage(THarbourDealRequest{{{1, 2, 0, OverseasTrader, gHolz, 10, 7}}})},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.Name);
    fixture::ClearSent();
    TakeNetMessage(r.Sender, r.Record);
    // The loop also passes when nothing was sent. It demands no answer, but allows none other than
    // a refusal, so no table, stock or money record may go out.
    for (const auto& m : fixture::SentMessages()) EXPECT_EQ(m.Code, NetTradeRefused);
    EXPECT_EQ(GameState.OfferBoard[0].Seller, NoOwner);
    EXPECT_EQ(GameState.HarbourSellOffers[0].Seller, OverseasTrader);
    EXPECT_EQ(Players[1].Stocks[gHolz], 20);
    EXPECT_EQ(Players[1].Money, 1000);
  }
}

TEST_F(TradeNetTest, ARefusalGivesGoodsBackOnlyOnTheAskingPlayersMachine) {
  // The fields are the player, the kind of trade, the good, the amount to give back and the
  // reason. On player 1's machine the stock goes from 5 to 15 and reason 3 becomes the text about
  // too few goods; on player 2's machine both stay as they were.
  const TTradeRefused refusal{1, static_cast<int32_t>(TTradeKind::HarbourSale), gHolz, 10, 3};
  for (const int32_t local : {1, 2}) {
    Role(false);
    GameState.LocalPlayer = local;
    SetStatusText("");
    Players[1].Stocks[gHolz] = 5;
    TakeNetMessage(PlayerIds[0], EncodeMessage(refusal));
    EXPECT_EQ(Players[1].Stocks[gHolz], local == 1 ? 15 : 5);
    EXPECT_EQ(GetStatusText(), local == 1 ? "Sie haben zu wenig Waren" : "");
  }
  // The loop ended as player 2, on whose machine even a valid refusal changes nothing. Only as
  // player 1 does the unchanged stock say something about the check.
  GameState.LocalPlayer = 1;
  Players[1].Stocks[gHolz] = 5;
  // Each record spoils one field: an unknown kind, a negative amount, a good past the last, a
  // player past the last and an unknown reason. A negative amount would otherwise take goods away,
  // 5 - 10 = -5.
  for (const auto& bad :
       {TTradeRefused{1, 3, gHolz, 10, 3}, TTradeRefused{1, 2, gHolz, -10, 3}, TTradeRefused{1, 2, GoodsCount, 10, 3},
        TTradeRefused{4, 2, gHolz, 10, 3}, TTradeRefused{1, 2, gHolz, 10, 4}}) {
    EXPECT_FALSE(bad.Check());
    TakeNetMessage(PlayerIds[0], EncodeMessage(bad));
  }
  EXPECT_EQ(Players[1].Stocks[gHolz], 5);
}

}  // namespace
