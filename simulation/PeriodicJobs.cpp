/*
 * Holds the recurring jobs of the economy, which work directly on Players, Buildings, Figures and
 * GameState. Most concern only the local player and end early when LocalPlayerIndex finds none.
 * Settings are read from the panel's image cells, and costs go out through NetOutcalls instead of
 * being taken from the record here. The jobs are linked by shared fields: UpdatePlayerTotals
 * writes the stock gauges, and UpdateHealthAndArena then uses one of them as its hospital base, so
 * their order at the month end matters.
 */
#include "simulation/PeriodicJobs.h"

#include <algorithm>
#include <array>
#include <string>

#include "simulation/Production.h"
#include "simulation/TrainedFigure.h"
#include "world/NetOutcalls.h"
#include "world/PanelLinks.h"
#include "world/PlayerCommands.h"
#include "world/Random.h"
#include "world/Training.h"
#include "world/WalkableTiles.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t FreeJobBuilding = 255;
constexpr int32_t MaxHealth = 46;
constexpr int32_t FullCondition = 999;
constexpr int32_t MinInhabitants = 10;

// Inhabitants per unit of demand of goods 0..19.
constexpr std::array<int32_t, MarketGoodsCount> DemandDivisors = {10, 100, 50, 70, 20, 80, 40,  60,  70, 40,
                                                                  70, 90,  60, 50, 20, 80, 100, 100, 40, 70};

// Which unlock flag lets a good's ratio be computed: the flag of its producer,
// a figure type for the raw goods, a building type for the made ones.
struct TGoodFlag {
  // Chooses the table that Type indexes: TrainingUnlocked when true, BuildingUnlocked when false.
  bool Figure;
  int32_t Type;
};
// Indexed by good number, so the entries must stay in the order of the goods.
constexpr std::array<TGoodFlag, MarketGoodsCount> GoodFlags = {{
    {true, ftBauer},              // Korn
    {true, ftGoldschuerfer},      // Gold
    {true, ftErzbergarbeiter},    // Erz
    {true, ftZinnbergarbeiter},   // Zinn
    {true, ftFischer},            // Fisch
    {true, ftKohlebergarbeiter},  // Kohle
    {true, ftHolzfaeller},        // Holz
    {true, ftSteinbergarbeiter},  // Stein
    {true, ftPelzjaeger},         // Pelze
    {true, ftTongraeber},         // Ton
    {true, ftWeinbauer},          // Wein
    {false, btBibliothek},        // Buecher
    {false, btToepferei},         // Topfwaren
    {false, btSchmiede},          // Schmiedewaren
    {false, btStall},             // Vieh
    {false, btKloster},           // Bier
    {false, btWaffenmeisterei},   // Waffen
    {false, btKrankenhaus},       // Sanitaetswaren
    {false, btSpinnerei},         // Stoffe
    {true, ftSeidenbauer},        // Seide
}};

// The hospital's base figure shares its word with the gauge of Sanitaetswaren.
int32_t& HospitalBase(TPlayerRecord& p) { return p.StockGauge[gSanitaetswaren]; }
int32_t& Health(TPlayerRecord& p) { return p.Word10; }

int32_t LocalPlayerIndex() {
  const int32_t local = GameState.LocalPlayer;
  // -1 stands for no valid local player; callers test for it before they index a record.
  return IsPlayerIndex(local) ? local : -1;
}

void FreeTrainingJob(TTrainingJob& j) {
  j.Remaining = 0;
  j.X = 0;
  j.Y = 0;
  j.PersonType = 0;
  j.Owner = NoOwner;
  j.BuildingSlot = FreeJobBuilding;
}

// Cell 0 helps, cells 1..3 cost health in steps of one.
int32_t CareStep(int32_t cell) {
  switch (cell) {
    case 0:
      return 2;
    case 1:
      return -1;
    case 2:
      return -2;
    case 3:
      return -3;
    default:
      return 0;
  }
}

int32_t CareCost(int32_t cell) { return cell >= 1 && cell <= 3 ? 30 * cell : 0; }

// The slot is checked before the record is read. A figure counts as present only with a valid
// owner and hit points left.
bool TargetStillThere(int32_t target) {
  if (!IsFigureSlot(target)) return false;
  const TFigureRecord& t = Figures[target];
  return IsPlayerIndex(t.Owner) && t.HitPoints > 0;
}

bool SmugglerWater(int32_t x, int32_t y) {
  // The limits are tested before the ground is read, so a target drawn near the edge is refused
  // without a map access.
  return x >= 5 && x <= 218 && y >= 5 && y <= 218 && GetMapGround(x, y) == FirstWaterGround;
}

// The recorded smuggler is still standing at its start column but has left its
// start row: it is on its way, and its target stays.
bool SmugglerUnderWay(const TSmugglerRecord& r) {
  if (!IsFigureSlot(r.Figure)) return false;
  const TFigureRecord& f = Figures[r.Figure];
  return f.X == r.StartX && f.Y != r.StartY;
}

