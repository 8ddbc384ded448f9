/*
 * Carries an offer from the sell pages to the shared board and refreshes the figures those pages
 * show. A page's level pictures give a quantity and a price; AddMarketOffer checks the offer on
 * the seller's side and hands it to MarketOutcalls, and PlaceMarketOffer checks again, fills a
 * board entry and takes the goods out of stock. CurrentMarketGood serves the one-good page,
 * MarketLabelGood the info labels and MarkedSellGoods the bulk offer. Figures that rest on Balance
 * need UpdatePlayerTotals to have run before.
 */
#include "world/MarketOffers.h"

#include <algorithm>
#include <array>
#include <string>

#include "world/EconomyOutcalls.h"
#include "world/MarketOutcalls.h"
#include "world/MarketPrices.h"
#include "world/PanelLinks.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/Random.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t MarketSellPage = 7;
// Values for the quantity gauge only, by level; the quantity offered comes from
// OfferedQuantityAtLevel.
constexpr std::array<int32_t, OfferLevels> LevelGaugeValues = {5, 15, 30, 46, 20};

bool IsGood(int32_t good) { return good >= 0 && good < GoodsCount; }
bool IsMarketGood(int32_t good) { return good >= 0 && good < MarketGoodsCount; }

int32_t LocalPlayer() { return GameState.LocalPlayer; }

int32_t FreeOfferEntry() {
  for (int32_t i = 0; i < OfferSlots; ++i)
    if (GameState.OfferBoard[i].Seller == NoOwner) return i;
  return -1;
}

// The local player hears of another seller's offer while owning a "Markt".
void RemarkOnOffer(int32_t seller) {
  const int32_t local = LocalPlayer();
  if (seller == local || !IsPlayerIndex(local) || Players[local].BuildingCounts[btMarkt] < 1) return;
  const int32_t pick = PresentationRandomInt(2);
  if (pick == 1) {
    const int32_t remark = PresentationRandomInt(5);
    PlayerEconomyOutcalls.SayAdvisor(TAdvisorGroup::P, remark + 20, 1500);
  } else {
    const int32_t remark = PresentationRandomInt(8);
    PlayerEconomyOutcalls.SayAdvisor(TAdvisorGroup::K, remark + 11, 2500);
  }
}

// Quantity x price of an offer; 64 bits, as a large stock at a high price runs past 32.
int64_t OfferTotal(int32_t quantity, int32_t price) { return static_cast<int64_t>(quantity) * price; }

// Clamped because the result indexes LevelGaugeValues and selects a price: a cell of -1 counts as
// level 0, 7 as level 4.
int32_t ImageLevel(const char* image) { return std::clamp(GetImageCell(image), 0, OfferLevels - 1); }

void ShowGoodInfo(int32_t good) {
  SetImageCell("verk1mousemoveimage", good);
  SetLabelText("verk1preislab", std::to_string(GameState.MarketPrices[good]));
  SetLabelText("verk1anzahllab", std::to_string(LocalStock(good)));
}

}  // namespace

int32_t OfferedQuantityAtLevel(int32_t player, int32_t good, int32_t level) {
  const int32_t stock = IsPlayerIndex(player) && IsGood(good) ? Players[player].Stocks[good] : 0;
  if (stock < 1) return 0;
  // With a stock of 100, level 0 gives 16. At level 4, balances adding up to 130 give -30, raised
  // to 0; balances adding up to -20 give 120, cut to 100.
  return std::clamp(OfferQuantityAtLevel(player, good, level), 0, stock);
}

bool AddMarketOffer(int32_t seller, int32_t good, int32_t quantity, int32_t price, int32_t dayTick) {
  if (!IsPlayerIndex(seller) || !IsMarketGood(good) || !PlayerEconomyOutcalls.OwnsPlayer(seller)) return false;
  // Never more than the stock, never nothing or less: goods are not made from offers.
  if (quantity < 1 || quantity > Players[seller].Stocks[good]) return false;
  // Told here at once; the authority looks for room again when it places the offer.
  if (FreeOfferEntry() < 0) {
    TellTradeVerdict(seller, TTradeVerdict::NoRoom);
    return false;
  }
  // Unbound, this places the offer before it returns, so the stock is already lower when the
  // caller goes on.
  return MarketOutcalls.RequestOffer(TMarketOffer{seller, good, quantity, price, dayTick});
}

TTradeVerdict PlaceMarketOffer(const TMarketOffer& o) {
  // Tested anew, as the request may have been made on another machine against an older stock.
  if (!IsPlayerIndex(o.Seller) || !IsMarketGood(o.Good) || o.Quantity < 1 || o.UnitPrice < 0)
    return TTradeVerdict::Gone;
  int32_t& stock = Players[o.Seller].Stocks[o.Good];
  if (o.Quantity > stock) return TTradeVerdict::Goods;
  const int32_t entry = FreeOfferEntry();
  if (entry < 0) {
    TellTradeVerdict(o.Seller, TTradeVerdict::NoRoom);
    return TTradeVerdict::NoRoom;
  }
  // No refusal is possible from here on, so board and stock change together or not at all. The
  // entry's Spare value is carried over from what stood there.
  GameState.OfferBoard[entry] =
      TOfferEntry{o.Seller, o.Good, o.Quantity, o.UnitPrice, o.DayTicks, GameState.OfferBoard[entry].Spare};
  // Taken off before the stocks are sent, so that goods lying in the offer are not reported as
  // still in stock. With 40 in stock and 25 offered, 15 stay.
  stock -= o.Quantity;
  PlayerEconomyOutcalls.SendPlayerStocks(o.Seller);
  RemarkOnOffer(o.Seller);
  PlayerEconomyOutcalls.SyncOfferBoard();
  return TTradeVerdict::Taken;
}

