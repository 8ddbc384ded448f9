// The side panel's and the top bar's pictures from the sample set: every page
// background, the top-bar pictures and the figure strip in the local player's
// colour are loaded; a missing picture stops the load naming the file; and each
// page of the side panel, of the options page and of the top bar is composed with
// its pictures into frames/ for a person to look at.
#include "shell/PanelBitmaps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "MainWindowFixture.h"
#include "fixtures/SharedSampleData.h"
#include "fixtures/TempFolder.h"
#include "shell/BuildingIcons.h"
#include "shell/ControlPictures.h"
#include "shell/InterfaceBitmaps.h"
#include "shell/OptionsPage.h"
#include "shell/ResourceLoaders.h"
#include "tools/BmpWriter.h"
#include "tools/SampleOutput.h"
#include "tools/SampleScreens.h"
#include "world/TypeTables.h"

namespace {

// The sample set's screen pictures, written once for the test program.
const std::string& SampleScreens() {
  static std::unique_ptr<TTempFolder> folder = [] {
    auto f = std::make_unique<TTempFolder>();
    if (LinkSharedSampleData(f->Path())) return f;
    tools::TSampleOutput out(f->Path());
    if (!tools::WriteSampleScreens(out)) ADD_FAILURE() << out.Error();
    return f;
  }();
  return folder->Path();
}

constexpr platform::COLORREF Backdrop = platform::RGB(255, 0, 255);

class PanelPicturesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    for (const char* name : {"AABauObjPanel", "AABottomPanel", "AATopNotebook", "MapPanel"})
      MainForm->FindControl(name)->SetVisible(true);
  }
  // The window's strips (without the map's picture collections) and the panel pictures.
  static void LoadPictures() {
    for (const TInterfaceBitmap& b : InterfaceBitmaps) {
      if (b.Kind == TInterfaceTarget::Panel) continue;
      TComponent* c = MainForm->FindComponent(b.Target);
      TUiClip* strip =
          dynamic_cast<TUiPicClip*>(c) ? &dynamic_cast<TUiPicClip*>(c)->Clip : &dynamic_cast<TUiImage*>(c)->Clip;
      LoadStripPicture(*strip, b.File, b.Rows ? b.Rows : 1, b.Columns ? b.Columns : 1);
    }
    LoadPanelBitmaps();
  }
  // Pixels of the rectangle the window covers (not the backdrop).
  static int32_t Covered(const TComposed& frame, platform::RECT r) {
    const uint32_t backdrop = platform::DisplayFormat().Encode(Backdrop);
    int32_t n = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) n += frame.At(x, y) != backdrop ? 1 : 0;
    return n;
  }
  static void Save(const TComposed& frame, const std::string& name) {
    tools::BmpImage image;
    image.width = frame.width, image.height = frame.height, image.bitCount = 16;
    image.masks[0] = 0xF800, image.masks[1] = 0x07E0, image.masks[2] = 0x001F;
    image.pixels.assign(frame.pixels.begin(), frame.pixels.end());
    std::filesystem::create_directories("frames");
    EXPECT_TRUE(tools::SaveBmp("frames/" + name + ".bmp", image));
  }

  TScopedEnv home_{"ZAV_HOME", SampleScreens()};
};

TEST_F(PanelPicturesTest, EveryPanelPictureIsLoaded) {
  GameState.LocalPlayer = 2;
  LoadPanelBitmaps();
  for (const TPanelPicture& p : PanelPictures()) {
    SCOPED_TRACE(p.Control);
    const TUiImage& image = MainForm->Image(p.Control);
    EXPECT_TRUE(image.Clip.HasPicture());
    if (*p.Parent != '\0') {  // a page background lies first on its page, under all else
      EXPECT_EQ(image.Left(), 0);
      EXPECT_EQ(image.Top(), 0);
    }
  }
  const auto* figures = dynamic_cast<TUiPicClip*>(MainForm->FindComponent("mensch"));
  ASSERT_NE(figures, nullptr);
  EXPECT_EQ(figures->Clip.Rows(), FigureStripRows);
  EXPECT_EQ(figures->Clip.Columns(), 1);
  EXPECT_STREQ(FigureStripFile(2), "View\\m-g.bmp");
  EXPECT_STREQ(FigureStripFile(0), "View\\m-b.bmp");
}

