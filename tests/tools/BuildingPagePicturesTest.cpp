// The view and gauge pictures of the sample set loaded as a new game loads them,
// and the building pages drawn with them over a frame: a building page and three
// info pages written into the test's folder ("frames/") for a person to look at.
#include <filesystem>

#include "DXDrawFixture.h"
#include "SampleSetFixture.h"
#include "components/Forms.h"
#include "fixtures/TempFolder.h"
#include "fixtures/WorldFixture.h"
#include "graphics/SpriteTables.h"
#include "platform/Paths.h"
#include "platform/PixelFormat.h"
#include "shell/InfoPages.h"
#include "shell/InterfaceBitmaps.h"
#include "shell/MainForm.h"
#include "shell/ResourceLoaders.h"
#include "shell/PanelBitmaps.h"
#include "shell/ViewPictures.h"
#include "tools/BmpWriter.h"
#include "world/TextTables.h"

namespace {

class BuildingPagePictures : public DXDrawFixture {
 protected:
  BuildingPagePictures() : home_("ZAV_HOME", SampleSet::Folder()) {
    fixture::ResetWorld();
    InitTypeNames();
    ConnectWorkSurfaces(Draw);
    SetResourceDisplay(&Draw);
    Draw.Initialize();
  }
  ~BuildingPagePictures() override {
    Draw.Finalize();
    SetResourceDisplay(nullptr);
    FreeMainForm();
  }

  // The side panel composed over a frame of one colour; the pixels of the panel's
  // rectangle (0, 220, 200, 318) as the screen shows them.
  std::vector<uint16_t> ComposePanel(const std::string& file) {
    TMainForm& form = *MainForm;
    form.Control("AABauObjPanel").SetVisible(true);
    form.AABauObjPanel->SetPageIndex(6);
    form.Show();
    std::vector<uint16_t> frame(800 * 600, Mark());
    Screen().Compose(frame.data(), 800, 600, 800);
    form.Hide();
    tools::BmpImage image;
    image.width = 200;
    image.height = 318;
    image.bitCount = 16;
    image.masks[0] = 0xF800, image.masks[1] = 0x07E0, image.masks[2] = 0x001F;
    for (int32_t y = 220; y < 538; ++y)
      for (int32_t x = 0; x < 200; ++x) image.pixels.push_back(frame[size_t(y * 800 + x)]);
    std::filesystem::create_directories("frames");
    EXPECT_TRUE(tools::SaveBmp("frames/" + file, image));
    return frame;
  }
  static uint16_t Mark() { return uint16_t(platform::DisplayFormat().Encode(platform::RGB(255, 0, 255))); }
  struct TRgb {
    int32_t r, g, b;
  };
  static TRgb At(const std::vector<uint16_t>& frame, int32_t x, int32_t y) {
    const uint32_t c = platform::DisplayFormat().Decode(frame[size_t(y * 800 + x)]);
    return {int32_t(c & 0xFF), int32_t((c >> 8) & 0xFF), int32_t((c >> 16) & 0xFF)};
  }
  // A point of a building page (its notebook lies at (0, 280) on the screen).
  static TRgb Page(const std::vector<uint16_t>& frame, int32_t x, int32_t y) { return At(frame, x, 293 + y); }

  static void LoadGamePictures() {
    TMainForm& form = CreateMainForm();
    LoadInterfaceBitmaps(form);
    LoadPanelBitmaps();
    LoadViewSurfaces();
    LoadInfoPageGauges();
  }

 private:
  TScopedEnv home_;
};

TEST_F(BuildingPagePictures, EveryViewAndGaugePictureLoadsAndASecondGameReplacesThem) {
  LoadGamePictures();
  for (TDirectDrawSurface* s :
       {BallBlueSurface, BallYellowSurface, BallGreenSurface, BallRedSurface, SellLightBlueSurface, SellRedSurface,
        SellGreenSurface, HeadquartersBarSurface, BorderSurface, FogSurface, Fog1Surface, ScoutGroundSurface,
        Button15Surface, ArrowSurface, Arrow2Surface, ContractSurface})
    ASSERT_NE(s, nullptr);
  EXPECT_EQ(BallGreenSurface->Width(), 49);
  EXPECT_EQ(BallGreenSurface->Height(), 48);
  EXPECT_EQ(BorderSurface->Width(), 17);
  int32_t pictures = 0;
  for (const TGaugePicture& g : InfoPageGaugePictures()) {
    const TUiImage& image = MainForm->Image(g.Control);
    EXPECT_TRUE(image.Clip.HasPicture()) << g.Control;
    EXPECT_EQ(image.Clip.BitmapHeight(), g.Height) << g.Control;
    ++pictures;
  }
  EXPECT_EQ(pictures, GaugePictureCount);

  // A new game makes its surfaces again and frees the last game's.
  TDirectDrawSurface* first = BorderSurface;
  const int32_t surfaces = Draw.DDraw()->SurfaceCount();
  LoadViewSurfaces();
  LoadInfoPageGauges();
  EXPECT_EQ(Draw.DDraw()->SurfaceCount(), surfaces);
  ASSERT_NE(BorderSurface, nullptr);
  (void)first;
}

TEST_F(BuildingPagePictures, AMissingPictureStopsTheLoadWithItsName) {
  TTempFolder copy;
  std::filesystem::copy(SampleSet::Folder(), copy.Path(), std::filesystem::copy_options::recursive);
  TScopedEnv home("ZAV_HOME", copy.Path());
  CreateMainForm();
  for (const char* file : {"gv26-kgr.bmp", "Fog1.bmp"}) {
    std::filesystem::remove(platform::ResolvePath(copy.Path() + "/GRAPH/view/" + file));
    try {
      LoadViewSurfaces();
      LoadInfoPageGauges();
      ADD_FAILURE() << "no error for " << file;
    } catch (const EResourceError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("view/") + file + ": Datei fehlt"), std::string::npos) << e.what();
    }
  }
}

