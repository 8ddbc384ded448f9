// What a won scenario opens in QEN.INI.
#include <gtest/gtest.h>

#include "fixtures/SettingsFixture.h"
#include "shell/MainLoop.h"
#include "shell/Settings.h"

namespace {

struct TPositionCase {
  int32_t Scenario;
  const char* Stored;  // "" = no key
  const char* After;
};

class PositionTest : public SettingsFixture {};

TEST_F(PositionTest, AWinOpensTheNextScenarioUnlessMoreIsOpen) {
  // A win opens the scenario number plus 2: 18 gives 20, and 3 gives 5 from a stored 1 or from no
  // key. A higher stored value stays, as 9 does against 5.
  const TPositionCase cases[] = {{18, "Position=19\n", "Position=20"},
                                 {3, "Position=1\n", "Position=5"},
                                 {3, "Position=9\n", "Position=9"},
                                 {3, "", "Position=5"}};
  for (const TPositionCase& c : cases) {
    SCOPED_TRACE(c.Scenario);
    WriteIni(std::string("[Szenario]\n") + c.Stored);
    ScenarioSelected = c.Scenario;
    EXPECT_TRUE(RaiseScenarioPosition());
    // The selection moves on by one even where the stored position stays, as with 3 and 9.
    EXPECT_EQ(ScenarioSelected, c.Scenario + 1);
    EXPECT_NE(IniText().find(c.After), std::string::npos) << IniText();
  }
}

}  // namespace
