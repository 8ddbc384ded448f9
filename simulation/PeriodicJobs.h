#pragma once
// The smaller economy jobs the step runs every step, every 14 steps, on given
// days or at the month end: training countdowns, storage gauges and supply
// ratios, repairs, the local player's running costs (hospital, subsidies,
// tribute), the recount of the local building totals, the pursuit of moving
// targets and the smuggler's target.
#include <cstdint>

constexpr int32_t GaugeSteps = 38;      // full height of a stock gauge
constexpr int32_t MaxSupplyRatio = 46;  // supply ratios run -46..46

// Every 14 steps: each running training job counts down; a job that runs out
// places its figure and frees its slot. The local player's countdown labels follow.
void CountDownTrainingJobs();
// Day 5: the local player's stock gauges; a stock far above its capacity is cut.
void UpdateStorageFill();
// Month end: inhabitants at least 10, then every unlocked good's supply ratio and
// gauge for each player.
void UpdatePlayerTotals();
// Month end: every building below full condition may regain up to 49 points.
void RepairBuildings();
// Every step: now and then, figures pursuing a moving figure are sent after it again.
void PursueTargets();
// Days 10, 16, 20: a water tile near one of the local player's smugglers.
void ChooseSmugglerTarget();
// After every placement and at the month end: the local player's five totals.
void RecountLocalTotals();
// Month end: the local player's health and arena figures, hospital costs and the
// tax level's effect on the standing.
void UpdateHealthAndArena();
// Month end: the local player's subsidies cost 300 a level and good.
void PaySubsidies();
// Month end: the tribute to the advisor fund and its effect on the standing.
void PayTribute();

// A value of the market page scaled to the local player's gauge of `good`; 0 when
// the good has no capacity or no stock.
int32_t ComputeSaleQuotient(int32_t good, int32_t value);
// Returns its argument (the top bar's mouse handlers).
int32_t IdentityValue(int32_t value);

// Storage capacity div 38, at least 1: a capacity below 38 fills its gauge one
// step per Taler of stock instead of dividing by zero.
int32_t SaleDivisorOf(int32_t capacity);
// The ratio of a stock to a demand (both below 1 count as 1): positive for a
// surplus, negative for a shortage, at most 46 either way.
int32_t SupplyRatio(int32_t stock, int32_t demand);
// Whether `player` has unlocked the good (0..19) for the supply ratios.
bool GoodRatioUnlocked(int32_t player, int32_t good);
