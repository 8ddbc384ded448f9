/*
 * Turns clicks and hovers on the sell pages into changes of marks, levels and offers. The chosen
 * levels are held in the pictures' cells, so a handler steps the picture first and refreshes the
 * figures after. Once an offer has been tried, the pages are drawn again from the board and the
 * stocks as they then stand.
 */
#include "world/MarketButtons.h"

#include "world/MarketBuyPage.h"
#include "world/MarketOffers.h"
#include "world/MarketPrices.h"
#include "world/PanelLinks.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/PlayerStocks.h"
#include "world/SoundOutcalls.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t LevelSound = 65, OfferSound = 67;

}  // namespace

void ClickSellGood(int32_t button, bool rightButton) {
  const int32_t good = button - 1;
  if (good < 0 || good >= MarketGoodsCount) return;
  // Only the stocks this machine runs: the others' come from their own machines.
  const int32_t local = GameState.LocalPlayer;
  // Clamped before the stock test below, so that the test sees the clamped figure; the stocks are
  // sent only when ClampStocksOf reports true.
  if (PlayerEconomyOutcalls.OwnsPlayer(local) && ClampStocksOf(local)) PlayerEconomyOutcalls.SendPlayerStocks(local);
  // 20 pieces bring the message, 21 let the click through, for either mouse button.
  if (LocalStock(good) < LeastStockToMark) {
    SetStatusText("Sie haben zu wenig Waren zum Verkaufen");
    return;
  }
  if (rightButton)
    SelectMarketGood(good);
  else
    ToggleMarkedGood(good);
}

void HoverSellGood(int32_t button) { ShowMarketGoodInfo(button - 1); }

int32_t StepLevelPicture(const char* image) {
  const int32_t cell = GetImageCell(image);
  // Cell 3 gives 4; cell 4, a negative cell or one above 4 gives 0.
  const int32_t next = cell >= 0 && cell < OfferLevels - 1 ? cell + 1 : 0;
  SetImageCell(image, next);
  return next;
}

void ClickBulkLevel(const char* image) {
  SoundOutcalls.PlaySoundEffect(LevelSound);
  StepLevelPicture(image);
  RefreshMarketBuyPage();
  RefreshTradePageGoods();
}

void ClickOfferMarkedGoods() {
  SoundOutcalls.PlaySoundEffect(OfferSound);
  OfferMarkedGoods();
  DrawMarketBuyPage(GameState.BuyMode);
  RefreshMarketBuyPage();
  RefreshCurrentGoodInfo();
  RefreshTradePageGoods();
}

void ClickOfferQuantityLevel() {
  StepLevelPicture("Verk2mengei");
  SetSellAmountByLevel();
}

void ClickOfferPriceLevel() {
  StepLevelPicture("verk2preisi");
  ComputeOfferPrice();
  RefreshMarketSellPage();
}

void ClickOfferCurrentGood() {
  OfferCurrentGood();
  DrawMarketBuyPage(GameState.BuyMode);
  // The offer may have used up the stock; with nothing left to sell, the bulk page is shown again.
  if (LocalStock(GameState.CurrentMarketGood) < 1) OpenMarketSellPage();
}

void BackToSellPage() { OpenMarketSellPage(); }

void BackToBuyPage() {
  DrawMarketBuyPage(GameState.BuyMode);
  SetNotebookPage("AABauObjPanel", MarketBuyPanelPage);
}