// Adds in 64 bits and keeps the result within 0..most: a standing of 2 with step -3 becomes 0.
int32_t StandingAfter(int32_t standing, int32_t step, int32_t most) {
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(standing) + step, 0, most));
}

// Adds the amount once for each listed type the player owns at all; five buildings of one type
// count no more than one.
template <size_t N>
int32_t CountOf(const int32_t (&counts)[N], std::initializer_list<int32_t> types, int32_t amount) {
  int32_t sum = 0;
  for (int32_t t : types)
    if (counts[t] > 0) sum += amount;
  return sum;
}

}  // namespace

// A capacity of 380 gives 10 units per gauge step; a capacity of 30 would give 0 and is raised to
// 1.
int32_t SaleDivisorOf(int32_t capacity) { return std::max(1, capacity / GaugeSteps); }

int32_t SupplyRatio(int32_t stock, int32_t demand) {
  stock = std::max(stock, 1);
  demand = std::max(demand, 1);
  // Whole division: stock 200 against demand 50 gives 4, and the reverse gives -4. Equal values
  // fall through to the negative branch and give -1, so the result is never 0.
  if (demand < stock) return std::min(stock / demand, MaxSupplyRatio);
  return -std::min(demand / stock, MaxSupplyRatio);
}

bool GoodRatioUnlocked(int32_t player, int32_t good) {
  // Both indexes are checked before either table is read, so a wrong player or good counts as
  // locked.
  if (!IsPlayerIndex(player) || good < 0 || good >= MarketGoodsCount) return false;
  const TGoodFlag& flag = GoodFlags[static_cast<size_t>(good)];
  return (flag.Figure ? GameState.TrainingUnlocked[flag.Type][player]
                      : GameState.BuildingUnlocked[flag.Type][player]) != 0;
}

void CountDownTrainingJobs() {
  const int32_t local = GameState.LocalPlayer;
  for (int32_t job = 0; job < TrainingJobSlots; ++job) {
    TTrainingJob& j = GameState.TrainingJobs[job];
    if (j.Remaining <= 0) continue;
    // Label and ownership are worked out before the countdown, because FreeTrainingJob wipes the
    // person type and owner they depend on.
    const std::string_view label = TrainingLabel(j.PersonType);
    const bool shown = j.Owner == local && !label.empty();
    // The last step is handled apart from the countdown: a job starting at 3 shows 2, then 1, and
    // its figure is placed on the third call.
    if (j.Remaining == 1) {
      j.Remaining = 0;
      // Only the slot number is passed, so the record must stay filled until this call returns.
      PlaceTrainedFigure(job);
      if (shown) SetControlVisible(label, false);
      // The slot is free again; a finished job must not be cancelled (and refunded) later.
      FreeTrainingJob(j);
      continue;
    }
    --j.Remaining;
    if (shown) {
      SetControlVisible(label, true);
      SetLabelText(label, std::to_string(j.Remaining));
    }
  }
}

void UpdateStorageFill() {
  const int32_t local = LocalPlayerIndex();
  if (local < 0) return;
  TPlayerRecord& p = Players[local];
  for (int32_t g = 0; g < GoodsCount; ++g) {
    const int32_t capacity = p.StorageCapacity[g];
    // Goods without storage are skipped, and their gauge keeps its old value.
    if (capacity <= 0) continue;
    int32_t& stock = p.Stocks[g];
    int32_t& fill = p.StockGauge[g];
    if (stock > 0) {
      // SaleDivisor is shared state that ComputeSaleQuotient also sets; after this loop it belongs
      // to the last good that had stock.
      GameState.SaleDivisor = SaleDivisorOf(capacity);
      fill = stock / GameState.SaleDivisor;
    } else {
      fill = 0;
    }
    // The division leaves some slack. With capacity 380 the divisor is 10, so a stock of 385 still
    // gives 38 and is left alone, while 390 gives 39 and is cut.
    if (fill > GaugeSteps) {
      fill = GaugeSteps;
      stock = CappedStock(stock, capacity);  // the day's cut is production's
    }
  }
}

void UpdatePlayerTotals() {
  for (int32_t player = 0; player < MaxPlayers; ++player) {
    TPlayerRecord& p = Players[player];
    // Raised before the loop, since every demand below is derived from it.
    p.Inhabitants = std::max(p.Inhabitants, MinInhabitants);
    for (int32_t g = 0; g < MarketGoodsCount; ++g) {
      if (!GoodRatioUnlocked(player, g)) continue;
      const int32_t stock = p.Stocks[g];
      // With 500 inhabitants the demand for Korn is 500 / 10 = 50, so a stock of 200 gives a ratio
      // of 4.
      p.Balance[g] = SupplyRatio(stock, p.Inhabitants / DemandDivisors[static_cast<size_t>(g)]);
      const int32_t capacity = p.StorageCapacity[g];
      // Capacity must exceed 38 so that the inner division yields at least 1. Capacity 400 and
      // stock 200 give 200 / 10 = 20; a stock or capacity of 38 or less gives 1.
      p.StockGauge[g] =
          capacity > GaugeSteps && stock > GaugeSteps ? std::min(stock / (capacity / GaugeSteps), GaugeSteps) : 1;
    }
  }
}

