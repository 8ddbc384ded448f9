/*
 * Follows trade contracts from proposal to cancellation. The arrows edit the global
 * ContractProposal, AnswerTradeContract judges it and on acceptance stores it in the selected
 * slot, and cancelling empties that slot for ten per month of duration. The page tests reach the
 * same steps through click coordinates, so their order matters: a slot is selected first, then the
 * terms are set and offered. Sends records for which player the contracts were sent out.
 */
#include "world/TradeContracts.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/WorldFixture.h"
#include "world/PlayerCommands.h"
#include "world/PlayerRecord.h"
#include "world/SubsidyPage.h"
#include "world/TradeOutcalls.h"

namespace {

class TradeContractsTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    // The first word of a contract is its partner, and NoPartner there makes the slot empty; 0
    // would name player 0.
    for (auto& row : GameState.TradeContracts)
      for (auto& r : row) r[0] = NoPartner;
    GameState.SelectedContractSlot = NoContractSlot;
    GameState.LastPlayerIndex = 3;
    for (int32_t g = 0; g < GoodsCount; ++g) GameState.MarketPrices[g] = 60;
    ContractProposal = TTradeContract{};
    // Unbinding all outcalls first keeps a binding of an earlier test from leaking in.
    TradeOutcalls = UnboundTradeOutcalls();
    TradeOutcalls.SendTradeContracts = [](int32_t p) { Sends.push_back(p); };
    Sends.clear();
  }
  // Static so that the lambda, which captures nothing, can reach it.
  static inline std::vector<int32_t> Sends;
};

TEST(ContractPartnerArrows, Table) {
  struct TCase {
    int32_t Local, Last, Start, Next, Prev;
  };
  // From no partner (255), next starts at the low end and previous at the high end: local 0, last
  // 3 gives 1 and 3. The local player is skipped: for player 2, next after 1 is 3. With nobody
  // else in the game 255 comes back.
  const TCase cases[] = {
      {0, 1, 255, 1, 1}, {0, 1, 1, 1, 1}, {1, 1, 255, 0, 0}, {1, 1, 0, 0, 0}, {0, 3, 255, 1, 3},     {0, 3, 1, 2, 3},
      {0, 3, 3, 1, 2},   {2, 3, 1, 3, 0}, {2, 3, 3, 0, 1},   {3, 3, 2, 0, 1}, {0, 0, 255, 255, 255}, {1, 2, -9, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Local << "/" << c.Last << "/" << c.Start);
    EXPECT_EQ(NextContractPartnerOf(c.Local, c.Last, c.Start), c.Next);
    EXPECT_EQ(PrevContractPartnerOf(c.Local, c.Last, c.Start), c.Prev);
  }
  // Starts such as 255, -1 and 7 are no players and must not leak through: the result has to lie
  // in 0..last and differ from the local player, whichever seat that is.
  for (int32_t local = 0; local < 4; ++local)
    for (int32_t last = 1; last < 4; ++last)
      for (int32_t start : {255, -1, 0, 1, 2, 3, 7}) {
        for (int32_t p : {NextContractPartnerOf(local, last, start), PrevContractPartnerOf(local, last, start)}) {
          const bool inRange = p >= 0 && p <= last && p != local;
          EXPECT_TRUE(inRange || (last == 0 && p == NoPartner)) << local << last << start << " gives " << p;
        }
      }
}

TEST_F(TradeContractsTest, OptionArrowsWrap) {
  // Goods run from 0 to 19, levels from 0 to 3 and months in steps of 6 up to 36. So good 19 wraps
  // to 0, and 30 months become 36, then 6.
  ContractProposal = TTradeContract{1, 19, 3, 0, 30};
  NextContractGood();
  EXPECT_EQ(ContractProposal.Good, 0);
  PrevContractGood();
  EXPECT_EQ(ContractProposal.Good, 19);
  NextContractPrice();
  EXPECT_EQ(ContractProposal.PriceLevel, 0);
  PrevContractQuantity();
  EXPECT_EQ(ContractProposal.QuantityLevel, 3);
  LongerContract();
  EXPECT_EQ(ContractProposal.Months, 36);
  LongerContract();
  EXPECT_EQ(ContractProposal.Months, 6);
  ShorterContract();
  EXPECT_EQ(ContractProposal.Months, 36);
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 13);
  EXPECT_EQ(GetLabelText("vLaufzeitlabel"), "36 Monate");
}

