// Production: every producing type's handler with scripted draws, the delivery,
// the stock cap and the production figures.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/EconomyRecorder.h"
#include "simulation/Production.h"
#include "world/MapLayers.h"
#include "world/ShownProduction.h"

namespace {

using fixture::TDraw;

// The stream a player's own economy draws from.
TRandomStream& OwnStream(int32_t player) { return PlayerRandom[player]; }

// Far enough from the edge that the window of 14 cells each way, 36 to 64, has no negative
// coordinate.
constexpr int32_t X = 50;
constexpr int32_t Y = 50;

// Each cell holds three bytes: 0 is the deposit's kind, 1 the fertility, 2 the deposit's amount.
// The reference lets a test set a byte before the pass and read it back afterwards.
uint8_t& Cell(int32_t x, int32_t y, int32_t byte) { return TripleByteLayer.Bytes[CellIndex(x, y) * 3 + byte]; }

// A deposit of one kind and amount on every cell a mine at (X, Y) can reach.
void LayDeposit(int32_t kind, int32_t amount) {
  // Leaves byte 1 alone, so the fertility may be set before or after.
  for (int32_t x = X - 14; x <= X + 14; ++x)
    for (int32_t y = Y - 14; y <= Y + 14; ++y) {
      Cell(x, y, 0) = static_cast<uint8_t>(kind);
      Cell(x, y, 2) = static_cast<uint8_t>(amount);
    }
}

// Adds up the amounts over the same window that LayDeposit fills, so wear on whichever cell the
// draws picked shows as a drop in the sum. 841 cells of at most 255 fit easily.
int32_t DepositTotal() {
  int32_t sum = 0;
  for (int32_t x = X - 14; x <= X + 14; ++x)
    for (int32_t y = Y - 14; y <= Y + 14; ++y) sum += Cell(x, y, 2);
  return sum;
}

// The layer is global: without this, soil and deposits of an earlier test in the same process
// could count in the next one.
void ClearLayer() {
  for (auto& b : TripleByteLayer.Bytes) b = 0;
}

// One row of the handler test: the world before the pass, the scripted draws, then what the pass
// must leave. The rows below fill it by position, so a field moved or added here shifts their
// values.
struct TProductionCase {
  const char* Name;
  int32_t Type;
  // Goes into the building's State and multiplies the production figure.
  int32_t Level;
  int32_t Subsidy;
  int32_t Month;
  int32_t Fertility;
  int32_t DepositKind;  // 0: none
  int32_t DepositAmount;
  // With -1 neither InputStock nor InputAfter is looked at.
  int32_t InputGood;  // -1: none
  int32_t InputStock;
  int32_t Inhabitants;
  std::vector<TDraw> Draws;
  // Expected:
  int32_t Rate;
  int32_t InputAfter;
  int32_t FertilityAfter;
  int32_t DepositDrop;
  // Draws the pass takes from the owner's stream, counted even where Draws is empty: the gold
  // search in vain takes 150.
  int32_t DrawCount;
};

class HandlerTest : public testing::TestWithParam<TProductionCase> {};

TEST_P(HandlerTest, RateInputsSoilAndDeposit) {
  const TProductionCase& c = GetParam();
  fixture::ClearEconomyWorld();
  fixture::RecordEconomyOutcalls();
  ClearLayer();
  TBauSpritesInfoIndex& b = Buildings[1];
  b.Owner = 0;
  b.Type = static_cast<uint16_t>(c.Type);
  b.X = X;
  b.Y = Y;
  b.State = c.Level;
  // No row expects 77, so a handler that leaves the rate unwritten fails.
  b.OutputRate = 77;
  const int32_t good = ProducedGood(c.Type);
  // Has to stop the test here, as the good is an index from the next line on.
  ASSERT_NE(good, NoGood);
  GameState.Subsidies[0][good] = c.Subsidy;
  GameState.Month = c.Month;
  Cell(X, Y, 1) = static_cast<uint8_t>(c.Fertility);
  if (c.DepositKind != 0) LayDeposit(c.DepositKind, c.DepositAmount);
  if (c.InputGood >= 0) Players[0].Stocks[c.InputGood] = c.InputStock;
  Players[0].Inhabitants = c.Inhabitants;
  ASSERT_TRUE(fixture::ScriptDraws(OwnStream(0), c.Draws));
  // Copied after the script is laid, so that only the pass's own draws are counted.
  const TRandomStream before = OwnStream(0);
  const int32_t depositBefore = DepositTotal();

  RunBuildingProduction();

  EXPECT_EQ(b.OutputRate, c.Rate);
  if (c.InputGood >= 0) {
    EXPECT_EQ(Players[0].Stocks[c.InputGood], c.InputAfter);
  }
  EXPECT_EQ(Cell(X, Y, 1), c.FertilityAfter);
  EXPECT_EQ(depositBefore - DepositTotal(), c.DepositDrop);
  EXPECT_EQ(fixture::DrawsBetween(before, OwnStream(0)), c.DrawCount);
  // The figure multiplies the rate by the level and by the subsidy plus one: the Weingut's 9 gives
  // 9 * 2 * 2 = 36. At level 0 it is 0 even when the rate is 10.
  EXPECT_EQ(Players[0].Production[good], c.Rate * c.Level * (c.Subsidy + 1));
}

// The four draws of range 15 that open every scripted mine case, ahead of those for wear and
// yield.
const std::vector<TDraw> AnyCell = {{15, -1}, {15, -1}, {15, -1}, {15, -1}};

// Puts a mine's wear and yield draws behind the four of AnyCell, hence draw counts of 6, or 7
// where a subsidy adds a second wear draw. In these rows a 3 in a wear draw takes 1 from the
// deposit, unless it is already 0. The last draw sets the rate, 2 * level * (draw + 1): level 3
// with a 2 gives 18.
std::vector<TDraw> MineDraws(std::vector<TDraw> rest) {
  std::vector<TDraw> draws = AnyCell;
  draws.insert(draws.end(), rest.begin(), rest.end());
  return draws;
}

// The soil rows fit a fertility change of level + subsidy - 1 downwards: level 2 with subsidy 1
// takes 100 to 98, level 0 gives one back, and both ends of the byte hold. For Schmiede,
// Waffenmeisterei and Spinnerei the reserve of 30 is tested before the use, 10 for each level: a
// stock of 30 stays whole, while 31 drops to 21, below the reserve. The Toepferei rows use 1 for
// each level above a stock of 10, and their single draw decides between a rate of 3 and 0.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, HandlerTest,
    testing::Values(
        TProductionCase{"BauernhofAugust", btBauernhof, 1, 0, 7, 255, 0, 0, -1, 0, 0, {}, 100, 0, 255, 0, 0},
        TProductionCase{"BauernhofJanuary", btBauernhof, 1, 0, 0, 255, 0, 0, -1, 0, 0, {}, 10, 0, 255, 0, 0},
        TProductionCase{"WeingutWornBySubsidy", btWeingut, 2, 1, 3, 100, 0, 0, -1, 0, 0, {}, 9, 0, 98, 0, 0},
        TProductionCase{"SeidenplantageBareSoil", btSeidenplantage, 3, 3, 7, 0, 0, 0, -1, 0, 0, {}, 0, 0, 0, 0, 0},
        TProductionCase{
            "PelzjaegerRestingSoilRecovers", btPelzjaegerhuette, 0, 0, 7, 254, 0, 0, -1, 0, 0, {}, 10, 0, 255, 0, 0},
        TProductionCase{
            "HolzfaellerFullSoilStays", btHolzfaellerhuette, 0, 0, 0, 255, 0, 0, -1, 0, 0, {}, 10, 0, 255, 0, 0},
        TProductionCase{"StallWorkedHard", btStall, 2, 2, 7, 50, 0, 0, -1, 0, 0, {}, 1, 0, 47, 0, 0},
        TProductionCase{"FischerhuettePoorWater", btFischerhuette, 1, 0, 7, 24, 0, 0, -1, 0, 0, {}, 0, 0, 24, 0, 0},
        TProductionCase{"ErzbergwerkLevel1Wears", btErzbergwerk, 1, 0, 0, 255, 3, 9, -1, 0, 0,
                        MineDraws({{128, 3}, {5, 4}}), 10, 0, 255, 1, 6},
        TProductionCase{"SteinbruchSubsidyWears", btSteinbruch, 2, 1, 0, 255, 7, 9, -1, 0, 0,
                        MineDraws({{64, 0}, {32, 3}, {5, 0}}), 4, 0, 255, 1, 7},
        TProductionCase{"ZinnbergwerkLevel3", btZinnbergwerk, 3, 0, 0, 255, 4, 9, -1, 0, 0,
                        MineDraws({{32, 3}, {5, 2}}), 18, 0, 255, 1, 6},
        TProductionCase{
            "GoldLevel0SearchesInVain", btGoldschuerfanlage, 0, 0, 0, 255, 2, 9, -1, 0, 0, {}, 0, 0, 255, 0, 150},
        TProductionCase{"KohleExhaustedStillYields", btKohlebergwerk, 3, 0, 0, 255, 5, 0, -1, 0, 0,
                        MineDraws({{32, 3}, {5, 4}}), 30, 0, 255, 0, 6},
        TProductionCase{
            "TongrubeWithoutClayFindsNothing", btTongrube, 1, 0, 0, 255, 3, 9, -1, 0, 0, {}, 0, 0, 255, 0, 120},
        TProductionCase{
            "SchmiedeAtTheReserveUsesNothing", btSchmiede, 2, 0, 0, 255, 0, 0, gErz, 30, 0, {}, 2, 30, 255, 0, 0},
        TProductionCase{
            "SchmiedeOnANegativeStock", btSchmiede, 2, 0, 0, 255, 0, 0, gErz, -100, 0, {}, 0, 0, 255, 0, 0},
        TProductionCase{"SchmiedeConsumes", btSchmiede, 2, 0, 0, 255, 0, 0, gErz, 100, 0, {}, 8, 80, 255, 0, 0},
        TProductionCase{"WaffenmeistereiCapped",
                        btWaffenmeisterei,
                        3,
                        0,
                        0,
                        255,
                        0,
                        0,
                        gSchmiedewaren,
                        200,
                        0,
                        {},
                        8,
                        170,
                        255,
                        0,
                        0},
        TProductionCase{"SpinnereiJustAbove", btSpinnerei, 1, 0, 0, 255, 0, 0, gSeide, 31, 0, {}, 1, 21, 255, 0, 0},
        TProductionCase{"ToepfereiLucky", btToepferei, 2, 0, 0, 255, 0, 0, gTon, 11, 0, {{4, 2}}, 3, 9, 255, 0, 1},
        TProductionCase{"ToepfereiUnlucky", btToepferei, 2, 0, 0, 255, 0, 0, gTon, 11, 0, {{4, 1}}, 0, 9, 255, 0, 1},
        TProductionCase{
            "ToepfereiWithoutClayUsesNone", btToepferei, 2, 0, 0, 255, 0, 0, gTon, 10, 0, {{4, 3}}, 3, 10, 255, 0, 1},
        TProductionCase{"Kloster", btKloster, 2, 0, 0, 255, 0, 0, -1, 0, 1000, {}, 12, 0, 255, 0, 0},
        TProductionCase{"BibliothekCapped", btBibliothek, 1, 0, 0, 255, 0, 0, -1, 0, 2000, {}, 10, 0, 255, 0, 0},
        TProductionCase{"Krankenhaus", btKrankenhaus, 3, 0, 0, 255, 0, 0, -1, 0, 300, {}, 6, 0, 255, 0, 0}),
    [](const testing::TestParamInfo<TProductionCase>& info) { return info.param.Name; });

