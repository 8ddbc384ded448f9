#include "multiplayer/MoneyMessages.h"

#include "multiplayer/NetRole.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SenderRules.h"
#include "world/PlayerCommands.h"
#include "world/WorldData.h"

void ApplyCredit(int32_t player, int32_t amount) { CreditMoney(player, amount); }
void ApplyCharge(int32_t player, int32_t amount) { ChargeMoney(player, amount); }

namespace {

// What a client's last request on its own account leaves open: the other side of a
// transfer, which its next request may name.
struct TOpenTransfer {
  bool Open = false;
  bool OtherIsCredited = false;  // the client paid: the other side is a credit
  int32_t Amount = 0;
  bool Covered = false;  // the client had the money it paid, before it paid it
};
TOpenTransfer OpenTransfers[MaxPlayers];

// A transfer moves money from one account to another only while the paying one
// holds it: the client, when it paid first; the other player, when it is charged
// for what the client was credited. Otherwise the pair is refused and its first
// half given back.
template <typename Request>
void Receive(int32_t senderId, const Request& request, bool credit) {
  const int32_t sender = PlayerNumberOfId(senderId);
  if (!IsPlayerIndex(sender) || !request.Check()) return;
  TOpenTransfer& open = OpenTransfers[sender];
  if (request.Player == sender) {
    open = TOpenTransfer{true, !credit, request.Amount, credit || Players[sender].Money >= request.Amount};
    ReceiveRequestOnHost(request);
    return;
  }
  const TOpenTransfer begun = open;
  open = TOpenTransfer{};
  if (!begun.Open || begun.OtherIsCredited != credit || begun.Amount != request.Amount || request.Amount <= 0)
    return RefuseRecord(senderId, Request::Code);
  const bool covered = credit ? begun.Covered : Players[request.Player].Money >= request.Amount;
  if (covered) {
    ReceiveRequestOnHost(request);
  } else if (credit) {
    ReceiveRequestOnHost(TCreditRequest{sender, request.Amount});
  } else {
    ReceiveRequestOnHost(TChargeRequest{sender, request.Amount});
  }
}

}  // namespace

void ReceiveMoneyRequestOnHost(int32_t senderId, const TCreditRequest& request) { Receive(senderId, request, true); }
void ReceiveMoneyRequestOnHost(int32_t senderId, const TChargeRequest& request) { Receive(senderId, request, false); }

void ResetMoneyTransfers() {
  for (TOpenTransfer& open : OpenTransfers) open = TOpenTransfer{};
}
