/*
 * Fills the form loader's handler table for the market pages, pairing a control's name plus its
 * event with a closure that calls one market function. Pictures that come in series are registered
 * in loops, and each closure keeps its own copy of the index. The market functions hold all the
 * logic; here events are only translated, with the right mouse button passed on as a flag where a
 * click has two meanings.
 */
#include "shell/MarketPages.h"

#include <string>

#include "world/MarketButtons.h"
#include "world/MarketBuyPage.h"
#include "world/OfferBoard.h"

namespace {

constexpr int32_t FirstOfferPicture = 16;  // UiImage16 .. UiImage24
// The position in this list is the mode number handed to ClickBuyModeButton, so reordering the
// names changes what each button does.
constexpr const char* ModeButtons[BuyModes] = {"Kaufen_billig_Image", "Kaufen_wenig_Image", "Kaufen_Bedarf_Image",
                                               "Kaufen_alle_Image"};

// Drops the event's arguments. It takes a plain function pointer, so a lambda passed here must
// capture nothing.
TMouseEvent Down(void (*act)()) {
  return [act](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { act(); };
}

}  // namespace

void AddMarketPageHandlers(THandlerTable& t) {
  for (int32_t k = 0; k < OffersPerBuyPage; ++k) {
    const std::string name = "UiImage" + std::to_string(FirstOfferPicture + k);
    t[name + "MouseDown"] =
        TMouseEvent([k](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ClickOfferPicture(k); });
    t[name + "MouseMove"] = TMouseMoveEvent([k](TObject*, TShiftState, int32_t, int32_t) { HoverOfferPicture(k); });
  }
  for (int32_t mode = 0; mode < BuyModes; ++mode)
    t[std::string(ModeButtons[mode]) + "MouseDown"] = TMouseEvent(
        [mode](TObject*, TMouseButton b, TShiftState, int32_t, int32_t) { ClickBuyModeButton(mode, b == mbRight); });
  t["UiImage25MouseDown"] = Down(BackToSellPage);
  t["yurueckyumeinkaufMouseDown"] = Down(BackToBuyPage);
  // Goods count from 1, unlike the offers above.
  for (int32_t button = 1; button <= MarketGoodsCount; ++button) {
    const std::string name = "vk" + std::to_string(button);
    t[name + "MouseDown"] = TMouseEvent(
        [button](TObject*, TMouseButton b, TShiftState, int32_t, int32_t) { ClickSellGood(button, b == mbRight); });
    t[name + "MouseMove"] =
        TMouseMoveEvent([button](TObject*, TShiftState, int32_t, int32_t) { HoverSellGood(button); });
  }
  t["verkmengeMouseDown"] = Down([] { ClickBulkLevel("verkmenge"); });
  t["verk1preisMouseDown"] = Down([] { ClickBulkLevel("verk1preis"); });
  t["verk1goMouseDown"] = Down(ClickOfferMarkedGoods);
  t["Verk2mengeiMouseDown"] = Down(ClickOfferQuantityLevel);
  t["verk2preisiMouseDown"] = Down(ClickOfferPriceLevel);
  t["Image3MouseDown"] = Down(ClickOfferCurrentGood);
  t["Verk2zurueckMouseDown"] = Down(BackToSellPage);
}
