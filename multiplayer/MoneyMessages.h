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

// The host's part of a client's money request. A client changes its own account
// only: another player is charged or credited by the rules the host runs (a
// purchase from its offer, a harbour deal, a contract), never on a member's word.
// The own account is the member's machine's to keep, but not past what is plainly
// impossible: a credit larger than any rule gives in one step, or money outside
// the range its 32-bit count holds.
void ReceiveMoneyRequestOnHost(int32_t senderId, const TCreditRequest& request);
void ReceiveMoneyRequestOnHost(int32_t senderId, const TChargeRequest& request);

// No rule credits more in one step: the largest, the special levy at 18 Taler per
// five inhabitants, reaches it only past 270,000 inhabitants.
constexpr int32_t LargestCreditInOneStep = 1'000'000;
