// The screen test: the starter, the network set-up form and the game run headless
// on the sample data and visit their pages; each page goes to the gallery as PNG
// (ScreenCheck.h) and is checked from its own pixels and layout.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "SampleGame.h"
#include "ScreenCheck.h"
#include "fixtures/LoopbackSession.h"
#include "fixtures/TempFolder.h"
#include "fixtures/TestTime.h"
#include "tools/SamplePalette.h"
#include "tools/SampleSprites.h"
#include "simulation/SavedGame.h"
#include "world/BuildingDialogs.h"
#include "world/DataPaths.h"
#include "world/WorldData.h"

namespace {

using screens::TPageVisit;

class ScreenTest : public ::testing::Test {
 protected:
  // Runs a program with the environment `env` and the visits' script in `scriptVariable`,
  // then checks every page it reached; a missing page is a fault as well.
  void Visit(const std::string& program, const std::string& path, const std::string& env,
             const std::string& scriptVariable, const std::vector<TPageVisit>& visits,
             const std::vector<std::string>& after = {}) {
    const std::string f = folder_.Path();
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
      auto page = screens::ReadScreenPage(f, v.Name, &error);
      if (page) screens::AddPictureWords(*page, ZAV_DATA);
      if (page && !v.HelpPicture.empty()) {
        EXPECT_GT(screens::AddHelpPictureWords(*page, ZAV_DATA, v.HelpPicture), 0u) << v.HelpPicture;
      }
      if (!page) {
        ADD_FAILURE() << program << ": " << error << "\n" << ReadTextFile(f + "/" + program + ".stderr");
        continue;
      }
      EXPECT_TRUE(screens::WritePng(gallery + "/" + program + "-" + v.Name + ".png", page->Width, page->Height,
                                    page->Rgb));
      for (const std::string& fault : screens::CheckScreenPage(*page, v, contrast_))
        ADD_FAILURE() << program << ": " << fault;
    }
  }

  TTempFolder folder_;
  // The game's pages are held to the readable contrast; the starter's and the set-up
  // form's own colours are not.
  double contrast_ = 0;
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
      // Scenario 5 is locked: the line under the title says when it opens.
      {"single-campaign-locked", {"mouse 200 205 left click", Aside}, {}},
      {"single-free", {"mouse 311 54 left click", "mouse 200 149 left click", Aside}, {}},
      {"single-free-description", {"mouse 700 54 left click", Aside}, {}},
      // Four steps down: the description's last four lines.
      {"single-free-description-end",
       {"mouse 766 172 left click", "mouse 766 172 left click", "mouse 766 172 left click", "mouse 766 172 left click",
        Aside},
       {}},
      {"saved-games", {Back, SavedGames, Aside}, {}},
      // 280 rounds of 25 ms: the roll's first lines have come up.
      {"credits", {Back, "mouse 700 568 left click", "wait 280"}, {}},
      {"start-menu-again", {"tap ESCAPE", Aside}, {}},
  };
  Visit("menu", MENU_PATH, "ZAV_MAX_TICKS=500", "ZAV_SCRIPT", visits);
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
      // "Zurück" leaves the game opened for the page before.
      {"net-host-again", {NetBack}, {}},
  };
  // The form closes without a game at the end, one page back after the other.
  Visit("zav", ZAV_PATH, "ZAV_MAX_TICKS=5 ZAV_NET_PORT=0 ZAV_NET_WAIT_MS=5000", "ZAV_SETUP_SCRIPT", visits,
        {NetBack, NetBack, NetBack});
}

