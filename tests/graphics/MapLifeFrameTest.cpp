// The map's life drawn from the sample data set: snow and rain coming and going
// over the frames, a cannon shot from the muzzle flash to the explosion, and the
// animals, fish, sharks and birds the start put on the map. Frames are written as
// BMP files into "frames/" for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SampleDisplay.h"
#include "SurfaceFixture.h"
#include "fixtures/MapFixture.h"
#include "fixtures/SharedSampleData.h"
#include "fixtures/TempFolder.h"
#include "graphics/Drawing.h"
#include "graphics/FrameRandom.h"
#include "graphics/FrameState.h"
#include "graphics/MapView.h"
#include "graphics/MapViewOutcalls.h"
#include "shell/CannonShots.h"
#include "shell/MapLifeBindings.h"
#include "shell/MapPopulation.h"
#include "shell/ShellOutcalls.h"
#include "shell/Support.h"
#include "shell/WeatherFields.h"
#include "shell/Wildlife.h"
#include "simulation/ScenarioStart.h"
#include "tools/BmpWriter.h"
#include "tools/ZavDataPictures.h"
#include "world/Figures.h"
#include "world/MapLayers.h"
#include "world/NetOutcalls.h"
#include "world/PageOutcalls.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/ViewState.h"

namespace {

class MapLifeFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = new TTempHome;
    cdrom_ = new TScopedEnv("ZAV_CDROM", home_->Path());
    written_ = LinkSharedSampleData(home_->Path()) || WriteSamplePictures(home_->Path());
  }
  static void TearDownTestSuite() {
    delete cdrom_;
    delete home_;
    cdrom_ = nullptr;
    home_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(written_);
    display_ = std::make_unique<TSampleDisplay>(2);
    ASSERT_NE(FrameSurface, nullptr);
    StartSampleGame(*home_, 3, 4711);
    InitViewState();
    SetViewScrollLimits(800, 600);
    // The view and the frame's random streams as a fresh game has them, not as an
    // earlier test in this program left them: the weather fields start from them.
    SetViewScroll(0, 0);
    UpdateViewOrigin();
    SeedFrameRandom(4711);
    SeedShiftRandomA(4711);
    SeedShiftRandomB(4712);
    FramePumpCount = -1;
    ViewSwitches = TViewSwitches{};
    Weather = 0;
    SnowLevel = RainLevel = 0;
    BindMapLife();
    NetOutcalls.HasWorldAuthority = [] { return true; };
    ShellOutcalls.PopulateMap();
    std::filesystem::create_directories("frames");
  }
  void TearDown() override {
    MapViewOutcalls = UnboundMapViewOutcalls();
    ShellOutcalls = UnboundShellOutcalls();
    PageOutcalls = UnboundPageOutcalls();
    PlayerEconomyOutcalls = UnboundPlayerEconomyOutcalls();
    NetOutcalls = UnboundNetOutcalls();
    Weather = 0;
    SnowLevel = RainLevel = 0;
    FramePumpCount = 9;
    display_.reset();
  }

  void ScrollTo(int32_t tileX, int32_t tileY) {
    SetViewScroll(tileX * TileWidth, tileY * TileHeight);
    UpdateViewOrigin();
  }
  void Draw() {
    FrameSurface->Fill(0);
    DrawMapViewFrame();
  }
  // The view's pixels, read (or written back) under one lock of the frame surface.
  std::vector<uint16_t> Pixels() {
    std::vector<uint16_t> p;
    p.reserve(600 * 552);
    platform::DDSURFACEDESC desc{};
    if (!FrameSurface->Lock(nullptr, desc)) return p;
    for (int32_t y = 48; y < 600; ++y) {
      const auto* row =
          reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(desc.lpSurface) + y * desc.lPitch);
      p.insert(p.end(), row + 200, row + 800);
    }
    FrameSurface->Unlock(desc.lpSurface);
    return p;
  }
  void PutPixels(const std::vector<uint16_t>& p) {
    platform::DDSURFACEDESC desc{};
    if (!FrameSurface->Lock(nullptr, desc)) return;
    for (int32_t y = 48; y < 600; ++y)
      std::copy_n(p.begin() + (y - 48) * 600, 600,
                  reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch) + 200);
    FrameSurface->Unlock(desc.lpSurface);
  }
  int32_t Differing(const std::vector<uint16_t>& reference) {
    const std::vector<uint16_t> now = Pixels();
    int32_t n = 0;
    for (size_t i = 0; i < now.size() && i < reference.size(); ++i) n += now[i] != reference[i];
    return n;
  }
  void Save(const std::string& name) {
    tools::BmpImage image;
    image.width = 800;
    image.height = 600;
    image.bitCount = 16;
    image.masks[0] = 0xF800;
    image.masks[1] = 0x07E0;
    image.masks[2] = 0x001F;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) image.pixels.push_back(FrameSurface->Pixels(x, y));
    EXPECT_TRUE(tools::SaveBmp("frames/" + name + ".bmp", image));
  }
  // Pixels the weather changes, frame by frame, over the map drawn once: 40 frames
  // while it falls, then 40 while it stops. The weather pass alone is drawn over a
  // copy of the map each frame; the saved frames show it.
  std::vector<int32_t> WeatherComesAndGoes(uint8_t weather, const char* name) {
    Draw();
    const std::vector<uint16_t> dry = Pixels();
    std::vector<int32_t> counts;
    const auto frame = [&](int32_t f, const char* when, int32_t saveAt) {
      PutPixels(dry);
      DrawWeatherEffects();
      counts.push_back(Differing(dry));
      if (f == saveAt) Save(std::string(name) + when);
    };
    Weather = weather;
    for (int32_t f = 0; f < 40; ++f) frame(f, "-falling", 39);
    Weather = 0;
    for (int32_t f = 0; f < 40; ++f) frame(f, "-stopping", 10);
    return counts;
  }

  static inline TTempHome* home_ = nullptr;
  static inline TScopedEnv* cdrom_ = nullptr;
  static inline bool written_ = false;
  std::unique_ptr<TSampleDisplay> display_;
};

