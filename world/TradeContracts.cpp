/*
 * Keeps each player's row of trade contracts and runs the page where a new one is put together. A
 * click on an empty slot's button selects the slot and opens the terms page; the arrows then
 * change ContractProposal and redraw, and the table stays untouched until AnswerTradeContract
 * judges the offer. Judging and cancelling both act on GameState.SelectedContractSlot, so a slot
 * must be selected first. SetTradeContract changes only the local table; its callers here follow
 * it with SendTradeContracts to pass the change on.
 */
#include "world/TradeContracts.h"

#include <algorithm>
#include <string>

#include "world/BuildingDialogs.h"
#include "world/ClickRange.h"
#include "world/MarketPrices.h"
#include "world/PanelLinks.h"
#include "world/PlayerCommands.h"
#include "world/PlayerRecord.h"
#include "world/SoundOutcalls.h"
#include "world/SubsidyPage.h"
#include "world/TextTables.h"
#include "world/TradeOutcalls.h"
#include "world/WorldData.h"

// A default proposal has no partner, which marks it as not begun: the terms page stays blank and
// leaving the page costs nothing for it.
TTradeContract ContractProposal;

namespace {

constexpr int32_t TermsSound = 71;
constexpr int32_t BlankCell = 20;
constexpr int32_t MonthStep = 6;
constexpr int32_t FeePerMonth = 10;
constexpr const char* PriceWords[] = {"Wenig", "Mittel", "Viel", "Wucher"};
constexpr const char* QuantityWords[] = {"Wenig", "Mittel", "Viel", "Maximal"};

int32_t Local() { return GameState.LocalPlayer; }
int32_t LastPlayer() { return std::clamp(GameState.LastPlayerIndex, 0, MaxPlayers - 1); }

bool IsPartnerFor(int32_t local, int32_t lastPlayer, int32_t p) { return p >= 0 && p <= lastPlayer && p != local; }

// The partner the search falls back on: the first (or last) allowed one.
int32_t FirstPartner(int32_t local, int32_t lastPlayer, bool fromTop) {
  // With local 0 and last player 3 the search gives 1 from below and 3 from the top; a player
  // alone gets NoPartner.
  for (int32_t i = 0; i <= lastPlayer; ++i) {
    const int32_t p = fromTop ? lastPlayer - i : i;
    if (p != local) return p;
  }
  return NoPartner;
}

// Clamped so that a foreign month count can neither pay the player nor cost more than 360; 18
// months cost 180.
int32_t Fee(const TTradeContract& c) { return std::clamp(c.Months, 0, MaxContractMonths) * FeePerMonth; }

// A contract's fee is no expense of the month.
void Charge(int32_t amount) { NetChargeMoneyUncounted(Local(), amount); }

// Wraps a level or good into 0..count-1 after a step (a foreign value first into range).
int32_t Cycle(int32_t value, int32_t step, int32_t count) {
  // Adding count keeps a step down from going negative: with count 4, level 0 and step -1 give (0
  // - 1 + 4) % 4 = 3, and level 3 stepped up gives 8 % 4 = 0.
  return (std::clamp(value, 0, count - 1) + step + count) % count;
}

void Edit(void (*change)(TTradeContract&)) {
  change(ContractProposal);
  ShowContractTermsPage();
}

// The table is cleared before the send because the outcall gets only the player's number, not the
// contract.
void EmptySlot(int32_t slot) {
  SetTradeContract(Local(), slot, TTradeContract{});
  TradeOutcalls.SendTradeContracts(Local());
}

struct TArea {
  TClickRange X, Y;
  void (*Action)();
};

void ClearTermsLabels() {
  for (const char* label : {"handels_vertaegepreis", "handels_vertaegeMenge", "handels_vertaegeGesamt", "vPartnerlabel",
                            "VPreislabel", "vMengelabel", "vLaufzeitlabel", "VWarenlabel"})
    SetLabelText(label, "");
}

}  // namespace