// The joining player's way: the session a host on this machine opened, found by
// the search, then the client page once the host has started the game. The host
// runs without its form; both play a few steps after the start and end.
TEST_F(ScreenTest, TheNetworkSetUpFormsClientPages) {
  // The host's name too: the host numbers the second, and the client page says so.
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\nNetWorkGame=1\r\nNetWorkPlayername=Gastgeber\r\n");
  const std::string net = "ZAV_MAX_TICKS=5 ZAV_NET_SCENARIO=1 ZAV_NET_WAIT_MS=" +
                          std::to_string(Scaled(std::chrono::seconds(30)).count()) +
                          " ZAV_NET_DISCOVERY_PORT=" + std::to_string(loopback::FreeUdpPort());
  folder_.Write("host/QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\nNetWorkGame=1\r\n");
  const std::string host = folder_.Path() + "/host";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const std::string command = "exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZAV_HOME=" ZAV_DATA
                                " ZAV_CDROM=" ZAV_DATA " ZAV_WINDIR=" + host + " ZAV_SPAWN_LOG=" + host +
                                "/spawn ZAV_SEED=7 ZAV_VIRTUAL_CLOCK=1 ZAV_NET_ROLE=host ZAV_NET_PLAYERS=2 "
                                "ZAV_NET_PORT=0 ZAV_NET_NAME=Gastgeber " + net + " " ZAV_PATH " 2>" + host + "/stderr";
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const std::vector<TPageVisit> visits = {
      {"net-sessions-found", {"mouse 200 258 left click", "mouse 200 220 left click", "await Session0"}, {}},
      {"net-client", {"mouse 200 160 left click", "await NetOk5"}, {}},
  };
  Visit("zav", ZAV_PATH, net, "ZAV_SETUP_SCRIPT", visits, {"mouse 680 498 left click"});
  // The host ends a few steps after the start; a host still running has waited in vain.
  const auto deadline = std::chrono::steady_clock::now() + Scaled(std::chrono::seconds(60));
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "the host did not end";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadTextFile(host + "/stderr");
}

// The words on buttons and titles that the sample pictures divide over lines.
TEST(ScreenTestPictures, WordsAreDividedOnlyBetweenWordsOrAtACompoundsSeam) {
  for (const std::string& fault : screens::CheckPictureWordBreaks(ZAV_DATA)) ADD_FAILURE() << fault;
}

// A text's ink against what lies around it: a field's caret of the ink's colour
// beside the text is not its ground, and ink of the ground's colour has none.
TEST(ScreenTestContrast, ACaretBesideTheTextIsNotItsGround) {
  screens::TScreenPage page;
  page.Width = 40, page.Height = 12;
  page.Rgb.assign(size_t(page.Width) * size_t(page.Height) * 3, 0xFF);
  const auto paint = [&page](int32_t x, int32_t y, uint8_t v) {
    for (int i = 0; i < 3; ++i) page.Rgb[(size_t(y) * size_t(page.Width) + size_t(x)) * 3 + size_t(i)] = v;
  };
  const screens::TBox dashes{5, 5, 20, 7};
  for (int32_t x = dashes.Left; x < dashes.Right; ++x)
    for (int32_t y = dashes.Top; y < dashes.Bottom; ++y) paint(x, y, 0);
  EXPECT_NEAR(screens::TextContrast(page, dashes), 21.0, 0.01);
  for (int32_t y = 1; y < 11; ++y) paint(21, y, 0);  // the caret
  EXPECT_NEAR(screens::TextContrast(page, dashes), 21.0, 0.01);
  for (int32_t x = dashes.Left; x < dashes.Right; ++x)
    for (int32_t y = dashes.Top; y < dashes.Bottom; ++y) paint(x, y, 0xFF);  // no ink left, the caret still there
  EXPECT_NEAR(screens::TextContrast(page, dashes), 1.0, 0.01);
}

TEST_F(ScreenTest, TheGamesFirstScreen) {
  contrast_ = screens::MinimumContrast;
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n");
  Visit("zav", ZAV_PATH, "ZAV_MAX_TICKS=40", "ZAV_SCRIPT", {{"game-first", {"wait 20"}, {}}});
}

