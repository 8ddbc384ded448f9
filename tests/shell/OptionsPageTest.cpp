// The options page's bars: their cells for a value, the volume step, and the bars
// pressed and hovered through the window (the setting, its sound, QEN.INI, the
// status text of the present value).
#include "shell/OptionsPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <vector>

#include "MainWindowFixture.h"
#include "fixtures/TempFolder.h"
#include "multiplayer/NetTransport.h"
#include "shell/Settings.h"
#include "world/SoundOutcalls.h"

namespace {

// Asks a cell function for images 0 to count-1 at one value, so a whole bar can be compared as one
// list. It takes a plain function pointer, and the window is not involved.
std::vector<int32_t> Cells(int32_t count, int32_t (*cell)(int32_t, int32_t), int32_t value) {
  std::vector<int32_t> cells;
  for (int32_t i = 0; i < count; ++i) cells.push_back(cell(i, value));
  return cells;
}

TEST(OptionBars, CellsShowTheValue) {
  using V = std::vector<int32_t>;
  // An image whose index is below the value shows its index plus 5, the others their bare index:
  // for 3, images 0 to 2 give 5, 6, 7 and the rest stay 3 and 4.
  EXPECT_EQ(Cells(5, SpeedBarCell, 3), (V{5, 6, 7, 3, 4}));
  EXPECT_EQ(Cells(5, SpeedBarCell, 0), (V{0, 1, 2, 3, 4}));  // the settings allow 0: all off
  EXPECT_EQ(Cells(5, SpeedBarCell, 5), (V{5, 6, 7, 8, 9}));
  EXPECT_EQ(Cells(5, VolumeBarCell, 0), (V{0, 1, 2, 3, 4}));
  // Each image covers two volume steps: its index when off, plus 5 for the first step, plus 10 for
  // both. Volume 5 fills images 0 and 1 (10, 11) and half of image 2 (7).
  EXPECT_EQ(Cells(5, VolumeBarCell, 1), (V{5, 1, 2, 3, 4}));  // half
  EXPECT_EQ(Cells(5, VolumeBarCell, 2), (V{10, 1, 2, 3, 4}));
  EXPECT_EQ(Cells(5, VolumeBarCell, 5), (V{10, 11, 7, 3, 4}));
  EXPECT_EQ(Cells(5, VolumeBarCell, 10), (V{10, 11, 12, 13, 14}));
  // Unlike the other bars this one lights a single image, the one whose index equals the value, by
  // adding 3.
  EXPECT_EQ(Cells(3, DetailBarCell, 1), (V{0, 4, 2}));
  EXPECT_EQ(Cells(3, DetailBarCell, 2), (V{0, 1, 5}));
}

TEST(OptionBars, TheVolumeStepsTowardThePressedImage) {
  struct {
    bool Right;
    // Tag is the pressed image's top volume, 2 for image 0 up to 10 for image 4. A left press
    // moves one step toward it, whichever side that is: from 5, Tag 4 gives 4 and Tag 10 gives 6;
    // at the Tag itself nothing changes.
    int32_t Volume, Tag, Expected;
  } const cases[] = {
      {false, 5, 4, 4}, {false, 5, 10, 6},   {true, 5, 2, 4},   {true, 5, 4, 5}, {false, 5, 6, 6}, {false, 6, 6, 6},
      {false, 0, 2, 1}, {false, 10, 10, 10}, {false, 10, 2, 9}, {true, 0, 2, 0}, {true, 1, 2, 0},  {false, 1, 2, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VolumeStep(c.Right, c.Volume, c.Tag), c.Expected)
        << (c.Right ? "right" : "left") << " volume " << c.Volume << " tag " << c.Tag;
}

std::vector<int32_t> OptionSounds;

class OptionsPageTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    OptionSounds.clear();
    SoundOutcalls.PlaySoundEffect = [](int32_t id) { OptionSounds.push_back(id); };
    for (const char* name : {"AABauObjPanel", "AABottomPanel"}) MainForm->FindControl(name)->SetVisible(true);
    IniFolder.clear();  // QEN.INI in the test's own Windows folder
    // TearDown restores by index, so the order here and there must stay the same.
    saved_ = {GameSpeed, ScrollSpeed, MusicVolume, SoundVolume, DetailLevel, NetworkGame};
    NetworkGame = 0;
    Click(20, 570);  // the options tab
  }
  // The settings are globals that outlive the test. They are put back before ApplySettings, so
  // that values derived from them, such as the key scroll step, follow the restored ones.
  void TearDown() override {
    GameSpeed = saved_[0], ScrollSpeed = saved_[1], MusicVolume = saved_[2];
    SoundVolume = saved_[3], DetailLevel = saved_[4], NetworkGame = saved_[5];
    ApplySettings();
    SoundOutcalls = UnboundSoundOutcalls();
    MainWindowTest::TearDown();
  }
  // Image i of a bar on an options page: its middle in form coordinates.
  void ClickBar(int32_t page, const char* prefix, int32_t i, bool right = false) {
    static constexpr int32_t TabX[] = {4, 52, 100};
    // The bar's own page is turned up first, since the press goes through the window by position;
    // this needs the options page that SetUp opened.
    Click(TabX[page] + 20, 220 + 264 + 20);
    const TControl& image = MainForm->Control(prefix + std::to_string(i));
    const platform::POINT p = image.ClientToScreen({image.Width() / 2, image.Height() / 2});
    Click(p.x, p.y, right);
    Input().Move(p.x + 1, p.y);  // the hover after the press names the new value
  }
  static std::vector<int32_t> BarCells(const char* prefix, int32_t count) {
    std::vector<int32_t> cells;
    for (int32_t i = 0; i < count; ++i) cells.push_back(MainForm->Image(prefix + std::to_string(i)).Cell());
    return cells;
  }
  // Reads the file anew on each call. If it does not exist the result is empty, so a search for a
  // setting fails.
  std::string Ini() const {
    std::stringstream text;
    text << std::ifstream(folder_.Path() + "/QEN.INI", std::ios::binary).rdbuf();
    return text.str();
  }

