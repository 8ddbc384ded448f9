// The screen test: the starter, the network set-up form and the game run headless
// on the sample data and visit their pages; each page goes to the gallery as PNG
// (ScreenCheck.h) and is checked from its own pixels and layout.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "ScreenCheck.h"
#include "fixtures/TempFolder.h"

namespace {

using screens::TPageVisit;

class ScreenTest : public ::testing::Test {
 protected:
  // Runs a program with the environment `env` and the visits' script in `scriptVariable`,
  // then checks every page it reached; a missing page is a fault as well.
  void Visit(const std::string& program, const std::string& path, const std::string& env,
             const std::string& scriptVariable, const std::vector<TPageVisit>& visits, const std::string& last = "") {
    const std::string f = folder_.Path();
    const std::vector<std::string> after = last.empty() ? std::vector<std::string>() : std::vector<std::string>{last};
    const std::string script = folder_.Write(program + ".script", screens::VisitScript(visits, f, 2, after));
    const std::string command = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZAV_HOME=" ZAV_DATA
                                " ZAV_CDROM=" ZAV_DATA " ZAV_WINDIR=" +
                                f + " ZAV_SPAWN_LOG=" + f + "/spawn ZAV_SEED=7 ZAV_VIRTUAL_CLOCK=1 " + env + " " +
                                scriptVariable + "=" + script + " " + path + " 2>" + f + "/" + program + ".stderr";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << program;
    const std::string gallery = screens::GalleryFolder();
    for (const TPageVisit& v : visits) {
      std::string error;
      const auto page = screens::ReadScreenPage(f, v.Name, &error);
      if (!page) {
        ADD_FAILURE() << program << ": " << error << "\n" << ReadTextFile(f + "/" + program + ".stderr");
        continue;
      }
      EXPECT_TRUE(screens::WritePng(gallery + "/" + program + "-" + v.Name + ".png", page->Width, page->Height,
                                    page->Rgb));
      for (const std::string& fault : screens::CheckScreenPage(*page, v)) ADD_FAILURE() << program << ": " << fault;
    }
  }

  TTempFolder folder_;
};

// The start menu's rows (single player, saved games) and the pages' back buttons.
constexpr const char* SinglePlayer = "mouse 400 234 left click";
constexpr const char* SavedGames = "mouse 400 310 left click";
constexpr const char* Back = "mouse 130 540 left click";
constexpr const char* Aside = "mouse 790 590 left move";  // no button lit, no hint

TEST_F(ScreenTest, TheStartersPages) {
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n[Szenario]\r\nPosition=3\r\n");
  const std::vector<TPageVisit> visits = {
      {"start-menu", {Aside}, {}},
      {"start-menu-lit", {"mouse 400 234 left move"}, {}},
      {"single-campaign", {SinglePlayer, "mouse 200 121 left click", Aside}, {}},
      {"single-campaign-goal", {"mouse 530 54 left click", Aside}, {}},
      {"single-free", {"mouse 311 54 left click", "mouse 200 149 left click", Aside}, {}},
      {"saved-games", {Back, SavedGames, Aside}, {}},
      {"credits", {Back, "mouse 700 568 left click", "wait 60"}, {}},
      {"start-menu-again", {"tap ESCAPE", Aside}, {}},
  };
  Visit("menu", MENU_PATH, "ZAV_MAX_TICKS=200", "ZAV_SCRIPT", visits);
}

TEST_F(ScreenTest, TheNetworkSetUpForm) {
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\nNetWorkGame=1\r\nNetWorkPlayername=Ihr_Name\r\n");
  constexpr const char* NetBack = "mouse 130 500 left click";
  const std::vector<TPageVisit> visits = {
      {"net-provider", {}, {}},
      // The name field opens with the settings' name: eight back spaces clear it.
      {"net-name",
       {"mouse 300 135 left click", "mouse 300 174 left click", "tap BACK", "tap BACK", "tap BACK", "tap BACK",
        "tap BACK", "tap BACK", "tap BACK", "tap BACK", "text Anna", "tap RETURN"},
       {}},
      {"net-host-or-join", {"mouse 200 258 left click"}, {}},
      {"net-sessions", {"mouse 200 220 left click"}, {}},
      {"net-host", {NetBack, "mouse 200 160 left click"}, {}},
      {"net-scenarios", {"mouse 680 500 left click", "await MSzenario1", "mouse 200 85 left click"}, {}},
      {"net-goal", {"mouse 100 368 left click"}, {}},
  };
  // The form closes without a game at the end.
  Visit("zav", ZAV_PATH, "ZAV_MAX_TICKS=5 ZAV_NET_PORT=0 ZAV_NET_WAIT_MS=5000", "ZAV_SETUP_SCRIPT", visits, NetBack);
}

TEST_F(ScreenTest, TheGamesFirstScreen) {
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n");
  Visit("zav", ZAV_PATH, "ZAV_MAX_TICKS=40", "ZAV_SCRIPT", {{"game-first", {"wait 20"}, {}}});
}

}  // namespace
