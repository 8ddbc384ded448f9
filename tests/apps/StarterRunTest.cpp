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

TEST_F(StarterRun, WithoutTheDiscsMusicTheStarterRunsSilently) {
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n");
  const std::string f = folder_.Path();
  const std::string script = "at 2 dump " + f + "/start.json\nat 3 mouse 400 468 left click\n";
  ASSERT_EQ(Run(script, f + "/empty-disc"), 0) << ReadTextFile(f + "/stderr");
  EXPECT_TRUE(DumpHas("start.json", "\"music\":{\"active\":true,\"playing\":false")) << Dump("start.json");
  EXPECT_NE(ReadTextFile(f + "/stderr").find("startmen.dat"), std::string::npos);  // reported once
}

}  // namespace
