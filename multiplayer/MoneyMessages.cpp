/*
 * Takes a client's credit or charge on the host, tests it against the sender's own account, and
 * passes it to the shared request path, which applies and broadcasts it. Both kinds share one
 * routine that differs in the sign of the change.
 */
#include "multiplayer/MoneyMessages.h"

#include <cstdint>

#include "multiplayer/NetRole.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SenderRules.h"
#include "world/PlayerCommands.h"
#include "world/WorldData.h"

void ApplyCredit(int32_t player, int32_t amount) { CreditMoney(player, amount); }
void ApplyCharge(int32_t player, int32_t amount) { ChargeMoney(player, amount); }

namespace {

bool Possible(int32_t money, int64_t change) {
  // Summed in 64 bits so that it cannot wrap: 2,147,000,000 plus a credit of 900,000 is
  // 2,147,900,000, past INT32_MAX, and is refused.
  const int64_t after = int64_t{money} + change;
  return change <= LargestCreditInOneStep && after >= INT32_MIN && after <= INT32_MAX;
}

template <typename Request>
void Receive(int32_t senderId, const Request& request, bool credit) {
  const int32_t sender = PlayerNumberOfId(senderId);
  // Must come before Players[sender] is read below.
  if (!IsPlayerIndex(sender) || !request.Check()) return;
  // Widened before negating, since -INT32_MIN does not fit in 32 bits. A charge of -2,000,000
  // becomes +2,000,000 and meets the credit limit.
  const int64_t change = credit ? int64_t{request.Amount} : -int64_t{request.Amount};
  if (request.Player != sender || !Possible(Players[sender].Money, change))
    return RefuseRecord(senderId, Request::Code);
  ReceiveRequestOnHost(request);
}

}  // namespace

void ReceiveMoneyRequestOnHost(int32_t senderId, const TCreditRequest& request) { Receive(senderId, request, true); }
void ReceiveMoneyRequestOnHost(int32_t senderId, const TChargeRequest& request) { Receive(senderId, request, false); }
