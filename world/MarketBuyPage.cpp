/*
 * Draws one page of nine offers from an ordered view of the board and turns clicks and hovers on
 * them into purchases and details. DrawMarketBuyPage records in Shown which board slot each
 * picture stands for and what it held; OfferOfPicture later compares that record with the live
 * board, so an offer that has changed since is not bought in its place. Page, mode and marks lie
 * in GameState. The rest opens the buy and sell pages and keeps the sell page's marks and amount.
 */
#include "world/MarketBuyPage.h"

#include <algorithm>
#include <array>
#include <string>

#include "world/EconomyOutcalls.h"
#include "world/MarketOffers.h"
#include "world/OfferBoard.h"
#include "world/PanelLinks.h"
#include "world/SoundOutcalls.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t ClickSound = 31;
constexpr int32_t PanelFirstPicture = 16;  // UiImage16 .. UiImage24
constexpr int32_t LargePicture = 15;
constexpr int32_t LeastStockForAnOffer = 11;
constexpr std::array<int32_t, 5> SellAmounts = {5, 15, 30, 46, 20};
constexpr const char* ModeButtons[BuyModes] = {"Kaufen_billig_Image", "Kaufen_wenig_Image", "Kaufen_Bedarf_Image",
                                               "Kaufen_alle_Image"};

// What each picture showed when the page was last drawn: a click takes exactly
// that offer, or nothing.
struct TShown {
  // Marks a blank picture; the default must stay below 0, since slot 0 is a real entry.
  int32_t Slot = -1;
  TOfferEntry Seen{};
};
std::array<TShown, OffersPerBuyPage> Shown;

std::string Picture(int32_t n) { return "UiImage" + std::to_string(n); }

bool IsPicture(int32_t picture) { return picture >= 0 && picture < OffersPerBuyPage; }

// The slot number alone proves nothing, as a freed entry can be filled by a new offer. An entry
// with the same seller, good, quantity and price counts as the same offer; its other fields are
// not compared.
bool Same(const TOfferEntry& a, const TOfferEntry& b) {
  return a.Seller == b.Seller && a.Good == b.Good && a.Quantity == b.Quantity && a.UnitPrice == b.UnitPrice;
}

// Good 3 shows cell 3 from another seller and cell 24 from the local player.
int32_t OfferCell(const TOfferEntry& e) { return e.Seller == GameState.LocalPlayer ? e.Good + OwnOfferCells : e.Good; }

bool OwnsMarket() {
  const int32_t local = GameState.LocalPlayer;
  return IsPlayerIndex(local) && Players[local].BuildingCounts[btMarkt] >= 1;
}

}  // namespace

void DrawMarketBuyPage(int32_t mode) {
  for (int32_t n = LargePicture; n < PanelFirstPicture + OffersPerBuyPage; ++n)
    SetImageCell(Picture(n), OfferBlankCell);
  int32_t view[OfferSlots];
  const int32_t offers = OrderBuyView(mode, view);
  CountBuyPages();
  const std::string counter = std::to_string(GameState.BuyPage + 1) + "/" + std::to_string(GameState.BuyPageLast + 1);
  for (int32_t n = 1; n <= 4; ++n) SetLabelText("kaufenseite" + std::to_string(n), counter);
  GameState.BuyPageFirst = GameState.BuyPage * OffersPerBuyPage;
  for (int32_t k = 0; k < OffersPerBuyPage; ++k) {
    // Emptied before the test below, so that a picture past the last offer keeps no old slot for a
    // click to find. With 11 offers, the second page starts at place 9 and fills two pictures.
    Shown[static_cast<size_t>(k)] = TShown{};
    const int32_t place = GameState.BuyPageFirst + k;
    if (place >= offers) continue;
    const TOfferEntry& e = GameState.OfferBoard[view[place]];
    Shown[static_cast<size_t>(k)] = TShown{view[place], e};
    SetImageCell(Picture(PanelFirstPicture + k), OfferCell(e));
  }
}

void ClearMarketBuyModeButtons() {
  for (const char* button : ModeButtons) SetImageCell(button, 0);
}

int32_t OfferOfPicture(int32_t picture) {
  if (!IsPicture(picture)) return -1;
  const TShown& shown = Shown[static_cast<size_t>(picture)];
  if (shown.Slot < 0 || shown.Slot >= OfferSlots) return -1;
  const TOfferEntry& e = GameState.OfferBoard[shown.Slot];
  return IsMarketOffer(e) && Same(e, shown.Seen) ? shown.Slot : -1;
}

