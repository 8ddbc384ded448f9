// A new game on a generated scenario, drawn headless from the sample data set at
// several scroll positions and in every season. The frames are written as BMP
// files into the test's folder ("frames/") for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FormCells.h"
#include "SampleDisplay.h"
#include "SurfaceFixture.h"
#include "fixtures/SharedSampleData.h"
#include "fixtures/TempFolder.h"
#include "graphics/ColourConstants.h"
#include "graphics/Drawing.h"
#include "graphics/FrameState.h"
#include "graphics/MapView.h"
#include "graphics/MapViewOutcalls.h"
#include "graphics/MiniMap.h"
#include "graphics/Overview.h"
#include "graphics/PixelFormat16.h"
#include "platform/Window.h"
#include "shell/ResourceSurfaces.h"
#include "shell/Support.h"
#include "tools/BmpWriter.h"
#include "tools/SampleMaps.h"
#include "tools/ZavDataPictures.h"
#include "world/ChatLines.h"
#include "world/GameFlags.h"
#include "world/MapLayers.h"
#include "world/NewGame.h"
#include "world/Slots.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {
constexpr uint32_t PanelMark = 0x0821;  // what the side panel and top bar hold before a frame

// The start buildings stand where the scenario put them (the shell's start-of-game
// population does this in the game).
void PlaceStartBuildings() {
  for (const TStartBuilding& s : GameState.StartBuildings) {
    if (!IsPlayerIndex(s.Owner) || !IsBuildingType(s.Type)) continue;
    const int32_t slot = ClaimBuildingSlot(s.Owner, s.Type);
    if (slot == 0) continue;
    TBauSpritesInfoIndex& b = Buildings[slot];
    b.X = static_cast<uint16_t>(s.X);
    b.Y = static_cast<uint16_t>(s.Y);
    b.Condition = 999;
    b.ConstructionStage = 0;
    SetMapObject(s.X, s.Y, static_cast<uint16_t>(slot));
  }
}

class SampleFrame : public ::testing::Test {
 protected:
  // The sample data set is written once for all tests of the suite.
  static void SetUpTestSuite() {
    home_ = new TTempFolder;
    env_[0] = new TScopedEnv("ZAV_HOME", home_->Path());
    env_[1] = new TScopedEnv("ZAV_WINDIR", home_->Path());
    env_[2] = new TScopedEnv("ZAV_CDROM", home_->Path());
    written_ = LinkSharedSampleData(home_->Path()) || (WriteSampleMaps(home_->Path()) && WriteSamplePictures(home_->Path()));
  }
  static void TearDownTestSuite() {
    for (TScopedEnv*& e : env_) delete e, e = nullptr;
    delete home_;
    home_ = nullptr;
  }

  // The display headless at 800 x 600, the pictures loaded as at start-up, and a
  // new game on a generated scenario with its start buildings standing.
  void SetUp() override {
    ASSERT_TRUE(written_);
    display_ = std::make_unique<TSampleDisplay>(2);
    ASSERT_NE(FrameSurface, nullptr);

    SetFormImageCell("mvbaubutton", 0);
    TNewGameSetup setup;
    setup.MapName = "World3";
    setup.LocalPlayer = 0;
    setup.LastPlayerIndex = 1;
    setup.Seed = 4711;
    std::string error;
    ASSERT_TRUE(StartNewGame(setup, &error)) << error;
    PlaceStartBuildings();
    InitViewState();
    SetViewScrollLimits(800, 600);
    FramePumpCount = -1;
    ViewSwitches = TViewSwitches{};
    std::filesystem::create_directories("frames");
  }
  void TearDown() override {
    FramePumpCount = 9;
    ViewDXDraw = nullptr;
    MiniMapPicture = OverviewPicture = nullptr;
    MiniMap = TMiniMapState{};
    display_.reset();
  }

  uint32_t At(int32_t x, int32_t y) { return FrameSurface->Pixels(x, y); }
  int32_t CountOther(const platform::RECT& r, uint32_t value) { return CountPixelsOtherThan(FrameSurface, r, value); }

