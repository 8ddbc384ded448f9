#pragma once
// The money messages: a charge (1012) or a credit (1013) to all, and their
// requests to the host (1011, 1010). A change of 0 sends nothing.
#include <cstdint>

#include "multiplayer/NetMessage.h"
#include "world/WorldTypes.h"

void ApplyCredit(int32_t player, int32_t amount);
void ApplyCharge(int32_t player, int32_t amount);

template <int32_t MessageCode, void (*Change)(int32_t player, int32_t amount)>
struct TMoneyChange {
  static constexpr int32_t Code = MessageCode;
  static constexpr size_t Size = 12;
  int32_t Player = 0, Amount = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Player);
    f.I32(m.Amount);
  }
  bool Check() const { return IsPlayerIndex(Player); }
  void Apply() const { Change(Player, Amount); }
  bool WorthSending() const { return Amount != 0; }
};

template <typename Change, int32_t RequestCode>
struct TMoneyRequest {
  static constexpr int32_t Code = RequestCode;
  static constexpr size_t Size = 12;
  int32_t Player = 0, Amount = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    Change::Layout(f, m);
  }
  bool Check() const { return ToChange().Check(); }
  Change ToChange() const { return {Player, Amount}; }
  bool WorthSending() const { return Amount != 0; }
};

using TCharge = TMoneyChange<NetCharge, ApplyCharge>;
using TCredit = TMoneyChange<NetCredit, ApplyCredit>;
using TChargeRequest = TMoneyRequest<TCharge, NetChargeToHost>;
using TCreditRequest = TMoneyRequest<TCredit, NetCreditToHost>;

// The host's part of a client's money request. A client changes its own account;
// another player's account only to finish the transfer its previous request began
// (a buyer paid itself first and now credits the seller the same amount; a seller
// was credited and now charges the buyer whose request it filled), for an amount
// above 0 that the paying account holds; a pair whose payer lacks it is refused and
// its first half given back. Anything else names an account that is not the
// client's to touch and is refused.
void ReceiveMoneyRequestOnHost(int32_t senderId, const TCreditRequest& request);
void ReceiveMoneyRequestOnHost(int32_t senderId, const TChargeRequest& request);
// Forgets the transfers begun (a new game).
void ResetMoneyTransfers();
