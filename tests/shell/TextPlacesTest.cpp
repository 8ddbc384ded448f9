// One rule for every place a text is shown: the program's texts are UTF-8, the
// window's controls and the drawing hold Windows-1252, and a text crosses once.
// Every building, good and figure name, umlauts and all, reads the same in a hint,
// a label, the status line kept for the dump and the dump itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "platform/Text1252.h"
#include "shell/PanelBindings.h"
#include "shell/ScriptedRun.h"
#include "world/TextTables.h"

namespace {

class TextPlacesTest : public MainWindowTest {};

std::vector<std::string> AllNames() {
  std::vector<std::string> names;
  for (std::string_view name : BuildingTypeNames) names.emplace_back(name);
  for (std::string_view name : GoodsNames) names.emplace_back(name);
  for (std::string_view name : FigureTypeNames) names.emplace_back(name);
  return names;
}

TEST_F(TextPlacesTest, EveryNameReadsAlikeInEveryPlace) {
  TUiImage& slot = *MainForm->BauObj(1);
  int32_t umlauts = 0;
  for (const std::string& name : AllNames()) {
    SCOPED_TRACE(name);
    if (platform::ToCp1252(name).size() < name.size()) ++umlauts;
    // The hint, as the window keeps it for the drawing (the screen test reads it
    // drawn, beside the build menu's slots).
    SetControlHint(slot, name);
    EXPECT_EQ(slot.Hint, platform::ToCp1252(name));
    // A label, read back by the rules and as the window holds it.
    SetLabelText("NameLabel", name);
    EXPECT_EQ(GetLabelText("NameLabel"), name);
    EXPECT_EQ(MainForm->Label("NameLabel").Caption(), platform::ToCp1252(name));
    // The status line, in the dump.
    SetStatusText(name);
    EXPECT_NE(GameSnapshotJson().find("\"statusText\": \"" + name + "\""), std::string::npos);
  }
  EXPECT_GT(umlauts, 10);  // the names that would show the fault
}

}  // namespace