  void DrawAt(int32_t tileX, int32_t tileY) {
    SetViewScroll(tileX * TileWidth, tileY * TileHeight);
    UpdateViewOrigin();
    FrameSurface->Fill(PanelMark);
    DrawMapViewFrame();
  }
  void Save(const std::string& name, TDirectDrawSurface* surface = FrameSurface) {
    tools::BmpImage image = tools::Rgb565Image(800, 600);
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) image.pixels.push_back(surface->Pixels(x, y));
    EXPECT_TRUE(tools::SaveBmp("frames/" + name + ".bmp", image));
  }
  // Share of the pixels of a screen rectangle that equal the picture's pixels at the
  // same place (only where the picture is not transparent).
  double Matching(TDirectDrawSurface* picture, int32_t sx, int32_t sy, const platform::RECT& screen) {
    int32_t shown = 0, same = 0;
    for (int32_t y = std::max<int32_t>(screen.top, 48); y < std::min<int32_t>(screen.bottom, 600); ++y)
      for (int32_t x = std::max<int32_t>(screen.left, 200); x < std::min<int32_t>(screen.right, 800); ++x) {
        const uint32_t p = picture->Pixels(sx + x - screen.left, sy + y - screen.top);
        if (p == 0) continue;
        ++shown;
        same += At(x, y) == p;
      }
    return shown == 0 ? 0.0 : double(same) / shown;
  }
  void ExpectPanelsUntouched() {
    EXPECT_EQ(CountOther({0, 0, 200, 600}, PanelMark), 0);
    EXPECT_EQ(CountOther({0, 0, 800, 48}, PanelMark), 0);
    EXPECT_EQ(CountOther({200, 48, 201, 600}, PanelMark), 552);  // the view begins at the panel's edge
  }

  // The display's back surface as the panel's target, and the mini map drawn whole.
  TDirectDrawSurface* UseMiniMap(bool sectorMode) {
    AnalysePixelMasks(0xF800, 0x07E0, 0x001F);
    ComputeColorWords();
    ViewDXDraw = &display_->Draw();
    MakeMiniMapPictures(display_->Draw().DDraw());
    MiniMap.SectorMapMode = sectorMode;
    MiniMap.TerrainMapMode = !sectorMode;
    UpdateMiniMapArea(0, 0, MapSize - 1, MapSize - 1);
    return ScreenSurface();
  }
  // Pixels of the target rectangle that differ from the source picture at (sx, sy),
  // leaving out the outline `skip`.
  static int32_t Differing(TDirectDrawSurface* target, const platform::RECT& r, TDirectDrawSurface* source, int32_t sx,
                           int32_t sy, const platform::RECT& skip) {
    int32_t n = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) {
        const bool onSkip = x >= skip.left && x < skip.right && y >= skip.top && y < skip.bottom &&
                            (x == skip.left || x == skip.right - 1 || y == skip.top || y == skip.bottom - 1);
        if (!onSkip) n += target->Pixels(x, y) != source->Pixels(sx + x - r.left, sy + y - r.top);
      }
    return n;
  }

  static inline TTempFolder* home_ = nullptr;
  static inline TScopedEnv* env_[3] = {};
  static inline bool written_ = false;
  std::unique_ptr<TSampleDisplay> display_;
};
}  // namespace

TEST_F(SampleFrame, HomeOfTheLocalPlayerShowsGroundBuildingsAndFigures) {
  const int32_t sx = GameState.StartTiles[0][0], sy = GameState.StartTiles[0][1];
  DrawAt(sx - 10, sy - 20);
  Save("home");
  ExpectPanelsUntouched();

  // The Haupthaus on the start tile.
  const int32_t slot = GetMapObject(sx, sy);
  ASSERT_TRUE(IsBuildingSlot(slot));
  const TBuildingPictures& house = BuildingPictures[Buildings[slot].Type];
  const int32_t ax = TileLeft(sx) - 4, ay = TileTop(sy) + 40;
  const platform::RECT houseRect{ax, ay - house.FrameHeight, ax + house.FrameWidth, ay};
  // Its shadow is blended over the scene after the building; the picture itself
  // shows where the shadow does not reach, and whole without shadows.
  const uint32_t shaded = At(ax + house.FrameWidth + 2, ay - 2);
  EXPECT_GT(Matching(house.Main, 0, 0, houseRect), 0.1);
  ViewSwitches.Shadows = false;
  DrawAt(sx - 10, sy - 20);
  Save("home-without-shadows");
  EXPECT_GT(Matching(house.Main, 0, 0, houseRect), 0.5);
  EXPECT_NE(At(ax + house.FrameWidth + 2, ay - 2), shaded);
  ViewSwitches.Shadows = true;

  // A figure of the local player: its walking frame where the row pass put it.
  int32_t seen = 0;
  for (int32_t f = 1; f < FigureSlots; ++f) {
    const TFigureRecord& r = Figures[f];
    if (r.Owner != 0 || !IsPersonFigure(r.Type) || r.Direction < 1 || r.Direction > 8) continue;
    const int32_t px = TileLeft(r.X) - 4 + r.PixelX - 16, py = TileTop(r.Y) - 26 + r.PixelY;
    if (px < 200 || py < 48 || px + 32 > 800 || py + 32 > 600) continue;
    const TFigureSheet& sheet = FigureSprites[r.Type].A;
    const double share =
        Matching(sheet.Surfaces[0], r.AnimationFrame * 32, (r.Direction - 1) * 32, {px, py, px + 32, py + 32});
    seen += share > 0.3;
  }
  EXPECT_GT(seen, 0);

  // Free ground somewhere in view shows its tile of the sheet.
  int32_t ground = 0;
  for (int32_t x = ViewState.OriginX + 1; x < ViewState.OriginX + 20; ++x)
    for (int32_t y = ViewState.OriginY + 1; y < ViewState.OriginY + 26; ++y) {
      const int32_t g = GetMapGround(x, y);
      if (GetMapObject(x, y) != 0 || GetMapFigure(x, y) != 0 || g == 1780 || g == 1790) continue;
      ground += Matching(GroundSheet, (g % 20) * 28, (g / 20) * 20,
                         {TileLeft(x), TileTop(y), TileLeft(x) + 28, TileTop(y) + 20}) > 0.6;
    }
  EXPECT_GT(ground, 20);
}

