#pragma once
// Trade contracts of the trade centre ("Handelszentrum"): eleven slots per player
// of partner, good, price level, quantity level and months. The terms page edits a
// proposal beside the table; an offer judged at once either becomes the slot's
// contract (and goes to the other machines) or is refused for a fee of 10 per
// month. A contract moves no goods or money while it lasts; it ends when it is
// cancelled, for the same fee.
#include <cstdint>

constexpr int32_t ContractSlots = 11;
constexpr int32_t ContractButtons = 10;  // vt1..vt10 stand for slots 0..9
constexpr int32_t NoPartner = 255;
constexpr int32_t NoContractSlot = 255;
constexpr int32_t MaxContractMonths = 36;

struct TTradeContract {
  int32_t Partner = NoPartner;
  int32_t Good = 0;
  int32_t PriceLevel = 0;
  int32_t QuantityLevel = 0;
  int32_t Months = 0;
};

TTradeContract GetTradeContract(int32_t player, int32_t slot);
void SetTradeContract(int32_t player, int32_t slot, const TTradeContract& contract);
bool IsContractSlot(int32_t slot);
// A contract record the rules can work with: an empty slot, or a partner 0..3
// other than the player, a good 0..19, levels 0..3 and months 0, 6, .. 36.
bool IsValidContract(int32_t player, const TTradeContract& contract);

// The proposal the terms page shows and edits (this machine's own; not saved).
extern TTradeContract ContractProposal;

// The partner arrows: the next (previous) player after `partner` that is neither
// the local player nor beyond the last player index; 255 when there is none.
int32_t NextContractPartnerOf(int32_t local, int32_t lastPlayer, int32_t partner);
int32_t PrevContractPartnerOf(int32_t local, int32_t lastPlayer, int32_t partner);

// vt1..vt10 (button 1..10): selects slot button - 1; an empty slot opens the terms
// page for a new proposal, a used one is only selected.
void ClickContractButton(int32_t button);
// The buttons' cells: 0 empty, 2 the selected slot, 1 another contract.
void UpdateTradeCenterPage();

// Sound 71, side panel page 13, the proposal's terms.
void ShowContractTermsPage();
void NextContractPartner();
void PrevContractPartner();
void NextContractGood();
void PrevContractGood();
void NextContractPrice();
void PrevContractPrice();
void NextContractQuantity();
void PrevContractQuantity();
void LongerContract();
void ShorterContract();

// Judges the proposal: a partner, a good other than "Korn", levels above 0 and a
// duration make it the selected slot's contract ("Der Handelsvertrag wurde
// angenommen"); else the fee is charged and the proposal dropped ("Ihr Angebot
// eines Handelsvertrages wurde abgelehnt"). True when accepted.
bool AnswerTradeContract();
// Ends the selected slot's contract: the local player pays months x 10 (not
// counted among the month's charges) and the slot is emptied. Nothing without a
// selected slot.
void CancelTradeContract();
// The offer button: AnswerTradeContract, then back to the building page.
void OfferTradeContract();
// The terms page's click areas; the back area leaves the page and cancels what it
// edits: the proposal (for its fee, once it has a partner) and a contract of the
// selected slot.
void ClickTradeContractPage(int32_t x, int32_t y);
