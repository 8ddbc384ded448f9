#include "simulation/Production.h"

#include <algorithm>
#include <array>

#include "world/MapLayers.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/PlayerStocks.h"
#include "world/Random.h"
#include "world/Saturated.h"
#include "world/ShownProduction.h"
#include "world/WorldData.h"

namespace {

using TKind = TProductionKind;

struct TProducer {
  int32_t Type;
  int32_t Good;
  TKind Kind;
  int32_t Input;    // mine: deposit kind; processing: the good consumed
  int32_t Divisor;  // processing: input per unit of rate; service: inhabitants per unit
  int32_t Cap;      // highest rate
};

constexpr std::array<TProducer, 20> Producers = {{
    {btPelzjaegerhuette, gPelze, TKind::Pasture, 0, 0, 0},
    {btBauernhof, gKorn, TKind::Field, 0, 0, 0},
    {btToepferei, gTopfwaren, TKind::Pottery, gTon, 0, 120},
    {btHolzfaellerhuette, gHolz, TKind::Pasture, 0, 0, 0},
    {btErzbergwerk, gErz, TKind::Mine, 3, 0, 0},
    {btSchmiede, gSchmiedewaren, TKind::Processing, gErz, 20, 18},
    {btSteinbruch, gStein, TKind::Mine, 7, 0, 0},
    {btZinnbergwerk, gZinn, TKind::Mine, 4, 0, 0},
    {btStall, gVieh, TKind::Pasture, 0, 0, 0},
    {btKloster, gBier, TKind::Service, 0, 150, 16},
    {btBibliothek, gBuecher, TKind::Service, 0, 100, 10},
    {btWaffenmeisterei, gWaffen, TKind::Processing, gSchmiedewaren, 10, 8},
    {btGoldschuerfanlage, gGold, TKind::Mine, 2, 0, 0},
    {btFischerhuette, gFisch, TKind::Pasture, 0, 0, 0},
    {btKrankenhaus, gSanitaetswaren, TKind::Service, 0, 150, 8},
    {btWeingut, gWein, TKind::Field, 0, 0, 0},
    {btSeidenplantage, gSeide, TKind::Field, 0, 0, 0},
    {btSpinnerei, gStoffe, TKind::Processing, gSeide, 20, 20},
    {btKohlebergwerk, gKohle, TKind::Mine, 5, 0, 0},
    {btTongrube, gTon, TKind::Mine, 6, 0, 0},
}};

// Season factor of the fields, January to December.
constexpr std::array<int32_t, 12> SeasonFactor = {1, 2, 2, 3, 3, 3, 5, 10, 4, 3, 1, 1};

constexpr int32_t MineTries = 30;
constexpr int32_t MaxWorkLevel = 3;
constexpr int32_t MaxSubsidy = 3;

// Row of Producers per building type, -1 for a type that produces nothing.
constexpr std::array<int8_t, BuildingTypeCount> ProducerRows = [] {
  std::array<int8_t, BuildingTypeCount> rows{};
  rows.fill(-1);
  for (size_t i = 0; i < Producers.size(); ++i) rows[static_cast<size_t>(Producers[i].Type)] = static_cast<int8_t>(i);
  return rows;
}();

const TProducer* ProducerOf(int32_t type) {
  if (!IsBuildingType(type) || ProducerRows[static_cast<size_t>(type)] < 0) return nullptr;
  return &Producers[static_cast<size_t>(ProducerRows[static_cast<size_t>(type)])];
}

// A player's own economy draws from that player's stream: only the machine that
// runs the player draws them.
int32_t EconomyRandom(int32_t player, int32_t n) { return PlayerRandomInt(player, n); }

// Work levels and subsidies outside their ranges (a foreign saved game) count as
// the nearest level the rules know.
int32_t WorkLevel(const TBauSpritesInfoIndex& b) { return std::clamp(b.State, 0, MaxWorkLevel); }

int32_t SubsidyLevel(int32_t player, int32_t good) {
  if (good < 0 || good >= MarketGoodsCount) return 0;
  return std::clamp(GameState.Subsidies[player][good], 0, MaxSubsidy);
}

uint8_t& TripleByte(int32_t x, int32_t y, int32_t byte) { return TripleByteLayer.Bytes[CellIndex(x, y) * 3 + byte]; }

constexpr int32_t DepositKindByte = 0;
constexpr int32_t FertilityByte = 1;
constexpr int32_t DepositAmountByte = 2;

int32_t& StockOf(int32_t player, int32_t good) { return Players[player].Stocks[good]; }

// Soil drifts with the work done on it: rest lets it recover, hard work and
// subsidised work wear it out.
int32_t FieldRate(const TProducer& p, const TBauSpritesInfoIndex& b, int32_t level, int32_t subsidy) {
  if (!InsideMap(b.X, b.Y)) return 0;
  uint8_t& f = TripleByte(b.X, b.Y, FertilityByte);
  if (level == 0 && f < 255) ++f;
  if (level >= 2 && f > 0) --f;
  for (int32_t i = 0; i < subsidy; ++i)
    if (f > 0) --f;
  const int32_t rate = f / 25;
  if (p.Kind != TKind::Field) return rate;
  return rate * SeasonFactorOf(GameState.Month);
}

void WearDeposit(uint8_t& amount, int32_t draw) {
  if (draw == 3 && amount > 0) --amount;
}

int32_t MineRate(const TProducer& p, const TBauSpritesInfoIndex& b, int32_t player, int32_t level, int32_t subsidy) {
  int32_t rate = 0;
  for (int32_t attempt = 0; attempt < MineTries && rate == 0; ++attempt) {
    const int32_t right = EconomyRandom(player, MineReach);
    const int32_t left = EconomyRandom(player, MineReach);
    const int32_t down = EconomyRandom(player, MineReach);
    const int32_t up = EconomyRandom(player, MineReach);
    const int32_t x = b.X + right - left;
    const int32_t y = b.Y + down - up;
    if (!InsideMap(x, y) || TripleByte(x, y, DepositKindByte) != p.Input) continue;
    uint8_t& amount = TripleByte(x, y, DepositAmountByte);
    // The harder the work, the sooner the seam wears.
    if (level >= 1) WearDeposit(amount, EconomyRandom(player, 256 >> level));
    for (int32_t i = 0; i < subsidy; ++i) WearDeposit(amount, EconomyRandom(player, 32));
    const int32_t yield = EconomyRandom(player, 5);
    rate = (yield + 1) * level * 2;
  }
  return rate;
}

// Workshops use up their input only while there is input to spare; the rate
// follows the stock either way. A negative stock (a foreign saved game) makes no
// negative rate, which the delivery would take from the stock.
int32_t ProcessingRate(const TProducer& p, int32_t player, int32_t level) {
  int32_t& input = StockOf(player, p.Input);
  if (input > ProcessingReserve) input -= 10 * level;
  return std::clamp(input / p.Divisor * level, 0, p.Cap);
}

// The pottery works at its luck whatever the clay; it only uses clay it has.
int32_t PotteryRate(const TProducer& p, int32_t player, int32_t level) {
  int32_t& clay = StockOf(player, p.Input);
  if (clay > PotteryReserve) clay -= level;
  const int32_t luck = EconomyRandom(player, 4);
  return std::min((luck + 1) / 3 * (level + 1), p.Cap);
}

int32_t ServiceRate(const TProducer& p, int32_t player, int32_t level) {
  const int32_t inhabitants = std::max(Players[player].Inhabitants, 0);
  return std::min(inhabitants / p.Divisor * level, p.Cap);
}

int32_t NewRate(const TProducer& p, const TBauSpritesInfoIndex& b, int32_t player) {
  const int32_t level = WorkLevel(b);
  const int32_t subsidy = SubsidyLevel(player, p.Good);
  switch (p.Kind) {
    case TKind::Field:
    case TKind::Pasture:
      return FieldRate(p, b, level, subsidy);
    case TKind::Mine:
      return MineRate(p, b, player, level, subsidy);
    case TKind::Processing:
      return ProcessingRate(p, player, level);
    case TKind::Pottery:
      return PotteryRate(p, player, level);
    case TKind::Service:
      return ServiceRate(p, player, level);
    case TKind::None:
      break;
  }
  return 0;
}

// The production figures the statistics pages show; with the subsidy factor
// when the pass computes them.
void CountProductionFigures(int32_t player, bool withSubsidy, int32_t (&figures)[GoodsCount]) {
  std::fill(std::begin(figures), std::end(figures), 0);
  for (int32_t slot = 1; slot < BuildingSlots; ++slot) {
    const TBauSpritesInfoIndex& b = Buildings[slot];
    const TProducer* p = b.Owner == player ? ProducerOf(b.Type) : nullptr;
    if (p == nullptr) continue;
    int64_t amount = static_cast<int64_t>(b.OutputRate) * WorkLevel(b);
    if (withSubsidy) amount *= SubsidyLevel(player, p->Good) + 1;
    figures[p->Good] = SaturatedSum(figures[p->Good] + amount);
  }
}

// The other machines learn the stocks of the players this machine runs, and their
// standing, which drifts here with every step.
void SendOwnStocks() {
  for (int32_t player = 0; player < MaxPlayers; ++player) {
    if (!PlayerEconomyOutcalls.OwnsPlayer(player)) continue;
    PlayerEconomyOutcalls.SendPlayerStocks(player);
    PlayerEconomyOutcalls.SendPlayerStanding(player);
  }
}

}  // namespace

