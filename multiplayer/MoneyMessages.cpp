#include "multiplayer/MoneyMessages.h"

#include "world/PlayerCommands.h"
#include "world/WorldData.h"

void ApplyCredit(int32_t player, int32_t amount) { CreditMoney(player, amount); }
void ApplyCharge(int32_t player, int32_t amount) { ChargeMoney(player, amount); }

template <int32_t MessageCode, void (*Change)(int32_t, int32_t)>
bool TMoneyChange<MessageCode, Change>::Check() const {
  return IsPlayerIndex(Player);
}

template struct TMoneyChange<NetCharge, ApplyCharge>;
template struct TMoneyChange<NetCredit, ApplyCredit>;
