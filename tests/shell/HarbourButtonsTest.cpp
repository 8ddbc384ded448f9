// The harbour pages, the trade centre's contract slots and the harbour's building
// page through the window: clicks buy and sell the consignment shown, the paging
// and switch buttons, hovers fill the labels and (selling) the stock gauges. The
// pages are composed with the sample pictures into frames/.
#include "shell/HarbourButtons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "SamplePictures.h"
#include "world/HarbourTrade.h"
#include "world/PageOutcalls.h"
#include "world/TradeContracts.h"

namespace {

struct TGaugeDrawn {
  int32_t Value;
  std::string Control;
  bool operator==(const TGaugeDrawn&) const = default;
};
std::vector<TGaugeDrawn> Gauges;

constexpr int32_t PanelTop = 220;         // the side panel on the screen
constexpr int32_t BuildingPageTop = 293;  // the building notebook inside it
constexpr int32_t Holz = 6, Stein = 7;

class HarbourButtonsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Gauges.clear();
    PageOutcalls.PlaceInfoGauge = [](int32_t, int32_t, int32_t value, const char* control) {
      Gauges.push_back({value, control});
    };
    for (const char* name : {"AABauObjPanel", "AABottomPanel"}) MainForm->FindControl(name)->SetVisible(true);
    for (THarbourBoard b : {THarbourBoard::SellOffers, THarbourBoard::BuyRequests})
      for (int32_t i = 0; i < OfferSlots; ++i) HarbourTable(b)[i] = TOfferEntry{NoOwner, NoOwner, 0, 0, i, 0};
  }
  void TearDown() override {
    PageOutcalls = UnboundPageOutcalls();
    MainWindowTest::TearDown();
  }
  static void Put(THarbourBoard board, int32_t entry, int32_t good, int32_t quantity, int32_t price) {
    HarbourTable(board)[entry] = TOfferEntry{OverseasTrader, good, quantity, price, entry, 0};
  }
  // Picture n (1..) of a page: two columns, rows 28 apart from the page's first row.
  static int32_t PictureX(int32_t n) { return 20 + 96 * ((n - 1) % 2) + 30; }
  static int32_t PictureY(int32_t firstRow, int32_t n) { return PanelTop + firstRow + 28 * ((n - 1) / 2) + 12; }
  static int32_t BuyY(int32_t n) { return PictureY(150, n); }
  static int32_t SellY(int32_t n) { return PictureY(178, n); }
  static std::string Text(const char* label) { return GetLabelText(label); }
};

TEST_F(HarbourButtonsTest, TheBuildingPageOpensTheHarbourPagesWhereItsAreasLie) {
  const struct {
    int32_t X, Y, Page;
  } table[] = {{31, 63, 10}, {161, 93, 10}, {31, 109, 11}, {161, 137, 11}, {100, 100, 6}, {30, 70, 6}, {162, 120, 6}};
  for (const auto& row : table) {
    MainForm->AABauObjPanel->SetPageIndex(6);
    MainForm->AAGebaeudeNoteBook->SetPageIndex(28);
    Click(row.X, BuildingPageTop + row.Y);
    EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), row.Page) << row.X << "," << row.Y;
  }
}

TEST_F(HarbourButtonsTest, BuyingAndPagingOnTheBuyPage) {
  for (int32_t i = 0; i < 10; ++i) Put(THarbourBoard::SellOffers, i, i, 10, 5);  // goods 0..9: two pages
  Players[0].Money = 100;
  OpenHarbourBuyPage();
  ASSERT_EQ(MainForm->AABauObjPanel->PageIndex(), 10);
  EXPECT_EQ(MainForm->hgut(8)->Cell(), 7);

  Input().Move(PictureX(3), BuyY(3));  // good 2
  EXPECT_EQ(MainForm->Image("hafeneinkaufgut").Cell(), 2);
  EXPECT_EQ(Text("hafeneinkaufmenge"), "10");
  EXPECT_EQ(Text("hafeneinkaufstueckpreis"), "5");
  EXPECT_EQ(Text("hafeneinkaufpreis"), "50");
  Click(PictureX(3), BuyY(3));
  EXPECT_EQ(Players[0].Stocks[2], 10);
  EXPECT_EQ(Players[0].Money, 50);
  EXPECT_EQ(MainForm->hgut(3)->Cell(), 3);  // the page drawn again without it

  Click(150, PanelTop + 290);  // on to the second page, the one good left there
  EXPECT_EQ(MainForm->hgut(1)->Cell(), 9);
  EXPECT_EQ(MainForm->hgut(2)->Cell(), 20);
  Input().Move(PictureX(2), BuyY(2));  // a blank picture clears the labels
  EXPECT_EQ(MainForm->Image("hafeneinkaufgut").Cell(), 20);
  EXPECT_EQ(Text("hafeneinkaufmenge"), " ");
  Click(150, PanelTop + 290);  // past the last page: the first
  EXPECT_EQ(MainForm->hgut(1)->Cell(), 0);
  Click(150, PanelTop + 290, true);  // back before the first: the last
  EXPECT_EQ(MainForm->hgut(1)->Cell(), 9);
  Click(PictureX(1), BuyY(1));  // 50 left, 50 asked
  EXPECT_EQ(Players[0].Money, 0);
  EXPECT_EQ(Players[0].Stocks[9], 10);
  Put(THarbourBoard::SellOffers, 20, Holz, 10, 5);
  ShowHarbourBuyPage();
  const int32_t holz = MainForm->hgut(5)->Cell() == Holz ? 5 : 6;
  Click(PictureX(holz), BuyY(holz));
  EXPECT_EQ(GetStatusText(), "Sie haben zu wenig Geld");
  EXPECT_EQ(Players[0].Stocks[Holz], 0);

  Click(50, PanelTop + 290);  // to the sell page and back
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 11);
  Click(50, PanelTop + 290);
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 10);
}

