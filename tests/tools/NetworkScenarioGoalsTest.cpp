// In a network game people sit on every seat, and each may reach the goal first:
// a goal that holds at the start, after a building or two, or after the first
// months of a game where nobody does a thing is no game at all. (Buildings count
// from their placement, and the host does not ask whether the build menu offered
// one: a building or two of any type must not be enough.)
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "fixtures/MapFixture.h"
#include "simulation/MissionGoals.h"
#include "tools/HeadlessRun.h"
#include "tools/SampleMaps.h"
#include "world/GameFlags.h"
#include "world/MapLayers.h"
#include "world/Placement.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t NetworkScenarioCount = 20;
constexpr int32_t Seats = MaxPlayers;
constexpr int32_t StepsPerMonth = 510;  // 30 days of 17 calendar ticks at speed 5

// Network scenario s is played on World s + 20.
int32_t MapOf(int32_t networkScenario) { return networkScenario + 20; }

class NetworkScenarioGoalTest : public testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home_.WriteMap("World" + std::to_string(MapOf(GetParam())), *GenerateSampleMap(MapOf(GetParam())))
                     .empty());
  }

  // Every seat taken by a person, none by the computer; this machine plays `seat`.
  void Start(int32_t seat) {
    THeadlessStart start;
    start.Scenario = MapOf(GetParam());
    start.LastPlayerIndex = Seats - 1;
    start.ComputerSeats = 0;
    start.LocalSeat = seat;
    std::string error;
    ASSERT_TRUE(StartHeadlessGame(start, &error)) << error;
  }

  static bool GoalHoldsFor(int32_t seat) {
    GameState.GoalPlayer = seat;
    return MissionGoalHolds(GameState.GoalIds[seat]);
  }

  TTempHome home_;
};

// The free site for the largest footprint nearest the seat's start tile.
std::pair<int32_t, int32_t> FreeSiteNear(int32_t seat) {
  const int32_t sx = GameState.StartTiles[seat][0], sy = GameState.StartTiles[seat][1];
  for (int32_t reach = 0; reach < MapSize; ++reach)
    for (int32_t x = sx - reach; x <= sx + reach; ++x)
      for (int32_t y = sy - reach; y <= sy + reach; ++y)
        if ((std::abs(x - sx) == reach || std::abs(y - sy) == reach) && InsideMap(x, y) &&
            TestBuildingSite(x, y, seat, 1 << 30, 0, btKathedrale) == TSiteFault::None)
          return {x, y};
  return {-1, -1};
}

TEST_P(NetworkScenarioGoalTest, NoSeatReachesItsGoalAtTheStartOrWithABuildingOrTwo) {
  for (int32_t seat = 0; seat < Seats; ++seat) {
    Start(seat);
    ASSERT_FALSE(GoalHoldsFor(seat)) << "seat " << seat << " at the start";
    // Two sites of the seat's own that do not overlap.
    // A hemmed-in seat has no site of its own: it builds nothing.
    const auto first = FreeSiteNear(seat);
    if (first.first < 0) continue;
    const int32_t holder = EstablishBuilding(first.first, first.second, seat, btKathedrale, true);
    const auto second = FreeSiteNear(seat);
    RemoveBuilding(holder);
    ASSERT_GE(second.first, 0) << "seat " << seat;
    // The first type, or pair of types, that reaches the goal: -1 for none.
    int32_t reachedA = -1, reachedB = -1;
    for (int32_t a = 0; a < BuildingTypeCount && reachedA < 0; ++a) {
      const int32_t slotA = EstablishBuilding(first.first, first.second, seat, a, true);
      ASSERT_NE(slotA, 0);
      if (GoalHoldsFor(seat)) reachedA = a;
      for (int32_t b = a; b < BuildingTypeCount && reachedA < 0; ++b) {
        const int32_t slotB = EstablishBuilding(second.first, second.second, seat, b, true);
        ASSERT_NE(slotB, 0);
        if (GoalHoldsFor(seat)) reachedA = a, reachedB = b;
        RemoveBuilding(slotB);
      }
      RemoveBuilding(slotA);
    }
    EXPECT_EQ(reachedA, -1) << "seat " << seat << " reaches goal " << GameState.GoalIds[seat] << " with building "
                            << reachedA << (reachedB >= 0 ? " and " + std::to_string(reachedB) : std::string());
  }
}

TEST_P(NetworkScenarioGoalTest, NobodyWinsTheFirstMonthsOfAGameWhereNobodyPlays) {
  Start(0);
  const int32_t firstMonth = GameState.Month;
  for (int32_t step = 0; step < 3 * StepsPerMonth && GameResult == 0; ++step) RunHeadlessStep();
  EXPECT_EQ(GameResult, 0);
  EXPECT_EQ(GameState.GoalReached, 0);
  EXPECT_EQ((GameState.Month - firstMonth + 12) % 12, 3);
}

INSTANTIATE_TEST_SUITE_P(NetworkScenarios, NetworkScenarioGoalTest, testing::Range(1, NetworkScenarioCount + 1));

}  // namespace