TEST_F(MapLifeFrame, SnowFallsThickerFrameByFrameAndThinsOutWhenItStops) {
  ViewState.GroundSet = 1;
  ScrollTo(GameState.StartTiles[0][0] - 10, GameState.StartTiles[0][1] - 15);
  Draw();
  const std::vector<int32_t> c = WeatherComesAndGoes(1, "snow");
  EXPECT_EQ(c[0] > 0, true);
  EXPECT_LT(c[2] * 4, c[30]);  // 3 x 3 flakes against 31 x 31
  EXPECT_GT(c[30], 5000);
  EXPECT_LT(c[40 + 20] * 2, c[40]);
  EXPECT_EQ(c.back(), 0);  // gone
}

TEST_F(MapLifeFrame, RainFallsWithSplashesAndStops) {
  ViewState.GroundSet = 2;
  ScrollTo(GameState.StartTiles[0][0] - 10, GameState.StartTiles[0][1] - 15);
  Draw();
  const std::vector<int32_t> c = WeatherComesAndGoes(2, "rain");
  EXPECT_LT(c[2] * 4, c[23]);
  EXPECT_GT(c[30], 2000);
  EXPECT_LT(c[40 + 15] * 2, c[40]);
  EXPECT_EQ(c.back(), 0);
}

TEST_F(MapLifeFrame, ACannonShotFlashesFliesAndExplodesOnAnEnemy) {
  const int32_t hx = GameState.StartTiles[0][0], hy = GameState.StartTiles[0][1];
  int32_t cx = -1, cy = -1;
  for (int32_t dy = 12; dy <= 30 && cx < 0; dy += 3)
    for (int32_t dx = -12; dx <= 12 && cx < 0; dx += 3)
      if (PlaceBuilding(hx + dx, hy + dy, 0, 0, btKanonenstellung)) cx = hx + dx, cy = hy + dy;
  ASSERT_GE(cx, 0) << "no place for a cannon near the home";
  const int32_t slot = GetMapBuilding(cx, cy);
  Buildings[slot].ConstructionStage = 0;
  // An enemy figure right of the firing tile, within shot 1's sector.
  int32_t enemy = 0;
  for (int32_t dx = 4; dx <= 8 && enemy == 0; ++dx) enemy = CreateFigure(cx + 3 + dx, cy - 2, 1, ftBauer);
  ASSERT_NE(enemy, 0);
  ScrollTo(cx - 8, cy - 14);
  Draw();
  ASSERT_EQ(CannonShots[1][slot].Flying, 1) << "shot 1 aimed at the enemy";
  Save("cannon-flash");
  int32_t frames = 1;
  while (CannonShots[1][slot].Flying && frames < 60) {
    Draw();
    if (frames == 4) Save("cannon-flight");
    ++frames;
  }
  EXPECT_EQ(CannonShots[1][slot].Exploding, 1);
  Draw();
  Draw();
  Save("cannon-explosion");
  EXPECT_LT(Figures[enemy].HitPoints, 999);
}

TEST_F(MapLifeFrame, AnimalsFishSharksAndBirdsAppearWhereThePopulationPutThem) {
  int32_t animal = 0;
  for (int32_t f = 1; f < FigureSlots && animal == 0; ++f)
    if (Figures[f].Owner != NoOwner && Figures[f].Type == ftWolf) animal = f;
  ASSERT_NE(animal, 0);
  ScrollTo(Figures[animal].X - 10, Figures[animal].Y - 14);
  Draw();
  const std::vector<uint16_t> with = Pixels();
  SetMapFigure(Figures[animal].X, Figures[animal].Y, 0);
  Draw();
  EXPECT_GT(Differing(with), 50);  // the wolf's picture
  SetMapFigure(Figures[animal].X, Figures[animal].Y, static_cast<uint16_t>(animal));
  Draw();
  Save("animal");

  const TSpriteObject& shark = SpriteObjects[1];
  ScrollTo(shark.X / 28 - 10, shark.Y / 20 - 14);
  for (int32_t i = 0; i < 30; ++i) {
    WanderAnimals();
    StepRouteObjects();
    AnimateSpriteObjects();
  }
  Draw();
  Save("water-creatures");

  const TSpriteObject& bird = SpriteObjects[15];
  ScrollTo(bird.X / 28 - 10, bird.Y / 20 - 14);
  Draw();
  const std::vector<uint16_t> withBird = Pixels();
  Save("bird");
  SpriteObjects[15].Kind = 5;  // nothing draws such an object
  Draw();
  EXPECT_GT(Differing(withBird), 50);
}

}  // namespace