// The drawing pumps the messages after every tile and object, hundreds of rounds a
// frame: the rounds that find nothing new must not each ask the display server.
// What SDL already holds (here a key pushed before the frame) still comes in the
// frame's first round.
TEST_F(SampleFrame, ADrawnFrameAsksTheDisplayServerForEventsAFewTimesOnly) {
  platform::Window window("Zavrana");
  std::vector<uint32_t> seen;
  const platform::TWndMethod hook = window.GetWindowProc();
  window.SetWindowProc([&](platform::TMessage& m) {
    seen.push_back(m.Msg);
    hook(m);
  });
  static int32_t pumps = 0;
  pumps = 0;
  const TMapViewOutcalls unbound = MapViewOutcalls;
  MapViewOutcalls.PumpMessages = [](int32_t n) {
    ++pumps;
    PumpMessages(n);  // the game's own pump
  };
  FramePumpCount = 9;
  window.PumpEvents();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_p;
  ASSERT_EQ(SDL_PushEvent(&key), 1);

  const int64_t before = window.EventPolls();
  const auto start = std::chrono::steady_clock::now();
  DrawAt(GameState.StartTiles[0][0] - 10, GameState.StartTiles[0][1] - 20);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  const int64_t polls = window.EventPolls() - before;
  MapViewOutcalls = unbound;
  window.SetWindowProc(hook);

  EXPECT_GT(pumps, 50);  // a busy view: hundreds of rounds
  // One poll when the frame begins, then one each time the interval has passed.
  EXPECT_LE(polls, 2 + ms.count() / platform::Window::EventPollIntervalMs) << polls << " polls in " << ms.count() << " ms";
  EXPECT_NE(std::find(seen.begin(), seen.end(), platform::WM_KEYDOWN), seen.end());
}

TEST_F(SampleFrame, WaterIsAnimatedAtTheCoast) {
  // Find the view with the most open water and draw it twice with the water counters apart.
  int32_t bestX = 0, bestY = 0, best = -1;
  for (int32_t ox = 0; ox <= 200; ox += 20)
    for (int32_t oy = 0; oy <= 190; oy += 20) {
      int32_t water = 0;
      for (int32_t x = ox; x < ox + 21; ++x)
        for (int32_t y = oy; y < oy + 27; ++y) water += GetMapGround(x, y) == 1780 && GetMapObject(x, y) == 0;
      if (water > best) best = water, bestX = ox, bestY = oy;
    }
  ASSERT_GT(best, 20);
  GameState.Byte3833 = 0;  // no fog over the parts the player has not seen
  WaterCounterA = 0;
  DrawAt(bestX, bestY);
  Save("water");
  std::vector<uint32_t> first;
  for (int32_t y = 48; y < 600; ++y)
    for (int32_t x = 200; x < 800; ++x) first.push_back(At(x, y));
  WaterCounterA = 3;
  DrawAt(bestX, bestY);
  WaterCounterA = 0;
  int32_t changed = 0, waterPixels = 0;  // water tiles, and those whose picture moved
  for (int32_t x = bestX; x < bestX + 21; ++x)
    for (int32_t y = bestY; y < bestY + 27; ++y) {
      if (GetMapGround(x, y) != 1780 || GetMapObject(x, y) != 0 || GetMapFigure(x, y) != 0) continue;
      ++waterPixels;
      bool differs = false;
      for (int32_t py = std::max(TileTop(y), 48); py < std::min(TileTop(y) + 20, 600); ++py)
        for (int32_t px = std::max(TileLeft(x), 200); px < std::min(TileLeft(x) + 28, 800); ++px)
          differs = differs || At(px, py) != first[size_t((py - 48) * 600 + (px - 200))];
      changed += differs;
    }
  EXPECT_GT(waterPixels, 0);
  EXPECT_GT(changed, waterPixels / 4);
  ExpectPanelsUntouched();
}