// A game saved in January, loaded: the start view's houses on the winter ground
// with the snow falling over them, their names still to be read.
TEST_F(ScreenTest, TheWinterMap) {
  contrast_ = screens::MinimumContrast;
  constexpr int32_t Slot = 10;
  std::string error;
  ASSERT_TRUE(StartSampleGame(1, 0b10, &error)) << error;
  GameState.Month = GameState.LastMonth = 0;
  GameState.Day = 3;
  ShowHouseOfType(btHaupthaus);
  const std::string saved = GetGamesPath("SAVED" + std::to_string(Slot));
  ASSERT_TRUE(SaveGameFile(saved, &error)) << error;
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n[Szenario]\r\nLoadGamePos=" + std::to_string(Slot) + "\r\n");
  // The snow comes in over 31 frames.
  Visit("zav", ZAV_PATH, "ZAV_MAX_TICKS=80", "ZAV_SCRIPT", {{"game-winter", {"wait 50"}, {}}});
  for (const char* ending : {".gam", ".rng"}) std::remove((saved + ending).c_str());
}

// The ghost of a Hafen over dry land in the own sector, above the Haupthaus of the
// start view: every tile of its site is refused, and each shows the red blocked
// mark over the ghost, plainly, not faded under the ghost's blend. Then the help
// of placing.
TEST_F(ScreenTest, TheGhostMarksABlockedSite) {
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n");
  const TPageVisit ghost{
      "game-ghost-blocked",
      {"typed larquesimod", "wait 3", "typed house28", "wait 3", "mouse 600 150 left move", "wait 2"},
      {}};
  // The help while a building is being placed: how placing works.
  const TPageVisit help{"game-help-placing", {"tap H", "wait 2"}, {}, {}, "HLPBAUO2"};
  Visit("zav", ZAV_PATH, "ZAV_MAX_TICKS=60", "ZAV_SCRIPT", {ghost, help});
  std::string error;
  const auto page = screens::ReadScreenPage(folder_.Path(), ghost.Name, &error);
  ASSERT_TRUE(page) << error;
  // The mark's red as the 16-bit display gives it back; the ground sets hold no such red.
  const uint32_t red = tools::BlockedMarkRed;
  const auto near = [](int32_t a, uint32_t b) { return std::abs(a - static_cast<int32_t>(b & 0xFF)) <= 8; };
  int64_t marked = 0;
  for (int32_t y = 48; y < page->Height; ++y)
    for (int32_t x = 200; x < page->Width; ++x) {
      const uint8_t* p = &page->Rgb[(static_cast<size_t>(y) * page->Width + x) * 3];
      if (near(p[0], red >> 16) && near(p[1], red >> 8) && near(p[2], red)) ++marked;
    }
  // Thirty tiles of the Hafen's site, each mark some 250 red pixels.
  EXPECT_GT(marked, 30 * 150) << marked << " red pixels of the blocked marks";
}

