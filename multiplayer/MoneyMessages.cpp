#include "multiplayer/MoneyMessages.h"

#include "multiplayer/NetRole.h"
#include "multiplayer/NetState.h"
#include "world/PlayerCommands.h"

void ApplyCredit(int32_t player, int32_t amount) { CreditMoney(player, amount); }
void ApplyCharge(int32_t player, int32_t amount) { ChargeMoney(player, amount); }

namespace {

// What a client's last request on its own account leaves open: the other side of a
// transfer, which its next request may name.
struct TOpenTransfer {
  bool Open = false;
  bool OtherIsCredited = false;  // the client paid: the other side is a credit
  int32_t Amount = 0;
};
TOpenTransfer OpenTransfers[MaxPlayers];

template <typename Request>
void Receive(int32_t senderId, const Request& request, bool credit) {
  const int32_t sender = PlayerNumberOfId(senderId);
  if (!IsPlayerIndex(sender) || !request.Check()) return;
  TOpenTransfer& open = OpenTransfers[sender];
  if (request.Player == sender) {
    open = TOpenTransfer{true, !credit, request.Amount};
  } else {
    const bool finishes = open.Open && open.OtherIsCredited == credit && open.Amount == request.Amount;
    open = TOpenTransfer{};
    if (!finishes) return;
  }
  ReceiveRequestOnHost(request);
}

}  // namespace

void ReceiveMoneyRequestOnHost(int32_t senderId, const TCreditRequest& request) { Receive(senderId, request, true); }
void ReceiveMoneyRequestOnHost(int32_t senderId, const TChargeRequest& request) { Receive(senderId, request, false); }

void ResetMoneyTransfers() {
  for (TOpenTransfer& open : OpenTransfers) open = TOpenTransfer{};
}