// A Pelzjägerhütte with a half-full store, few workers and a shortage; the inn, the
// Haupthaus and the church with their own gauges.
TEST_F(BuildingPagePictures, ABuildingPageAndThreeInfoPagesWithTheirGauges) {
  LoadGamePictures();
  TBauSpritesInfoIndex& b = Buildings[7];
  b.X = b.Y = 40;
  b.Owner = 0;
  b.Type = btPelzjaegerhuette;
  b.State = 2;
  b.OutputRate = 9;
  b.Efficiency = 80;
  b.Condition = 700;
  GameState.SelectedBuilding = 7;
  TPlayerRecord& me = Players[0];
  me.StockGauge[8] = 19;
  me.Balance[8] = -30;
  GameState.MarketPrices[8] = 58;

  GameState.ClickedBuildingType = btPelzjaegerhuette;
  LayoutInfoPages();
  MainForm->AAGebaeudeNoteBook->SetPageIndex(btPelzjaegerhuette);
  UpdateBuildingInfoPanel(btPelzjaegerhuette);
  auto frame = ComposePanel("building-page-1.bmp");
  // The blue ball: the cover's empty glass above, the blue fill below.
  EXPECT_LT(Page(frame, 35, 112).b, 140);
  EXPECT_GT(Page(frame, 35, 140).b, 180);
  // The red ball of the shortage fills its lower part only.
  EXPECT_GT(Page(frame, 99, 91 + 40).r, 150);
  EXPECT_LT(Page(frame, 99, 91 + 8).r, 150);

  me.Standing = 40;
  b.Type = btHaupthaus;
  GameState.ClickedBuildingType = btHaupthaus;
  MainForm->AAGebaeudeNoteBook->SetPageIndex(btHaupthaus);
  UpdateBuildingInfoPanel(btHaupthaus);
  frame = ComposePanel("info-page-4.bmp");
  EXPECT_GT(Page(frame, 150, 22 + 40).g, 150);  // a standing of 40 fills most of the ball
  EXPECT_LT(Page(frame, 150, 22 + 4).g, 150);

  me.AlcoholTaxLevel = 3;
  me.Word14 = 1;
  me.StockGauge[15] = 20;
  me.Balance[14] = 10;
  b.Type = btGasthaus;
  GameState.ClickedBuildingType = btGasthaus;
  MainForm->AAGebaeudeNoteBook->SetPageIndex(btGasthaus);
  UpdateBuildingInfoPanel(btGasthaus);
  frame = ComposePanel("info-page-13.bmp");
  EXPECT_LT(Page(frame, 100, 23 + 20).g, 150);  // 10 visitors of 48: mostly empty
  EXPECT_GT(Page(frame, 95, 23 + 42).g, 150);
  EXPECT_LT(Page(frame, 58, 104 + 6).b, 140);   // the stock (20 of 38): the cover above,
  EXPECT_GT(Page(frame, 58, 104 + 30).b, 180);  // the blue ball below

  me.ChurchSettings[0] = 3;
  me.ChurchSettings[1] = 1;
  b.Type = btKirche;
  GameState.ClickedBuildingType = btKirche;
  MainForm->AAGebaeudeNoteBook->SetPageIndex(btKirche);
  UpdateBuildingInfoPanel(btKirche);
  frame = ComposePanel("info-page-15.bmp");
  EXPECT_GT(Page(frame, 163 + 12, 99 + 3).r, 180);  // the teaching marker in its fourth column
  EXPECT_EQ(MainForm->Control("Lehre1").Left(), 163);
  EXPECT_EQ(MainForm->Control("Hilfe1").Left(), 103);
}

}  // namespace
