#pragma once
// A small world for the map-view tests: every ground tile number has its own
// colour on the sheet, pictures are solid colours or position-coded, and the
// world records start empty.
#include <cstring>

#include "SurfaceFixture.h"
#include "fixtures/Outcalls.h"
#include "graphics/BuildingSpriteFile.h"
#include "graphics/FrameState.h"
#include "graphics/MapView.h"
#include "graphics/SpriteTables.h"
#include "shell/PanelBindings.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

class MapViewFixture : public SurfaceFixture {
 protected:
  void SetUp() override {
    SurfaceFixture::SetUp();
    ResetSpriteTables();
    BuildingSpriteData = TBuildingSpriteFile{};
    std::memset(&GameState, 0, sizeof GameState);
    std::memset(&ViewState, 0, sizeof ViewState);
    InitViewState();
    std::memset(Buildings, 0, sizeof Buildings);
    std::memset(Figures, 0, sizeof Figures);
    for (auto& b : Buildings) b.Owner = NoOwner;
    for (auto& f : Figures) f.Owner = NoOwner;
    std::memset(&GroundLayer, 0, sizeof GroundLayer);
    std::memset(&ObjectLayer, 0, sizeof ObjectLayer);
    std::memset(&FigureLayer, 0, sizeof FigureLayer);
    std::memset(&SectorLayer, 0, sizeof SectorLayer);
    std::memset(&TerrainLayer, 255, sizeof TerrainLayer);
    for (auto& cell : BuildingLayer.Cells) cell = NoBuilding;
    GameState.PlacementType = 255;
    GameState.SelectedBuilding = 5000;
    ViewSwitches = TViewSwitches{};
    SnowLevel = RainLevel = 0;
    Weather = 0;
    SpriteObjectCount = 0;
    VisibleCannonCount = 0;  // a frame an earlier test drew leaves its cannons here
    FramePumpCount = -1;  // nothing to pump in a test
    fixture::UnbindOutcalls();
    BindPanelLinks();
    ViewState.GroundSet = 2;
    // Sheet of 90 rows: tile n is solid TileColour(n).
    GroundSheet = Make(560, 1800);
    for (int32_t n = 0; n < 1800; ++n)
      for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 28; ++x) GroundSheet->SetPixels((n % 20) * 28 + x, (n / 20) * 20 + y, TileColour(n));
  }
  void TearDown() override {
    ResetSpriteTables();
    FramePumpCount = 9;
    fixture::UnbindOutcalls();
    SurfaceFixture::TearDown();
  }
  static uint32_t TileColour(int32_t n) { return static_cast<uint32_t>(0x8000 + n); }

  void Scroll(int32_t x, int32_t y) {
    SetViewScrollLimits(ScreenWidth, ScreenHeight);
    SetViewScroll(x, y);
    UpdateViewOrigin();
  }
  // A used building of `type` with its anchor at (x, y) and a solid w x h picture
  // (six stages stacked, stage s coloured colour + s).
  int32_t PlaceBuilding(int32_t slot, int32_t x, int32_t y, int32_t owner, int32_t type, int32_t w, int32_t h,
                        uint32_t colour) {
    TBauSpritesInfoIndex& b = Buildings[slot];
    b.X = static_cast<uint16_t>(x);
    b.Y = static_cast<uint16_t>(y);
    b.Owner = static_cast<uint16_t>(owner);
    b.Type = static_cast<uint16_t>(type);
    b.Condition = 999;
    b.State = 1;
    b.ConstructionStage = 0;
    SetMapObject(x, y, static_cast<uint16_t>(slot));
    SetMapBuilding(x, y, static_cast<uint16_t>(slot));
    if (BuildingPictures[type].Main == nullptr) {
      TDirectDrawSurface* main = Make(w, h * 6);
      for (int32_t s = 0; s < 6; ++s)
        for (int32_t yy = 0; yy < h; ++yy)
          for (int32_t xx = 0; xx < w; ++xx) main->SetPixels(xx, s * h + yy, colour + static_cast<uint32_t>(s));
      BuildingPictures[type] = TBuildingPictures{main, w, h, {}};
    }
    return slot;
  }
  int32_t PlaceFigure(int32_t f, int32_t x, int32_t y, int32_t owner, int32_t type) {
    TFigureRecord& r = Figures[f];
    r.Owner = static_cast<uint16_t>(owner);
    r.Type = static_cast<uint16_t>(type);
    r.X = x;
    r.Y = y;
    r.Direction = 1;
    r.HitPoints = 999;
    SetMapFigure(x, y, static_cast<uint16_t>(f));
    return f;
  }
  // People of `type` drawn as solid 32 x 32 frames of `colour` for every owner.
  void FigurePicture(int32_t type, uint32_t colour) {
    TDirectDrawSurface* sheet = MakeSolid(32 * 10, 32 * 8, colour);
    TFigureSheet s{32, 32, {sheet, sheet, sheet, sheet}};
    FigureSprites[type].A = s;
    FigureSprites[type].B = s;
  }
  void MapObjectPicture(int32_t kind, int32_t w, int32_t h, uint32_t colour) {
    MapObjectSprites[kind] = TMapObjectSprite{w, h, MakeSolid(w, h, colour), NoObjectShadow, 0};
  }
  void Sprite(int32_t index, int32_t frames, int32_t w, int32_t h) {
    SpriteTable[index] = TSpriteEntry{static_cast<uint16_t>(frames), 0, 0, w, h, MakeCoded(w, h * frames)};
  }
};