 private:
  TTempFolder folder_;
  // Must stay declared after folder_, whose path it is built from.
  TScopedEnv windir_{"ZAV_WINDIR", folder_.Path()};
  std::array<int32_t, 6> saved_{};
};

TEST_F(OptionsPageTest, TheSpeedBarsSetTheirValueAndKeepIt) {
  GameSpeed = 3;
  // Assigning GameSpeed alone leaves the images as they were; this call makes them show it.
  ShowGameSpeedBar();
  EXPECT_EQ(BarCells("GameSpeedImage", 5), (std::vector<int32_t>{5, 6, 7, 3, 4}));
  ClickBar(0, "GameSpeedImage", 4);
  EXPECT_EQ(GameSpeed, 5);
  EXPECT_EQ(BarCells("GameSpeedImage", 5), (std::vector<int32_t>{5, 6, 7, 8, 9}));
  EXPECT_EQ(GetStatusText(), "ultra schnell");
  EXPECT_NE(Ini().find("GameSpeed=5"), std::string::npos);
  ClickBar(0, "ScrollSpeedImage", 0);
  EXPECT_EQ(ScrollSpeed, 1);
  EXPECT_EQ(KeyScrollStepX, ScrollStepX[1]);  // applied at once
  EXPECT_NE(Ini().find("ScrollSpeed=1"), std::string::npos);
  EXPECT_EQ(GetStatusText(), "langsam");
  // Counts only sound 32, one per bar press, because the tab clicks can record sounds of their
  // own.
  EXPECT_EQ(std::count(OptionSounds.begin(), OptionSounds.end(), 32), 2);
}

TEST_F(OptionsPageTest, TheVolumeBarsStepAndTheDetailBarChooses) {
  MusicVolume = 5;
  SoundVolume = 0;
  ClickBar(1, "MusicVolumeImage", 4);  // Tag 10: one step up
  EXPECT_EQ(MusicVolume, 6);
  EXPECT_EQ(GetStatusText(), "Sprache: 60%");
  ClickBar(1, "MusicVolumeImage", 0, true);  // Tag 2, right: one step down
  ClickBar(1, "MusicVolumeImage", 1, true);  // Tag 4, right: nothing
  EXPECT_EQ(MusicVolume, 5);
  EXPECT_EQ(BarCells("MusicVolumeImage", 5), (std::vector<int32_t>{10, 11, 7, 3, 4}));
  // Image 2 has Tag 6, yet one press raises the volume from 0 only to 1.
  ClickBar(1, "SoundVolumeImage", 2);
  EXPECT_EQ(SoundVolume, 1);
  EXPECT_EQ(GetStatusText(), "Effekt: 10%");
  EXPECT_NE(Ini().find("MUSICVOLUME=5"), std::string::npos);
  EXPECT_NE(Ini().find("SOUNDVOLUME=1"), std::string::npos);
  DetailLevel = 0;
  // The detail level is the image's index itself, where the speed bars set index plus 1.
  ClickBar(2, "GfxDetailImage", 2);
  EXPECT_EQ(DetailLevel, 2);
  EXPECT_TRUE(DetailFlagA);
  EXPECT_EQ(BarCells("GfxDetailImage", 3), (std::vector<int32_t>{0, 1, 5}));
  EXPECT_EQ(GetStatusText(), "volle Grafikdetails");
  EXPECT_NE(Ini().find("DetailLevel=2"), std::string::npos);
}

TEST_F(OptionsPageTest, InANetworkGameTheSpeedGoesToEveryMachine) {
  TRecordingTransport transport;
  SetNetTransport(&transport);
  for (const int32_t network : {0, 1}) {
    NetworkGame = network;
    transport.Sent.clear();
    ClickBar(0, "GameSpeedImage", 1);
    // The flag doubles as the expected count: no message in a local game, exactly one in a network
    // game, carrying speed 2 for image 1.
    ASSERT_EQ(transport.Sent.size(), size_t(network)) << network;
    if (network == 1) {
      EXPECT_EQ(transport.Sent[0].Code(), 1005);
      EXPECT_EQ(transport.Sent[0].Int32At(4), 2);
    }
  }
  // The transport is a local object, so it is unhooked before it goes out of scope.
  SetNetTransport(nullptr);
}

TEST_F(OptionsPageTest, AHandEditedValueStillNamesAText) {
  GameSpeed = 0;
  MusicVolume = 14;
  // The text follows the setting and not the image hovered: image 3 still names the slowest speed.
  // Values beyond the bar take the nearest text, 14 reading as 100%.
  EXPECT_EQ(OptionsBarHoverText("GameSpeedImage3"), "sehr langsam");
  EXPECT_EQ(OptionsBarHoverText("MusicVolumeImage0"), "Sprache: 100%");
  EXPECT_EQ(OptionsBarHoverText("BauImage"), "");
}

}  // namespace
