// The market pages through the window: the order buttons turn pages, a click buys
// the offer its picture shows, hovering shows an offer, the goods buttons mark or
// open the one-good page. Each page is composed into frames/ as BMP.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ComposedFrameFile.h"
#include "MainWindowFixture.h"
#include "world/MarketBuyPage.h"
#include "world/MarketOffers.h"
#include "world/NetOutcalls.h"
#include "world/OfferBoard.h"
#include "world/PlayerCommands.h"
#include "world/TextTables.h"

namespace {

constexpr int32_t PanelTop = 220;

// Pictures for the strips of the market pages, so that the frames show what the
// cells say: every cell a coloured field with its text.
void PaintStrip(TUiClip& clip, int32_t width, int32_t height, const std::vector<std::string>& texts) {
  TBitmap picture;
  const int32_t cells = static_cast<int32_t>(texts.size());
  picture.SetSize(width, height * cells);
  TCanvas& c = *picture.Canvas();
  for (int32_t i = 0; i < cells; ++i) {
    const bool lit = i % 2 == 1 && cells == 2;
    c.Brush.Color = texts[size_t(i)].empty() ? platform::RGB(30, 30, 30)
                    : lit                    ? platform::RGB(230, 200, 90)
                                             : platform::RGB(120 + 6 * (i % 21), 90 + 7 * (i % 13), 60 + 9 * (i % 11));
    c.FillRect(platform::RECT{0, i * height, width, (i + 1) * height});
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOut(2, i * height + 2, texts[size_t(i)]);
    c.Brush.Style = TBrushStyle::bsSolid;
  }
  clip.SetBitmap(&picture);
  clip.SetRows(static_cast<uint16_t>(cells));
  clip.SetColumns(1);
}

void PaintMarketPictures() {
  std::vector<std::string> goods;
  for (int32_t g = 0; g < 20; ++g) goods.emplace_back(GoodsNames[size_t(g)]);
  goods.emplace_back("");
  for (int32_t g = 0; g < 20; ++g) goods.push_back(std::string(GoodsNames[size_t(g)]) + " *");
  PaintStrip(dynamic_cast<TUiPicClip&>(*MainForm->FindComponent("HandelsWaren")).Clip, 56, 44, goods);
  const auto button = [](const char* image, const char* text) {
    TUiImage& i = *MainForm->FindImage(image);
    PaintStrip(i.Clip, i.Width(), i.Height(), {text, text});
  };
  button("Kaufen_billig_Image", "billig");
  button("Kaufen_wenig_Image", "wenig");
  button("Kaufen_Bedarf_Image", "Bedarf");
  button("Kaufen_alle_Image", "alle");
  button("UiImage25", "Verkaufen");
  button("yurueckyumeinkauf", "Kaufen");
  button("verk1go", "Anbieten");
  button("Image3", "Anbieten");
  button("Verk2zurueck",
         "Zur\xfc"
         "ck");  // the canvas writes Windows-1252
  for (int32_t g = 0; g < 20; ++g) {
    TUiImage& vk = *MainForm->FindImage("vk" + std::to_string(g + 1));
    PaintStrip(vk.Clip, vk.Width(), vk.Height(), {goods[size_t(g)].substr(0, 5), goods[size_t(g)].substr(0, 5)});
    TUiImage& flag = *MainForm->FindImage("fahne" + std::to_string(g + 1));
    PaintStrip(flag.Clip, flag.Width(), flag.Height(), {" ", " ", " ", " ", " "});
  }
  for (const char* level : {"verkmenge", "verk1preis", "Verk2mengei", "verk2preisi"}) {
    TUiImage& i = *MainForm->FindImage(level);
    PaintStrip(i.Clip, i.Width(), i.Height(), {"Stufe 1", "Stufe 2", "Stufe 3", "Stufe 4", "Stufe 5"});
  }
}

class MarketPagesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    NetOutcalls.NetChargeMoney = [](int32_t p, int32_t a) { ChargeMoney(p, a); };
    NetOutcalls.NetCreditMoney = [](int32_t p, int32_t a) { CreditMoney(p, a); };
    for (const char* name : {"AABauObjPanel", "AABottomPanel", "AATopNotebook", "MapPanel"})
      MainForm->FindControl(name)->SetVisible(true);
    for (auto& e : GameState.OfferBoard) e = TOfferEntry{NoOwner, NoOwner, 0, 0, 0, 0};
    for (auto& p : Players) p.Money = 5000;
    GameState.LocalMarktSlot = 17;
    GameState.BuyMode = 3;
    GameState.BuyPage = 0;
    PaintMarketPictures();
  }
  void TearDown() override {
    NetOutcalls = UnboundNetOutcalls();
    MainWindowTest::TearDown();
  }
  static int32_t Cell(const std::string& image) { return MainForm->FindImage(image)->Cell(); }
  static std::string Text(const char* label) { return MainForm->FindLabel(label)->Caption(); }
  // The centre of offer picture k (0..8) on the screen.
  static std::pair<int32_t, int32_t> OfferPoint(int32_t k) {
    static const int32_t xs[] = {7, 72, 138}, ys[] = {90, 143, 196};
    return {xs[k % 3] + 28, PanelTop + ys[k / 3] + 22};
  }
  static void SaveFrame(const std::string& name) { SaveComposedFrame(name, platform::RGB(16, 24, 40)); }
};