TEST_F(SampleFrame, EverySeasonAndEveryCornerOfTheMap) {
  const int32_t corners[][2] = {{0, 0}, {202, 0}, {0, 196}, {202, 196}, {100, 100}};
  GameState.Byte3833 = 0;
  for (int32_t set = 1; set <= 4; ++set) {
    LoadGroundTiles(set);
    ViewState.GroundSet = set;
    for (const auto& c : corners) {
      DrawAt(c[0], c[1]);
      Save("season" + std::to_string(set) + "-" + std::to_string(c[0]) + "-" + std::to_string(c[1]));
      ExpectPanelsUntouched();
      // The tile at the view's top-left corner is the season's tile of the sheet,
      // unless something stands on it.
      const int32_t x = ViewState.OriginX + 2, y = ViewState.OriginY + 3;
      const int32_t g = GetMapGround(x, y);
      if (GetMapObject(x, y) == 0 && GetMapFigure(x, y) == 0 && g != 1780 && g != 1790 && g < 1800) {
        EXPECT_GT(Matching(GroundSheet, (g % 20) * 28, (g / 20) * 20,
                           {TileLeft(x), TileTop(y), TileLeft(x) + 28, TileTop(y) + 20}),
                  0.5);
      }
    }
  }
}

TEST_F(SampleFrame, MiniMapShowsTheViewPartWithItsRectangle) {
  GameState.Byte3833 = 0;
  for (int32_t y = 0; y < MapSize; ++y)  // all explored, so that the picture shows the land
    for (int32_t x = 0; x < MapSize; ++x) SetMapVisibility(x, y, static_cast<uint8_t>(GameState.LocalPlayer));
  for (bool sector : {true, false}) {
    TDirectDrawSurface* screen = UseMiniMap(sector);
    ASSERT_NE(screen, nullptr);
    const uint32_t frameColour = screen->ColorMatch(ViewFrameColour);
    const int32_t corners[][2] = {{0, 0}, {202, 196}, {100, 100}};
    for (const auto& c : corners) {
      screen->Fill(PanelMark);
      DrawAt(c[0], c[1]);
      const std::string where = std::to_string(c[0]) + "-" + std::to_string(c[1]);
      Save(std::string(sector ? "minimap-sector-" : "minimap-terrain-") + where, screen);
      const TMiniMapFrame f = MiniMapViewFrame();
      const platform::RECT outline{f.Left, f.Top, f.Left + 21, f.Top + 27};
      for (const auto& p : {std::pair{outline.left, outline.top}, std::pair{outline.right - 1, outline.bottom - 1}})
        EXPECT_EQ(screen->Pixels(p.first, p.second), frameColour) << where;
      EXPECT_LE(outline.right, MiniMapLeft + MiniMapWidth);
      EXPECT_LE(outline.bottom, MiniMapTop + MiniMapHeight);
      const int32_t sx = static_cast<int32_t>(ViewState.OriginX * 0.2081151832);
      const int32_t sy = static_cast<int32_t>(ViewState.OriginY * 0.2268188302);
      const platform::RECT panel{MiniMapLeft + 1, MiniMapTop, MiniMapLeft + 181, MiniMapTop + 180};
      EXPECT_EQ(Differing(screen, panel, MiniMapPicture, sx + 10, sy + 10, outline), 0) << where;
    }
  }
  // Sectors, terrain and the start buildings give the picture many colours.
  std::set<uint32_t> colours;
  for (int32_t y = 10; y < 234; ++y)
    for (int32_t x = 10; x < 234; ++x) colours.insert(MiniMapPicture->Pixels(x, y));
  EXPECT_GT(colours.size(), 8u);
}

