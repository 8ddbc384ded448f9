// The start-up load of the whole sample set into surfaces, headless, timed; and a
// missing picture, which must stop the load with the file's name (a figure sheet
// too, though read only when drawn); and the main window with
// those pictures, composed over a frame.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "DXDrawFixture.h"
#include "SampleSetFixture.h"
#include "components/Forms.h"
#include "graphics/SpriteTables.h"
#include "graphics/dx/DXImageList.h"
#include "platform/Paths.h"
#include "platform/PixelFormat.h"
#include "shell/BauSprDat.h"
#include "shell/HelpPictures.h"
#include "shell/InterfaceBitmaps.h"
#include "shell/MainForm.h"
#include "shell/ResourceLoaders.h"
#include "shell/ResourceSurfaces.h"
#include "shell/SeasonBindings.h"
#include "simulation/SeasonOutcalls.h"
#include "tools/BmpWriter.h"

namespace {

class StartUpLoad : public DXDrawFixture {
 protected:
  StartUpLoad() : home_("ZAV_HOME", SampleSet::Folder()) {
    ConnectWorkSurfaces(Draw);
    SetResourceDisplay(&Draw);
    for (TDXImageList* list : {&DXILBauSpr, &DXILLSPRSHD, &DxLandMoveS}) list->SetDXDraw(&Draw);
    Draw.Initialize();
  }
  ~StartUpLoad() override {
    for (TDXImageList* list : {&DXILBauSpr, &DXILLSPRSHD, &DxLandMoveS}) list->SetDXDraw(nullptr);
    Draw.Finalize();
    SetResourceDisplay(nullptr);
    FreeMainForm();
  }

  // The loaders in the order of the start-up.
  static void LoadAll() {
    ReadBuildingSpriteFile();
    ShowFullScreenPicture("LOAD600");
    LoadInterfaceBitmaps(CreateMainForm());
    LoadGroundTiles(2);
    LoadTerrainSprites();
    LoadMountainAndCoastSprites();
    LoadBuildingSprites();
    LoadFigureSprites();
    LoadEffectSprites();
    LoadPlayerMarkers();
    LoadExtraSprites();
    LoadFrameSprites();
    LoadOverviewBackgrounds();
  }

 private:
  TScopedEnv home_;
};

}  // namespace