TEST_F(MarketPagesTest, AClickBuysTheOfferItsPictureShows) {
  GameState.OfferBoard[0] = TOfferEntry{1, gErz, 10, 50, 0, 0};  // 500
  GameState.OfferBoard[1] = TOfferEntry{2, gHolz, 4, 10, 0, 0};  // 40: the cheapest
  GameState.OfferBoard[2] = TOfferEntry{0, gWein, 3, 20, 0, 0};  // the local player's own
  Click(140, 570);                                               // the trade tab: the buy page
  ASSERT_EQ(MainForm->AABauObjPanel->PageIndex(), 1);
  Click(4 + 20, PanelTop + 260 + 10);  // "billig": cheapest first
  EXPECT_EQ(GameState.BuyMode, 0);
  EXPECT_EQ(Cell("UiImage16"), gHolz);
  EXPECT_EQ(Cell("UiImage17"), gWein + OwnOfferCells);
  EXPECT_EQ(Cell("UiImage18"), gErz);
  EXPECT_EQ(Cell("UiImage19"), OfferBlankCell);
  const auto [x, y] = OfferPoint(1);
  Input().Move(x, y);  // the own offer: its cell + 21 and no total
  EXPECT_EQ(Cell("UiImage15"), gWein + OwnOfferCells);
  EXPECT_EQ(Text("StueckLabel"), "3");
  EXPECT_EQ(Text("GesamtLabel"), "0");
  Input().Move(OfferPoint(4).first, OfferPoint(4).second);  // a blank picture
  EXPECT_EQ(Cell("UiImage15"), OfferBlankCell);
  EXPECT_EQ(Text("PreisLabel"), " ");
  Input().Move(OfferPoint(0).first, OfferPoint(0).second);
  SaveFrame("market-buy-page");
  Click(OfferPoint(0).first, OfferPoint(0).second);  // board slot 1, not slot 0
  EXPECT_EQ(Players[0].Stocks[gHolz], 4);
  EXPECT_EQ(Players[0].Money, 4960);
  EXPECT_EQ(Players[2].Money, 5040);
  EXPECT_EQ(GameState.OfferBoard[0].Good, gErz);
  EXPECT_EQ(GameState.OfferBoard[1].Good, gWein);       // packed
  EXPECT_EQ(Cell("UiImage16"), gWein + OwnOfferCells);  // the page follows the board
}

