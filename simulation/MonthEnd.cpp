/*
 * Runs the work of a new month in a fixed order. RunMonthEnd first settles taxes and upkeep
 * through MonthlyAccounting, then takes the fees, sets the trend displays, shows the month's
 * statistics and starts the economy passes. Two values in GameState, FoodLastMonth and
 * InhabitantsLastMonth, carry over from one run to the next, and each run replaces them, so a
 * second run in the same month would compare the month with itself.
 */
#include "simulation/MonthEnd.h"

#include <string>

#include "simulation/ComputerOutcalls.h"
#include "simulation/EventOutcalls.h"
#include "world/EconomyOutcalls.h"
#include "world/NetOutcalls.h"
#include "world/PanelLinks.h"
#include "world/PlayerCommands.h"
#include "world/Random.h"
#include "world/SidePanel.h"
#include "world/WorldData.h"

namespace {

// A change in food counts as a trend only beyond this margin. After a month with 500, a stock of
// 399 or less is a fall, 601 or more is a rise, and 400 to 600 is steady.
constexpr int32_t FoodMargin = 100;

void ChargeCitizenHouses(int32_t local) {
  const int32_t inhabitants = Players[local].Inhabitants;
  for (int32_t s = 0; s < BuildingSlots; ++s) {
    const auto& b = Buildings[s];
    int32_t charge = 0;
    // A house is charged by its state and the whole population, not by its own residents: state 3
    // with 250 inhabitants costs 75. State 0 costs nothing.
    if (b.Type == btBuergerhaus && b.Owner == local && b.State != 0)
      charge = SaturatedSum(static_cast<int64_t>(b.State) * inhabitants / 10);
    NetOutcalls.NetChargeMoney(local, charge);
  }
}

void FoodTrend(int32_t local) {
  auto& g = GameState;
  const auto& stocks = Players[local].Stocks;
  // The three stocks are added in 64 bits and then limited, so large stocks cannot wrap round into
  // a false shortage.
  const int32_t food = SaturatedSum(static_cast<int64_t>(stocks[gKorn]) + stocks[gFisch] + stocks[gVieh]);
  if (static_cast<int64_t>(food) + FoodMargin < g.FoodLastMonth) {
    SetImageCell("topversorgung", 2);
  } else if (static_cast<int64_t>(food) - FoodMargin > g.FoodLastMonth) {
    SetImageCell("topversorgung", 1);
    // Rising food asks for the larger growth and steady food for a small one; falling food asks
    // for none.
    EconomyOutcalls.GrowPopulation(200);
  } else {
    EconomyOutcalls.GrowPopulation(50);
    SetImageCell("topversorgung", 0);
  }
  g.FoodLastMonth = food;
}

void InhabitantsTrend(int32_t local) {
  auto& g = GameState;
  const int32_t inhabitants = Players[local].Inhabitants;
  const int64_t change = static_cast<int64_t>(inhabitants) - g.InhabitantsLastMonth;
  // The cell is 1 for a rise, 0 for no change and 2 for a fall; 240 inhabitants after 250 give
  // cell 2 and the label -10.
  SetImageCell("topeeinwohner", change > 0 ? 1 : change == 0 ? 0 : 2);
  SetLabelText("Statistikeinwohner", std::to_string(change));
  g.InhabitantsLastMonth = inhabitants;
}

// Each label shows what its name says: the income beside "Einnahmen", the
// expenses (the charges, counted negative) beside "Ausgaben".
void ShowMonthStatistics() {
  auto& g = GameState;
  SetLabelText("Statistikeinnahmen", std::to_string(g.MonthCredits));
  // Widened before the sign is turned, because the lowest 32-bit value has no positive
  // counterpart.
  SetLabelText("statistikausgaben", std::to_string(-static_cast<int64_t>(g.MonthCharges)));
  // Both counters restart once shown, so anything booked to them later in RunMonthEnd belongs to
  // the next month's figures.
  g.MonthCredits = 0;
  g.MonthCharges = 0;
}

}  // namespace

// The tax level is the local player's own setting, so how many numbers a month
// draws differs between the machines of a network game: the draws come from that
// player's own stream and leave the shared world stream in step.
int32_t TaxLevelPopulationChange(int32_t level) {
  // The index is used unchecked here; MonthlyAccounting calls this only after IsPlayerIndex has
  // accepted it.
  const int32_t local = GameState.LocalPlayer;
  switch (level) {
    case 0: {
      const int32_t grow = PlayerRandomInt(local, 200);
      EconomyOutcalls.GrowPopulation(grow);
      return 0;
    }
    case 1: {
      const int32_t grow = PlayerRandomInt(local, 125);
      EconomyOutcalls.GrowPopulation(grow);
      const int32_t decline = PlayerRandomInt(local, 25);
      EconomyOutcalls.DeclinePopulation(decline);
      return 8;
    }
    case 2: {
      const int32_t first = PlayerRandomInt(local, 25);
      EconomyOutcalls.DeclinePopulation(first);
      const int32_t second = PlayerRandomInt(local, 125);
      EconomyOutcalls.DeclinePopulation(second);
      return 16;
    }
    case 3: {
      const int32_t decline = PlayerRandomInt(local, 175);
      EconomyOutcalls.DeclinePopulation(decline);
      return 30;
    }
    default:
      return 0;
  }
}

void ChargeUpkeep() {
  // Upkeep is shared state: only the machine that holds the world's authority
  // issues it, once for every player, and the others learn it from its broadcast.
  if (!NetOutcalls.HasWorldAuthority()) return;
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    const int32_t upkeep = GameState.BuildingCosts[t][1];
    for (int32_t p = 0; p < MaxPlayers; ++p)
      NetOutcalls.NetChargeMoney(p, SaturatedProduct(Players[p].BuildingCounts[t], upkeep));
  }
}

void MonthlyAccounting() {
  auto& g = GameState;
  const int32_t local = g.LocalPlayer;
  if (IsPlayerIndex(local)) {
    ChargeCitizenHouses(local);
    EconomyOutcalls.CollectAlcoholTax();
    const int32_t rate = TaxLevelPopulationChange(GetImageCell("gv04steuer"));
    // Inhabitants are read after the tax level has had its effect, so the tax follows the changed
    // population. With 250 inhabitants, level 2 gives rate 16 and a tax of 400.
    g.MonthTax = SaturatedSum(static_cast<int64_t>(Players[local].Inhabitants) * rate / 10);
    NetOutcalls.NetCreditMoney(local, g.MonthTax);
  }
  ChargeUpkeep();
  EconomyOutcalls.ResetPlayerWord206();
}

void RunMonthEnd() {
  const int32_t local = GameState.LocalPlayer;
  MonthlyAccounting();
  EventOutcalls.SetSeasonMoveDelay();
  ChargeLevelFee();
  EventOutcalls.RaiseRandomEventLevel();
  ChargeServiceFees();
  if (IsPlayerIndex(local)) {
    FoodTrend(local);
    InhabitantsTrend(local);
  }
  EconomyOutcalls.AdjustMood();
  ShowMonthStatistics();
  // The computer players' passes are left out when NetworkGame is 1.
  if (NetworkGame != 1) {
    ComputerOutcalls.ComputerProductionBonus();
    ComputerOutcalls.SetComputerInhabitants();
  }
  EconomyOutcalls.RepairBuildings();
  EconomyOutcalls.RecountLocalTotals();
  EconomyOutcalls.UpdatePlayerTotals();
  EconomyOutcalls.UpdateHealthAndArena();
  EconomyOutcalls.PaySubsidies();
  EconomyOutcalls.PayTribute();
}
