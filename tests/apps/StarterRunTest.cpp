// The starter `menu` run headless and scripted over the sample data set: the menu
// music from the data disc, the credits roll started by its image and ended by Esc,
// the exit click; and the same without the disc's music, which is silence.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>

#include "fixtures/TempFolder.h"

namespace {

class StarterRun : public ::testing::Test {
 protected:
  // Runs `menu` with the script; the exit status.
  int Run(const std::string& script, const std::string& disc = ZAV_DATA) {
    const std::string f = folder_.Path();
    const std::string command =
        "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZAV_HOME=" ZAV_DATA " ZAV_CDROM=" + disc + " ZAV_WINDIR=" + f +
        " ZAV_SPAWN_LOG=" + f +
        "/spawn ZAV_VIRTUAL_CLOCK=1 ZAV_MAX_TICKS=400 ZAV_SCRIPT=" + folder_.Write("script", script) +
        " " MENU_PATH " 2>" + f + "/stderr";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Dump(const char* name) const { return ReadTextFile(folder_.Path() + "/" + name); }
  bool DumpHas(const char* name, const std::string& part) const { return Dump(name).find(part) != std::string::npos; }

  TTempFolder folder_;
};

TEST_F(StarterRun, MusicPlaysTheCreditsRollUntilEscAndExitEndsTheStarter) {
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\nMUSICVOLUME=7\r\n");
  const std::string f = folder_.Path();
  const std::string script = "at 2 dump " + f +
                             "/start.json\n"
                             "at 3 mouse 700 568 left click\n"  // the credits image
                             "at 43 dump " +
                             f +
                             "/rolling.json\n"
                             "at 44 tap ESCAPE\n"
                             "at 45 dump " +
                             f +
                             "/ended.json\n"
                             "at 46 mouse 400 468 left click\n";  // "Spiel beenden"
  ASSERT_EQ(Run(script), 0) << ReadTextFile(f + "/stderr");
  EXPECT_EQ(ReadTextFile(f + "/spawn"), "");  // nothing started
  EXPECT_TRUE(DumpHas("start.json", "\"page\":\"Start\"")) << Dump("start.json");
  EXPECT_TRUE(DumpHas("start.json", "\"music\":{\"active\":true,\"playing\":true,\"level\":6}")) << Dump("start.json");
  // 40 rounds of 25 ms: 100 steps of 10 ms.
  EXPECT_TRUE(DumpHas("rolling.json", "\"credits\":{\"running\":true,\"step\":100}")) << Dump("rolling.json");
  EXPECT_TRUE(DumpHas("ended.json", "\"credits\":{\"running\":false")) << Dump("ended.json");
  EXPECT_TRUE(DumpHas("ended.json", "\"timer1Tag\":5")) << Dump("ended.json");
  EXPECT_EQ(ReadTextFile(f + "/stderr"), "");
}

// A network start that did not come about leaves its reason beside QEN.INI; the
// starter shows it on its start page once and removes it, so the next start of
// the starter is quiet again.
TEST_F(StarterRun, TheStartPageSaysWhyTheLastNetworkGameDidNotStartOnce) {
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n");
  const std::string f = folder_.Path();
  const std::string why = "Das Netzwerkspiel kam nicht zustande: Gast hat nicht rechtzeitig OK gedrückt.";
  folder_.Write("NETZENDE.TXT", why + "\n");
  const std::string script = "at 2 dump " + f + "/start.json\nat 3 mouse 400 468 left click\n";
  ASSERT_EQ(Run(script), 0) << ReadTextFile(f + "/stderr");
  EXPECT_TRUE(DumpHas("start.json", "\"notice\":\"" + why + "\"")) << Dump("start.json");
  EXPECT_FALSE(std::ifstream(f + "/NETZENDE.TXT").good());
  ASSERT_EQ(Run(script), 0) << ReadTextFile(f + "/stderr");
  EXPECT_TRUE(DumpHas("start.json", "\"notice\":\"\"")) << Dump("start.json");
}

TEST_F(StarterRun, WithoutTheDiscsMusicTheStarterRunsSilently) {
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n");
  const std::string f = folder_.Path();
  const std::string script = "at 2 dump " + f + "/start.json\nat 3 mouse 400 468 left click\n";
  ASSERT_EQ(Run(script, f + "/empty-disc"), 0) << ReadTextFile(f + "/stderr");
  EXPECT_TRUE(DumpHas("start.json", "\"music\":{\"active\":true,\"playing\":false")) << Dump("start.json");
  EXPECT_NE(ReadTextFile(f + "/stderr").find("startmen.dat"), std::string::npos);  // reported once
}

// Quick presses arrive together in the window's queue, every second one as a
// double-click; each moves the list one row, and a click takes the row under the
// pointer, the last of two quick clicks winning. A press whose release came while
// its click sound started used to stay held and run the list to its end.
TEST_F(StarterRun, QuickPressesMoveTheListARowEachAndAClickTakesTheRowUnderThePointer) {
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n[Szenario]\r\nPosition=20\r\n");
  const std::string f = folder_.Path();
  const auto presses = [](int64_t at, const char* where, int32_t n) {
    std::string lines;
    for (int32_t i = 0; i < n; ++i)
      lines += "at " + std::to_string(at) + " mouse " + where + " left queued " + std::to_string(1 + i % 2) + "\n";
    return lines;
  };
  // Row r of the list lies at y 80 + 28 r .. 106 + 28 r.
  const auto row = [](int32_t r, int32_t dy) { return "200 " + std::to_string(80 + 28 * r + dy); };
  const std::string script = "at 2 mouse 400 234 left click\n" + presses(4, "418 346", 5) +
                             "at 60 dump " + f + "/down.json\n" + presses(61, "418 94", 3) + "at 120 dump " + f +
                             "/up.json\n" + "at 121 mouse " + row(3, 1) + " left queued 1\n" + "at 121 mouse " +
                             row(5, 24) + " left queued 2\n" + "at 150 dump " + f + "/rows.json\n" +
                             "at 151 mouse " + row(9, 12) + " left queued 1\n" + "at 180 dump " + f +
                             "/last.json\nat 181 mouse 130 540 left click\nat 183 mouse 400 468 left click\n";
  ASSERT_EQ(Run(script), 0) << ReadTextFile(f + "/stderr");
  EXPECT_TRUE(DumpHas("down.json", "\"top\":[6,1]")) << Dump("down.json");
  EXPECT_TRUE(DumpHas("up.json", "\"top\":[3,1]")) << Dump("up.json");
  // Row 5 at list top 3: scenario 8.
  EXPECT_TRUE(DumpHas("rows.json", "\"top\":[3,1],\"selected\":[8,-1]")) << Dump("rows.json");
  EXPECT_TRUE(DumpHas("last.json", "\"selected\":[12,-1]")) << Dump("last.json");
  EXPECT_EQ(ReadTextFile(f + "/stderr"), "");
}

}  // namespace