bool IsContractSlot(int32_t slot) { return slot >= 0 && slot < ContractSlots; }

TTradeContract GetTradeContract(int32_t player, int32_t slot) {
  if (!IsPlayerIndex(player) || !IsContractSlot(slot)) return {};
  // The reference to an array of five stops compiling if the row's length changes; the field order
  // must match SetTradeContract.
  const int32_t(&r)[5] = GameState.TradeContracts[player][slot];
  return TTradeContract{r[0], r[1], r[2], r[3], r[4]};
}

void SetTradeContract(int32_t player, int32_t slot, const TTradeContract& c) {
  if (!IsPlayerIndex(player) || !IsContractSlot(slot)) return;
  int32_t(&r)[5] = GameState.TradeContracts[player][slot];
  r[0] = c.Partner;
  r[1] = c.Good;
  r[2] = c.PriceLevel;
  r[3] = c.QuantityLevel;
  r[4] = c.Months;
}

bool IsValidContract(int32_t player, const TTradeContract& c) {
  // An empty slot passes whatever its other fields hold, so a caller that needs a real partner
  // must test for one as well.
  if (c.Partner == NoPartner) return true;
  return IsPlayerIndex(c.Partner) && c.Partner != player && c.Good >= 0 && c.Good < MarketGoodsCount &&
         c.PriceLevel >= 0 && c.PriceLevel <= 3 && c.QuantityLevel >= 0 && c.QuantityLevel <= 3 && c.Months >= 0 &&
         c.Months <= MaxContractMonths && c.Months % MonthStep == 0;
}

int32_t NextContractPartnerOf(int32_t local, int32_t lastPlayer, int32_t partner) {
  // Each step or wrap can land on the local player, so that test is repeated after every one. With
  // local 2, last player 2 and partner 1, p goes 2, 3, then 0. NoPartner gives 256, which wraps to
  // 0, so a fresh proposal begins with the lowest allowed partner.
  int32_t p = partner + 1;
  if (p == local) ++p;
  if (p > 3) p = 0;
  if (p == local) ++p;
  if (p > lastPlayer) p = 0;
  if (p == local) ++p;
  return IsPartnerFor(local, lastPlayer, p) ? p : FirstPartner(local, lastPlayer, false);
}

int32_t PrevContractPartnerOf(int32_t local, int32_t lastPlayer, int32_t partner) {
  // With local 0, last player 2 and partner 1, p goes 0, -1, 3, 0, -1, and the fallback from the
  // top gives 2.
  int32_t p = partner - 1;
  if (p == local) --p;
  if (p < 0) p = 3;
  if (p == local) --p;
  if (p > lastPlayer) p = 0;
  if (p == local) --p;
  // Below 0 (the local player is 0) the last partner follows, as a wrap would give.
  return IsPartnerFor(local, lastPlayer, p) ? p : FirstPartner(local, lastPlayer, true);
}

void ClickContractButton(int32_t button) {
  if (button < 1 || button > ContractButtons) return;
  const int32_t slot = button - 1;
  // Set before the redraw, which picks the selected button's cell by it. Ten buttons reach slots
  // 0..9; slot 10 has none.
  GameState.SelectedContractSlot = slot;
  UpdateTradeCenterPage();
  if (GetTradeContract(Local(), slot).Partner != NoPartner) return;
  ContractProposal = TTradeContract{};
  ShowContractTermsPage();
}

void UpdateTradeCenterPage() {
  for (int32_t k = 0; k < ContractButtons; ++k) {
    int32_t cell = 0;
    if (GetTradeContract(Local(), k).Partner != NoPartner) cell = k == GameState.SelectedContractSlot ? 2 : 1;
    SetImageCell("vt" + std::to_string(k + 1), cell);
  }
}