TEST_F(HarbourButtonsTest, HoveringARequestDrawsTheStockBeforeAndAfter) {
  // The gauges count a stock in steps of capacity div 38 (at least 1).
  const struct {
    const char* Name;
    int32_t Capacity, Stock, Gauge, Quantity;
    std::vector<TGaugeDrawn> Drawn;
  } table[] = {
      {"enough stock", 380, 200, 20, 50, {{20, "hvvorher"}, {15, "hvnachher"}}},
      {"too little: counted as 1 left", 380, 30, 3, 50, {{3, "hvvorher"}, {0, "hvnachher"}}},
      {"capacity below 38", 37, 30, 30, 50, {{30, "hvvorher"}, {1, "hvnachher"}}},
      {"capacity 38", 38, 60, 38, 10, {{38, "hvvorher"}, {50, "hvnachher"}}},
      {"no capacity", 0, 60, 0, 10, {{0, "hvvorher"}, {0, "hvnachher"}}},
  };
  Put(THarbourBoard::BuyRequests, 0, Stein, 0, 0);
  for (const auto& row : table) {
    SCOPED_TRACE(row.Name);
    Put(THarbourBoard::BuyRequests, 0, Stein, row.Quantity, 4);
    Players[0].StorageCapacity[Stein] = row.Capacity;
    Players[0].Stocks[Stein] = row.Stock;
    Players[0].StockGauge[Stein] = row.Gauge;
    OpenHarbourSellPage();
    Gauges.clear();
    Input().Move(PictureX(1), SellY(1));
    EXPECT_EQ(Gauges, row.Drawn);
    EXPECT_EQ(MainForm->Image("hverkaufgut").Cell(), Stein);
    EXPECT_EQ(Text("hverkaufgutgesamt"), std::to_string(row.Quantity * 4));
    Input().Move(PictureX(1), PanelTop + 5);  // off the pictures for the next row
  }
  Gauges.clear();
  Input().Move(PictureX(2), SellY(2));  // an empty picture: cleared, no gauges
  EXPECT_TRUE(Gauges.empty());
  EXPECT_EQ(MainForm->Image("hverkaufgut").Cell(), 20);
  EXPECT_EQ(Text("hverkaufgutmenge"), " ");
}

TEST_F(HarbourButtonsTest, SellingFillsTheRequestShown) {
  Put(THarbourBoard::BuyRequests, 4, Stein, 20, 3);
  Put(THarbourBoard::BuyRequests, 9, Holz, 30, 2);
  Players[0].Stocks[Stein] = 19;
  Players[0].Stocks[Holz] = 30;
  Players[0].Money = 0;
  OpenHarbourSellPage();
  ASSERT_EQ(MainForm->hverkaufgut(1)->Cell(), Holz);  // by good
  ASSERT_EQ(MainForm->hverkaufgut(2)->Cell(), Stein);
  Click(PictureX(2), SellY(2));
  EXPECT_EQ(GetStatusText(), "Sie haben zu wenig Waren");
  EXPECT_EQ(Players[0].Stocks[Stein], 19);
  Click(PictureX(1), SellY(1));
  EXPECT_EQ(Players[0].Stocks[Holz], 0);
  EXPECT_EQ(Players[0].Money, 60);
  EXPECT_EQ(MainForm->hverkaufgut(1)->Cell(), Stein);
  Click(150, PanelTop + 290);  // one page only: paging stays on it
  EXPECT_EQ(MainForm->hverkaufgut(1)->Cell(), Stein);
}

