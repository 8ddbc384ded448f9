// Every control the program names exists on the main window, of the kind the code
// takes it for; a name it has not is an error, not a silent nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "shell/InterfaceBitmaps.h"
#include "shell/MainForm.h"
#include "shell/PanelBindings.h"
#include "world/MapHelpers.h"
#include "world/PanelLinks.h"
#include "world/Training.h"

namespace {

// One name found by the source scan. The file serves only the failure message; the kind is one of
// the four words KindOf returns and picks the typed lookup the name is tried with.
struct TNamedUse {
  std::string file, name, kind;
};

// Sorts a call by the words in its name: "SetImageCell" gives "image", "GetLabelText" gives
// "label", "FindNotebook" gives "notebook". TrendStep takes an image but lacks the word, so it is
// matched whole. Whatever is left, such as "SetControlVisible", asks only for a control of any
// kind.
std::string KindOf(const std::string& call) {
  if (call.find("Image") != std::string::npos || call == "TrendStep") return "image";
  if (call.find("Label") != std::string::npos) return "label";
  if (call.find("Notebook") != std::string::npos) return "notebook";
  return "control";
}

// The names in the program's sources: first arguments of the calls that take a
// control's name (a name built with a number is checked with 1), names built into
// variables, and the string tables of names (…Images, …Buttons, …Labels,
// …Controls). The layout table that makes the controls is not a use.
std::vector<TNamedUse> NamesInSources() {
  // The alternatives form one capture group, so in the patterns built from this the call is group
  // 1 and the control's name group 2. Short words such as Image count only after a dot or an
  // arrow, as in MainForm->Image("x").
  const std::string calls =
      R"re(((?:Get|Set)ImageCell|(?:Is|Set)ControlVisible|(?:Get|Set)LabelText|(?:Get|Set)NotebookPage|(?:Get|Set)ControlWidth|ImageLevel|ImageCell|TrendStep|Find(?:Image|Label|Notebook|Control)|(?:\.|->)(?:Image|Label|Notebook|Control)))re";
  // Matches a number joined to a name, with one level of nested parentheses inside to_string, and
  // captures the word joined after it, if there is one.
  const std::string number = R"re(\s*\+\s*std::to_string\((?:[^()]|\([^()]*\))*\)\s*(?:\+\s*"(\w*)")?)re";
  // The lookahead drops a literal followed by a plus: it is only the front part of a name, which
  // the next pattern completes.
  static const std::regex call("\\b" + calls + R"re(\(\s*"([^"]+)"(?!\s*\+))re");
  static const std::regex built("\\b" + calls + R"re(\(\s*"(\w+)")re" + number);
  static const std::regex variable(R"re(std::string (?:flag|picture|label|image)\s*=\s*"(\w+)")re" + number);
  // The body runs to the closing brace and semicolon and may span lines, so this pattern is run
  // over the whole source and not line by line.
  static const std::regex table(R"re(\b\w*(Images|Buttons|Labels|LabelNames|Controls)\b[^=;{]*=\s*\{([^;]*)\};)re");
  static const std::regex literal(R"re("([^"]*)")re");
  static const std::regex setCell(R"re(\bSetCell\((?:\w+,\s*)?"(\w+)")re");
  std::vector<TNamedUse> uses;
  auto callKind = [](std::string name) {
    if (name[0] == '.' || name[0] == '-') name.erase(0, name[0] == '.' ? 1 : 2);
    return KindOf(name);
  };
  for (const char* folder : {"world", "simulation", "shell", "graphics", "multiplayer"}) {
    // Reads only the files directly in each folder, not in subfolders; a folder that does not
    // exist throws and fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZAV_SOURCE_ROOT) / folder)) {
      const std::string ext = entry.path().extension().string();
      const std::string file = entry.path().filename().string();
      if ((ext != ".cpp" && ext != ".h") || file == "MainFormLayout.cpp") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      std::istringstream lines(source);
      for (std::string line; std::getline(lines, line);) {
        // The line patterns all need a quoted name, so lines without a quote skip the slow regex
        // searches.
        if (line.find('"') == std::string::npos) continue;
        for (std::sregex_iterator it(line.begin(), line.end(), call), end; it != end; ++it)
          uses.push_back({file, (*it)[2].str(), callKind((*it)[1].str())});
        // "abc" + std::to_string(n) + "x" is recorded as "abc1x"; without a suffix the third group
        // is empty and the name ends in the 1.
        for (std::sregex_iterator it(line.begin(), line.end(), built), end; it != end; ++it)
          uses.push_back({file, (*it)[2].str() + "1" + (*it)[3].str(), callKind((*it)[1].str())});
        for (std::sregex_iterator it(line.begin(), line.end(), setCell), end; it != end; ++it)
          uses.push_back({file, (*it)[1].str(), "image"});
        // A variable does not show which call will take it, so only the control's existence is
        // checked.
        for (std::sregex_iterator it(line.begin(), line.end(), variable), end; it != end; ++it)
          uses.push_back({file, (*it)[1].str() + "1" + (*it)[2].str(), "control"});
      }
      for (std::sregex_iterator it(source.begin(), source.end(), table), end; it != end; ++it) {
        const std::string group = (*it)[1].str();
        const std::string kind = group == "Images" || group == "Buttons" ? "image"
                                 : group == "Controls"                   ? "control"
                                                                         : "label";
        const std::string body = (*it)[2].str();
        // The table's suffix gives one kind to every literal in its body.
        for (std::sregex_iterator l(body.begin(), body.end(), literal), e; l != e; ++l)
          if ((*l)[1].length() > 0)  // an empty name stands for "none"
            uses.push_back({file, (*l)[1].str(), kind});
      }
    }
  }
  return uses;
}

struct ControlNamesTest : ::testing::Test {
  void SetUp() override { CreateMainForm(); }
  void TearDown() override { FreeMainForm(); }
};

}  // namespace

TEST_F(ControlNamesTest, EveryNameTheCodeUsesIsAControlOfItsKind) {
  const std::vector<TNamedUse> uses = NamesInSources();
  // A scan that found nothing would let the loop below pass without checking anything.
  EXPECT_GT(uses.size(), 100u) << "the walk finds the program's names";
  for (const TNamedUse& u : uses) {
    if (u.kind == "image")
      EXPECT_NO_THROW(MainForm->Image(u.name)) << u.file << ": " << u.name;
    else if (u.kind == "label")
      EXPECT_NO_THROW(MainForm->Label(u.name)) << u.file << ": " << u.name;
    else if (u.kind == "notebook")
      EXPECT_NO_THROW(MainForm->Notebook(u.name)) << u.file << ": " << u.name;
    else
      EXPECT_NO_THROW(MainForm->Control(u.name)) << u.file << ": " << u.name;
  }
  for (int32_t type = 0; type <= ftSpion; ++type)
    if (const std::string_view label = TrainingLabel(type); !label.empty()) {
      EXPECT_NO_THROW(MainForm->Label(label)) << label;
    }
  // The pictures' targets: panels, shared strips and images.
  for (const TInterfaceBitmap& b : InterfaceBitmaps) {
    // A missing target comes back as null, and dynamic_cast keeps it null, so an absent component
    // fails the check just as one of the wrong class does.
    TComponent* target = MainForm->FindComponent(b.Target);
    const bool fits = b.Kind == TInterfaceTarget::Panel     ? dynamic_cast<TUiPanel*>(target) != nullptr
                      : b.Kind == TInterfaceTarget::PicClip ? dynamic_cast<TUiPicClip*>(target) != nullptr
                                                            : dynamic_cast<TUiImage*>(target) != nullptr;
    EXPECT_TRUE(fits) << b.File << ": " << b.Target;
  }
}

TEST_F(ControlNamesTest, ANameTheWindowHasNotIsAnError) {
  EXPECT_THROW(MainForm->Image("gv05steuer"), EUnknownControl);
  EXPECT_THROW(MainForm->Label("gv04steuer"), EUnknownControl);  // an image, not a label
  EXPECT_THROW(MainForm->Notebook("Nirgendwo"), EUnknownControl);
  // SetImageCell and GetLabelText reach the window through PanelLinks, so the links must be bound
  // before these two can report an unknown name.
  BindPanelLinks();
  EXPECT_THROW(SetImageCell("gv05steuer", 1), EUnknownControl);
  EXPECT_THROW(GetLabelText("Nirgendwo"), EUnknownControl);
  EXPECT_EQ(&MainForm->Image("GV04STEUER"), MainForm->gv04steuer);  // names ignore case
  // TearDown frees the form, so the links must not stay bound to it for later tests.
  PanelLinks = UnboundPanelLinks();
}