void ShowContractTermsPage() {
  SoundOutcalls.PlaySoundEffect(TermsSound);
  SetNotebookPage("AABauObjPanel", panel_page::TradeContracts);
  const TTradeContract& c = ContractProposal;
  const int32_t local = Local();
  // Until a partner is picked the page stays blank, though the other arrows already change the
  // proposal's fields.
  if (c.Partner == NoPartner || !IsPlayerIndex(local) || c.Good < 0 || c.Good >= MarketGoodsCount) {
    SetImageCell("Vertragsgut", BlankCell);
    ClearTermsLabels();
    return;
  }
  SetImageCell("Vertragsgut", c.Good);
  // Without at least one unit in stock no offer is worked out, and quantity and total show 0.
  const bool inStock = Players[local].Stocks[c.Good] >= 1;
  int32_t price = 0, quantity = 0;
  if (inStock) {
    price = OfferPriceAtLevel(c.Good, std::clamp(c.PriceLevel, 0, 3));
    quantity = OfferQuantityAtLevel(local, c.Good, std::clamp(c.QuantityLevel, 0, 3));
    SetLabelText("handels_vertaegepreis", std::to_string(price));
  }
  SetLabelText("handels_vertaegeMenge", std::to_string(quantity));
  // Widened before multiplying, since price times quantity could pass the 32-bit range.
  SetLabelText("handels_vertaegeGesamt", std::to_string(static_cast<int64_t>(price) * quantity));
  SetLabelText("vPartnerlabel", IsPlayerIndex(c.Partner) ? GetPlayerName(Players[c.Partner]) : "");
  if (c.PriceLevel >= 0 && c.PriceLevel <= 3) SetLabelText("VPreislabel", PriceWords[c.PriceLevel]);
  if (c.QuantityLevel >= 0 && c.QuantityLevel <= 3) SetLabelText("vMengelabel", QuantityWords[c.QuantityLevel]);
  SetLabelText("vLaufzeitlabel", std::to_string(c.Months) + " Monate");
  SetLabelText("VWarenlabel", GoodsNames[static_cast<size_t>(c.Good)]);
}

void NextContractPartner() {
  ContractProposal.Partner = NextContractPartnerOf(Local(), LastPlayer(), ContractProposal.Partner);
  ShowContractTermsPage();
}
void PrevContractPartner() {
  ContractProposal.Partner = PrevContractPartnerOf(Local(), LastPlayer(), ContractProposal.Partner);
  ShowContractTermsPage();
}
void NextContractGood() {
  Edit([](TTradeContract& c) { c.Good = Cycle(c.Good, 1, MarketGoodsCount); });
}
void PrevContractGood() {
  Edit([](TTradeContract& c) { c.Good = Cycle(c.Good, -1, MarketGoodsCount); });
}
void NextContractPrice() {
  Edit([](TTradeContract& c) { c.PriceLevel = Cycle(c.PriceLevel, 1, 4); });
}
void PrevContractPrice() {
  Edit([](TTradeContract& c) { c.PriceLevel = Cycle(c.PriceLevel, -1, 4); });
}
void NextContractQuantity() {
  Edit([](TTradeContract& c) { c.QuantityLevel = Cycle(c.QuantityLevel, 1, 4); });
}
void PrevContractQuantity() {
  Edit([](TTradeContract& c) { c.QuantityLevel = Cycle(c.QuantityLevel, -1, 4); });
}
void LongerContract() {
  Edit([](TTradeContract& c) {
    // 36 months step to 42 and wrap to 6; the 0 of a fresh proposal steps to 6 as well.
    c.Months = std::clamp(c.Months, 0, MaxContractMonths) + MonthStep;
    if (c.Months > MaxContractMonths) c.Months = MonthStep;
  });
}
void ShorterContract() {
  Edit([](TTradeContract& c) {
    // 6 months step to 0, below the shortest term, and wrap to 36; a fresh 0 gets there through
    // -6.
    c.Months = std::clamp(c.Months, 0, MaxContractMonths) - MonthStep;
    if (c.Months < MonthStep) c.Months = MaxContractMonths;
  });
}

