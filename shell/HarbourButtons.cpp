/*
 * Turns the mouse events of the harbour, trade centre, subsidy and contract pages into calls of
 * plain functions. AddHarbourButtons fills the window's handler table, mostly with small factories
 * that drop the event arguments an action has no use for. A row of numbered controls shares one
 * handler, which finds the control's number in the sender's name through ButtonNumber.
 * HoverHarbourSellButton adds the stock gauges to the hover labels of a consignment request.
 */
#include "shell/HarbourButtons.h"

#include <algorithm>
#include <charconv>

#include "components/Controls.h"
#include "simulation/PeriodicJobs.h"
#include "world/HarbourTrade.h"
#include "world/SidePanel.h"
#include "world/SubsidyPage.h"
#include "world/TradeContracts.h"
#include "world/WorldData.h"

namespace {

// A sender that is null or no component gives 0, just like a name outside the row, so one test
// covers both.
int32_t NumberOf(TObject* sender, std::string_view prefix) {
  auto* component = dynamic_cast<TComponent*>(sender);
  return component == nullptr ? 0 : ButtonNumber(component->Name(), prefix);
}

// A button of a numbered row: its number (1..) goes to `act` as a 0-based picture.
TMouseEvent PictureDown(const char* prefix, void (*act)(int32_t)) {
  // The handler keeps only the pointer to the prefix, so the text must outlive it, as a string
  // literal does.
  return [prefix, act](TObject* sender, TMouseButton, TShiftState, int32_t, int32_t) {
    if (const int32_t n = NumberOf(sender, prefix); n > 0) act(n - 1);
  };
}
TMouseMoveEvent PictureMove(const char* prefix, void (*act)(int32_t)) {
  return [prefix, act](TObject* sender, TShiftState, int32_t, int32_t) {
    if (const int32_t n = NumberOf(sender, prefix); n > 0) act(n - 1);
  };
}

// Left pages on, right pages back; the page is drawn again either way.
TMouseEvent Paging(void (*next)(), void (*prev)(), void (*show)()) {
  // Every button but the right one pages on. Showing comes last, after the step has been taken.
  return [next, prev, show](TObject*, TMouseButton button, TShiftState, int32_t, int32_t) {
    if (button == mbRight)
      prev();
    else
      next();
    show();
  };
}

TMouseEvent At(void (*act)(int32_t, int32_t)) {
  return [act](TObject*, TMouseButton, TShiftState, int32_t x, int32_t y) { act(x, y); };
}
TMouseEvent Down(void (*act)()) {
  return [act](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { act(); };
}

}  // namespace

int32_t ButtonNumber(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view digits = name.substr(prefix.size());
  int32_t n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole rest must be the number: "hgut3" gives 3, while "hgut3a" stops early and a number
  // too big for 32 bits reports an error, both giving 0.
  return error == std::errc{} && end == digits.data() + digits.size() ? n : 0;
}

void HoverHarbourSellButton(int32_t picture) {
  HoverHarbourSellPicture(picture);
  const int32_t entry = HarbourEntryOfPicture(THarbourBoard::BuyRequests, picture);
  const int32_t local = GameState.LocalPlayer;
  // A negative entry has no request behind it, so both indexes are checked before the tables are
  // read.
  if (entry < 0 || !IsPlayerIndex(local)) return;
  const TOfferEntry& e = GameState.HarbourBuyRequests[entry];
  if (!IsHarbourConsignment(e)) return;
  const TPlayerRecord& p = Players[local];
  // With 30 in stock a request for 12 leaves 18; one for 40 would leave -10 and counts as 1.
  const int32_t left = static_cast<int32_t>(std::max<int64_t>(int64_t{p.Stocks[e.Good]} - e.Quantity, 1));
  DrawContractGauges(p.StockGauge[e.Good], ComputeSaleQuotient(e.Good, left));
}

void AddHarbourButtons(THandlerTable& t) {
  // Page 10: buying from the ships.
  t["hgutMouseDown"] = PictureDown("hgut", ClickHarbourBuyPicture);
  t["hgutMouseMove"] = PictureMove("hgut", HoverHarbourBuyPicture);
  t["hafeneinkaufweiterMouseDown"] = Paging(NextHarbourBuyOffer, PrevHarbourBuyOffer, ShowHarbourBuyPage);
  t["Image4MouseDown"] = Down(OpenHarbourSellPage);
  // Page 11: selling to them.
  t["hverkaufgutMouseDown"] = PictureDown("hverkaufgut", ClickHarbourSellPicture);
  t["hverkaufgutMouseMove"] = PictureMove("hverkaufgut", HoverHarbourSellButton);
  t["hafeneinkaufweiterverkaufMouseDown"] = Paging(NextHarbourSellRequest, PrevHarbourSellRequest, ShowHarbourSellPage);
  t["Image5MouseDown"] = Down(OpenHarbourBuyPage);
  // The building pages, the subsidy and contract pages.
  t["HafenImage28MouseDown"] = At(ClickHarbourBuildingPage);
  t["HandelszentrumImage22MouseDown"] = At(ClickTradeCentre);
  // Unlike the picture rows, the number goes on as it is: counted from 1, and 0 for a foreign
  // name.
  t["vtMouseDown"] = [](TObject* sender, TMouseButton, TShiftState, int32_t, int32_t) {
    ClickContractButton(NumberOf(sender, "vt"));
  };
  t["SubimageMouseDown"] = At(ClickSubsidyPage);
  t["SubventionenimageMouseDown"] = Down(ClickSubsidyLevel);
  t["HvimageMouseDown"] = At(ClickTradeContractPage);
  t["ZollimageMouseDown"] = Down(CycleCustomsLevel);
}