// The six mines, each with the deposit kind it finds its ore in; nothing else is a mine.
TEST(ProductionTypesTest, SixMinesWorkADepositEach) {
  const std::pair<int32_t, int32_t> mines[] = {{btGoldschuerfanlage, 2}, {btErzbergwerk, 3}, {btZinnbergwerk, 4},
                                               {btKohlebergwerk, 5},     {btTongrube, 6},    {btSteinbruch, 7}};
  int32_t count = 0;
  // Starts at -1 and includes BuildingTypeCount, so a type just outside either end must answer 0
  // as well.
  for (int32_t t = -1; t <= BuildingTypeCount; ++t) count += DepositWorked(t) != 0;
  EXPECT_EQ(count, 6);
  for (const auto& [type, kind] : mines) EXPECT_EQ(DepositWorked(type), kind) << type;
  EXPECT_EQ(DepositWorked(btBauernhof), 0);
}

TEST(ProductionTypesTest, TwentyTypesProduceOneGoodEach) {
  int32_t producers = 0;
  for (int32_t t = 0; t < BuildingTypeCount; ++t) producers += ProducedGood(t) != NoGood;
  EXPECT_EQ(producers, 20);
  EXPECT_EQ(ProducedGood(btBauernhof), gKorn);
  EXPECT_EQ(ProducedGood(btKornlager), NoGood);
  EXPECT_EQ(ProducedGood(-1), NoGood);
  fixture::ClearEconomyWorld();
  Buildings[3].Type = btSchmiede;
  // Takes a building slot, not a type. A building that produces nothing and the slot just past the
  // last both answer 0.
  EXPECT_EQ(ProductionCategory(3), gSchmiedewaren);
  Buildings[3].Type = btKirche;
  EXPECT_EQ(ProductionCategory(3), 0);
  EXPECT_EQ(ProductionCategory(BuildingSlots), 0);
}

