/*
 * Writes the sample scenario texts to a temporary folder, binds them as the shared text source,
 * reads blocks back through it, then binds a missing file.
 */
#include "starter/ScenarioTextFile.h"

#include <gtest/gtest.h>

#include "fixtures/TempFolder.h"
#include "starter/SinglePlayerPage.h"
#include "tools/SampleScenarioTexts.h"

namespace {

using namespace starter;

TEST(StarterScenarioTexts, BlocksOfTheSampleFileAndAMissingFile) {
  TTempFolder folder;
  std::string error;
  ASSERT_TRUE(tools::WriteSampleScenarioTexts(folder.Path(), &error)) << error;
  ASSERT_TRUE(BindScenarioTextFile(folder.Path() + "/MAP/SZtext.dat", &error)) << error;
  const TScenarioTextLines first = ScenarioTextSource(0, 0);
  EXPECT_EQ(first.Name, "Die Kornkammer");
  EXPECT_EQ(first.Goal[0], "Lagern Sie mehr als 1500 Korn.");
  // The second index counts from 0, so 3 yields the text for "Spieler 4".
  const TScenarioTextLines last = ScenarioTextSource(39, 3);
  EXPECT_EQ(last.Name, "Die Eroberung");
  EXPECT_EQ(last.Description[4], "Sie führen das Haus von Spieler 4.");
  EXPECT_EQ(ScenarioTextSource(40, 0).Name, "");
  EXPECT_FALSE(BindScenarioTextFile(folder.Path() + "/MAP/nothing.dat", &error));
  // A failed bind drops the earlier file's texts; lookups turn blank.
  EXPECT_EQ(ScenarioTextSource(0, 0).Goal[0], "");
  // The source is global and would otherwise outlive this test.
  ScenarioTextSource = nullptr;
}

}  // namespace