void ComputeOfferPrice() {
  const int32_t good = GameState.CurrentMarketGood;
  GameState.OfferQuantity = OfferedQuantityAtLevel(LocalPlayer(), good, ImageLevel("Verk2mengei"));
  GameState.OfferPrice = OfferPriceAtLevel(good, ImageLevel("verk2preisi"));
}

void OfferCurrentGood() {
  const int32_t good = GameState.CurrentMarketGood;
  // The levels' share of the stock as it is at the click: the stock moves on while
  // the page stands, and the player reads the levels, not an old count.
  ComputeOfferPrice();
  if (GameState.OfferQuantity > 0)
    AddMarketOffer(LocalPlayer(), good, GameState.OfferQuantity, GameState.OfferPrice, GameState.DayTicks);
  RefreshMarketSellPage();
}

void OfferMarkedGoods() {
  const int32_t quantityLevel = ImageLevel("verkmenge");
  const int32_t priceLevel = ImageLevel("verk1preis");
  for (int32_t good = 0; good < MarketGoodsCount; ++good) {
    if (GameState.MarkedSellGoods[good] != 1) continue;
    // Each good is measured against its own stock at the two shared levels. One refused offer does
    // not stop the loop, and the marks are left set.
    const int32_t quantity = OfferedQuantityAtLevel(LocalPlayer(), good, quantityLevel);
    if (quantity > 0)
      AddMarketOffer(LocalPlayer(), good, quantity, OfferPriceAtLevel(good, priceLevel), GameState.DayTicks);
  }
}

void SelectMarketGood(int32_t good) {
  if (!IsMarketGood(good)) return;
  GameState.CurrentMarketGood = good;
  SetNotebookPage("AABauObjPanel", MarketSellPage);
  GameState.OfferPrice = GameState.MarketPrices[good];
  RefreshMarketSellPage();
}

void ShowMarketGoodInfo(int32_t good) {
  if (!IsMarketGood(good)) return;
  // Kept so that RefreshCurrentGoodInfo can redraw the labels later without a hover.
  GameState.MarketLabelGood = good;
  ShowGoodInfo(good);
}

void RefreshCurrentGoodInfo() {
  if (IsMarketGood(GameState.MarketLabelGood)) ShowGoodInfo(GameState.MarketLabelGood);
}

void RefreshMarketGoodImage() { SetImageCell("verk2gutimage", GameState.CurrentMarketGood); }

void RefreshMarketSellPage() {
  if (!IsMarketGood(GameState.CurrentMarketGood) || !IsPlayerIndex(LocalPlayer())) return;
  // Brings the balances up to date before the gauge and the level 4 quantity read them.
  EconomyOutcalls.UpdatePlayerTotals();
  ShowSellGoodFigures();
}

void ShowSellGoodFigures() {
  const int32_t good = GameState.CurrentMarketGood;
  if (!IsMarketGood(good) || !IsPlayerIndex(LocalPlayer())) return;
  RefreshMarketGoodImage();
  // Recomputes OfferQuantity and OfferPrice in GameState from the pictures, so the labels below
  // must come after it.
  ComputeOfferPrice();
  PlayerEconomyOutcalls.DrawMarketGauge(28, 35, Players[LocalPlayer()].Balance[good], "verk2rotekugel");
  PlayerEconomyOutcalls.DrawMarketGauge(126, 35, LevelGaugeValues[ImageLevel("Verk2mengei")], "verk2blauekugel");
  SetLabelText("verk2menge", std::to_string(GameState.OfferQuantity));
  SetLabelText("verk2preis", std::to_string(GameState.OfferPrice));
  SetLabelText("verk2gesamt", std::to_string(OfferTotal(GameState.OfferQuantity, GameState.OfferPrice)));
}

void RefreshMarketBuyPage() {
  const int32_t quantityLevel = ImageLevel("verkmenge");
  const int32_t priceLevel = ImageLevel("verk1preis");
  int64_t sum = 0;
  for (int32_t good = 0; good < MarketGoodsCount; ++good) {
    if (GameState.MarkedSellGoods[good] != 1) continue;
    // Marked goods of 10 pieces at 30 and 25 pieces at 8 add up to 500; a good without stock adds
    // 0.
    sum += OfferTotal(OfferedQuantityAtLevel(LocalPlayer(), good, quantityLevel), OfferPriceAtLevel(good, priceLevel));
  }
  SetLabelText("verk1gesamtpreis", std::to_string(sum));
}

void ShowMarkedGoodsFigures() {
  RefreshCurrentGoodInfo();
  RefreshMarketBuyPage();
}

void RefreshTradePageGoods() {
  EconomyOutcalls.UpdatePlayerTotals();
  for (int32_t good = 0; good < MarketGoodsCount; ++good) {
    const std::string flag = "fahne" + std::to_string(good + 1);
    const std::string picture = "vk" + std::to_string(good + 1);
    const int32_t level = GoodStockLevel(good);
    // GoodStockLevel's 255 for no stock fails this test and hides both controls; the flag then
    // keeps its old cell.
    const bool shown = level <= 4;
    SetControlVisible(flag, shown);
    SetControlVisible(picture, shown);
    if (shown) SetImageCell(flag, level);
  }
}

int32_t LocalStock(int32_t good) {
  const int32_t local = GameState.LocalPlayer;
  return IsPlayerIndex(local) && IsGood(good) ? Players[local].Stocks[good] : 0;
}
