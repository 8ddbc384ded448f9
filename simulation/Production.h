#pragma once
// Production: twenty building types make one good each. The production pass
// (days 7 and 24) sets the output rate of every producing building of the
// players this machine runs the economy of, from the building's surroundings,
// its inputs or the inhabitants; the delivery (days 14 and 28) adds rate x work
// level of every producing building to its owner's stock.
#include <cstdint>

constexpr int32_t NoGood = -1;
constexpr int32_t FreeStockLimit = 500;  // stocks up to this are never cut
constexpr int32_t MineReach = 15;         // a mine's tries land within 14 tiles either way
constexpr int32_t ProcessingReserve = 30;  // input a workshop leaves in stock
constexpr int32_t PotteryReserve = 10;     // clay the pottery leaves in stock

// How a building type comes to its output: from its soil (a field follows the
// season too), from a deposit kind near it, from a good in stock, from the luck of
// the potter, or from the inhabitants.
enum class TProductionKind { None, Field, Pasture, Mine, Processing, Pottery, Service };

struct TProductionRule {
  TProductionKind Kind = TProductionKind::None;
  int32_t Good = NoGood;
  int32_t Input = 0;    // mine: the deposit kind; processing and pottery: the good used up
  int32_t Divisor = 0;  // processing: input per unit of rate; service: inhabitants per unit
  int32_t Cap = 0;      // the highest rate, 0 = none
};

// The rule of a building type; Kind None for a type that produces nothing.
TProductionRule ProductionRuleOf(int32_t type);
// The good a building type produces, NoGood for a type that produces nothing.
int32_t ProducedGood(int32_t type);
// The factor of a field's yield in month 0..11 (January..December).
int32_t SeasonFactorOf(int32_t month);
// The deposit kind a mine works (as the map's deposit layer names it), 0 for a type
// that is no mine.
int32_t DepositWorked(int32_t type);
// The good of the type in the slot; 0 for a slot out of range or a non-producer, as
// "Korn" is also 0: ask ProducedGood to learn whether something is produced.
int32_t ProductionCategory(int32_t slot);

void RunBuildingProduction();
void DeliverProduction();
// The local player's production figures without the subsidy factor, for the info
// pages only (world/ShownProduction): the player record keeps the pass's figures.
void RecountLocalProduction();

// The most of a good a player keeps: 500, or the storage capacity when that is
// larger (500 for each producing building of the good, 2,500 for each Kornlager).
int32_t StockLimit(int32_t capacity);
// A stock above its limit is cut to it: a player without storage keeps 500.
int32_t CappedStock(int32_t stock, int32_t capacity);