// Runs `load` over the sample set without the picture `file` (below GRAPH): it
// must stop with an error naming the file.
void ExpectTheLoadToStopWithout(const std::string& file, const std::function<void()>& load) {
  TTempFolder partial;
  std::filesystem::copy(SampleScreens(), partial.Path(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(partial.Path() + "/GRAPH/" + file);
  TScopedEnv home("ZAV_HOME", partial.Path());
  const std::string name = std::filesystem::path(file).filename().string();
  try {
    load();
    ADD_FAILURE() << "the load went on without " << name;
  } catch (const EResourceError& e) {
    EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
  }
}

// Every button, selector and cover with a strip of its own gets its picture, one
// cell per state in the control's own size, so that no control is left undrawn.
TEST_F(PanelPicturesTest, EveryOwnStripControlShowsItsPictureInItsSize) {
  LoadPanelBitmaps();
  for (const TControlPicture& p : ControlPictures()) {
    SCOPED_TRACE(p.Control);
    const TUiImage& image = MainForm->Image(p.Control);
    ASSERT_TRUE(image.Clip.HasPicture());
    EXPECT_EQ(image.Clip.CellCount(), p.Cells);
    EXPECT_EQ(image.Clip.CellWidth(), image.Width());
    EXPECT_EQ(image.Clip.CellHeight(), image.Height());
  }
  ExpectTheLoadToStopWithout("ctl/vertrag.bmp", [] { LoadPanelBitmaps(); });
}

TEST_F(PanelPicturesTest, AMissingPictureStopsTheLoadNamingIt) {
  ExpectTheLoadToStopWithout("view/baum.bmp", [] { LoadPanelBitmaps(); });
}

// The building page's header shows the small picture of the type, the build
// menu's; before the window's pictures are loaded it reads them itself.
TEST_F(PanelPicturesTest, TheBuildingPageHeaderShowsTheSmallPictureOfItsType) {
  ExpectTheLoadToStopWithout("BauObj.bmp", [] { LoadBuildingIconSurfaces(*MainForm); });
  LoadBuildingIconSurfaces(*MainForm);
  const TUiClip& shown = MainForm->GebaeudeImage->ActiveClip();
  EXPECT_TRUE(shown.HasPicture());
  EXPECT_EQ(shown.CellCount(), BuildingTypeCount);
  EXPECT_EQ(&shown, &dynamic_cast<TUiPicClip&>(*MainForm->FindComponent("PicClipBauObj")).Clip);
  MainForm->AABauObjPanel->SetPageIndex(6);
  const platform::RECT header{0, 220, 60, 280};
  auto pixels = [&](uint16_t type) {
    MainForm->GebaeudeImage->SetCell(type);
    const TComposed frame(800, 600, Backdrop);
    std::vector<uint32_t> inside;
    for (int32_t y = header.top; y < header.bottom; ++y)
      for (int32_t x = header.left; x < header.right; ++x) inside.push_back(frame.At(x, y));
    return inside;
  };
  EXPECT_NE(pixels(btHaupthaus), pixels(btKathedrale));
}

TEST_F(PanelPicturesTest, EachPageIsComposedWithItsPictures) {
  LoadPictures();
  LoadBuildingIconSurfaces(*MainForm);
  MainForm->GebaeudeImage->SetCell(27);
  ShowGameSpeedBar();
  ShowScrollSpeedBar();
  ShowMusicVolumeBar();
  ShowSoundVolumeBar();
  ShowDetailBar();
  MainForm->Image("OptionsImage").SetCell(1);
  // The build menu with four types of the "Industrie" group to offer.
  for (const int32_t type : {5, 8, 13, 32}) {
    BuildingTypes[type].SectorTestByte = 2;
    GameState.BuildingUnlocked[type][GameState.LocalPlayer] = 1;
  }
  SetBuildMenuGroup(*MainForm, 2);
  for (auto& type : BuildingTypes) type.SectorTestByte = 0;
  const platform::RECT side{0, 220, 200, 538};
  for (int32_t page = 0; page < 18; ++page) {
    SCOPED_TRACE(page);
    MainForm->AABauObjPanel->SetPageIndex(page);
    MainForm->AAGebaeudeNoteBook->SetPageIndex(27);
    const TComposed frame(800, 600, Backdrop);
    // The options page is its notebook's pages and buttons.
    if (page != 5) {
      EXPECT_GT(Covered(frame, side), 200 * 318 * 9 / 10);
    }
    Save(frame, "panel-page-" + std::to_string(page));
  }
  MainForm->AABauObjPanel->SetPageIndex(5);
  for (int32_t page = 0; page < 6; ++page) {
    MainForm->AAOptionsNotebook->SetPageIndex(page);
    MainForm->Image("OptionsUnten").SetCell(uint16_t(std::min(page, 3)));
    const TComposed frame(800, 600, Backdrop);
    EXPECT_GT(Covered(frame, {0, 220, 200, 372}), 200 * 152 * 9 / 10) << page;
    EXPECT_GT(Covered(frame, {0, 470, 200, 538}), 200 * 68 * 9 / 10) << page;
    Save(frame, "options-pictures-" + std::to_string(page));
  }
  for (int32_t page = 0; page < 2; ++page) {
    MainForm->AATopNotebook->SetPageIndex(page);
    const TComposed frame(800, 600, Backdrop);
    EXPECT_GT(Covered(frame, {200, 0, 800, 48}), 600 * 48 * 9 / 10) << page;
    Save(frame, "top-bar-" + std::to_string(page));
  }
}

}  // namespace