TEST(ProductionPassTest, OnlyTheLocalPlayersBuildingsGetNewRates) {
  fixture::ClearEconomyWorld();
  fixture::RecordEconomyOutcalls();
  // Both players have the same inhabitants and the same building, so only the ownership can
  // explain the different rates.
  GameState.LocalPlayer = 1;
  Players[0].Inhabitants = Players[1].Inhabitants = 1000;
  for (int32_t slot : {1, 2}) {
    Buildings[slot].Owner = static_cast<uint16_t>(slot - 1);
    Buildings[slot].Type = btKloster;
    Buildings[slot].State = 1;
    Buildings[slot].OutputRate = 2;
  }
  RunBuildingProduction();
  // Keeps the rate it was given, and its owner's figure stays 0.
  EXPECT_EQ(Buildings[1].OutputRate, 2);
  EXPECT_EQ(Buildings[2].OutputRate, 6);
  EXPECT_EQ(Players[1].Production[gBier], 6);
  EXPECT_EQ(Players[0].Production[gBier], 0);
}

TEST(ProductionPassTest, FiguresCarryTheSubsidyOnlyInThePass) {
  fixture::ClearEconomyWorld();
  fixture::RecordEconomyOutcalls();
  Players[0].Inhabitants = 1500;
  GameState.Subsidies[0][gBuecher] = 2;
  for (int32_t slot : {4, 9}) {
    Buildings[slot].Owner = 0;
    Buildings[slot].Type = btBibliothek;
    Buildings[slot].State = 2;
  }
  RunBuildingProduction();
  // Two buildings at rate 10 and level 2, tripled by the subsidy of 2: 120. The page's count
  // further down leaves the subsidy out and shows 40.
  EXPECT_EQ(Players[0].Production[gBuecher], 2 * 10 * 2 * 3);
  EXPECT_EQ(ShownProductionOf(0, gBuecher), 2 * 10 * 2 * 3);
  // The page's count: shown, but the record (hashed, sent to the others) keeps the pass's.
  const TPlayerRecord before = Players[0];
  RecountLocalProduction();
  EXPECT_EQ(std::memcmp(&before, &Players[0], sizeof before), 0);
  EXPECT_EQ(ShownProductionOf(0, gBuecher), 2 * 10 * 2);
  EXPECT_EQ(ShownProductionOf(1, gBuecher), 0);  // another player: its record
  // A good just past the last one answers 0.
  EXPECT_EQ(ShownProductionOf(0, GoodsCount), 0);
  RunBuildingProduction();  // the next pass is newer than the page's count
  EXPECT_EQ(ShownProductionOf(0, gBuecher), 2 * 10 * 2 * 3);
}

