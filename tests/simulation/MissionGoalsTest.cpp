/*
 * A table of goal rows drives the mission rules through a met, a just-missed and a lost game. Each
 * row holds a Meet that brings the world exactly to its goal and a Miss that is applied on top and
 * spoils it by one step. Run rebuilds the world, picks the local and the goal player, applies the
 * row and calls RunMissionGoal, after which GameResult and GameState.GoalReached are compared. The
 * later tests set up special worlds by hand and mostly ask MissionGoalHolds, which gives the
 * verdict alone. All of them work on the global world and the fixture's slot counters.
 */
#include "simulation/MissionGoals.h"

#include <gtest/gtest.h>

#include <functional>

#include "GoalFixture.h"

namespace {

using namespace goals;
using TSetUp = std::function<void(int32_t p)>;

// Sets the amount instead of adding to it, so a Miss can lower one good of its Meet and leave the
// others as they are.
void Stock(int32_t p, int32_t good, int32_t amount) { Players[p].Stocks[good] = amount; }

// The last three fields have defaults, so a row names them only where player 0 against player 1
// does not fit.
struct TGoalRow {
  int32_t Goal;
  TSetUp Meet;             // just meets the goal
  TSetUp Miss;             // applied after Meet: just misses it
  int32_t Player = 0;      // the goal player
  // Must differ from Player, and from whoever the goal removes: goal 20 eliminates player 1 and so
  // names player 3 here.
  int32_t Other = 1;       // the local player when the goal player is a computer
  // The sector goals read the single count GameState.LocalSectors, which is not kept per player.
  bool LocalOnly = false;  // met only by the local player
};

// One row per goal. The pair of values pins the comparison: goal 1 is met at 1501 and missed at
// 1500, so it needs more than 1500, while goal 3 is met at 1500 itself. A Miss that changes only a
// count shows that the goal reads the count; one that changes only a building shows that it looks
// at the building.
const TGoalRow Rows[] = {
    {1, [](int32_t p) { Stock(p, gKorn, 1501); }, [](int32_t p) { Stock(p, gKorn, 1500); }},
    {2, [](int32_t p) { Stock(p, gKorn, 1000), Stock(p, gTon, 1000), Stock(p, gHolz, 1000); },
     [](int32_t p) { Stock(p, gHolz, 999); }},
    {3, [](int32_t p) { Players[p].Inhabitants = 1500; }, [](int32_t p) { Players[p].Inhabitants = 1499; }},
    {4, [](int32_t) { GameState.LocalSectors = 4; }, [](int32_t) { GameState.LocalSectors = 3; }, 0, 1, true},
    {5, [](int32_t p) { Stock(p, gSchmiedewaren, 500), Stock(p, gPelze, 1000); },
     [](int32_t p) { Stock(p, gSchmiedewaren, 499); }},
    {6, [](int32_t) { Eliminate(3); }, [](int32_t) { AddFigure(3, ftBaer); }},
    {7, [](int32_t p) { AddBuilding(p, btKathedrale); },
     [](int32_t p) { Players[p].BuildingCounts[btKathedrale] = 0; }},
    {8, [](int32_t p) { Players[p].Inhabitants = 2000; }, [](int32_t p) { Players[p].Inhabitants = 1999; }},
    {9, [](int32_t p) { AddBuilding(p, btHandelszentrum); },
     [](int32_t p) { Players[p].BuildingCounts[btHandelszentrum] = 0; }},
    {10,
     [](int32_t p) {
       // AddBuilding gives each an OutputRate of 1. The Miss stops the one placed last, at
       // NextBuildingSlot - 1, so six still stand but only five produce.
       for (int32_t i = 0; i < 6; ++i) AddBuilding(p, btGoldschuerfanlage);
     },
     [](int32_t) { Buildings[NextBuildingSlot - 1].OutputRate = 0; }},
    {11, [](int32_t p) { AddBuilding(p, btHafen); }, [](int32_t p) { Players[p].BuildingCounts[btHafen] = 0; }},
    {12, [](int32_t) { Eliminate(2); }, [](int32_t) { AddBuilding(2, btKirche); }},
    {13, [](int32_t) { Players[0].Money = 10001; }, [](int32_t) { Players[0].Money = 10000; }},
    {14, [](int32_t p) { Stock(p, gKohle, 1000), Stock(p, gWaffen, 500), Stock(p, gKorn, 5000); },
     [](int32_t p) { Stock(p, gKorn, 4999); }},
    {15, [](int32_t) { GameState.LocalSectors = 8; }, [](int32_t) { GameState.LocalSectors = 7; }, 0, 1, true},
    {16, [](int32_t p) { Players[p].Inhabitants = 5000; }, [](int32_t p) { Players[p].Inhabitants = 4999; }},
    {17, [](int32_t p) { Stock(p, gWein, 1000), Stock(p, gBier, 1000), Stock(p, gSeide, 1000); },
     [](int32_t p) { Stock(p, gSeide, 999); }},
    {18,
     [](int32_t p) {
       // Every market good has to reach 500; a single one at 499 spoils the goal.
       for (int32_t g = 0; g < MarketGoodsCount; ++g) Stock(p, g, 500);
     },
     [](int32_t p) { Stock(p, gSeide, 499); }},
    {19,
     [](int32_t p) {
       for (int32_t i = 0; i < 3; ++i) AddFigure(p, ftSaboteur);
     },
     [](int32_t p) { Players[p].FigureCounts[ftSaboteur] = 2; }},
    {20, [](int32_t) { Eliminate(1); }, [](int32_t) { AddFigure(1, ftBauer); }, 0, 3},
    {21,
     [](int32_t p) {
       for (int32_t t : {btArena, btTheater, btBadehaus, btBibliothek}) AddBuilding(p, t);
     },
     [](int32_t p) { Players[p].BuildingCounts[btBibliothek] = 0; }},
    {22,
     [](int32_t p) {
       // Inhabitants are an upper limit here: both buildings stand, and the goal is met at 499 and
       // lost at 500.
       AddBuilding(p, btKrankenhaus);
       AddBuilding(p, btWasserreservoir);
       Players[p].Inhabitants = 499;
     },
     [](int32_t p) { Players[p].Inhabitants = 500; }},
    {23,
     [](int32_t p) {
       // The Miss takes the owner from the last building while BuildingCounts stays at 101, so the
       // goal must count by owner: 100 are not enough.
       for (int32_t i = 0; i < 101; ++i) AddBuilding(p, btToepferei);
     },
     [](int32_t) { Buildings[NextBuildingSlot - 1].Owner = NoOwner; }},
    {24, [](int32_t) { Eliminate(0); }, [](int32_t) { AddFigure(0, ftBauer); }, 2, 1},
    {25, [](int32_t p) { Players[p].Money = 20001; }, [](int32_t p) { Players[p].Money = 20000; }},
    {26, [](int32_t p) { Stock(p, gErz, 2000); }, [](int32_t p) { Stock(p, gErz, 1999); }},
    {27,
     [](int32_t) {
       // Sector 9 is nobody's home, as the fixture gives player p the home sector p. The farms
       // stand at x = 100, 105, 110, 115 and 120, owned by players 1 and 2 in turn. The Miss turns
       // the one tile under the fifth farm into sector 0, the home of goal player 0, which leaves
       // four farms outside.
       fixture::SetSector(100, 100, 50, 50, 9);
       AddBuilding(3, btKirche, 140, 140);
       for (int32_t i = 0; i < 5; ++i) AddBuilding(i % 2 + 1, btBauernhof, 100 + 5 * i, 120);
     },
     [](int32_t) { fixture::SetSector(120, 120, 1, 1, 0); }},
    {28,
     [](int32_t p) {
       AddBuilding(p, btHandelszentrum);
       AddFigure(p, ftSchmuggler);
       AddFigure(p, ftSchmuggler);
     },
     [](int32_t p) { Players[p].FigureCounts[ftSchmuggler] = 1; }},
    {29, [](int32_t) { GameState.MarketPrices[gKorn] = 19; }, [](int32_t) { GameState.MarketPrices[gKorn] = 20; }},
    {30, [](int32_t p) { AddBuilding(p, btKathedrale, 162, 102); },
     [](int32_t) { Buildings[NextBuildingSlot - 1].X = 161; }},
    // 21 of the 22 trainable types (the fixture's Bauer and all others but the
    // Spion); the Reiter, trained for free at a Markt, counts for none of them, the
    // Schmuggler does.
    {31,
     [](int32_t p) {
       for (int32_t t = 1; t < ftSpion; ++t)
         if (t != ftReiter) AddFigure(p, t);
     },
     [](int32_t p) {
       // Without the Schmuggler 20 types remain, and the added Reiter must not fill the gap.
       Players[p].FigureCounts[ftSchmuggler] = 0;
       AddFigure(p, ftReiter);
     }},
    {32, [](int32_t p) { Stock(p, gBier, 2000), Stock(p, gWein, 2000); }, [](int32_t p) { Stock(p, gWein, 1999); }},
    {33,
     [](int32_t p) {
       // The Miss gives one such building to player (0 + 2) % 4 = 2: the goal player still has
       // three, but a rival's single one is enough to spoil the goal.
       for (int32_t i = 0; i < 3; ++i) AddBuilding(p, btGoldschuerfanlage);
     },
     [](int32_t p) { AddBuilding((p + 2) % 4, btGoldschuerfanlage); }},
    {34, [](int32_t) { GameFrameCounter = GoalStepLimit + 1; }, [](int32_t) { GameFrameCounter = GoalStepLimit; }},
    {35,
     [](int32_t p) {
       AddBuilding(p, btHafen);
       // The fixture fills the first entry of each record with 255 for unused. Five records are
       // put in use here, and the Miss frees the last again, leaving four.
       for (int32_t r = 0; r < 5; ++r) GameState.TradeContracts[p][r][0] = 2;
     },
     [](int32_t p) { GameState.TradeContracts[p][4][0] = 255; }},
    {36, [](int32_t) { GameState.LocalSectors = 10; }, [](int32_t) { GameState.LocalSectors = 9; }, 0, 1, true},
    {37, [](int32_t p) { AddBuilding(p, btBauernhof); }, [](int32_t p) { AddBuilding((p + 2) % 4, btBauernhof); }},
    {38,
     [](int32_t p) {
       AddBuilding(p, btBibliothek);
       Players[p].Inhabitants = 499;
     },
     [](int32_t p) { Players[p].Inhabitants = 500; }},
    {39,
     [](int32_t p) {
       for (int32_t i = 0; i < 2; ++i) AddBuilding(p, btKloster);
       AddBuilding(p, btKathedrale);
       for (int32_t i = 0; i < 6; ++i) AddBuilding(p, btKirche);
     },
     [](int32_t p) { Players[p].BuildingCounts[btKirche] = 5; }},
    {40,
     [](int32_t p) {
       // The Miss gives player 2 a single figure, which is enough to keep that player in the game.
       for (int32_t o = 0; o < MaxPlayers; ++o)
         if (o != p) Eliminate(o);
     },
     [](int32_t) { AddFigure(2, ftWolf); }},
};

class MissionGoalsTest : public GoalWorldTest {
 protected:
  // Prepares the row's world and runs its goal for its goal player with `local` at this machine.
  void Run(const TGoalRow& row, int32_t local, bool miss) {
    // One test calls Run three times per row, so the fixture is reset by hand each time. Otherwise
    // eliminated players, trade records and the slot counters would carry over into the next run.
    TearDown();
    SetUp();
    GameState.LocalPlayer = local;
    GameState.GoalPlayer = row.Player;
    row.Meet(row.Player);
    // Has to follow Meet, because several rows change the building that Meet placed last.
    if (miss) row.Miss(row.Player);
    RunMissionGoal(row.Goal);
  }
};

TEST_F(MissionGoalsTest, EveryGoalIsReachedAndJustMissed) {
  // A goal added to the rules without a row of its own stops the test here.
  ASSERT_EQ(std::size(Rows), size_t{MissionGoalCount});
  for (const auto& row : Rows) {
    SCOPED_TRACE(testing::Message() << "goal " << row.Goal);
    Run(row, row.Player, false);
    EXPECT_EQ(GameResult, 1);
    EXPECT_EQ(GameState.GoalReached, row.Goal);

    Run(row, row.Player, true);
    EXPECT_EQ(GameResult, 0);
    EXPECT_EQ(GameState.GoalReached, 0);

    // The goal reached by another player is the local player's loss, except the
    // Korn slump, which is only noted, and the sector goals that only the local
    // player's count can meet.
    Run(row, row.Other, false);
    const bool decides = row.Goal != 29 && !row.LocalOnly;
    // Goal 4 with player 1 at this machine gives result 0 and reached goal 0, as the count is not
    // goal player 0's. Goal 29 also gives result 0 but is noted as 29. Goal 3 gives result 2 and
    // is noted as 3.
    EXPECT_EQ(GameResult, decides ? 2 : 0);
    EXPECT_EQ(GameState.GoalReached, row.LocalOnly ? 0 : row.Goal);
  }
}

TEST_F(MissionGoalsTest, EliminationCountsOnlyPlayersTakingPart) {
  // Players 0 to 2 take part. Player 3 has no holdings left, yet does not count as eliminated.
  GameState.LastPlayerIndex = 2;
  Eliminate(3);
  GameState.GoalPlayer = 0;
  EXPECT_FALSE(MissionGoalHolds(6));
  EXPECT_FALSE(IsPlayerEliminated(3));
  // Its own end is no player's goal.
  Eliminate(0);
  EXPECT_FALSE(MissionGoalHolds(24));
  // Conquest needs everyone else gone.
  Eliminate(1);
  // Players 0 and 1 are gone and player 3 takes no part, so player 2 has no rival left.
  GameState.GoalPlayer = 2;
  EXPECT_TRUE(MissionGoalHolds(40));
  // Now player 0 alone takes part, without holdings and without a rival to conquer.
  GameState.LastPlayerIndex = 0;
  GameState.GoalPlayer = 0;
  EXPECT_FALSE(MissionGoalHolds(40));
}

TEST_F(MissionGoalsTest, OddCasesOfTheTable) {
  GameState.GoalPlayer = 1;
  Players[1].Money = 1 << 30;
  EXPECT_FALSE(MissionGoalHolds(13));  // only player 0 races player 1
  GameState.GoalPlayer = 0;
  for (int32_t g = 0; g < MarketGoodsCount; ++g) {
    Players[1].Stocks[g] = INT32_MAX;
    GameState.MarketPrices[g] = 1000;
  }
  // Player 0's gold is worth about 4.6e18 (INT32_MAX times INT32_MAX), which fits in 64 bits but
  // not in 32. Each of player 1's other goods is worth about 2.1e12, so player 0 must come out
  // richer.
  Players[1].Stocks[gGold] = 0;
  Players[0].Stocks[gGold] = INT32_MAX;
  GameState.MarketPrices[gGold] = INT32_MAX;
  EXPECT_TRUE(MissionGoalHolds(13));   // the wealth sum does not wrap
  EXPECT_FALSE(MissionGoalHolds(37));  // nobody's farm is no monopoly
  // Goals run from 1 to 40; numbers below and above that range are refused.
  for (int32_t goal : {-1, 0, 41, 1000}) EXPECT_FALSE(RunMissionGoal(goal)) << goal;
  // The price of 0 would meet goal 29, so it is the player number outside the game that makes it
  // fail.
  GameState.GoalPlayer = 7;
  GameState.MarketPrices[gKorn] = 0;
  EXPECT_FALSE(MissionGoalHolds(29));
}

// Goal 27 counts the church as it counts the farms: outside the goal player's home
// sector, whoever owns it.
TEST_F(MissionGoalsTest, TheChurchOfGoal27StandsOutsideTheHomeSectorToo) {
  fixture::SetSector(100, 100, 50, 50, 9);
  for (int32_t i = 0; i < 5; ++i) AddBuilding(i % 2 + 1, btBauernhof, 100 + 5 * i, 120);
  const struct {
    int32_t Sector;  // where the church stands
    int32_t GoalPlayer;
    bool Holds;
  } rows[] = {{0, 0, false}, {9, 0, true}, {2, 2, false}, {0, 2, true}};
  // Sector 0 is home to player 0 but foreign to player 2, so the same church fails the first row
  // and meets the last.
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "church in sector " << row.Sector << ", goal player " << row.GoalPlayer);
    fixture::SetSector(30, 30, 10, 10, static_cast<uint8_t>(row.Sector));
    // Read before AddBuilding, which moves the counter on.
    const int32_t church = NextBuildingSlot;
    AddBuilding(3, btKirche, 35, 35);
    GameState.GoalPlayer = row.GoalPlayer;
    EXPECT_EQ(MissionGoalHolds(27), row.Holds);
    // Takes the church out again, so that each row is judged with one church.
    Buildings[church].Owner = NoOwner;
  }
}

