// Each program on an X server of the test's own that goes away under it: the
// program says so on stderr and ends, with QEN.INI as it was. The game once
// waited on the dead connection for ever at most of a core, in the end of its
// window that the end of the process ran.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ostream>
#include <cstdlib>
#include <string>
#include <vector>

#include "fixtures/TempFolder.h"
#include "fixtures/TestTime.h"
#include "fixtures/XServer.h"

namespace {

using namespace std::chrono_literals;

struct TDisplayLossCase {
  const char* Name;
  std::vector<std::string> Command;
  const char* WindowTitle;
  // A dump the program's script writes once it got where the display is to go;
  // without, the display goes as soon as the window is there.
  bool WaitForDump;
};

const TDisplayLossCase DisplayLossCases[] = {
    {"the game while it loads", {ZAV_PATH}, "Zavrana", false},
    {"the game while it plays", {ZAV_PATH}, "Zavrana", true},
    {"the starter on its start page", {MENU_PATH}, "Zavrana", true},
    {"the launcher while it starts the starter", {SERVER_PATH, "-MENU"}, "Server", false},
};

void PrintTo(const TDisplayLossCase& c, std::ostream* out) { *out << c.Name; }

class DisplayLossRun : public ::testing::TestWithParam<TDisplayLossCase> {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  }
};

TEST_P(DisplayLossRun, TheProgramSaysItAndEndsLeavingQenIniAsItWas) {
  const TDisplayLossCase& c = GetParam();
  TTempFolder folder;
  const std::string f = folder.Path();
  TXvfb server(f);
  ASSERT_FALSE(server.Display().empty()) << server.Log();

  folder.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n");
  folder.Write("script", "at 5 dump " + f + "/reached.json\n");
  TChild program([&] {
    SetUpProgramOnDisplay(server.Display(), f, ZAV_DATA);
    std::vector<char*> argv;
    for (const std::string& word : c.Command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
  });
  ASSERT_TRUE(program.Started());
  const std::string window =
      ShellOutput("DISPLAY=" + server.Display() + " timeout " + std::to_string(Scaled(30s).count() / 1000) +
                  " xdotool search --sync --name '^" + c.WindowTitle + "$' | head -n 1");
  ASSERT_FALSE(window.empty()) << ReadTextFile(f + "/stderr");
  if (c.WaitForDump) {
    ASSERT_TRUE(Within(60s, [&] { return !ReadTextFile(f + "/reached.json").empty(); }))
        << ReadTextFile(f + "/stderr");
  }

  // The programs complete QEN.INI as they start; nothing is to touch it after the loss.
  const std::string settings = ReadTextFile(f + "/QEN.INI");
  ASSERT_NE(settings.find("SourceDrv=Z:"), std::string::npos) << settings;
  server.Stop();
  const int exitCode = program.WaitFor(20s);
  const std::string said = ReadTextFile(f + "/stderr");
  EXPECT_NE(exitCode, -1) << c.Name << " did not end: " << said;
  EXPECT_NE(exitCode, 0) << said;
  EXPECT_NE(said.find("Zavrana: Die Verbindung zum Bildschirm ist abgerissen.\n"), std::string::npos) << said;
  EXPECT_EQ(ReadTextFile(f + "/QEN.INI"), settings);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, DisplayLossRun, ::testing::ValuesIn(DisplayLossCases),
                         [](const ::testing::TestParamInfo<TDisplayLossCase>& info) {
                           std::string name;
                           for (const char* p = info.param.Name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