TEST(ProductionPassTest, FertilityStaysWithinItsByte) {
  fixture::ClearEconomyWorld();
  fixture::RecordEconomyOutcalls();
  ClearLayer();
  Buildings[1] = TBauSpritesInfoIndex{};
  Buildings[1].Owner = 0;
  Buildings[1].Type = btBauernhof;
  Buildings[1].X = X;
  Buildings[1].Y = Y;
  Buildings[1].State = 0;
  Cell(X, Y, 1) = 100;
  // At one point a pass the soil is full after 155 passes; the others would wrap the byte to 0 if
  // nothing held it at 255.
  for (int32_t i = 0; i < 300; ++i) RunBuildingProduction();
  EXPECT_EQ(Cell(X, Y, 1), 255);
  Buildings[1].State = 3;
  GameState.Subsidies[0][gKorn] = 3;
  // At level 3 and subsidy 3 the soil wears out long before the 300 passes end, so the rest press
  // against 0.
  for (int32_t i = 0; i < 300; ++i) RunBuildingProduction();
  EXPECT_EQ(Cell(X, Y, 1), 0);
  EXPECT_EQ(Buildings[1].OutputRate, 0);
}

TEST(StockCapTest, StocksAbove500AreCutToTheLargerOfCapacityAnd500) {
  struct TCase {
    int32_t Stock, Capacity, After;
  };
  // A stock of 500 or less is left alone even above its capacity, as 450 with room for 100 shows,
  // and so is a negative one. 501 without any capacity falls to 500, not to 0.
  const TCase cases[] = {{600, 550, 550}, {450, 100, 450}, {501, 0, 500},        {700, 800, 700},
                         {500, 0, 500},   {-3, 0, -3},     {INT_MAX, 2500, 2500}};
  for (const auto& c : cases) EXPECT_EQ(CappedStock(c.Stock, c.Capacity), c.After) << c.Stock << " " << c.Capacity;
}

