// The shared hash holds what the rules of every machine read, and leaves out what
// only one machine's eye sees and its own clock or pages change.
#include "multiplayer/SharedStateHash.h"

#include <gtest/gtest.h>

#include <functional>

#include "fixtures/WorldFixture.h"
#include "world/GameFlags.h"
#include "world/WorldData.h"

namespace {

// Each test reads one part of SharedStateParts() before and after a single change to the world and
// compares the two values. A differing part means the field counts as shared state; an equal one
// means machines may disagree on that field without their hashes parting.
class SharedStateHashTest : public fixture::WorldTest {};

TEST_F(SharedStateHashTest, TheBuildingsPartFollowsTheRulesAndNotTheDrawing) {
  Buildings[9].Owner = 1;
  Buildings[9].Condition = 700;
  const struct {
    const char* What;
    std::function<void(TBauSpritesInfoIndex&)> Change;
    bool Counts;
  } table[] = {
      {"condition", [](TBauSpritesInfoIndex& b) { b.Condition -= 40; }, true},
      {"owner", [](TBauSpritesInfoIndex& b) { b.Owner = 2; }, true},
      {"construction", [](TBauSpritesInfoIndex& b) { b.ConstructionTimeLeft = 12; }, true},
      {"animation", [](TBauSpritesInfoIndex& b) { b.Words[3] = 5; }, false},
      {"damage frame", [](TBauSpritesInfoIndex& b) { b.Counters[0] = 3; }, false},
      {"fire frame", [](TBauSpritesInfoIndex& b) { b.Counters[1] = 7; }, false},
      {"efficiency gauge", [](TBauSpritesInfoIndex& b) { b.Efficiency = 5; }, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.What);
    // The copy is put back at the end of the row, so each change is measured from owner 1 and
    // condition 700 and not on top of the row before.
    const TBauSpritesInfoIndex kept = Buildings[9];
    const uint64_t before = SharedStateParts().Buildings;
    row.Change(Buildings[9]);
    EXPECT_EQ(SharedStateParts().Buildings != before, row.Counts);
    Buildings[9] = kept;
  }
}

TEST_F(SharedStateHashTest, TheWeatherPartHoldsTheWeatherAndItsCountdown) {
  const uint64_t before = SharedStateParts().Weather;
  GameState.RainCountdown += 1;
  const uint64_t counted = SharedStateParts().Weather;
  EXPECT_NE(counted, before);
  // Switching between 1 and 2 changes the value whatever the weather was. The result is compared
  // with counted, not before, so the countdown's step cannot pass for the weather's.
  Weather = static_cast<uint8_t>(Weather == 2 ? 1 : 2);
  EXPECT_NE(SharedStateParts().Weather, counted);
}

}  // namespace