void RepairBuildings() {
  for (auto& b : Buildings) {
    if (b.Condition >= FullCondition) continue;
    const int32_t r = Random(50);
    // A draw that would pass full condition is dropped, not shortened: at 980 a draw of 19 repairs
    // to 999, and a draw of 30 changes nothing.
    if (static_cast<int64_t>(b.Condition) + r <= FullCondition) b.Condition += r;
  }
}

void PursueTargets() {
  // Drawn before the authority check, so machines with and without authority use up the same
  // number of draws.
  if (Random(8) != 2) return;
  // Every machine runs the same pursuit; only the authority issues the orders.
  if (!NetOutcalls.HasWorldAuthority()) return;
  for (int32_t f = 0; f < FigureSlots; ++f) {
    const TFigureRecord& fig = Figures[f];
    if (fig.HeadingForFigureFlag != 1) continue;
    // A released target stands nowhere; sending the pursuer there would be wrong.
    if (!TargetStillThere(fig.TargetFigure)) continue;
    const TFigureRecord& target = Figures[fig.TargetFigure];
    // An order goes out only when the target has moved away from the stored destination.
    if (fig.TargetX != target.X || fig.TargetY != target.Y) NetOutcalls.NetSetFigureTargetFigure(f, target.X, target.Y);
  }
}

void ChooseSmugglerTarget() {
  const int32_t local = LocalPlayerIndex();
  if (local < 0) return;
  TSmugglerRecord& record = GameState.SmugglerRecords[local];
  // Checked before any draw, so a smuggler on its way uses up no numbers from the player's stream.
  if (SmugglerUnderWay(record)) return;
  for (int32_t f = 0; f < FigureSlots; ++f) {
    const TFigureRecord& fig = Figures[f];
    if (fig.Owner != local || fig.Type != ftSchmuggler || !InsideMap(fig.X, fig.Y)) continue;
    // Each smuggler gets eleven tries; if all fail, the next one is tried, and if none finds water
    // the old record stays.
    for (int32_t attempt = 0; attempt < 11; ++attempt) {
      int32_t x = fig.X;
      // The difference of two draws spreads the offset to both sides of the figure, with small
      // distances the most likely. Separate statements keep the order of the draws fixed.
      x += PlayerRandomInt(local, 7);
      x -= PlayerRandomInt(local, 7);
      int32_t y = fig.Y;
      y += PlayerRandomInt(local, 7);
      y -= PlayerRandomInt(local, 7);
      if (!SmugglerWater(x, y)) continue;
      // The smuggler's present position is stored with the target, and SmugglerUnderWay later
      // compares the figure with it.
      record = {x, y, fig.X, fig.Y, f};
      return;
    }
  }
}

void RecountLocalTotals() {
  auto& totals = GameState.LocalTotals;
  for (auto& t : totals) t = 0;
  const int32_t local = LocalPlayerIndex();
  if (local >= 0) {
    const auto& b = Players[local].BuildingCounts;
    const auto& k = Players[local].FigureCounts;
    // Each type counts once at its weight: an arena, three theatres and a Haupthaus give 9 + 9 +
    // 14 = 32.
    totals[0] =
        CountOf(b, {btArena, btTheater, btGasthaus, btKrankenhaus, btBadehaus, btErfinderhuette, btBuergerhaus}, 9) +
        CountOf(b, {btAusbildungshaus}, 12) + CountOf(b, {btHaupthaus}, 14);
    totals[1] =
        CountOf(b, {btMarkt, btHandelszentrum}, 8) + CountOf(b, {btHafen}, 6) +
        CountOf(b,
                {btPelzjaegerhuette, btBauernhof, btKornlager, btToepferei, btHolzfaellerhuette, btErzbergwerk,
                 btSchmiede, btSteinbruch, btZinnbergwerk, btStall, btGoldschuerfanlage, btFischerhuette, btWeingut},
                4) +
        CountOf(b, {btSeidenplantage, btSpinnerei, btKohlebergwerk, btTongrube, btWindmuehle}, 3);
    // The event level adds 10 per step, summed in 64 bits and then limited.
    totals[1] = SaturatedSum(static_cast<int64_t>(totals[1]) + static_cast<int64_t>(GameState.RandomEventLevel) * 10);
    totals[2] = CountOf(b, {btArmeehuette, btSicherheitshaus, btKanonenstellung, btWachturm, btWaffenmeisterei}, 10) +
                CountOf(k, {ftWachmann, ftKundschafter, ftSicherheitsposten, ftSaboteur, ftSpion, ftEroberer}, 7);
    totals[3] = CountOf(b, {btKloster, btKirche, btKathedrale}, 16);
  }
  if (totals[4] < 89) ++totals[4];
}

