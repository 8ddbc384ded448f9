#include "multiplayer/MoneyMessages.h"

#include "world/PlayerCommands.h"

void ApplyCredit(int32_t player, int32_t amount) { CreditMoney(player, amount); }
void ApplyCharge(int32_t player, int32_t amount) { ChargeMoney(player, amount); }