bool AnswerTradeContract() {
  const int32_t local = Local();
  const int32_t slot = GameState.SelectedContractSlot;
  if (!IsPlayerIndex(local) || !IsContractSlot(slot)) return false;
  const TTradeContract c = ContractProposal;
  // IsValidContract lets NoPartner pass, so IsPartnerFor must rule it out, along with players
  // beyond the last one. The result also has to stand first in the test below: it keeps an
  // out-of-range good from indexing MarketPrices.
  const bool valid = IsValidContract(local, c) && IsPartnerFor(local, LastPlayer(), c.Partner);
  // The price test compares the level with the market price, as the partners
  // always have; every price level 1..3 passes it.
  const bool accepted = valid && c.Good != 0 && c.QuantityLevel != 0 && c.PriceLevel != 0 && c.Months != 0 &&
                        c.PriceLevel < GameState.MarketPrices[c.Good];
  if (accepted) {
    SetTradeContract(local, slot, c);
    TradeOutcalls.SendTradeContracts(local);
    SetStatusText("Der Handelsvertrag wurde angenommen");
  } else {
    // A refusal costs the proposal's fee, 120 for 12 months, but only once a partner was chosen. A
    // contract already in the slot is lost too, without a second fee.
    if (c.Partner != NoPartner) Charge(Fee(c));
    if (GetTradeContract(local, slot).Partner != NoPartner) EmptySlot(slot);
    SetStatusText("Ihr Angebot eines Handelsvertrages wurde abgelehnt");
  }
  ContractProposal = TTradeContract{};
  UpdateTradeCenterPage();
  return accepted;
}

void CancelTradeContract() {
  const int32_t slot = GameState.SelectedContractSlot;
  if (!IsContractSlot(slot)) return;
  const TTradeContract c = GetTradeContract(Local(), slot);
  if (c.Partner != NoPartner) {
    Charge(Fee(c));
    EmptySlot(slot);
  }
  UpdateTradeCenterPage();
}

void OfferTradeContract() {
  AnswerTradeContract();
  ReturnToBuildingPage();
}

void ClickTradeContractPage(int32_t x, int32_t y) {
  // Left arrows step back and right ones forward, one row per term; the first area that holds the
  // point acts alone.
  static constexpr TArea Areas[] = {
      {{1, 18}, {120, 135}, PrevContractPartner},  {{181, 198}, {120, 135}, NextContractPartner},
      {{1, 18}, {144, 159}, PrevContractGood},     {{181, 198}, {144, 159}, NextContractGood},
      {{1, 18}, {168, 182}, PrevContractPrice},    {{181, 198}, {168, 182}, NextContractPrice},
      {{1, 18}, {191, 206}, PrevContractQuantity}, {{181, 198}, {191, 206}, NextContractQuantity},
      {{1, 18}, {214, 229}, ShorterContract},      {{181, 198}, {214, 229}, LongerContract},
      {{19, 198}, {242, 275}, OfferTradeContract},
  };
  if (TClickRange{1, 200}.Holds(x) && TClickRange{296, 313}.Holds(y)) {
    ReturnToBuildingPage();
    // Leaving the page cancels the slot it edits: a proposal with a partner costs
    // its fee, as a contract of the slot would.
    if (IsContractSlot(GameState.SelectedContractSlot) && ContractProposal.Partner != NoPartner)
      Charge(Fee(ContractProposal));
    // Dropped before CancelTradeContract, which charges separately for a contract stored in the
    // slot. Control then goes on to the areas below, but none of them reaches y 296.
    ContractProposal = TTradeContract{};
    CancelTradeContract();
  }
  for (const TArea& a : Areas) {
    if (!a.X.Holds(x) || !a.Y.Holds(y)) continue;
    a.Action();
    return;
  }
}
