/*
 * Draws the side panel's map and the text lists that go with it. DrawMiniMapView puts down the
 * small picture with the player box first; in sector or terrain mode a part of the large map
 * picture then covers the same square, with the view's rectangle on top. Nothing here recolours
 * map cells: the picture is only copied, at an offset that follows the scroll origin.
 */
#include "graphics/MiniMap.h"

#include <algorithm>
#include <string>

#include "graphics/Drawing.h"
#include "graphics/FrameState.h"
#include "graphics/PlayerBoxLine.h"
#include "graphics/dx/DXDraws.h"
#include "world/ChatLines.h"
#include "world/GameFlags.h"
#include "world/PanelLinks.h"
#include "world/PlayerRecord.h"
#include "world/TextTables.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

std::array<std::string, DebugTextLines> DebugText;

namespace {
constexpr uint32_t PanelTextColour = 0x00C0C0C0;  // RGB(192, 192, 192)
// The low byte of these colours is red and the third byte is blue.
constexpr uint32_t DebugTextColour = 0x00C08080;  // RGB(128, 128, 192)
constexpr int32_t DebugBuildingLines = 40;
constexpr int32_t ViewFrameWidth = 21, ViewFrameHeight = 27;
constexpr double FrameScale = 0.8036001286;  // 180 / 224: a map cell on the panel
constexpr double PartScaleX = 0.2081151832, PartScaleY = 0.2268188302;

void DrawPlayerBox(TDirectDrawSurface* screen) {
  // Clamped because it bounds the loop over the player names and scores below.
  const int32_t last = std::clamp(GameState.LastPlayerIndex, 0, MaxPlayers - 1);
  // Only the third and fourth rows need a strip copied in. Rows are 39 pixels apart, here as in
  // the text positions below.
  if (last > 1) CopyPicture(screen, MiniMapLeft + 37, MiniMapTop + 108, PlayerBoxPicture, {0, 0, 137, 26});
  if (last > 2) CopyPicture(screen, MiniMapLeft + 37, MiniMapTop + 147, PlayerBoxPicture, {0, 26, 137, 52});
  for (int32_t i = 0; i <= last; ++i) {
    const TPlayerBoxLine line =
        LayPlayerBoxLine(GetPlayerName(Players[i]), GameState.PlayerScores[i],
                         [screen](std::string_view text, int32_t size) { return TextWidthOn(screen, text, size); });
    DrawTextOnSurface(line.NameLeft, MiniMapTop + 36 + 39 * i, line.Name, PanelTextColour, PlayerNameSize);
    DrawTextOnSurface(line.ScoreLeft, MiniMapTop + 34 + 39 * i, line.Score, PanelTextColour, PlayerScoreSize);
  }
}

void DrawDebugLine(int32_t i, const std::string& text) {
  DrawTextOnBuffer(224 + 160 * (i / 32), 64 + 14 * (i % 32), text, DebugTextColour, 12);
}

void DrawDebugLists() {
  // The text list wins when both switches are on, as the two use the same screen positions.
  if (MiniMap.DebugTextList) {
    for (int32_t i = 0; i < DebugTextLines; ++i) DrawDebugLine(i, DebugText[static_cast<size_t>(i)]);
  } else if (MiniMap.DebugBuildingList) {
    for (int32_t i = 0; i < DebugBuildingLines && i < BuildingTypeCount; ++i)
      DrawDebugLine(i, std::to_string(i) + ": " + std::string(BuildingTypeNames[static_cast<size_t>(i)]));
  }
}

// The chat of a network game above the status message, dark on winter ground.
void DrawChatHistory() {
  if (NetworkGame != 1 || ChatLines().empty()) return;
  const bool winter = ViewState.GroundSet == WinterGroundSet;
  const uint32_t lineColour = winter ? 0x00202020 : 0x00E0E0E0;
  const auto& lines = ChatLines();
  for (size_t i = 0; i < lines.size(); ++i)
    DrawTextOnBuffer(204, ScreenHeight - 48 - 16 * static_cast<int32_t>(i + 1), lines[i], lineColour, 14);
  DrawTextOnBuffer(206, ScreenHeight - 24, GetStatusText(), winter ? 0x00202020 : 0x00FFFFFF, 14);
}
}  // namespace

TMiniMapFrame MiniMapViewFrame() {
  // The scroll origin may lie outside the map, so it is brought inside before scaling.
  const int32_t ox = std::clamp(ViewState.OriginX, 0, MapSize - 1);
  const int32_t oy = std::clamp(ViewState.OriginY, 0, MapSize - 1);
  int32_t left = static_cast<int32_t>(MiniMapLeft + 1 + ox * FrameScale);
  int32_t top = static_cast<int32_t>(MiniMapTop + oy * FrameScale);
  // Pulled back so that the right edge ends 2 pixels before the panel's width and, below, the
  // bottom edge 1 pixel before its height.
  if (left + ViewFrameWidth >= MiniMapLeft + MiniMapWidth - 1) left = MiniMapLeft + MiniMapWidth - 23;
  if (top + ViewFrameHeight >= MiniMapTop + MiniMapHeight - 1) top = MiniMapTop + MiniMapHeight - 28;
  return {left, top};
}

void DrawMiniMapView() {
  // The overview rendering gets neither the panel nor the debug and chat lines.
  if (OverviewRendering) return;
  DrawDebugLists();
  TDirectDrawSurface* screen = ScreenSurface();
  if (!MiniMap.OverviewOpen && !AdvisorVideoOn) {
    CopyPicture(screen, MiniMapLeft + 1, MiniMapTop, MiniMapSmallPicture, {0, 0, 180, 180});
    DrawPlayerBox(screen);
  }
  if ((MiniMap.SectorMapMode || MiniMap.TerrainMapMode) && !AdvisorVideoOn) {
    // The part of the picture around the view; kept inside the picture.
    const int32_t span = MiniMapPictureSize - 2 * MiniMapBorder - 180;
    // The part shifts while the rectangle moves over it, and together they follow the view at
    // about one picture pixel per cell. At OriginX 100 the part shifts by 20 pixels and the
    // rectangle by about 80, if neither is clamped.
    const int32_t sx = std::clamp(static_cast<int32_t>(std::max(0, ViewState.OriginX) * PartScaleX), 0, span);
    const int32_t sy = std::clamp(static_cast<int32_t>(std::max(0, ViewState.OriginY) * PartScaleY), 0, span);
    CopyPicture(screen, MiniMapLeft + 1, MiniMapTop, MiniMapPicture,
                {sx + MiniMapBorder, sy + MiniMapBorder, sx + MiniMapBorder + 180, sy + MiniMapBorder + 180});
    // Drawn after the copy, which would otherwise cover it.
    const TMiniMapFrame f = MiniMapViewFrame();
    DrawOutlineOn(screen, {f.Left, f.Top, f.Left + ViewFrameWidth, f.Top + ViewFrameHeight}, ViewFrameColour);
  }
  DrawChatHistory();
}