TEST_F(StartUpLoad, TheWholeSampleSetLoadsIntoSurfaces) {
  const auto t0 = std::chrono::steady_clock::now();
  LoadAll();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
  std::printf("start-up load of the sample set: %lld ms\n", static_cast<long long>(ms.count()));

  ASSERT_NE(GroundSheet, nullptr);
  EXPECT_EQ(GroundSheet->Width(), 560);
  EXPECT_EQ(SeasonGroundSheet->Height(), 1800);
  for (const TSpriteEntry& a : SpriteTable) {
    ASSERT_NE(a.Surface, nullptr);
    EXPECT_GT(a.FrameCount, 0);
    EXPECT_GT(a.FrameHeight, 0);
  }
  EXPECT_EQ(SpriteTable[spBird].FrameWidth * 7, SpriteTable[spBird].Surface->Width());
  EXPECT_EQ(SpriteTable[spBird].FrameHeight * 8, SpriteTable[spBird].Surface->Height());
  // The building pictures and figure sheets are checked and measured at start, and
  // read on first use.
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    const TBuildingPictures& b = BuildingPictures[t];
    ASSERT_EQ(b.Main, nullptr);
    ASSERT_NE(BuildingSurface(t), nullptr);
    EXPECT_EQ(b.FrameHeight * 6, b.Main->Height());
    EXPECT_EQ(b.FrameWidth, b.Main->Width());
    EXPECT_NE(BuildingPhaseSurface(t, 0), nullptr);
    EXPECT_EQ(BuildingPhaseSurface(t, 1) != nullptr, t == btWindmuehle);
  }
  EXPECT_EQ(FigureSprites[0].A.FrameWidth, 32);
  EXPECT_EQ(FigureSprites[0].B.FrameHeight, 32);
  EXPECT_EQ(FigureSprites[ftWolf].A.FrameHeight, 32);
  for (int32_t t = 0; t < FigureTypeCount; ++t)
    for (int32_t i = 0; i < (IsPersonFigure(t) ? 4 : 8); ++i) {
      ASSERT_EQ(FigureSprites[t].A.Surfaces[i], nullptr);
      TDirectDrawSurface* sheet = FigureSheetSurface(t, false, i);
      ASSERT_NE(sheet, nullptr);
      EXPECT_EQ(sheet->Width(), FigureSprites[t].A.FrameWidth * (IsPersonFigure(t) ? 10 : 1));
      EXPECT_EQ(FigureSheetSurface(t, false, i), sheet);  // read once
    }
  EXPECT_EQ(FigureSheetSurface(0, true, 3)->Height(), 4 * FigureSprites[0].B.FrameHeight);
  for (const TMapObjectSprite& m : MapObjectSprites) ASSERT_NE(m.Surface, nullptr);
  EXPECT_EQ(MapObjectSprites[20].ShadowDx, 6);
  EXPECT_EQ(MapObjectSprites[47].ShadowDx, NoObjectShadow);
  EXPECT_EQ(DepositFrames[2][8], 1);
  EXPECT_EQ(DepositFrames[0][1], NoDepositFrame);
  for (const TTileEffect& s : TileEffectsA) ASSERT_NE(s.Surface, nullptr);
  for (const TTileEffect& s : TileEffectsB) ASSERT_NE(s.Surface, nullptr);
  for (const TConstructionPicture& c : ConstructionPictures) ASSERT_NE(c.Surface, nullptr);
  for (TDirectDrawSurface* s : {BracketPicture, OrderMarkerPicture, TargetMarkerPicture, PlayerMarkers, PlayerMarkers2,
                                OverviewBackground, OverviewBackground2, FrameSurface})
    ASSERT_NE(s, nullptr);
  EXPECT_EQ(OrderMarkerPicture->Height(), 11 * 17);
  EXPECT_EQ(BuildingShadowList, &DXILBauSpr);

  EXPECT_EQ(DXILBauSpr.Items().Count(), 40);
  EXPECT_EQ(DXILLSPRSHD.Items().Count(), 48);
  EXPECT_EQ(DxLandMoveS.Items().Count(), 4);
  EXPECT_EQ(DxLandMoveS.Items().Items(0)->PatternCount(), 56);
  EXPECT_GT(DXILBauSpr.Items().Items(39)->SurfaceCount(), 0);

  const TUiImage* geo = MainForm->GeoImage;
  EXPECT_EQ(geo->Cell(), 5);
  EXPECT_EQ(geo->ActiveClip().Rows(), 3);
  EXPECT_EQ(geo->ActiveClip().Columns(), 2);
  EXPECT_EQ(MainForm->BauGrImage->Clip.Rows(), 5);
  EXPECT_EQ(MainForm->BauGrImage->Clip.Columns(), 1);  // 0 columns keep the one column
  const TUiClip& options = MainForm->OptionsImage->ActiveClip();
  EXPECT_EQ(options.Rows(), 2);
  EXPECT_EQ(options.CellHeight() * 2, options.BitmapHeight());
  EXPECT_EQ(MainForm->AAOptionsNotebook->PageIndex(), MainForm->AAOptionsNotebook->FindPage("Speed"));
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 9);  // the start picture's page

  // The loading screen covers the back surface; a help picture lands at (200, 48).
  EXPECT_NE(Draw.Surface()->Pixels(400, 300), 0u);
  FrameSurface->Fill(0);
  Draw.Primary()->Fill(0);
  ShowPauseHelp();
  EXPECT_NE(FrameSurface->Pixels(210, 60), 0u);
  EXPECT_EQ(FrameSurface->Pixels(199, 60), 0u);
  // The window's primary surface has a clipper: the picture reaches the screen too.
  EXPECT_NE(Draw.Primary()->Pixels(210, 60), 0u);
  EXPECT_EQ(Draw.Primary()->Pixels(199, 60), 0u);
  FrameSurface->Fill(0);
  ShowPauseHelp();  // once per pause
  EXPECT_EQ(FrameSurface->Pixels(210, 60), 0u);
  PauseHelpShown = 0;
}

TEST_F(StartUpLoad, AMissingPictureStopsTheLoadWithItsName) {
  ReadBuildingSpriteFile();
  TTempFolder copy;
  std::filesystem::copy(SampleSet::Folder(), copy.Path(), std::filesystem::copy_options::recursive);
  TScopedEnv home("ZAV_HOME", copy.Path());
  std::filesystem::remove(platform::ResolvePath(copy.Path() + "/GRAPH/ExtraSpr/hai.bmp"));
  try {
    LoadEffectSprites();
    ADD_FAILURE() << "no error";
  } catch (const EResourceError& e) {
    EXPECT_NE(std::string(e.what()).find("ExtraSpr/hai.bmp: Datei fehlt"), std::string::npos) << e.what();
  }
  // A strip whose picture does not divide into its cells is refused as well.
  std::filesystem::copy_file(platform::ResolvePath(copy.Path() + "/GRAPH/LOAD600.bmp"),
                             platform::ResolvePath(copy.Path() + "/GRAPH/ExtraSpr/hai.bmp"));
  EXPECT_THROW(LoadEffectSprites(), EResourceError);
  // The figure sheets and building pictures, read only when drawn, are checked at
  // start just the same.
  const struct {
    const char* file;
    void (*load)();
  } sheets[] = {{"MoveSpr/MK-07-2.BMP", LoadFigureSprites}, {"BAUSPR/BAUSP08.bmp", LoadBuildingSprites}};
  for (const auto& [file, load] : sheets) {
    SCOPED_TRACE(file);
    const std::string sheet = platform::ResolvePath(copy.Path() + "/GRAPH/" + file);
    std::filesystem::remove(sheet);
    try {
      load();
      ADD_FAILURE() << "no error";
    } catch (const EResourceError& e) {
      EXPECT_NE(std::string(e.what()).find(std::filesystem::path(file).filename().string()), std::string::npos)
          << e.what();
    }
    std::filesystem::copy_file(platform::ResolvePath(copy.Path() + "/GRAPH/MPlayers.bmp"), sheet);  // 137 x 52
    EXPECT_THROW(load(), EResourceError);
    std::filesystem::resize_file(sheet, 20);  // its headers cut
    EXPECT_THROW(load(), EResourceError);
  }
}