TEST_F(TradeContractsTest, TheJudgement) {
  struct TCase {
    const char* Name;
    TTradeContract Proposal;
    bool Accepted;
    int32_t Fee;
  };
  // A refusal costs the months x 10 if a partner is named: 18 months cost 180. Without a partner,
  // or with 0 months, nothing is due. Korn and level 0 are refused, while the highest levels pass.
  const TCase cases[] = {
      {"a fair proposal", {2, 5, 1, 1, 12}, true, 0},
      {"Korn", {2, 0, 1, 1, 12}, false, 120},
      {"price level Wenig", {2, 5, 0, 1, 12}, false, 120},
      {"quantity level Wenig", {2, 5, 1, 0, 12}, false, 120},
      {"no duration", {2, 5, 1, 1, 0}, false, 0},
      {"no partner", {255, 5, 1, 1, 12}, false, 0},
      {"the player itself", {0, 5, 1, 1, 12}, false, 120},
      {"a partner beyond the last player", {3, 5, 1, 1, 18}, false, 180},
      {"usury is not refused", {1, 5, 3, 3, 36}, true, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one test, so the world is rebuilt for each. The last player is lowered
    // afterwards because SetUp puts it back to 3; with 2, partner 3 is out of range.
    SetUp();
    GameState.LastPlayerIndex = 2;
    Players[0].Money = 1000;
    GameState.SelectedContractSlot = 4;
    ContractProposal = c.Proposal;
    EXPECT_EQ(AnswerTradeContract(), c.Accepted);
    EXPECT_EQ(Players[0].Money, 1000 - c.Fee);
    const TTradeContract kept = GetTradeContract(0, 4);
    EXPECT_EQ(kept.Partner, c.Accepted ? c.Proposal.Partner : NoPartner);
    EXPECT_EQ(kept.Months, c.Accepted ? c.Proposal.Months : 0);
    EXPECT_EQ(GetStatusText(), c.Accepted ? "Der Handelsvertrag wurde angenommen"
                                          : "Ihr Angebot eines Handelsvertrages wurde abgelehnt");
    EXPECT_EQ(Sends, c.Accepted ? std::vector<int32_t>{0} : std::vector<int32_t>{});
    // Cleared whatever the answer, so nothing is left to offer or cancel a second time.
    EXPECT_EQ(ContractProposal.Partner, NoPartner);
  }
}

TEST_F(TradeContractsTest, AContractsLife) {
  GameState.LastPlayerIndex = 1;
  Players[0].Money = 1000;
  Players[0].Stocks[7] = 100;
  SetPlayerName(Players[1], "Gräfin");
  // Button 3 of an empty slot opens the terms page for a new proposal.
  ClickContractButton(3);
  // Buttons count from 1, slots from 0.
  EXPECT_EQ(GameState.SelectedContractSlot, 2);
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 13);
  EXPECT_EQ(GetImageCell("Vertragsgut"), 20);
  ClickTradeContractPage(190, 125);  // next partner
  // The new proposal starts at good 0, so seven clicks reach good 7, Stein. In the same way two
  // clicks on the duration go from 0 to 6 to 12 months.
  for (int32_t i = 0; i < 7; ++i) ClickTradeContractPage(190, 150);
  ClickTradeContractPage(190, 170);
  ClickTradeContractPage(190, 200);
  ClickTradeContractPage(190, 220);
  ClickTradeContractPage(190, 220);
  EXPECT_EQ(GetLabelText("vPartnerlabel"), "Gräfin");
  EXPECT_EQ(GetLabelText("VWarenlabel"), "Stein");
  EXPECT_EQ(GetLabelText("VPreislabel"), "Mittel");
  EXPECT_EQ(GetLabelText("vMengelabel"), "Mittel");
  EXPECT_EQ(GetLabelText("vLaufzeitlabel"), "12 Monate");
  EXPECT_EQ(GetTradeContract(0, 2).Partner, NoPartner);  // a proposal is no contract yet
  // Offered and accepted: the slot holds it and the page goes back to the building.
  GameState.ClickedBuildingType = btHandelszentrum;
  ClickTradeContractPage(100, 250);
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 6);
  EXPECT_EQ(GetTradeContract(0, 2).Partner, 1);
  EXPECT_EQ(GetTradeContract(0, 2).Good, 7);
  // The cell tells the slot's state: 2 while it is used and selected, 1 once another slot is
  // selected, 0 after it is emptied.
  EXPECT_EQ(GetImageCell("vt3"), 2);
  // Leaving the terms page of another proposal cancels it for its months x 10, not
  // counted among the month's charges; the contract of slot 2 stays.
  ClickContractButton(5);
  ClickTradeContractPage(190, 125);
  ClickTradeContractPage(190, 220);
  ClickTradeContractPage(100, 300);
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 6);
  EXPECT_EQ(Players[0].Money, 1000 - 60);
  EXPECT_EQ(GameState.MonthCharges, 0);
  EXPECT_EQ(GetTradeContract(0, 4).Partner, NoPartner);
  EXPECT_EQ(GetImageCell("vt3"), 1);
  // Without a partner the proposal leaves for nothing.
  ClickContractButton(6);
  ClickTradeContractPage(190, 220);
  ClickTradeContractPage(100, 300);
  EXPECT_EQ(Players[0].Money, 1000 - 60);
  // A used slot is only selected; the trade centre then cancels it for its fee.
  ClickContractButton(3);
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 6);
  ClickTradeCentre(50, 130);
  EXPECT_EQ(Players[0].Money, 1000 - 60 - 120);
  EXPECT_EQ(GameState.MonthCharges, 0);
  EXPECT_EQ(GetTradeContract(0, 2).Partner, NoPartner);
  EXPECT_EQ(GetImageCell("vt3"), 0);
  // One send for the accepted contract and one for its cancellation; the two abandoned proposals
  // sent nothing.
  EXPECT_EQ(Sends, (std::vector<int32_t>{0, 0}));
  // Cancelling an empty or no slot does nothing.
  ClickTradeCentre(50, 130);
  GameState.SelectedContractSlot = NoContractSlot;
  CancelTradeContract();
  EXPECT_EQ(Players[0].Money, 820);
  // Other charges of the month are still counted.
  ChargeMoney(0, 7);
  EXPECT_EQ(GameState.MonthCharges, -7);
}

