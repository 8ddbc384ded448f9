#pragma once
// The work of a new month: the monthly accounting (citizen houses, alcohol tax,
// the tax of the tax level, upkeep), the trends of food and inhabitants, the
// statistics labels and the monthly passes of the economy.
#include <cstdint>

void RunMonthEnd();
void MonthlyAccounting();

// The population change of a tax level 0..3 (the cell of gv04steuer) for the
// local player; returns the tax rate in tenths of a Taler per inhabitant. Any
// other level changes nothing and gives rate 0.
int32_t TaxLevelPopulationChange(int32_t level);

// Upkeep of every building type for every player.
void ChargeUpkeep();
