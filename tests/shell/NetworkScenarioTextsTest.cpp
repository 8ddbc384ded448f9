// The network scenario list shows each scenario by the block of the map it is
// played on, as the starter shows a map's block, whose goal lines are those the
// game's goal page shows; World40 has no block of its own and shows its goal's.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/MapFixture.h"
#include "shell/NetworkForm.h"
#include "tools/SampleMaps.h"
#include "tools/SampleScenarioTexts.h"

namespace {

TEST(NetworkScenarioTextsTest, EachScenarioShowsItsMapsBlockWithTheGoalTheGameShows) {
  TTempHome home;
  std::string error;
  ASSERT_TRUE(WriteSampleMaps(home.Path(), &error)) << error;
  ASSERT_TRUE(tools::WriteSampleScenarioTexts(home.Path(), &error)) << error;
  const auto shown = NetworkScenarioTexts();
  const tools::TScenarioTextSet written = tools::SampleScenarioTexts();
  for (int32_t s = 1; s <= NetworkScenarios; ++s) {
    const int32_t goal = GenerateSampleMap(s + 20)->GoalIds[0];
    const TScenarioText& text = shown[size_t(s - 1)];
    const TScenarioText& block = written[size_t(s + 20 < sztext::ScenarioCount ? s + 20 : goal - 1)][0];
    EXPECT_EQ(text.GoalLine1 + text.GoalLine2, written[size_t(goal - 1)][0].GoalLine1 + written[size_t(goal - 1)][0].GoalLine2)
        << "network scenario " << s;
    EXPECT_EQ(text.Title, block.Title) << "network scenario " << s;
    EXPECT_EQ(text.GoalLine1 + " " + text.GoalLine2, block.GoalLine1 + " " + block.GoalLine2)
        << "network scenario " << s;
  }
  // The first is played on World21, the healthy village's map; the third on
  // World23, where the host's seat hunts the second one.
  EXPECT_EQ(shown[0].Title, "Das gesunde Dorf");
  EXPECT_EQ(shown[2].Title, "Der erste Fürst");
  EXPECT_EQ(shown[2].GoalLine1, "Vernichten Sie Spieler 2.");
}

}  // namespace
