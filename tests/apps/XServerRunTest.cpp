// The game in a real X server: the test starts its own Xvfb, runs `zav` there with
// SDL's X11 driver, clicks with xdotool through the server (a side-panel tab, the
// overview, the mini map), reads the window's picture back with xwd and types the
// exit command. Without Xvfb, xdotool or xwd
// on the machine the test is skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/TempFolder.h"
#include "fixtures/TestTime.h"
#include "fixtures/XServer.h"

namespace {

using namespace std::chrono_literals;

// A number of a dump: "key": value.
long long Value(const std::string& json, const std::string& key) {
  std::smatch m;
  return std::regex_search(json, m, std::regex("\"" + key + "\": (-?[0-9]+)")) ? std::stoll(m[1]) : -999999;
}

// An X window dump: the 24-bit colour of a window point.
struct TWindowPicture {
  std::string Bytes;
  uint32_t Offset = 0, Width = 0, Height = 0, LineBytes = 0, BitsPerPixel = 0;
  bool Valid = false;

  explicit TWindowPicture(std::string bytes) : Bytes(std::move(bytes)) {
    if (Bytes.size() < 100) return;
    const uint32_t headerSize = Field(0), colours = Field(19);
    Width = Field(4), Height = Field(5), BitsPerPixel = Field(11), LineBytes = Field(12);
    Offset = headerSize + colours * 12;
    Valid =
        Field(1) == 7 && BitsPerPixel == 32 && Field(7) == 0 && Offset + uint64_t(LineBytes) * Height <= Bytes.size();
  }
  uint32_t Field(int i) const {
    const auto* p = reinterpret_cast<const uint8_t*>(Bytes.data()) + 4 * i;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  }
  // 0xRRGGBB (the dump's masks are the usual 0xFF0000, 0xFF00, 0xFF on a 24-bit visual).
  uint32_t At(int x, int y) const {
    if (!Valid || x < 0 || y < 0 || uint32_t(x) >= Width || uint32_t(y) >= Height) return 0xFFFFFFFF;
    const auto* p = reinterpret_cast<const uint8_t*>(Bytes.data()) + Offset + uint64_t(y) * LineBytes + 4 * x;
    return (uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]) & 0xFFFFFF;
  }
  size_t ColoursIn(int left, int top, int right, int bottom) const {
    std::set<uint32_t> seen;
    for (int y = top; y < bottom; y += 2)
      for (int x = left; x < right; x += 2) seen.insert(At(x, y));
    return seen.size();
  }
};

// The side panel's background, not a page on it.
bool Bluish(uint32_t c) { return (c & 0xFF) > (c >> 16) + 40; }
// The wood of the tabs and pages.
bool Brownish(uint32_t c) { return (c >> 16) > (c & 0xFF) + 30; }
// The lit tab of the options page's foot (the sample set's gold), brighter than
// the dark wood and less pale than the parchment of the other pages.
bool LitOptionsTab(uint32_t c) { return Brownish(c) && (c >> 16) > 130 && (c & 0xFF) < 100; }

bool NearFrameColour(uint32_t c) {  // RGB(255, 255, 128) through 16 bits
  return (c >> 16) >= 240 && ((c >> 8) & 0xFF) >= 240 && (c & 0xFF) >= 110 && (c & 0xFF) <= 140;
}

class XServerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
      if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  std::string X(const std::string& args) { return ShellOutput("DISPLAY=" + display_ + " " + args); }
  void Tool(const std::string& args) { X("xdotool " + args); }
  // The window's picture; not Valid while the window cannot be read (X refuses
  // GetImage on a window not yet, or no longer, on screen).
  TWindowPicture Capture() {
    const std::string file = folder_.Path() + "/window.xwd";
    std::remove(file.c_str());
    X("xwd -silent -id " + window_ + " -out " + file + " 2>/dev/null");
    return TWindowPicture(ReadTextFile(file));
  }
  bool Viewable() { return X("xdotool search --onlyvisible --name '^Zavrana$'").find(window_) != std::string::npos; }
  // Captures until the picture shows what is asked (the game draws 50 frames a second).
  TWindowPicture CaptureWhen(const std::function<bool(const TWindowPicture&)>& shows,
                             std::chrono::milliseconds limit = 10s) {
    TWindowPicture picture("");
    Within(limit, [&] {
      picture = Capture();
      return picture.Valid && shows(picture);
    });
    return picture;
  }

  TTempFolder folder_;
  std::string display_, window_;
};