TEST_F(MarketPagesTest, TheChosenOrderButtonTurnsThePagesBothWays) {
  for (int32_t i = 0; i < 20; ++i) GameState.OfferBoard[i] = TOfferEntry{1, gHolz, 1, i + 1, 0, 0};  // 3 pages
  const struct {
    int32_t Mode, Clicked;
    bool Right;
    int32_t Page, ModeAfter, PageAfter;
  } cases[] = {
      {3, 0, false, 1, 0, 1},                          // another order: chosen, page stays
      {0, 0, false, 1, 0, 2}, {0, 0, false, 2, 0, 0},  // forward, after the last page the first
      {0, 0, true, 0, 0, 2},  {0, 0, true, 2, 0, 1},   // back, before the first the last
      {2, 3, true, 2, 3, 2},
  };
  Click(140, 570);
  const int32_t xs[] = {4, 52, 100, 150};
  for (const auto& c : cases) {
    GameState.BuyMode = c.Mode;
    GameState.BuyPage = c.Page;
    Click(xs[c.Clicked] + 20, PanelTop + 270, c.Right);
    EXPECT_EQ(GameState.BuyMode, c.ModeAfter) << c.Mode << c.Clicked << c.Page;
    EXPECT_EQ(GameState.BuyPage, c.PageAfter) << c.Mode << c.Clicked << c.Page;
    for (int32_t m = 0; m < 4; ++m)
      EXPECT_EQ(Cell(std::string(m == 0   ? "Kaufen_billig_Image"
                                 : m == 1 ? "Kaufen_wenig_Image"
                                 : m == 2 ? "Kaufen_Bedarf_Image"
                                          : "Kaufen_alle_Image")),
                m == c.Clicked ? 1 : 0);
    EXPECT_EQ(Text("kaufenseite3"), std::to_string(c.PageAfter + 1) + "/3");
  }
}

TEST_F(MarketPagesTest, GoodsButtonsNeedTwentyOneAndMarkOrOpenTheGood) {
  Players[0].Stocks[2] = 20;  // a good the player has none of is not shown
  Players[0].Stocks[5] = 40;
  Click(140, 570, true);  // the trade tab's right button: the sell page
  ASSERT_EQ(MainForm->AABauObjPanel->PageIndex(), 2);
  const int32_t vk3x = 4 + 2 * 39 + 18, vk3y = PanelTop + 56 + 15;  // vk3: good 2
  Players[1].Stocks[2] = -5;                                        // another machine's player: left alone
  Click(vk3x, vk3y);
  EXPECT_EQ(GetStatusText(), "Sie haben zu wenig Waren zum Verkaufen");
  EXPECT_EQ(Cell("vk3"), 0);
  EXPECT_EQ(Players[1].Stocks[2], -5);
  Players[0].Stocks[2] = 21;
  Click(vk3x, vk3y);
  EXPECT_EQ(GameState.MarkedSellGoods[2], 1);
  EXPECT_EQ(Cell("vk3"), 1);
  SaveFrame("market-sell-page");
  Click(vk3x, vk3y, true);
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 7);
  EXPECT_EQ(GameState.CurrentMarketGood, 2);
  MainForm->FindImage("Verk2mengei")->SetCell(4);
  Click(10 + 40, PanelTop + 120 + 10);  // the quantity level wraps from 4 to 0
  EXPECT_EQ(Cell("Verk2mengei"), 0);
  SaveFrame("market-one-good-page");
  Click(110 + 40, PanelTop + 270 + 12);  // back
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 2);
  Click(4 + 45, PanelTop + 296 + 10);  // to the buy page
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 1);
}

// The one-good page offers what its levels say of the stock at the click, and the
// money comes when another player takes the offer, not before. The page was opened
// at 24 Korn ("Menge" 4 at 1/6); the stock grew to 250 before "Anbieten".
TEST_F(MarketPagesTest, AnOfferTakesItsShareOfTheStockAtTheClickAndPaysWhenBought) {
  GameState.MarketPrices[gKorn] = 70;
  Players[0].Stocks[gKorn] = 24;
  Click(140, 570, true);  // the sell page
  const int32_t vk1x = 4 + 18, vk1y = PanelTop + 56 + 15;
  Click(vk1x, vk1y, true);  // Korn on the one-good page
  ASSERT_EQ(MainForm->AABauObjPanel->PageIndex(), 7);
  ASSERT_EQ(Cell("Verk2mengei"), 0);  // 1/6
  MainForm->FindImage("verk2preisi")->SetCell(2);  // the market price
  Click(110 + 40, PanelTop + 120 + 10);            // the price level: "hoch", (70 / 2) x 3
  EXPECT_EQ(Text("verk2menge"), "4");
  EXPECT_EQ(Text("verk2preis"), "105");
  EXPECT_EQ(Text("verk2gesamt"), "420");
  Players[0].Stocks[gKorn] = 250;
  Click(10 + 40, PanelTop + 270 + 12);  // "Anbieten"
  const TOfferEntry& e = GameState.OfferBoard[0];
  EXPECT_EQ(e.Seller, 0);
  EXPECT_EQ(e.Good, gKorn);
  EXPECT_EQ(e.Quantity, 41);  // 250 / 6
  EXPECT_EQ(e.UnitPrice, 105);
  EXPECT_EQ(Players[0].Stocks[gKorn], 209);
  EXPECT_EQ(Players[0].Money, 5000);  // nothing paid for putting it up
  EXPECT_EQ(Text("verk2menge"), "34");  // the next offer: 209 / 6
  EXPECT_EQ(Text("verk2gesamt"), std::to_string(34 * 105));
  BuyMarketOffer(1, 0, true);  // a computer opponent takes it whole
  EXPECT_EQ(Players[0].Money, 5000 + 41 * 105);
  EXPECT_EQ(Players[1].Money, 5000 - 41 * 105);
  EXPECT_EQ(Players[1].Stocks[gKorn], 41);
}

