#include "simulation/MissionGoals.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "simulation/SimulationStep.h"
#include "world/GameFlags.h"
#include "world/MapLayers.h"
#include "world/Sectors.h"
#include "world/WorldData.h"

namespace {

using TGoalTest = bool (*)(int32_t player);

struct TNeed {
  int32_t Good;
  int32_t Least;
};

const TPlayerRecord& P(int32_t p) { return Players[p]; }
int32_t Stock(int32_t p, int32_t good) { return P(p).Stocks[good]; }
int32_t Count(int32_t p, int32_t type) { return P(p).BuildingCounts[type]; }
int32_t FigureCount(int32_t p, int32_t type) { return P(p).FigureCounts[type]; }

bool Stocks(int32_t p, std::initializer_list<TNeed> needs) {
  return std::all_of(needs.begin(), needs.end(), [p](const TNeed& n) { return Stock(p, n.Good) >= n.Least; });
}

bool Counts(int32_t p, std::initializer_list<TNeed> needs) {
  return std::all_of(needs.begin(), needs.end(), [p](const TNeed& n) { return Count(p, n.Good) >= n.Least; });
}

template <typename Pred>
int32_t CountBuildings(Pred pred) {
  int32_t n = 0;
  for (int32_t s = 1; s < BuildingSlots; ++s)
    if (Buildings[s].Owner != NoOwner && pred(Buildings[s])) ++n;
  return n;
}

int32_t OwnedOfType(int32_t p, int32_t type) {
  return CountBuildings([p, type](const TBauSpritesInfoIndex& b) { return b.Owner == p && b.Type == type; });
}

int32_t OthersOfType(int32_t p, int32_t type) {
  return CountBuildings([p, type](const TBauSpritesInfoIndex& b) { return b.Owner != p && b.Type == type; });
}

// The game's sector count is the local player's. Another player's sectors count
// only in a network game, where the host tests a member's win: a computer's sector
// goal never ends the game because of the human's conquests.
bool LocalSectors(int32_t p, int32_t least) {
  if (p == GameState.LocalPlayer) return GameState.LocalSectors >= least;
  return NetworkGame == 1 && 1 + SectorsAnnexed[p] >= least;
}

// Only a player who took part and is not the goal player itself can be the one
// eliminated: a game with fewer players does not end on its first step.
bool Eliminated(int32_t p, int32_t other) { return other != p && IsPlayerEliminated(other); }

int64_t Wealth(int32_t p) {
  int64_t sum = P(p).Money;
  for (int32_t g = 0; g < MarketGoodsCount; ++g) sum += int64_t{Stock(p, g)} * GameState.MarketPrices[g];
  return sum;
}

bool GoldMinesAtWork(int32_t p) {
  return CountBuildings([p](const TBauSpritesInfoIndex& b) {
           return b.Owner == p && b.Type == btGoldschuerfanlage && b.OutputRate > 0;
         }) >= 6;
}

// Goal 27 reads the buildings of every owner, as its text says: the land beyond
// the home sector must carry a church and five farms, whoever built them. A church
// or farm at home counts for nothing.
int32_t CountAbroad(int32_t p, int32_t type) {
  const int32_t home = GameState.HomeSector[p];
  return CountBuildings([home, type](const TBauSpritesInfoIndex& b) {
    return b.Type == type && b.X < MapSize && b.Y < MapSize && GetMapSector(b.X, b.Y) != home;
  });
}

bool ChurchAndFarmsAbroad(int32_t p) { return CountAbroad(p, btKirche) >= 1 && CountAbroad(p, btBauernhof) >= 5; }

bool CathedralInValley(int32_t p) {
  if (Count(p, btKathedrale) < 1) return false;
  return CountBuildings([p](const TBauSpritesInfoIndex& b) {
           return b.Owner == p && b.Type == btKathedrale && b.X >= 162 && b.X <= 200 && b.Y >= 102 && b.Y <= 142;
         }) >= 1;
}

bool ManyPersonTypes(int32_t p) {
  int32_t types = 0;
  for (int32_t t = 0; t <= ftSpion; ++t)
    if (t != ftReiter && FigureCount(p, t) >= 1) ++types;
  return types >= 21;
}

bool TradeRecords(int32_t p) {
  int32_t used = 0;
  for (const auto& record : GameState.TradeContracts[p])
    if (record[0] != 255) ++used;
  return Count(p, btHafen) >= 1 && used >= 5;
}

// Goal 37 asks for a monopoly on farms: it needs one farm of the goal player's own
// (nobody's farm is no monopoly), and free slots belong to nobody.
bool FarmMonopoly(int32_t p) { return OwnedOfType(p, btBauernhof) >= 1 && OthersOfType(p, btBauernhof) == 0; }

// Goal 40 is the conquest: every other player who took part is eliminated (and
// there was at least one).
bool AllOthersEliminated(int32_t p) {
  bool anyone = false;
  for (int32_t other = 0; other <= LastPlayerTakingPart(); ++other) {
    if (other == p) continue;
    if (!IsPlayerEliminated(other)) return false;
    anyone = true;
  }
  return anyone;
}

constexpr std::array<TGoalTest, MissionGoalCount + 1> GoalTests = {
    nullptr,
    /* 1 */ [](int32_t p) { return Stock(p, gKorn) > 1500; },
    /* 2 */
    [](int32_t p) {
      return Stocks(p, {{gKorn, 1000}, {gTon, 1000}, {gHolz, 1000}});
    },
    /* 3 */ [](int32_t p) { return P(p).Inhabitants >= 1500; },
    /* 4 */ [](int32_t p) { return LocalSectors(p, 4); },
    /* 5 */
    [](int32_t p) {
      return Stocks(p, {{gSchmiedewaren, 500}, {gPelze, 1000}});
    },
    /* 6 */ [](int32_t p) { return Eliminated(p, 3); },
    /* 7 */ [](int32_t p) { return Count(p, btKathedrale) >= 1; },
    /* 8 */ [](int32_t p) { return P(p).Inhabitants >= 2000; },
    /* 9 */ [](int32_t p) { return Count(p, btHandelszentrum) >= 1; },
    /* 10 */ GoldMinesAtWork,
    /* 11 */ [](int32_t p) { return Count(p, btHafen) >= 1; },
    /* 12 */ [](int32_t p) { return Eliminated(p, 2); },
    // Goal 13 is player 0's race against player 1, who must take part.
    /* 13 */ [](int32_t p) { return p == 0 && LastPlayerTakingPart() >= 1 && Wealth(0) > Wealth(1); },
    /* 14 */
    [](int32_t p) {
      return Stocks(p, {{gKohle, 1000}, {gWaffen, 500}, {gKorn, 5000}});
    },
    /* 15 */ [](int32_t p) { return LocalSectors(p, 8); },
    /* 16 */ [](int32_t p) { return P(p).Inhabitants >= 5000; },
    /* 17 */
    [](int32_t p) {
      return Stocks(p, {{gWein, 1000}, {gBier, 1000}, {gSeide, 1000}});
    },
    /* 18 */
    [](int32_t p) {
      for (int32_t g = 0; g < MarketGoodsCount; ++g)
        if (Stock(p, g) < 500) return false;
      return true;
    },
    /* 19 */ [](int32_t p) { return FigureCount(p, ftSaboteur) >= 3; },
    /* 20 */ [](int32_t p) { return Eliminated(p, 1); },
    /* 21 */
    [](int32_t p) {
      return Counts(p, {{btArena, 1}, {btTheater, 1}, {btBadehaus, 1}, {btBibliothek, 1}});
    },
    /* 22 */
    [](int32_t p) {
      return Counts(p, {{btKrankenhaus, 1}, {btWasserreservoir, 1}}) && P(p).Inhabitants < 500;
    },
    /* 23 */ [](int32_t p) { return OwnedOfType(p, btToepferei) > 100; },
    /* 24 */ [](int32_t p) { return Eliminated(p, 0); },
    /* 25 */ [](int32_t p) { return P(p).Money > 20000; },
    /* 26 */ [](int32_t p) { return Stock(p, gErz) >= 2000; },
    /* 27 */ ChurchAndFarmsAbroad,
    /* 28 */ [](int32_t p) { return Count(p, btHandelszentrum) >= 1 && FigureCount(p, ftSchmuggler) >= 2; },
    /* 29 */ [](int32_t) { return GameState.MarketPrices[gKorn] < 20; },
    /* 30 */ CathedralInValley,
    /* 31 */ ManyPersonTypes,
    /* 32 */
    [](int32_t p) {
      return Stocks(p, {{gBier, 2000}, {gWein, 2000}});
    },
    /* 33 */
    [](int32_t p) { return OwnedOfType(p, btGoldschuerfanlage) >= 3 && OthersOfType(p, btGoldschuerfanlage) == 0; },
    // The frame counter would depend on the machine's drawing rate; the game's own
    // step count advances alike everywhere, headless too.
    /* 34 */ [](int32_t) { return GameFrameCounter > GoalStepLimit; },
    /* 35 */ TradeRecords,
    /* 36 */ [](int32_t p) { return LocalSectors(p, 10); },
    /* 37 */ FarmMonopoly,
    /* 38 */ [](int32_t p) { return Count(p, btBibliothek) >= 1 && P(p).Inhabitants < 500; },
    /* 39 */
    [](int32_t p) {
      return Counts(p, {{btKloster, 2}, {btKathedrale, 1}, {btKirche, 6}});
    },
    /* 40 */ AllOthersEliminated,
};

constexpr int32_t MarketSlumpGoal = 29;

}  // namespace