TEST_F(TradeContractsTest, TermsWithoutStockShowNothingToDeliver) {
  ContractProposal = TTradeContract{1, 8, 2, 2, 6};
  Players[0].Stocks[8] = 0;
  // A marker text: without stock the price label is not written, while quantity and total become
  // 0.
  SetLabelText("handels_vertaegepreis", "alt");
  ShowContractTermsPage();
  EXPECT_EQ(GetLabelText("handels_vertaegeMenge"), "0");
  EXPECT_EQ(GetLabelText("handels_vertaegeGesamt"), "0");
  EXPECT_EQ(GetLabelText("handels_vertaegepreis"), "alt");
  Players[0].Stocks[8] = 500;
  ShowContractTermsPage();
  EXPECT_EQ(GetLabelText("handels_vertaegepreis"), "60");  // level 2: the market price
  EXPECT_NE(GetLabelText("handels_vertaegeMenge"), "0");
  ContractProposal = TTradeContract{255, 8, 2, 2, 6};
  ShowContractTermsPage();
  EXPECT_EQ(GetLabelText("vPartnerlabel"), "");
  EXPECT_EQ(GetImageCell("Vertragsgut"), 20);
  ContractProposal = TTradeContract{-4, 99, 9, -2, 6};  // never indexes a player or a name
  ShowContractTermsPage();
  // A partner that is no player is shown like a missing one, with the picture for no good.
  EXPECT_EQ(GetImageCell("Vertragsgut"), 20);
}

}  // namespace