TEST_F(SampleFrame, MiniMapWithoutAModeShowsThePlayerBox) {
  TDirectDrawSurface* screen = UseMiniMap(true);
  MiniMap.SectorMapMode = 0;
  screen->Fill(PanelMark);
  GameState.PlayerScores[1] = 4711;
  DrawAt(50, 50);
  Save("minimap-players", screen);
  // The scores of both players, nothing of the picture part.
  for (int32_t i = 0; i < 2; ++i)
    EXPECT_GT(CountPixelsOtherThan(screen, {149, 53 + 39 * i, 190, 67 + 39 * i}, PanelMark), 5) << i;
  EXPECT_EQ(CountPixelsOtherThan(screen, {10, 19, 190, 40}, PanelMark), 0);
}

// Text over the map view: the chat of a network game above the status line, and the
// debug text list at the top.
TEST_F(SampleFrame, ChatLinesAndTheDebugListShowOverTheView) {
  UseMiniMap(true);
  ClearChatLines();
  AddChatLine("<Anna>: Guten Tag");
  AddChatLine("<Bert>: Wir brauchen Holz");
  DrawAt(50, 50);
  const platform::RECT chat{204, 600 - 48 - 32, 500, 600 - 48}, list{224, 64, 400, 92};
  auto pixels = [&](const platform::RECT& r) {
    std::vector<uint32_t> v;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) v.push_back(FrameSurface->Pixels(x, y));
    return v;
  };
  auto changed = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int32_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
  };
  const std::vector<uint32_t> chatBefore = pixels(chat), listBefore = pixels(list);
  NetworkGame = 1;
  MiniMap.DebugTextList = true;
  DebugText[0] = "Ticks 20, Bilder 20";
  DebugText[1] = "Jahr 1, Monat 3";
  DrawAt(50, 50);
  Save("chat-and-debug-list");
  NetworkGame = 0;
  MiniMap.DebugTextList = false;
  DebugText = {};
  ClearChatLines();
  EXPECT_GT(changed(chatBefore, pixels(chat)), 50);
  EXPECT_GT(changed(listBefore, pixels(list)), 50);
}

TEST_F(SampleFrame, OverviewComposedAtSeveralOrigins) {
  TDirectDrawSurface* screen = UseMiniMap(true);
  const uint32_t frameColour = FrameSurface->ColorMatch(ViewFrameColour);
  std::vector<uint32_t> previous;
  const int32_t origins[][2] = {{0, 0}, {100, 80}, {197, 188}};
  for (const auto& o : origins) {
    SetViewScroll(30 * TileWidth, 40 * TileHeight);
    UpdateViewOrigin();
    OverviewPicture->Fill(0);
    FrameSurface->Fill(PanelMark);
    RenderOverviewOnNextFrame();
    ComposeFrameAndMaps(o[0], o[1]);
    const std::string where = std::to_string(o[0]) + "-" + std::to_string(o[1]);
    Save("overview-" + where);
    EXPECT_EQ(ViewState.OriginX, 30);  // the view's own origin comes back
    EXPECT_EQ(ViewState.OriginY, 40);
    // Every quarter holds a shrunken view.
    for (int32_t q = 0; q < 4; ++q) {
      const int32_t l = 147 * (q % 2), t = 135 * (q / 2);
      EXPECT_GT(CountPixelsOtherThan(OverviewPicture, {l, t, l + 147, t + 135}, 0), 147 * 135 / 2) << where << " " << q;
    }
    std::vector<uint32_t> now;
    for (int32_t y = 0; y < 270; y += 3)
      for (int32_t x = 0; x < 294; x += 3) now.push_back(OverviewPicture->Pixels(x, y));
    EXPECT_NE(now, previous) << where;
    previous = now;
    // The mini-map picture under the overview panel with the preview's frame, and the
    // top-left of the overview in the side panel.
    const platform::RECT frame{o[0] + 210, o[1] + 58, o[0] + 236, o[1] + 94};
    EXPECT_EQ(FrameSurface->Pixels(frame.left, frame.top), frameColour) << where;
    EXPECT_EQ(FrameSurface->Pixels(frame.right - 1, frame.bottom - 1), frameColour) << where;
    EXPECT_EQ(Differing(FrameSurface, {200, 48, 444, 292}, MiniMapPicture, 0, 0, frame), 0) << where;
    EXPECT_EQ(Differing(screen, {10, 19, 190, 199}, OverviewPicture, 0, 0, {}), 0) << where;
  }
}