int32_t LastPlayerTakingPart() { return std::clamp(GameState.LastPlayerIndex, 0, MaxPlayers - 1); }

int32_t CountPlayerHoldings(int32_t player) {
  int32_t n = 0;
  for (int32_t f = 1; f < FigureSlots; ++f)
    if (Figures[f].Owner == player) ++n;
  for (int32_t s = 1; s < BuildingSlots; ++s)
    if (Buildings[s].Owner == player) ++n;
  return n;
}

bool IsPlayerEliminated(int32_t player) {
  return player >= 0 && player <= LastPlayerTakingPart() && CountPlayerHoldings(player) == 0;
}

bool MissionGoalHolds(int32_t goal) {
  const int32_t p = GameState.GoalPlayer;
  if (goal < 1 || goal > MissionGoalCount || !IsPlayerIndex(p)) return false;
  return GoalTests[goal](p);
}

bool RunMissionGoal(int32_t goal) {
  if (!MissionGoalHolds(goal)) return false;
  const bool local = GameState.GoalPlayer == GameState.LocalPlayer;
  GameState.GoalReached = goal;
  // A slump of the Korn price wins for the local player and decides nothing for
  // another: it is noted as reached, and the game goes on.
  if (goal == MarketSlumpGoal && !local) return true;
  GameResult = local ? 1 : 2;
  return true;
}