void UpdateHealthAndArena() {
  const int32_t local = LocalPlayerIndex();
  if (local < 0) return;
  TPlayerRecord& p = Players[local];
  const int32_t research = GetImageCell("Krankenforschung");
  const int32_t courses = GetImageCell("krankenkurse");
  const int32_t base = HospitalBase(p);
  // Full health holds when the base is below 1, which also keeps the division away from zero.
  // Otherwise 400 inhabitants, base 20, research cell 0 and courses cell 2 give 20 + 2 - 2 = 20.
  int64_t health = MaxHealth;
  if (base >= 1) health = static_cast<int64_t>(p.Inhabitants) / base + CareStep(research) + CareStep(courses);
  Health(p) = static_cast<int32_t>(std::clamp<int64_t>(health, 0, MaxHealth));

  // Each setting costs 30 per step, so cells 2 and 3 together cost 60 + 90 = 150.
  NetOutcalls.NetChargeMoney(local, CareCost(research) + CareCost(courses));

  const int32_t shows = GetImageCell("vorstellungen39");
  // Any other cell, 0 included, leaves the visitors of the month before in place.
  if (shows >= 1 && shows <= 3) {
    constexpr int32_t ArenaBase[] = {0, 12, 24, 35};
    int32_t arena = ArenaBase[shows];
    arena += PlayerRandomInt(local, 4);
    arena -= PlayerRandomInt(local, 4);
    p.ArenaVisitors = arena;
  }

  const int32_t tax = GetImageCell("gv04steuer");
  if (tax >= 0 && tax <= 3) {
    // Level 0 lowers the standing by 1, and levels 1 to 3 raise it by their own number.
    const int32_t step = tax == 0 ? -1 : tax;
    // The limit here is one below MaxStanding, so a standing that PayTribute brought to the
    // maximum drops back by one.
    p.Standing = StandingAfter(p.Standing, step, MaxStanding - 1);
  }
}

void PaySubsidies() {
  const int32_t local = LocalPlayerIndex();
  if (local < 0) return;
  int64_t cost = 0;
  for (int32_t g = 0; g < MarketGoodsCount; ++g) {
    const int32_t level = GameState.Subsidies[local][g];
    // Levels outside 1..3 cost nothing. One good at level 1 and one at level 3 cost 300 + 900 =
    // 1200, charged as a single sum.
    if (level >= 1 && level <= 3) cost += 300 * level;
  }
  NetOutcalls.NetChargeMoney(local, static_cast<int32_t>(cost));
}

void PayTribute() {
  const int32_t local = LocalPlayerIndex();
  if (local < 0) return;
  const int32_t cell = GetImageCell("Tribute");
  int32_t& fund = GameState.AdvisorFund;
  constexpr int32_t Tribute[] = {0, 500, 1000, 2000};
  if (cell == 0) {
    // Paying nothing drains the fund by 100; the floor further down turns a fund of 60 into 0
    // instead of -40.
    fund = SaturatedSum(static_cast<int64_t>(fund) - 100);
  } else if (cell >= 1 && cell <= 3) {
    fund = SaturatedSum(static_cast<int64_t>(fund) + Tribute[cell]);
    NetOutcalls.NetChargeMoney(local, Tribute[cell]);
  }
  fund = std::max(fund, 0);
  TPlayerRecord& p = Players[local];
  // Only the two ends of the scale move the standing; cells 1 and 2 change just the fund and the
  // money.
  if (cell == 0) p.Standing = StandingAfter(p.Standing, -1, MaxStanding);
  if (cell == 3) p.Standing = StandingAfter(p.Standing, 1, MaxStanding);
}

int32_t ComputeSaleQuotient(int32_t good, int32_t value) {
  const int32_t local = LocalPlayerIndex();
  if (local < 0 || good < 0 || good >= GoodsCount) return 0;
  const TPlayerRecord& p = Players[local];
  // Leaves before SaleDivisor is touched, so a good without capacity or stock does not alter the
  // shared divisor.
  if (p.StorageCapacity[good] < 1 || p.Stocks[good] < 1) return 0;
  GameState.SaleDivisor = SaleDivisorOf(p.StorageCapacity[good]);
  // Whole division: capacity 760 gives divisor 20, and a value of 500 becomes 25.
  return value / GameState.SaleDivisor;
}

int32_t IdentityValue(int32_t value) { return value; }