// Every figure of the one-good page is what its label says: "Menge" the units
// "Anbieten" puts up (never below nothing, never above the stock), "Preis" the unit
// price of the level, "Gesamt" their product; and the bulk page's "Gesamt" the
// value of what its "Anbieten" puts up.
TEST_F(MarketPagesTest, TheSellPagesFiguresAreWhatTheirOfferPutsUp) {
  GameState.MarketPrices[gHolz] = 40;
  const struct {
    int32_t Stock, Balances, Level, PriceLevel;
    int32_t Quantity, Price;
  } cases[] = {
      {250, 0, 0, 0, 41, 11},   // 1/6 at "niedrig": (2 x 40) / 7
      {250, 0, 1, 1, 62, 20},   // 1/4 at "günstig": the half
      {250, 0, 2, 2, 175, 40},  // 7/10: (250 / 10) x 7
      {250, 0, 3, 3, 250, 60},  // all of it, (40 / 2) x 3
      {250, 100, 4, 4, 150, 104},  // above what the players need: 250 - 100, (40 / 3) x 8
      {250, 300, 4, 2, 0, 40},  // the players need more than there is: nothing
      {5, 0, 0, 2, 0, 40},      // 5 / 6
      {-7, 0, 3, 2, 0, 40},     // a stock below nothing offers nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Stock << " level " << c.Level << " balances " << c.Balances);
    for (auto& e : GameState.OfferBoard) e = TOfferEntry{NoOwner, NoOwner, 0, 0, 0, 0};
    Players[0].Stocks[gHolz] = c.Stock;
    for (int32_t p = 0; p < 4; ++p) Players[p].Balance[gHolz] = p == 1 ? c.Balances : 0;
    GameState.CurrentMarketGood = gHolz;
    MainForm->FindImage("Verk2mengei")->SetCell(c.Level);
    MainForm->FindImage("verk2preisi")->SetCell(c.PriceLevel);
    ShowSellGoodFigures();
    EXPECT_EQ(Text("verk2menge"), std::to_string(c.Quantity));
    EXPECT_EQ(Text("verk2preis"), std::to_string(c.Price));
    EXPECT_EQ(Text("verk2gesamt"), std::to_string(c.Quantity * c.Price));
    OfferCurrentGood();
    EXPECT_EQ(GameState.OfferBoard[0].Quantity, c.Quantity);
    EXPECT_EQ(GameState.OfferBoard[0].Seller, c.Quantity > 0 ? 0 : NoOwner);
    // The same good marked alone on the bulk page at the same levels.
    for (auto& e : GameState.OfferBoard) e = TOfferEntry{NoOwner, NoOwner, 0, 0, 0, 0};
    Players[0].Stocks[gHolz] = c.Stock;
    for (int32_t g = 0; g < 20; ++g) GameState.MarkedSellGoods[g] = g == gHolz ? 1 : 0;
    MainForm->FindImage("verkmenge")->SetCell(c.Level);
    MainForm->FindImage("verk1preis")->SetCell(c.PriceLevel);
    RefreshMarketBuyPage();
    EXPECT_EQ(Text("verk1gesamtpreis"), std::to_string(c.Quantity * c.Price));
    OfferMarkedGoods();
    EXPECT_EQ(GameState.OfferBoard[0].Quantity, c.Quantity);
  }
}

}  // namespace
