/*
 * Copies the local player's contract row out of the game state to send it, and writes a received
 * row back slot by slot once each record in it has passed the rules.
 */
#include "multiplayer/ContractMessages.h"

#include <cstring>

#include "multiplayer/NetRole.h"
#include "world/TradeContracts.h"
#include "world/WorldData.h"

namespace {

// Five words make a record: slot 2 starts at word 10, slot 10 ends at word 54.
TTradeContract RecordAt(const std::array<int32_t, ContractRowWords>& row, int32_t slot) {
  const size_t i = static_cast<size_t>(slot) * 5;
  return TTradeContract{row[i], row[i + 1], row[i + 2], row[i + 3], row[i + 4]};
}

}  // namespace

TTradeContracts TTradeContracts::Current(int32_t player) {
  TTradeContracts m;
  m.Player = player;
  // A bad index leaves the row zeroed, and Check then fails on Player.
  if (IsPlayerIndex(player)) std::memcpy(m.Row.data(), GameState.TradeContracts[player], sizeof(m.Row));
  return m;
}

bool TTradeContracts::Check() const {
  if (!IsPlayerIndex(Player)) return false;
  // One bad record rejects the whole row.
  for (int32_t slot = 0; slot < ContractSlots; ++slot)
    if (!IsValidContract(Player, RecordAt(Row, slot))) return false;
  return true;
}

void TTradeContracts::Apply() const {
  if (Player == GameState.LocalPlayer) return;
  for (int32_t slot = 0; slot < ContractSlots; ++slot) SetTradeContract(Player, slot, RecordAt(Row, slot));
}

void SendTradeContracts(int32_t player) {
  if (CurrentNetRole() == TNetRole::Single || player != GameState.LocalPlayer) return;
  const TTradeContracts row = TTradeContracts::Current(player);
  Issue(TTradeContractsRequest{row.Player, row.Row});
}