// Pictures read during play: a missing or broken season sheet, help or end picture
// never ends the game. The ground keeps its season, the picture is left out, and
// the file is named once.
TEST_F(StartUpLoad, APictureReadDuringPlayThatIsMissingOrBrokenEndsNothing) {
  TTempFolder copy;
  std::filesystem::copy(SampleSet::Folder(), copy.Path(), std::filesystem::copy_options::recursive);
  TScopedEnv home("ZAV_HOME", copy.Path());
  LoadGroundTiles(2);
  const uint32_t ground = GroundSheet->Pixels(100, 100);
  const std::string sheet = platform::ResolvePath(copy.Path() + "/GRAPH/Map1.bmp");
  std::filesystem::resize_file(sheet, std::filesystem::file_size(sheet) / 2);  // halved
  std::filesystem::remove(platform::ResolvePath(copy.Path() + "/GRAPH/HELP/HLPPAUSE.bmp"));
  // A figure sheet broken after the start-up's check: its figures are not drawn.
  LoadFigureSprites();
  const std::string figures = platform::ResolvePath(copy.Path() + "/GRAPH/MoveSpr/MV-03-1.BMP");
  std::filesystem::resize_file(figures, std::filesystem::file_size(figures) / 2);
  BindSeasonSheets();
  testing::internal::CaptureStderr();
  for (int i = 0; i < 2; ++i) {
    EXPECT_NO_THROW(LoadGroundTileSet(1));
    SeasonOutcalls.CopySeasonSheet();
    EXPECT_NO_THROW(ShowHelpPicture("HLPPAUSE"));
    EXPECT_EQ(FigureSheetSurface(3, false, 1), nullptr);
  }
  EXPECT_NE(FigureSheetSurface(3, false, 2), nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  SeasonOutcalls = UnboundSeasonOutcalls();
  EXPECT_EQ(GroundSheet->Pixels(100, 100), ground);
  for (const char* file : {"Map1.bmp", "HLPPAUSE", "MV-03-1.BMP"}) {
    EXPECT_NE(said.find(file), std::string::npos) << said;
    EXPECT_EQ(said.find(file), said.rfind(file)) << "said once: " << said;
  }
}

// The main window with the set's pictures, composed over a frame as the game presents
// it; written into the test's folder ("frames/") for a person to look at.
TEST_F(StartUpLoad, TheWindowsPicturesAreComposedOverTheFrame) {
  TMainForm& form = CreateMainForm();
  LoadInterfaceBitmaps(form);
  for (const char* name : {"AABauObjPanel", "AABottomPanel", "AATopNotebook", "MapPanel"})
    form.Control(name).SetVisible(true);
  form.Image("BauImage").SetCell(1);
  form.Show();
  const uint16_t mark = uint16_t(platform::DisplayFormat().Encode(platform::RGB(255, 0, 255)));
  std::vector<uint16_t> frame(800 * 600, mark);
  Screen().Compose(frame.data(), 800, 600, 800);
  form.Hide();

  auto other = [&](platform::RECT r) {
    int32_t n = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) n += frame[size_t(y * 800 + x)] != mark ? 1 : 0;
    return n;
  };
  EXPECT_GT(other({0, 538, 200, 600}), 200 * 62 * 9 / 10) << "the five tabs cover the bottom panel";
  EXPECT_GT(other({15, 201, 185, 220}), 100) << "the mini map's buttons";
  EXPECT_EQ(other({9, 19, 191, 199}), 0) << "the mini map itself is the display's";
  EXPECT_EQ(other({300, 200, 800, 600}), 0) << "the map view is the display's";

  tools::BmpImage image;
  image.width = 800;
  image.height = 600;
  image.bitCount = 16;
  image.masks[0] = 0xF800, image.masks[1] = 0x07E0, image.masks[2] = 0x001F;
  for (uint16_t p : frame) image.pixels.push_back(p);
  std::filesystem::create_directories("frames");
  EXPECT_TRUE(tools::SaveBmp("frames/main-window.bmp", image));
}