// The game's side-panel pages, the top bar's, the figure pages, the overview, the
// help and pause pictures and the end pictures, in one run of a new game.
TEST_F(ScreenTest, TheGamesPagesAndPictures) {
  contrast_ = screens::MinimumContrast;
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n");
  constexpr const char* Group = "mouse %d 488 left click";  // the build menu's group bar
  std::vector<TPageVisit> visits = {{"game-build-0", {"wait 10"}, {}}};
  for (int32_t band = 1; band < 5; ++band) {
    char click[40];
    std::snprintf(click, sizeof click, Group, 20 + 40 * band);
    visits.push_back({"game-build-" + std::to_string(band), {click}, {}});
  }
  const std::vector<TPageVisit> more = {
      {"game-info-goods-1", {"play press InfoImage"}, {}},
      {"game-info-goods-2", {"tap I"}, {}},
      {"game-info-goals", {"tap I"}, {}},
      {"game-info-trend-1", {"tap I"}, {}},
      {"game-info-trend-2", {"tap I"}, {}},
      {"game-statistics", {"play press StatistikImage"}, {}},
      {"game-options-speed", {"play press OptionsImage", "play press OptionsSpeedImage"}, {}},
      {"game-options-volume", {"play press OptionsVolumeImage"}, {}},
      {"game-options-detail", {"play press OptionsDetailImage"}, {}},
      {"game-options-save", {"play press OptionsLoadSaveImage"}, {}},
      {"game-options-save-slot", {"play press SaveBank3"}, {}},
      {"game-options-exit", {"play press Spielbeenden"}, {}},
      // The money page fills its figures on the next steps.
      {"game-top-money", {"play press GameExitNo", "play press topstdbutton", "wait 10"}, {}},
      {"game-top-houses", {"play press topgeldbutton"}, {}},
      {"game-figure-founds", {"play figure 0", "wait 2"}, {}},
      {"game-figure-deposits", {"play figure 2", "wait 2"}, {}},
      {"game-overview", {"tap F9", "wait 2"}, {}},
      {"game-overview-moved", {"mouse 560 170 left move", "wait 2"}, {}},
      {"game-help-figure-page", {"tap F9", "tap H", "wait 2"}, {}, {}, "KEYHELP"},
      {"game-help-build-menu", {"tap ESCAPE", "tap B", "tap H", "wait 2"}, {}, {}, "HLPBAUO1"},
      // The building pages of a house still being built (the own one: page 40) and of
      // another player's house (page 41).
      {"game-house-unfinished", {"tap ESCAPE", "play build 1", "wait 2", "play select 1 unfinished", "wait 2"}, {}},
      {"game-house-foreign", {"play select 4 1", "wait 2"}, {}},
      // "Sektoren" released: the small map with the players' names and scores.
      {"game-minimap-players", {"tap ESCAPE", "play press SEKImage", "wait 2"}, {}},
      {"game-pause", {"tap ESCAPE", "tap P", "wait 2"}, {}},
      // A typed line takes a few rounds: the next waits for it.
      {"game-end-won", {"tap P", "typed larquesimod", "wait 3", "typed levelwon", "wait 10"}, {}},
      // The end pictures stand without frames: their report comes a few rounds later.
      {"game-end-summary", {"wait 6", "mouse 400 300 left click", "wait 10"}, {}},
  };
  visits.insert(visits.end(), more.begin(), more.end());
  // The summary waits for its button until the run's last tick.
  Visit("zav", ZAV_PATH, "ZAV_MAX_TICKS=400", "ZAV_SCRIPT", visits);
}

// The name on a button as the screen shows it.
struct TButtonLabel {
  std::string Page, Slot;
  int32_t CapHeight = 0;  // the first letter's ink, rows
  bool Clipped = false;   // ink on the button's outermost pixels
};

// The labels of a page's buttons whose control names `kind` takes: the ink inside
// each (Parchment, Gold on a pressed one) that shows one, measured by the first
// letter (every such label begins with a capital that has no descender).
template <class TKind>
std::vector<TButtonLabel> ButtonLabels(const screens::TScreenPage& page, TKind kind) {
  const auto ink = [&page](int32_t x, int32_t y) {
    const uint8_t* p = &page.Rgb[(size_t(y) * size_t(page.Width) + size_t(x)) * 3];
    static constexpr uint32_t Inks[] = {tools::Parchment, tools::Gold};
    return std::any_of(std::begin(Inks), std::end(Inks), [p](uint32_t want) {
                         return std::abs(p[0] - int32_t(want >> 16 & 0xFF)) <= 8 &&
                                std::abs(p[1] - int32_t(want >> 8 & 0xFF)) <= 8 &&
                                std::abs(p[2] - int32_t(want & 0xFF)) <= 8;
                       });
  };
  std::vector<TButtonLabel> labels;
  for (const screens::TPageControl& c : page.Controls) {
    if (!kind(c.Name)) continue;
    const screens::TBox& b = c.Bounds;
    TButtonLabel label{page.Name, c.Name};
    int32_t top = -1, bottom = -1;  // the first line of ink
    for (int32_t y = b.Top; y < b.Bottom; ++y) {
      bool any = false;
      for (int32_t x = b.Left; x < b.Right; ++x) {
        if (!ink(x, y)) continue;
        any = true;
        if (x == b.Left || x == b.Right - 1 || y == b.Top || y == b.Bottom - 1) label.Clipped = true;
      }
      if (any && top < 0) top = y;
      if (any && top >= 0 && bottom < 0 && y == b.Bottom - 1) bottom = b.Bottom;
      if (!any && top >= 0 && bottom < 0) bottom = y;
    }
    if (top < 0) continue;  // an empty slot
    if (bottom < 0) bottom = b.Bottom;
    // The first letter: the columns of the first line from its first ink to a column without.
    int32_t first = -1, capTop = INT32_MAX, capBottom = -1;
    for (int32_t x = b.Left; x < b.Right; ++x) {
      bool any = false;
      for (int32_t y = top; y < bottom; ++y)
        if (ink(x, y)) any = true, capTop = std::min(capTop, y), capBottom = std::max(capBottom, y);
      if (any && first < 0) first = x;
      if (!any && first >= 0) break;
    }
    label.CapHeight = capBottom - capTop + 1;
    labels.push_back(label);
  }
  return labels;
}