// The Korn slump reached by a computer is noted and ends nothing; the local
// player's own goal still wins afterwards.
TEST_F(MissionGoalsTest, AComputersKornSlumpIsNotedAndTheGameGoesOn) {
  GameState.LocalPlayer = 0;
  GameState.GoalPlayer = 2;
  GameState.MarketPrices[gKorn] = 19;
  EXPECT_TRUE(RunMissionGoal(29));
  EXPECT_EQ(GameResult, 0);
  EXPECT_EQ(GameState.GoalReached, 29);
  // The price is still 19 and goal 29 still noted; neither may keep goal 3 from setting the result
  // and replacing the note.
  GameState.GoalPlayer = 0;
  Players[0].Inhabitants = 1500;
  EXPECT_TRUE(RunMissionGoal(3));
  EXPECT_EQ(GameResult, 1);
  EXPECT_EQ(GameState.GoalReached, 3);
}

TEST_F(MissionGoalsTest, HoldingsCountFiguresAndBuildings) {
  AddBuilding(2, btKirche);
  AddBuilding(2, btKirche);
  // The fixture's one Bauer and the two churches make 3. A player number out of range gives 0.
  EXPECT_EQ(CountPlayerHoldings(2), 3);
  EXPECT_EQ(CountPlayerHoldings(7), 0);
}

}  // namespace