TEST_F(HarbourButtonsTest, AContractSlotOpensTheTermsOnlyWhenItIsEmpty) {
  for (int32_t slot = 0; slot < ContractSlots; ++slot) SetTradeContract(0, slot, TTradeContract{});
  SetTradeContract(0, 1, TTradeContract{2, Holz, 1, 1, 12});
  const struct { int32_t Button, Page, Selected; } table[] = {{2, 6, 1}, {1, 13, 0}, {10, 13, 9}};
  for (const auto& row : table) {
    MainForm->AABauObjPanel->SetPageIndex(6);
    MainForm->AAGebaeudeNoteBook->SetPageIndex(22);
    Click(10 + 18 * (row.Button - 1) + 9, BuildingPageTop + 53);
    EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), row.Page) << row.Button;
    EXPECT_EQ(GameState.SelectedContractSlot, row.Selected) << row.Button;
  }
  EXPECT_EQ(MainForm->vt(2)->Cell(), 1);  // a contract, not the chosen one
  EXPECT_EQ(ButtonNumber("vt10", "vt"), 10);
  EXPECT_EQ(ButtonNumber("vtx", "vt"), 0);
  EXPECT_EQ(ButtonNumber("vt", "vt"), 0);
}

// The trade centre's areas (the subsidy page, cancelling the chosen contract), the
// subsidy page's level and arrows, and the market's customs level.
TEST_F(HarbourButtonsTest, TradeCentreSubsidyAndCustomsButtons) {
  for (int32_t slot = 0; slot < ContractSlots; ++slot) SetTradeContract(0, slot, TTradeContract{});
  SetTradeContract(0, 3, TTradeContract{1, Holz, 1, 1, 12});
  GameState.SelectedContractSlot = 3;
  Players[0].Money = 1000;
  MainForm->AABauObjPanel->SetPageIndex(6);
  MainForm->AAGebaeudeNoteBook->SetPageIndex(22);
  Click(100, BuildingPageTop + 130);  // cancel: the fee of 12 months
  EXPECT_EQ(GetTradeContract(0, 3).Partner, NoPartner);
  EXPECT_EQ(Players[0].Money, 1000 - 120);
  Click(100, BuildingPageTop + 170);  // the subsidy page
  ASSERT_EQ(MainForm->AABauObjPanel->PageIndex(), 12);

  GameState.SubsidyGood = 19;
  Click(170, PanelTop + 100);  // next good: from 19 to 0
  EXPECT_EQ(GameState.SubsidyGood, 0);
  Click(25, PanelTop + 100);  // previous: back to 19
  EXPECT_EQ(GameState.SubsidyGood, 19);
  GameState.Subsidies[0][19] = 3;
  Click(100, PanelTop + 220);  // the level picture: 3 wraps to 0
  EXPECT_EQ(GameState.Subsidies[0][19], 0);
  EXPECT_EQ(MainForm->Image("Subventionenimage").Cell(), 0);
  Click(100, PanelTop + 300);  // the way back
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 6);

  MainForm->AAGebaeudeNoteBook->SetPageIndex(23);
  const int32_t cells[] = {1, 2, 3, 0};
  for (int32_t cell : cells) {
    Click(100, BuildingPageTop + 110);
    EXPECT_EQ(MainForm->Zollimage->Cell(), cell);
  }
}

TEST_F(HarbourButtonsTest, ThePagesWithTheirPictures) {
  const TSamplePictures pictures;
  ASSERT_TRUE(pictures.Ok());
  pictures.Load(*MainForm, "HandWare.bmp", "HandelsWaren", 41, 1);
  pictures.Load(*MainForm, "view/heinkauf.bmp", "heinkauf");
  pictures.Load(*MainForm, "view/hverkauf.bmp", "hverkauf");
  for (int32_t i = 0; i < 11; ++i) Put(THarbourBoard::SellOffers, i, (i * 7) % 20, 10 + i, 5 + i);
  for (int32_t i = 0; i < 4; ++i) Put(THarbourBoard::BuyRequests, i, (i * 5) % 20, 20, 4);
  Players[0].StorageCapacity[0] = 380;
  Players[0].Stocks[0] = 300;
  OpenHarbourBuyPage();
  Input().Move(PictureX(3), BuyY(3));
  SaveScreenFrame("harbour-buy-page");
  OpenHarbourSellPage();
  Input().Move(PictureX(1), SellY(1));
  SaveScreenFrame("harbour-sell-page");
  EXPECT_EQ(MainForm->hverkaufgut(1)->Cell(), 0);
}

}  // namespace