// The smallest capitals the small buttons' labels may have and still read at a
// glance: the narrow goods and jumps, and the taller tabs.
constexpr int32_t LeastCapital = 6, LeastTabCapital = 7;

// The labels of one kind read alike: every one whole inside its button, each in the
// same letter height (a pixel apart at most), and none under `least` pixels.
void ExpectLabelsReadAlike(const std::vector<TButtonLabel>& labels, size_t count, int32_t least, const char* kind) {
  SCOPED_TRACE(kind);
  ASSERT_GE(labels.size(), count) << "too few buttons show";
  int32_t lowest = INT32_MAX, highest = 0;
  for (const TButtonLabel& l : labels) {
    EXPECT_FALSE(l.Clipped) << l.Page << " " << l.Slot << ": the label runs into the button's edge";
    lowest = std::min(lowest, l.CapHeight), highest = std::max(highest, l.CapHeight);
  }
  EXPECT_GE(lowest, least) << "the smallest label's capital is " << lowest << " pixels high";
  EXPECT_LE(highest - lowest, 1) << "capitals from " << lowest << " to " << highest << " pixels";
}

}  // namespace

// The pages of the houses, the market, the harbour and the trade centre: all forty
// building types are placed by the typed commands and stand finished after a
// month of play (a long run: not in the sanitizer pass).
class ScreenTestLong : public ScreenTest {};