void ClickOfferPicture(int32_t picture) {
  const int32_t slot = OfferOfPicture(picture);
  if (slot < 0) {
    // The board moved on under the page: show what it holds now.
    if (IsPicture(picture) && Shown[static_cast<size_t>(picture)].Slot >= 0) DrawMarketBuyPage(GameState.BuyMode);
    // The redrawn page may show a different offer here, so this click buys nothing; the player has
    // to click again.
    return;
  }
  BuyMarketOffer(GameState.LocalPlayer, slot, false);
}

void HoverOfferPicture(int32_t picture) {
  const int32_t slot = OfferOfPicture(picture);
  if (slot < 0) {
    ClearOfferDetails();
    return;
  }
  SetImageCell(Picture(LargePicture), OfferCell(GameState.OfferBoard[slot]));
  ShowOfferDetails(slot);
}

void ShowOfferDetails(int32_t slot) {
  if (slot < 0 || slot >= OfferSlots || !IsMarketOffer(GameState.OfferBoard[slot])) {
    ClearOfferDetails();
    return;
  }
  const TOfferEntry& e = GameState.OfferBoard[slot];
  SetLabelText("StueckLabel", std::to_string(e.Quantity));
  SetLabelText("PreisLabel", std::to_string(e.UnitPrice));
  // An own offer shows a total of 0, while its unit price is shown as it stands.
  SetLabelText("GesamtLabel", std::to_string(e.Seller == GameState.LocalPlayer ? 0 : OfferTotal(e)));
}

void ClearOfferDetails() {
  SetImageCell(Picture(LargePicture), OfferBlankCell);
  for (const char* label : {"StueckLabel", "PreisLabel", "GesamtLabel"}) SetLabelText(label, " ");
}

void ClickBuyModeButton(int32_t mode, bool rightButton) {
  if (mode < 0 || mode >= BuyModes) return;
  SetImageCell(ModeButtons[mode], 1);
  if (GameState.BuyMode == mode) {
    if (rightButton)
      PreviousBuyPage();
    else
      NextBuyPage();
  } else {
    // BuyPage is not set back here; OpenMarketBuyPage is what returns to the first page.
    GameState.BuyMode = mode;
  }
  for (int32_t m = 0; m < BuyModes; ++m)
    if (m != mode) SetImageCell(ModeButtons[m], 0);
  DrawMarketBuyPage(GameState.BuyMode);
}

void OpenMarketBuyPage() {
  GameState.BuyPage = 0;
  // Asked before the cell is set to 1, so the sound plays only when the tab was not already up.
  if (GetImageCell("HandelsImage") == 0) SoundOutcalls.PlayChannel1Sound(ClickSound);
  SetImageCell("HandelsImage", 1);
  for (const char* tab : {"OptionsImage", "StatistikImage", "InfoImage", "BauImage"}) SetImageCell(tab, 0);
  DrawMarketBuyPage(GameState.BuyMode);
  SetNotebookPage("AABauObjPanel", MarketBuyPanelPage);
}

void OpenMarketSellPage() {
  RefreshSellPageControls();
  SetNotebookPage("AABauObjPanel", MarketSellPanelPage);
}

void RefreshSellPageControls() {
  // Good 0 becomes the labelled good, so the info labels start from the first good each time.
  ShowMarketGoodInfo(0);
  ShowMarkedGoods();
  RefreshTradePageGoods();
  RefreshMarketBuyPage();
}

void SetSellAmountByLevel() {
  EconomyOutcalls.UpdatePlayerTotals();
  const int32_t local = GameState.LocalPlayer;
  const int32_t good = GameState.CurrentMarketGood;
  const int32_t level = std::clamp(GetImageCell("Verk2mengei"), 0, static_cast<int32_t>(SellAmounts.size()) - 1);
  const bool enough = IsPlayerIndex(local) && good >= 0 && good < MarketGoodsCount &&
                      Players[local].Stocks[good] >= LeastStockForAnOffer;
  GameState.OfferQuantity = enough ? SellAmounts[static_cast<size_t>(level)] : 0;
  RefreshMarketSellPage();
}

void ToggleMarkedGood(int32_t good) {
  if (good < 0 || good >= MarketGoodsCount) return;
  // Any value other than 1 counts as unmarked and becomes 1.
  GameState.MarkedSellGoods[good] = GameState.MarkedSellGoods[good] == 1 ? 0 : 1;
  ShowMarkedGoods();
  RefreshMarketBuyPage();
}

void ShowMarkedGoods() {
  for (int32_t good = 0; good < MarketGoodsCount; ++good)
    SetImageCell("vk" + std::to_string(good + 1), GameState.MarkedSellGoods[good] == 1 ? 1 : 0);
}

void OpenBuyPageIfMarket() {
  // Without a market the request is dropped with no message.
  if (OwnsMarket()) OpenMarketBuyPage();
}

void SelectSellGoodIfMarket(int32_t good) {
  if (OwnsMarket()) SelectMarketGood(good);
}
