#pragma once
// The game's display headless at 800 x 600 with the sample pictures loaded by the
// start-up loaders, for the frame tests and the frame bench. The sample data set
// must lie below the program folder (ZAV_HOME).
#include <cstdint>

#include "graphics/ScreenGeometry.h"
#include "graphics/SpriteTables.h"
#include "graphics/dx/DXDrawsComponent.h"
#include "graphics/dx/DXImageList.h"
#include "shell/BauSprDat.h"
#include "shell/InterfaceBitmaps.h"
#include "shell/MainForm.h"
#include "shell/ResourceLoaders.h"

// The display component on its form at 800 x 600 x 16, not yet initialised.
inline void PlaceDisplay(TDXDraw& draw, platform::WndProcHost& form) {
  platform::SetVideoMemoryBudget(64u << 20);
  ScreenWidth = 800;
  ScreenHeight = 600;
  draw.SetParent(&form);
  draw.SetBounds(0, 0, 800, 600);
  draw.Display().SetWidth(800);
  draw.Display().SetHeight(600);
  draw.Display().SetBitCount(16);
}

class TSampleDisplay {
 public:
  explicit TSampleDisplay(int32_t groundSet) {
    PlaceDisplay(draw_, form_);
    ConnectWorkSurfaces(draw_);
    SetResourceDisplay(&draw_);
    for (TDXImageList* list : {&DXILBauSpr, &DXILLSPRSHD, &DxLandMoveS}) list->SetDXDraw(&draw_);
    draw_.Initialize();
    ReadBuildingSpriteFile();
    LoadInterfaceBitmaps(CreateMainForm());
    LoadGroundTiles(groundSet);
    LoadTerrainSprites();
    LoadMountainAndCoastSprites();
    LoadBuildingSprites();
    LoadFigureSprites();
    LoadEffectSprites();
    LoadExtraSprites();
    LoadFrameSprites();
  }
  ~TSampleDisplay() {
    for (TDXImageList* list : {&DXILBauSpr, &DXILLSPRSHD, &DxLandMoveS}) list->SetDXDraw(nullptr);
    draw_.Finalize();
    SetResourceDisplay(nullptr);
    ResetSpriteTables();
  }
  TDXDraw& Draw() { return draw_; }
  TSampleDisplay(const TSampleDisplay&) = delete;
  TSampleDisplay& operator=(const TSampleDisplay&) = delete;

 private:
  class TPlainForm : public platform::WndProcHost {
   protected:
    void WndProc(platform::TMessage&) override {}
  };
  TPlainForm form_;  // made before and freed after the display that hooks into it
  TDXDraw draw_;
};