TEST_F(ScreenTestLong, TheGamesBuildingPages) {
  contrast_ = screens::MinimumContrast;
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n");
  std::vector<std::string> build;
  for (const char* line : {"larquesimod", "hotpoint", "hotpoint", "hotpoint", "hotpoint", "hotpoint", "hotpoint"}) {
    build.push_back(std::string("typed ") + line);
    build.push_back("wait 3");  // a typed line takes a few rounds
  }
  for (int32_t type = 0; type < 40; ++type) build.push_back("play build " + std::to_string(type));
  build.push_back("wait 5700");
  std::vector<TPageVisit> visits = {{"game-houses", build, {}}};
  // The build menu's five groups with every building available.
  for (int32_t band = 0; band < 5; ++band)
    visits.push_back({"game-build-menu-" + std::to_string(band), {"mouse " + std::to_string(20 + 40 * band) + " 488 left click"}, {}});
  // Each house's page, then its help over the map (Esc goes back to the game).
  for (int32_t type = 0; type < 40; ++type) {
    std::vector<std::string> select = {"play select " + std::to_string(type), "wait 2"};
    if (type > 0) select.insert(select.begin(), "tap ESCAPE");
    visits.push_back({"game-house-" + std::to_string(type), select, {}});
    char help[16];
    std::snprintf(help, sizeof help, "HLPBAU%02d", int(type));
    visits.push_back({"game-help-house-" + std::to_string(type), {"tap H", "wait 2"}, {}, {}, help});
  }
  const std::vector<TPageVisit> more = {
      {"game-market-buy", {"tap ESCAPE", "play press HandelsImage"}, {}},
      {"game-help-market", {"tap H", "wait 2"}, {}, {}, "HLPHANDL"},
      {"game-market-sell", {"tap ESCAPE", "play press HandelsImage right"}, {}},
      // Selling the Pelzjägerhütte's furs from stock: the balance and the offer gauges
      // stand filled under their words.
      {"game-market-sell-one", {"play select 1", "play press Gutimage1 right"}, {}, {"verk2rotekugel", "verk2blauekugel"}},
      {"game-harbour-buy", {"play select 28", "mouse 96 371 left click"}, {}},
      // A boat brings a consignment: shown under the pointer, then bought.
      {"game-harbour-offer", {"play boat", "wait 2", "mouse 50 382 left move", "wait 2"}, {}},
      {"game-harbour-bought", {"mouse 50 382 left click", "wait 2"}, {}},
      // Two trainings running: their counts over the buttons' foot, the left one at the page's edge.
      {"game-training", {"play select 0", "play press MovBauer", "play press MovFischer", "wait 2"}, {}},
      {"game-harbour-sell", {"play select 28", "mouse 96 416 left click"}, {}},
      {"game-contract-terms", {"play select 22", "play press vt1", "mouse 190 348 left click", "mouse 190 372 left click"},
       {}},
      {"game-subsidies", {"play select 22", "mouse 100 463 left click"}, {}},
  };
  visits.insert(visits.end(), more.begin(), more.end());
  Visit("zav", ZAV_PATH, "ZAV_MAX_TICKS=6400", "ZAV_SCRIPT", visits);
  // The building buttons read alike, and so do the market's goods, the top bar's
  // jumps to the houses and the five tabs under the panel, each kind among itself.
  // The labels a kind of button shows over some pages of the gallery.
  const auto labelsOn = [&](const std::vector<std::string>& pages, const auto& kind) {
    std::vector<TButtonLabel> labels;
    for (const std::string& name : pages) {
      std::string error;
      const auto page = screens::ReadScreenPage(folder_.Path(), name, &error);
      EXPECT_TRUE(page) << error;
      if (page)
        for (const TButtonLabel& l : ButtonLabels(*page, kind)) labels.push_back(l);
    }
    return labels;
  };
  const auto numbered = [](std::string_view head, std::string_view tail) {
    return [head, tail](const std::string& name) {
      if (!name.starts_with(head) || !name.ends_with(tail) || name.size() <= head.size() + tail.size()) return false;
      const std::string_view number = std::string_view(name).substr(head.size(), name.size() - head.size() - tail.size());
      return std::all_of(number.begin(), number.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    };
  };
  std::vector<std::string> menus, houses;
  for (int32_t band = 0; band < 5; ++band) menus.push_back("game-build-menu-" + std::to_string(band));
  for (int32_t type = 0; type < 40; ++type) houses.push_back("game-house-" + std::to_string(type));
  ExpectLabelsReadAlike(labelsOn(menus, numbered("BauObj", "Image")), 12, 8, "the build menu");
  ExpectLabelsReadAlike(labelsOn({"game-market-sell"}, numbered("vk", "")), 12, LeastCapital, "the goods to sell");
  ExpectLabelsReadAlike(labelsOn({"game-market-sell"}, numbered("toph", "image")), 9, LeastCapital,
                        "the jumps to the houses");
  ExpectLabelsReadAlike(labelsOn(houses, numbered("Gutimage", "")), 12, LeastCapital, "the houses' goods");
  ExpectLabelsReadAlike(labelsOn({"game-market-sell"},
                                 [](const std::string& n) {
                                   return n == "OptionsImage" || n == "InfoImage" || n == "StatistikImage" ||
                                          n == "HandelsImage" || n == "BauImage";
                                 }),
                        5, LeastTabCapital, "the tabs");
}
