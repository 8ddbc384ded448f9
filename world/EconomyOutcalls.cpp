#include "world/EconomyOutcalls.h"

namespace {

bool SingleGame() { return true; }
bool EveryPlayer(int32_t) { return true; }
void Nothing() {}
void Silent(TAdvisorGroup, int32_t, int32_t) {}
void NoGauge(int32_t, int32_t, int32_t, const char*) {}

}  // namespace

TEconomyOutcalls UnboundEconomyOutcalls() {
  return TEconomyOutcalls{
      .HasWorldAuthority = SingleGame,
      .OwnsPlayer = EveryPlayer,
      .SyncOfferBoard = Nothing,
      .SendMarketPrices = Nothing,
      .SayAdvisor = Silent,
      .UpdatePlayerTotals = Nothing,
      .DrawMarketGauge = NoGauge,
      .RefreshBuildMenu = Nothing,
      .MarkMilestonePass = Nothing,
  };
}

TEconomyOutcalls EconomyOutcalls = UnboundEconomyOutcalls();
