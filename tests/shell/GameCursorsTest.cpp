// The game's cursors: read from the program folder's cursor files into the screen's
// list (the arrow where a file is missing), the form's and the map's cursor while
// loading and in play, the pointer hidden while a drag scrolls the map.
#include "shell/GameCursors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "fixtures/TempFolder.h"
#include "tools/CursorWriter.h"
#include "tools/SampleCursors.h"

namespace {

class GameCursorsTest : public MainWindowTest {
 protected:
  void TearDown() override {
    ReleaseProgramCursors();
    MainWindowTest::TearDown();
  }
  void WriteCursor(const char* name, const tools::CursorImage& image) {
    const std::vector<uint8_t> bytes = tools::WriteCursor(image);
    folder_.Write(std::string("CURSOR/") + name + ".cur", std::string(bytes.begin(), bytes.end()));
  }
  TTempFolder folder_;
  TScopedEnv home_{"ZAV_HOME", folder_.Path()};
};

TEST_F(GameCursorsTest, BothCursorsComeFromTheProgramFolder) {
  WriteCursor("Normal", tools::NormalCursorImage());
  WriteCursor("Angriff", tools::AttackCursorImage());
  LoadGameCursors();
  EXPECT_NE(Screen().NamedCursor("Normal"), nullptr);
  EXPECT_NE(Screen().NamedCursor("Angriff"), nullptr);
  EXPECT_NE(Screen().NamedCursor("Normal"), Screen().NamedCursor("Angriff"));
  EXPECT_EQ(MainForm->DXDraw->Cursor, crNormal);
  ReleaseProgramCursors();
  EXPECT_EQ(Screen().NamedCursor("Normal"), nullptr);
  EXPECT_EQ(Screen().Cursors(crNormal), Screen().Cursors(crArrow));
}

TEST_F(GameCursorsTest, AMissingOrBrokenFileLeavesTheArrow) {
  WriteCursor("Normal", tools::NormalCursorImage());
  folder_.Write("CURSOR/Angriff.cur", "not a cursor");
  testing::internal::CaptureStderr();
  LoadGameCursors();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(Screen().NamedCursor("Normal"), nullptr);
  EXPECT_EQ(Screen().NamedCursor("Angriff"), nullptr);
  EXPECT_EQ(Screen().Cursors(crAngriff), Screen().Cursors(crArrow));
  EXPECT_NE(said.find("Angriff"), std::string::npos) << said;
  EXPECT_EQ(said.find("\"Normal\""), std::string::npos) << said;
}

// Loading hides the pointer over the whole window, play shows "Normal" over the
// panels and the map alike; the map then chooses by what lies under the pointer.
TEST_F(GameCursorsTest, TheFormAndTheMapShowWhatTheStartUpAsks) {
  WriteCursor("Normal", tools::NormalCursorImage());
  WriteCursor("Angriff", tools::AttackCursorImage());
  LoadGameCursors();
  const struct {
    TCursor Set;
    int32_t X, Y;
    TCursor Shown;
  } cases[] = {
      {crNone, 100, 300, crNone},     {crNone, 500, 300, crNone},     {crHourGlass, 100, 570, crHourGlass},
      {crNormal, 100, 570, crNormal}, {crNormal, 500, 300, crNormal},
  };
  for (const auto& c : cases) {
    SetGameCursor(c.Set);
    Input().Move(c.X, c.Y);
    EXPECT_EQ(Screen().ShownCursor(), c.Shown) << c.Set << " at " << c.X << "," << c.Y;
  }
  HideMapCursor();  // a drag scrolls the map
  EXPECT_EQ(Screen().ShownCursor(), crNone);
  Release(500, 300, true);
  EXPECT_EQ(Screen().ShownCursor(), crNormal);
}

}  // namespace
