/*
 * Copies settings from GameState and the local player's record into the image cells of the side
 * panel. Values are cut to their low 16 bits, so -1 would arrive as 65535.
 */
#include "simulation/PanelState.h"

#include <cstdint>

#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/WorldData.h"

namespace {

// The controls hold 16-bit cells.
int32_t Cell(int32_t value) { return static_cast<uint16_t>(value); }

}  // namespace

void ApplyStateToPanelImages() {
  auto& g = GameState;
  static constexpr const char* BuyModeButtons[] = {"Kaufen_billig_Image", "Kaufen_wenig_Image", "Kaufen_Bedarf_Image",
                                                   "Kaufen_alle_Image"};
  const int32_t buyMode = g.BuyMode;
  // Cleared first, so that at most one buy button is set afterwards; a mode outside 0..3 sets
  // none.
  PageOutcalls.ClearMarketBuyModeButtons();
  if (buyMode >= 0 && buyMode < 4) {
    SetImageCell(BuyModeButtons[buyMode], 1);
    PageOutcalls.DrawMarketBuyPage(buyMode);
  }
  // Without a valid local player there is no record to read, and these two cells keep their
  // values.
  if (IsPlayerIndex(g.LocalPlayer)) {
    const auto& local = Players[g.LocalPlayer];
    SetImageCell("alkoholsteuerimgae", Cell(local.AlcoholTaxLevel));
    SetImageCell("Krankenfplegeimage", Cell(local.HospitalCare));
  }
  SetImageCell("buecherimage", Cell(g.LevelFee));
  SetImageCell("Theathersonder", Cell(g.Levels[6]));
  SetImageCell("Preis20", Cell(g.Levels[4]));
  // UpdateHealthAndArena reads some of the cells set here, such as "Krankenforschung", back as its
  // input.
  SetImageCell("oeffnungsdauer20", Cell(g.Levels[5]));
  SetImageCell("Krankenforschung", Cell(g.Levels[3]));
  SetImageCell("krankenkurse", Cell(g.Levels[2]));
  SetImageCell("technikstand", Cell(g.Levels[1]));
  SetImageCell("vorstellungen39", Cell(g.Levels[0]));
  PageOutcalls.OpenBuildMenu();
}