TEST(StockCapTest, ThePassClampsAndCapsTheStocksOfThePlayersItRuns) {
  fixture::ClearEconomyWorld();
  // The flags name the players this machine runs; player 1 is not among them, so its 900 must
  // survive the pass.
  fixture::RecordEconomyOutcalls(true, {true, false, true, true});
  Players[0].Stocks[gHolz] = 900;
  Players[0].StorageCapacity[gHolz] = 600;
  Players[1].Stocks[gHolz] = 900;
  Players[2].Stocks[gStein] = -40;
  Players[3].Production[gStein] = -2;
  RunBuildingProduction();
  EXPECT_EQ(Players[0].Stocks[gHolz], 600);
  EXPECT_EQ(Players[1].Stocks[gHolz], 900);
  // CappedStock lets a negative stock through, so the pass has to raise it to 0 itself.
  EXPECT_EQ(Players[2].Stocks[gStein], 0);
  EXPECT_EQ(Players[3].Production[gStein], 0);
}

TEST(DeliveryTest, EveryProducerAddsRateTimesLevelToItsOwner) {
  fixture::ClearEconomyWorld();
  fixture::RecordEconomyOutcalls(true, {true, true, true, false});
  struct TSlot {
    int32_t Slot, Owner, Type, Level, Rate;
  };
  // Slots 1 and 2 add up for one owner. The others each test one limit: a Kirche produces nothing,
  // 255 is no player, player 3 is not run here, and level 0 delivers 0 whatever the rate.
  const TSlot slots[] = {
      {1, 0, btHolzfaellerhuette, 2, 5}, {2, 0, btHolzfaellerhuette, 3, 1},
      {3, 2, btKloster, 1, 7},           {4, 2, btKirche, 3, 9},
      {5, 255, btKloster, 3, 9},         {6, 3, btKloster, 3, 9},
      {7, 1, btSchmiede, 0, 9},
  };
  for (const auto& s : slots) {
    Buildings[s.Slot].Owner = static_cast<uint16_t>(s.Owner);
    Buildings[s.Slot].Type = static_cast<uint16_t>(s.Type);
    Buildings[s.Slot].State = s.Level;
    Buildings[s.Slot].OutputRate = s.Rate;
  }
  Players[2].Stocks[gBier] = 4;
  // Works from the OutputRate already stored in each building; no production pass runs first.
  DeliverProduction();
  EXPECT_EQ(Players[0].Stocks[gHolz], 2 * 5 + 3 * 1);
  EXPECT_EQ(Players[2].Stocks[gBier], 4 + 7);
  EXPECT_EQ(Players[3].Stocks[gBier], 0);  // another machine runs player 3
  EXPECT_EQ(Players[1].Stocks[gSchmiedewaren], 0);
  // The machines that do not run a player learn its stocks and standing from this one.
  EXPECT_EQ(fixture::EconomyCalls, (std::vector<fixture::TEconomyCall>{{"SendPlayerStocks", {0}},
                                                                       {"SendPlayerStanding", {0}},
                                                                       {"SendPlayerStocks", {1}},
                                                                       {"SendPlayerStanding", {1}},
                                                                       {"SendPlayerStocks", {2}},
                                                                       {"SendPlayerStanding", {2}}}));
  // The stock is 11 by now, so adding this much would overflow; the delivery has to stop at
  // INT_MAX.
  Buildings[3].OutputRate = INT_MAX;
  DeliverProduction();
  EXPECT_EQ(Players[2].Stocks[gBier], INT_MAX);
}

}  // namespace
