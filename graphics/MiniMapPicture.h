#pragma once
// The mini-map picture: one pixel per map cell, recoloured cell by cell from
// figures, buildings, terrain, sectors, the fog and the blink layer whenever the
// rules change a part of the map. Also the other pictures of both maps and the
// maps' modes, which the picture's colours depend on.
#include <cstdint>

class TDirectDraw;
class TDirectDrawSurface;

// Pictures, made by the shell. Any of them may be missing; drawing then skips it.
extern TDirectDrawSurface* MiniMapPicture;       // 244 x 244, 16-bit; map cell (x, y) at (x + 10, y + 10)
extern TDirectDrawSurface* MiniMapSmallPicture;  // 180 x 180, shown when neither mode is on
extern TDirectDrawSurface* PlayerBoxPicture;     // two 137 x 26 strips, one below the other
extern TDirectDrawSurface* PlayerIconStrip;      // 12 x 12 per player 1..3, one below the other
extern TDirectDrawSurface* OverviewPicture;      // 294 x 270: four 147 x 135 quarters
extern TDirectDrawSurface* PanelVideoSurface;    // the advisor video's frame, 180 x 180

constexpr int32_t MiniMapLeft = 9;
constexpr int32_t MiniMapTop = 19;
constexpr int32_t MiniMapWidth = 182;
constexpr int32_t MiniMapHeight = 180;
constexpr int32_t MiniMapBorder = 10;
constexpr int32_t MiniMapPictureSize = 244;
constexpr int32_t OverviewQuarterWidth = 147;
constexpr int32_t OverviewQuarterHeight = 135;
constexpr uint32_t ViewFrameColour = 0x0080FFFF;  // RGB(255, 255, 128)

struct TMiniMapState {
  uint8_t SectorMapMode = 0;  // never together with TerrainMapMode
  uint8_t TerrainMapMode = 0;
  uint8_t OverviewOpen = 0;
  uint8_t Dragging = 0;
  int32_t OverviewClickX = 0;  // the last left click on the overview panel
  int32_t OverviewClickY = 0;
  uint8_t RedrawRequest = 0;  // read and cleared by the shell
  bool DebugTextList = false;
  bool DebugBuildingList = false;
};
extern TMiniMapState MiniMap;

// Makes the mini-map picture (border black, every cell drawn) and the overview
// picture on the display's DirectDraw object, which owns them.
void MakeMiniMapPictures(TDirectDraw* dd);

// Recolours the mini-map cells x..x + width, y..y + height (cells off the map are
// skipped) from figures, buildings, terrain, sectors, the fog and the blink layer.
void UpdateMiniMapArea(int32_t x, int32_t y, int32_t width, int32_t height);