TEST_F(XServerRun, RealClicksOpenAPageAndMoveTheViewAndTheWindowShowsTheGame) {
  const std::string f = folder_.Path();
  TXvfb server(f);
  ASSERT_FALSE(server.Display().empty()) << server.Log();
  display_ = server.Display();

  folder_.Write("QEN.INI", "[STARTUP]\nSourceDrv=Z:\n");
  folder_.Write("script", "at 999999 dump " + f + "/end.json\n");
  TChild game([&] {
    SetUpProgramOnDisplay(display_, f, ZAV_DATA);
    ::setenv("ZAV_SEED", "7", 1);
    ::execl(ZAV_PATH, ZAV_PATH, nullptr);
  });
  ASSERT_TRUE(game.Started());
  window_ = X("timeout " + std::to_string(Scaled(30s).count() / 1000) +
              " xdotool search --sync --name '^Zavrana$' | head -n 1");
  ASSERT_FALSE(window_.empty()) << ReadTextFile(f + "/stderr");
  ASSERT_TRUE(Within(30s, [&] { return Viewable(); })) << "the window is not shown";

  // The map view and the side panel with the sector map of the mini map, once the
  // bottom bar's tabs show (the loading picture is blue there).
  // A loaded machine under the sanitizers takes its time over the start-up.
  const auto started = [](const TWindowPicture& p) {
    return Brownish(p.At(30, 545)) && Brownish(p.At(190, 545)) && p.ColoursIn(200, 48, 800, 600) > 20;
  };
  const TWindowPicture start = CaptureWhen(started, 60s);
  ASSERT_TRUE(start.Valid) << "no window picture";
  ASSERT_TRUE(started(start)) << "no bottom bar: " << std::hex << start.At(30, 545) << " " << start.At(190, 545);
  EXPECT_EQ(start.Width, 800u);
  EXPECT_GT(start.ColoursIn(200, 48, 800, 600), 20u);
  EXPECT_GE(start.ColoursIn(10, 19, 190, 199), 2u);
  EXPECT_NE(start.At(100, 400), 0u);

  // The options tab of the bottom bar (clicked again while the game may still be
  // starting up and ignoring the mouse) lights up in place of the build tab and
  // puts the options page, with its own tabs at the foot, over the start page.
  EXPECT_FALSE(LitOptionsTab(start.At(10, 490))) << std::hex << start.At(10, 490);
  const uint32_t unlitTab = start.At(30, 545), litTab = start.At(190, 545);
  EXPECT_NE(unlitTab, litTab);
  auto optionsShown = [&](const TWindowPicture& p) {
    return p.At(30, 545) == litTab && p.At(190, 545) == unlitTab && LitOptionsTab(p.At(10, 490));
  };
  TWindowPicture options("");
  Within(30s, [&] {
    Tool("mousemove --window " + window_ + " 20 569 click 1");
    Tool("mousemove --window " + window_ + " 600 300");
    return Within(2s, [&] {
      options = Capture();
      return optionsShown(options);
    });
  });
  EXPECT_EQ(options.At(30, 545), litTab);
  EXPECT_EQ(options.At(190, 545), unlitTab);
  EXPECT_FALSE(Bluish(options.At(100, 300))) << std::hex << options.At(100, 300);
  EXPECT_FALSE(Bluish(options.At(100, 420))) << std::hex << options.At(100, 420);
  EXPECT_GT(options.ColoursIn(200, 48, 800, 600), 20u);  // the map view stays

  // A right click on the map brings the build menu back; the options tab, clicked
  // some frames later, takes the click (the pointer used to be put back on the map
  // every frame from then on, and the click landed there).
  Tool("mousemove --window " + window_ + " 600 300 click 3");
  ASSERT_TRUE(Within(10s, [&] { return !optionsShown(Capture()); }));
  // Clicked again while a loaded machine may still be drawing the build page:
  // before the mend every one of these clicks landed on the map.
  std::this_thread::sleep_for(500ms);  // some 25 frames
  TWindowPicture again("");
  Within(30s, [&] {
    Tool("mousemove --window " + window_ + " 20 569 click 1");
    return Within(2s, [&] {
      again = Capture();
      return optionsShown(again);
    });
  });
  EXPECT_TRUE(optionsShown(again));

  // The overview button under the mini map opens the overview over the view.
  auto shown = [](const TWindowPicture& p) { return p.At(431, 49) == 0 && NearFrameColour(p.At(587, 190)); };
  TWindowPicture open("");
  Within(30s, [&] {
    Tool("mousemove --window " + window_ + " 40 210 click 1");
    Tool("mousemove --window " + window_ + " 600 200");
    return Within(2s, [&] {
      open = Capture();
      return shown(open);
    });
  });
  EXPECT_EQ(open.At(431, 49), 0u);  // the map picture's black border
  EXPECT_TRUE(NearFrameColour(open.At(587, 190))) << std::hex << open.At(587, 190);

  // ... a click on it moves the view there; then a click on the mini map moves it again.
  Tool("click 1");
  Tool("mousemove --window " + window_ + " 150 150 click 1");
  const TWindowPicture closed = CaptureWhen([](const TWindowPicture& p) { return p.At(431, 49) != 0; });
  EXPECT_NE(closed.At(431, 49), 0u);

  // The typed exit command ends the game through its own shutdown.
  Tool("windowfocus --sync " + window_);
  for (const char* word : {"larquesimod", "exit"}) {
    Tool("key Tab");
    Tool("type --delay 30 " + std::string(word));
    Tool("key Return");
    std::this_thread::sleep_for(300ms);
  }
  EXPECT_EQ(game.WaitFor(60s), 0) << ReadTextFile(f + "/stderr");
  EXPECT_EQ(ReadTextFile(f + "/spawn"), "SERVER.EXE -MENU\n");
  const std::string end = ReadTextFile(f + "/end.json");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(end, m, std::regex("\"scroll\": \\[([0-9]+), ([0-9]+)\\]"))) << end;
  EXPECT_EQ(std::stoi(m[1]), static_cast<int>(131 * 34.4596));
  EXPECT_EQ(std::stoi(m[2]), static_cast<int>(118 * 24.888));
  EXPECT_NE(end.find("\"overviewOpen\": false"), std::string::npos);
  EXPECT_EQ(Value(end, "sidePanelPage"), 5) << end;  // the options page
  // Both cursors were read and made for the X server's pointer.
  EXPECT_EQ(ReadTextFile(f + "/stderr").find("cursor"), std::string::npos) << ReadTextFile(f + "/stderr");
}

}  // namespace
