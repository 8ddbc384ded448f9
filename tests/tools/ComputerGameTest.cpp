// A game against three computer opponents, run headless for two game years with
// the local player idle: each opponent founds its headquarters from its Prinz,
// builds, trains, and the whole run repeats with its seed.
#include <gtest/gtest.h>

#include <set>

#include "fixtures/MapFixture.h"
#include "simulation/SavedGame.h"
#include "tools/HeadlessRun.h"
#include "tools/SampleMaps.h"
#include "world/GameFlags.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t StartFigures[] = {ftBauer, ftHolzfaeller, ftKundschafter, ftSteinbergarbeiter, ftPrinz};

class ComputerGameTest : public testing::Test {
 protected:
  // Scenario 3's map under a number of its own: other tests in this program write
  // the plain World3.
  void SetUp() override { home_.WriteMap("World33", *GenerateFoundingMap(3, 0b1110)); }

  struct TOutcome {
    uint64_t Hash;
    int32_t Steps;
  };

  static TOutcome RunMonths(uint64_t seed, int32_t months) {
    THeadlessStart start;
    start.Scenario = 33;
    start.Seed = seed;
    start.GameSpeed = 5;
    start.ComputerSeats = 0b1110;
    start.Difficulty = 2;
    std::string error;
    EXPECT_TRUE(StartHeadlessGame(start, &error)) << error;
    const int32_t startYear = GameState.Year, startMonth = GameState.Month;
    int32_t steps = 0;
    while ((GameState.Year - startYear) * 12 + GameState.Month - startMonth < months && steps < 20000) {
      RunHeadlessStep();
      ++steps;
    }
    return {LiveWorldHash(), steps};
  }

  TTempHome home_;
};

// Two years of play: the plain test pass only.
class ComputerGameLong : public ComputerGameTest {};

TEST_F(ComputerGameLong, ThreeOpponentsFoundBuildAndTrainInTwoYears) {
  // Nobody has a Haupthaus at the start but the idle local player.
  THeadlessStart start;
  start.Scenario = 33;
  std::string error;
  ASSERT_TRUE(StartHeadlessGame(start, &error)) << error;
  for (int32_t p = 1; p < MaxPlayers; ++p) EXPECT_EQ(Players[p].BuildingCounts[btHaupthaus], 0) << p;

  const TOutcome first = RunMonths(11, 24);
  EXPECT_LT(first.Steps, 20000);
  EXPECT_EQ(GameResult, 0) << "reason " << GameState.LoseReason << ", goal " << GameState.GoalReached;
  for (int32_t p = 1; p < MaxPlayers; ++p) {
    SCOPED_TRACE(p);
    const auto& player = Players[p];
    EXPECT_GE(player.BuildingCounts[btHaupthaus], 1);
    int32_t kinds = 0;
    for (int32_t count : player.BuildingCounts) kinds += count > 0 ? 1 : 0;
    EXPECT_GE(kinds, 5);
    int32_t trained = 0;
    const std::set<int32_t> start(std::begin(StartFigures), std::end(StartFigures));
    for (int32_t t = 0; t <= LastPersonType; ++t)
      if (!start.contains(t)) trained += player.FigureCounts[t];
    EXPECT_GT(trained, 0);
    EXPECT_EQ(player.Inhabitants, 800);
  }
  // The idle local player was left alone by the opponents' economy.
  EXPECT_EQ(Players[0].PlayerType, 0);

  // The same seed, the same game. Four months show it here; the whole two years
  // repeat too (zavsim's hashes, and the bench), but take too long for every run
  // of the sanitizer build.
  const uint64_t months = RunMonths(11, 4).Hash;
  EXPECT_EQ(RunMonths(11, 4).Hash, months);
  EXPECT_NE(RunMonths(12, 4).Hash, months);
}

}  // namespace