TProductionRule ProductionRuleOf(int32_t type) {
  const TProducer* p = ProducerOf(type);
  if (p == nullptr) return {};
  return {p->Kind, p->Good, p->Input, p->Divisor, p->Cap};
}

int32_t SeasonFactorOf(int32_t month) { return SeasonFactor[static_cast<size_t>(std::clamp(month, 0, 11))]; }

int32_t ProducedGood(int32_t type) {
  const TProducer* p = ProducerOf(type);
  return p == nullptr ? NoGood : p->Good;
}

int32_t DepositWorked(int32_t type) {
  const TProducer* p = ProducerOf(type);
  return p != nullptr && p->Kind == TKind::Mine ? p->Input : 0;
}

int32_t ProductionCategory(int32_t slot) {
  if (slot < 0 || slot >= BuildingSlots) return 0;
  return std::max(ProducedGood(Buildings[slot].Type), 0);
}

int32_t StockLimit(int32_t capacity) { return std::max(FreeStockLimit, capacity); }

int32_t CappedStock(int32_t stock, int32_t capacity) { return std::min(stock, StockLimit(capacity)); }

void RunBuildingProduction() {
  const int32_t local = GameState.LocalPlayer;
  if (!IsPlayerIndex(local)) return;
  for (int32_t slot = 1; slot < BuildingSlots; ++slot) {
    TBauSpritesInfoIndex& b = Buildings[slot];
    const TProducer* p = b.Owner == local ? ProducerOf(b.Type) : nullptr;
    if (p != nullptr) b.OutputRate = NewRate(*p, b, local);
  }
  CountProductionFigures(local, true, Players[local].Production);
  ForgetShownProduction();  // the pass's figures are the newer ones now
  ClampPlayerStocks();
  for (int32_t player = 0; player < MaxPlayers; ++player) {
    if (!PlayerEconomyOutcalls.OwnsPlayer(player)) continue;
    TPlayerRecord& owner = Players[player];
    for (int32_t g = 0; g < GoodsCount; ++g) owner.Stocks[g] = CappedStock(owner.Stocks[g], owner.StorageCapacity[g]);
  }
  SendOwnStocks();
}

void DeliverProduction() {
  for (int32_t slot = 1; slot < BuildingSlots; ++slot) {
    const TBauSpritesInfoIndex& b = Buildings[slot];
    if (!IsPlayerIndex(b.Owner) || !PlayerEconomyOutcalls.OwnsPlayer(b.Owner)) continue;
    const TProducer* p = ProducerOf(b.Type);
    if (p == nullptr) continue;
    int32_t& stock = StockOf(b.Owner, p->Good);
    stock = SaturatedSum(stock + static_cast<int64_t>(b.OutputRate) * WorkLevel(b));
  }
  SendOwnStocks();
}

void RecountLocalProduction() {
  const int32_t local = GameState.LocalPlayer;
  if (!IsPlayerIndex(local)) return;
  int32_t figures[GoodsCount];
  CountProductionFigures(local, false, figures);
  KeepShownProduction(local, figures);
}
