/*
 * Builds a table whose entries can all be called before binding: OwnsPlayer answers true for any
 * number, the others do nothing. The global table starts with it.
 */
#include "world/PlayerEconomyOutcalls.h"

TPlayerEconomyOutcalls UnboundPlayerEconomyOutcalls() {
  return TPlayerEconomyOutcalls{
      .OwnsPlayer = [](int32_t) { return true; },
      .SyncOfferBoard = [] {},
      .SendMarketPrices = [] {},
      .SendPlayerStocks = [](int32_t) {},
      .SendPlayerStanding = [](int32_t) {},
      .SayAdvisor = [](TAdvisorGroup, int32_t, int32_t) {},
      .DrawMarketGauge = [](int32_t, int32_t, int32_t, const char*) {},
      .RefreshBuildMenu = [] {},
  };
}

TPlayerEconomyOutcalls PlayerEconomyOutcalls = UnboundPlayerEconomyOutcalls();
