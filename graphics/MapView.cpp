/*
 * Paints the map frame as layers over one another, in the order DrawMapViewFrame fixes. The passes
 * place map cells on the screen from the scroll origin in ViewState, and the ground pass leaves
 * GameState.ScoutInView for the deposit pass to test. Input and timers run between passes, so the
 * passes read the game state afresh instead of sharing copies. Weather levels, marker countdowns
 * and visible counts advance while drawing, so drawing a frame twice would also run them twice as
 * fast.
 */
#include "graphics/MapView.h"

#include <string>

#include "graphics/DSSTREAM.h"
#include "graphics/Drawing.h"
#include "graphics/FrameState.h"
#include "graphics/MapClick.h"
#include "graphics/MapViewOutcalls.h"
#include "graphics/MiniMap.h"
#include "graphics/ScreenGeometry.h"
#include "graphics/SpriteTables.h"
#include "graphics/ViewSprites.h"
#include "platform/Window.h"
#include "world/MapHelpers.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/ViewState.h"
#include "world/Visibility.h"
#include "world/WorldData.h"

TViewSwitches ViewSwitches;
int32_t SnowLevel = 0;
int32_t RainLevel = 0;
uint8_t GroundSetChanged = 0;

namespace {
// The two water ranges adjoin: 1780 to 1789 and 1790 to 1794. The ground pass tests a cell for the
// first number of a range only and picks the animation frame while drawing.
constexpr int32_t WaterA = 1780, WaterAFrames = 10;
constexpr int32_t WaterB = 1790, WaterBFrames = 5;
constexpr int32_t BlockedMarkTile = 1779;
int32_t groundChangeSeen = 0;  // frames that have seen GroundSetChanged

// Screen points the view takes from the game state: anything within a screen's
// size of the screen; further away nothing could show, and the sums could overflow.
bool NearScreen(int32_t x, int32_t y) {
  return x >= -ScreenWidth && x <= 2 * ScreenWidth && y >= -ScreenHeight && y <= 2 * ScreenHeight;
}

// The shadow tiles along what the local player has not seen: opaque where every
// neighbour is unseen, blended where only some are.
void DrawFogEdges() {
  const TViewWindow view{ViewState.OriginX, ViewState.OriginY, ViewState.FineX,
                         ViewState.FineY,   ScreenWidth,       ScreenHeight};
  const TVisibilityEdgePainter paint{
      [](int32_t x, int32_t y) { DrawViewPictureRect(x, y, TileWidth, 0, 0, TileHeight); },
      [](int32_t x, int32_t y) {
        DrawBlendedRect({x, y, x + TileWidth, y + TileHeight}, {0, 0, TileWidth, TileHeight}, Fog1Surface);
      }};
  DrawVisibilityEdges(view, paint);
}

int32_t LocalPlayerIndex() { return GameState.LocalPlayer; }
}  // namespace

// The call order is the paint order, so moving a call changes what covers what. DrawGroundTiles
// must also come before DrawDepositMarkers, which depends on the scout flag it sets.
void DrawMapViewFrame() {
  // RightButtonFlag and PrevMouseX/Y double as the request to put the cursor back
  // where a drag over the map began.
  if (GameState.RightButtonFlag == 1) platform::SetCursorPos(GameState.PrevMouseX, GameState.PrevMouseY);
  DrawGroundTiles();
  DrawSpriteObjects();
  DrawDepositMarkers();
  MapViewOutcalls.PumpMessages(FramePumpCount);
  DrawTileEffects();
  DrawSectorBorders();
  DrawBuildingGhost();
  MapViewOutcalls.PumpMessages(FramePumpCount);
  // MovingBuilding: the ghost stands at the chosen figure.
  if (GameState.MovingBuilding == 1) MapViewOutcalls.DrawGhostAtSelectedFigure();
  DrawMapObjects();
  MapViewOutcalls.PumpMessages(FramePumpCount);
  DrawDragFrame();
  DrawSpriteObjectsKind4();
  DrawOrderMarker();
  DrawTargetMarker();
  DrawWeatherEffects();
  // The fog comes after the objects, markers and weather so that it covers them, and before the
  // mini map and the texts so that they stay readable.
  if (GameState.Byte3833 != 0) DrawFogEdges();
  DrawMiniMapView();
  MapViewOutcalls.PumpMessages(FramePumpCount);
  DrawViewTexts();
}

void DrawGroundTiles() {
  // Cleared each frame, then set again if a scout of the local player stands on one of the cells
  // walked below.
  GameState.ScoutInView = 0;
  // With the inclusive loops below, this gives two columns more than the whole tiles that fit, so
  // a partly scrolled tile at the right edge is still painted. The rows work the same way.
  const int32_t columns = (ScreenWidth - ViewLeft) / TileWidth + 1;
  const int32_t rows = (ScreenHeight - TileRowsTop) / TileHeight + 1;
  const int32_t sheetTiles = GroundSheetTiles();
  const TSpriteEntry& korn = SpriteTable[spKorn];
  const TSpriteEntry& kartoffel = SpriteTable[spKartoffel];
  for (int32_t i = 0; i <= columns; ++i) {
    const int32_t x = ViewState.OriginX + i;
    if (x < 0 || x >= MapSize) continue;
    const int32_t left = TileLeft(x);
    for (int32_t j = 0; j <= rows; ++j) {
      const int32_t y = ViewState.OriginY + j;
      if (y < 0 || y >= MapSize) continue;
      const int32_t top = TileTop(y);
      const int32_t figure = GetMapFigure(x, y);
      if (IsFigureSlot(figure) && Figures[figure].Type == ftKundschafter && Figures[figure].Owner == LocalPlayerIndex())
        GameState.ScoutInView = 1;
      int32_t g = GetMapGround(x, y);
      if (g == WaterA) {
        // The product of screen column and row shifts the phase, so neighbouring water cells don't
        // move in step. With counter 3, i = 2 and j = 4, (3 + 8) % 10 = 1 gives tile 1781.
        g = WaterA + (WaterCounterA + i * j) % WaterAFrames;
        if (CountingFrame()) ++FrameCounters.WaterTilesA;
      } else if (g == WaterB) {
        g = WaterB + (WaterCounterB + i * j) % WaterBFrames;
        if (CountingFrame()) ++FrameCounters.WaterTilesB;
      } else if (CountingFrame()) {
        MapViewOutcalls.CountVisibleCellTerrain(x, y);
      }
      // A number beyond the loaded sheet draws nothing, as there is no picture to copy from; the
      // overlay below is still drawn.
      if (g < sheetTiles) DrawGroundTile(left, top, GroundTileX(g), GroundTileY(g));
      const uint8_t mark = ViewState.TileMarkLayer[CellIndex(x, y)];
      if (mark & GroundOverlayBit) {
        // The low seven bits number the frames of two sprites in a row: 0 to 4 are korn frames,
        // and from 5 on kartoffel frames, so 7 is kartoffel frame 2.
        const int32_t k = mark & 0x7F;
        if (k < 5)
          DrawSpriteFrame(korn, k, left, top);
        else
          DrawSpriteFrame(kartoffel, k - 5, left, top);
      }
    }
  }
}

void DrawSpriteObjects() {
  // Slots count from 1. The second bound keeps the index inside the array even if the count is
  // larger than the table.
  for (int32_t n = 1; n <= SpriteObjectCount && n < SpriteObjectSlots; ++n) {
    MapViewOutcalls.PumpMessages(FramePumpCount);
    // Taken after the pump, because the messages handled there may change the object.
    const TSpriteObject& o = SpriteObjects[n];
    int32_t sx = 0, sy = 0;
    if (!SpriteObjectOnView(o, sx, sy)) continue;
    // Kinds 0 to 2 index three sprite entries in a row from spFisch1, so those entries must stay
    // together. Only these kinds test Active. Kind 4 is left to DrawSpriteObjectsKind4.
    if (o.Kind <= 2) {
      if (o.Active) DrawSpriteFrame(SpriteTable[spFisch1 + o.Kind], o.Frame, sx, sy);
    } else if (o.Kind == 3) {
      DrawSpriteCell(SpriteTable[spHai], o.Frame, o.Direction, sx, sy);
    }
  }
}

// A pass of its own, run after DrawMapObjects, so that these sprites appear above the map objects
// instead of being covered by them.
void DrawSpriteObjectsKind4() {
  for (int32_t n = 1; n <= SpriteObjectCount && n < SpriteObjectSlots; ++n) {
    const TSpriteObject& o = SpriteObjects[n];
    int32_t sx = 0, sy = 0;
    if (o.Kind != 4 || !SpriteObjectOnView(o, sx, sy)) continue;
    DrawSpriteCell(SpriteTable[spBird], o.Frame, o.Direction, sx, sy);
    DrawBlendedMoveSprite(sx + 32, sy + 32, o.Frame, 0, o.Direction);
  }
}

void DrawDepositMarkers() {
  // Relies on DrawGroundTiles having run earlier in the same frame.
  if (GameState.ScoutInView != 1) return;
  if (GetImageCell("mvbaubutton") != 1) return;
  for (int32_t x = ViewState.OriginX - 1; x <= ViewState.OriginX + 23; ++x) {
    for (int32_t y = ViewState.OriginY - 1; y <= ViewState.OriginY + 30; ++y) {
      if (!InsideMap(x, y) || GetMapTerrain(x, y) != 255) continue;
      // Each cell has three bytes in this layer: the first is the kind and the third the amount.
      const uint8_t* cell = &TripleByteLayer.Bytes[CellIndex(x, y) * 3];
      const int32_t kind = cell[0];
      const int32_t amount = cell[2];
      // Kinds 2 to 7 match six sprite entries in a row from spBodenGold, so kind 4 uses the third.
      // The range test keeps the index within them, and amounts below 11 get no marker.
      if (kind < 2 || kind > 7 || amount < 11) continue;
      TSpriteEntry& sprite = SpriteTable[spBodenGold + kind - 2];
      const uint16_t frame = DepositFrame(amount, sprite.StepCounter);
      if (frame == NoDepositFrame) continue;
      sprite.CurrentFrame = frame;
      DrawSpriteFrame(sprite, frame, TileLeft(x) - 14, TileTop(y) - 8);
    }
  }
}

void DrawTileEffects() {
  // An effect's picture hangs down and to the right from its cell, so the walk starts 17 rows
  // above and 7 columns left of the origin to catch pictures that reach into the view. Negative
  // cells are skipped, not treated as the end, because the start may lie before the map.
  for (int32_t y = ViewState.OriginY - 17; TileTop(y) - 20 <= ScreenHeight + 320 && y < MapSize; ++y) {
    if (y < 0) continue;
    for (int32_t x = ViewState.OriginX - 7; TileLeft(x) - 28 <= ScreenWidth && x < MapSize; ++x) {
      if (x < 0) continue;
      const int32_t v = GetMapObject(x, y);
      const TTileEffect* effect = TileEffectOf(v);
      if (effect == nullptr) continue;
      BlitRectToView(TileLeft(x), TileTop(y), effect->Width, effect->Surface, 0, 0, effect->Height);
      // Counted only on counting frames, so the sound totals don't grow with each drawn frame. Bit
      // 2048 of the object value selects which source is counted.
      if (CountingFrame()) MapViewOutcalls.CountAmbientSource((v & 2048) ? 138 : 159);
    }
  }
}

void DrawSectorBorders() {
  const int32_t columns = (ScreenWidth - ViewLeft) / TileWidth;
  const int32_t rows = (ScreenHeight - TileRowsTop) / TileHeight;
  for (int32_t i = 0; i <= columns; ++i) {
    const int32_t x = ViewState.OriginX + i;
    if (x < 0 || x >= MapSize) continue;
    for (int32_t j = 0; j <= rows; ++j) {
      const int32_t y = ViewState.OriginY + j;
      // Border marks go only on free ground (255).
      if (y < 0 || y >= MapSize || GetMapTerrain(x, y) != 255) continue;
      if (SectorEdgeAt(x, y)) BlitBorderMark(TileLeft(x), TileTop(y), 17, 0, 0, 10);
    }
  }
}

TGhostPlace BuildingGhostPlace() {
  // The ghost stands where the building of a click here would: on the anchor of
  // the site the click orders, fine offsets included.
  const TPlacementSite site = PlacementSiteAt(GameState.MouseX, GameState.MouseY);
  return {site.X, site.Y, AnchorX(site.X), AnchorY(site.Y)};
}

TGhostPlace FoundingGhostPlace(int32_t figureX, int32_t figureY) {
  const TPlacementSite site = FoundingSiteOf(figureX, figureY);
  return {site.X, site.Y, AnchorX(site.X), AnchorY(site.Y)};
}

void DrawBuildingGhost() {
  const int32_t t = GameState.PlacementType;
  // 255 means that nothing is being placed. The type is checked before it indexes the picture and
  // footprint tables, and the pointer before any site is worked out from it.
  if (t == 255 || !IsBuildingType(t) || !NearScreen(GameState.MouseX, GameState.MouseY)) return;
  const TGhostPlace place = BuildingGhostPlace();
  const int32_t left = place.Left, bottom = place.Bottom;
  const TBuildingPictures& pictures = BuildingPictures[t];
  TDirectDrawSurface* picture = BuildingSurface(t);
  if (picture != nullptr && pictures.FrameWidth > 0 && pictures.FrameHeight > 0) {
    // The picture is anchored at its bottom-left corner, so a taller building grows upwards from
    // the same ground line.
    const platform::RECT dest{left, bottom - pictures.FrameHeight, left + pictures.FrameWidth, bottom};
    const platform::RECT source{0, 0, pictures.FrameWidth, pictures.FrameHeight};
    DrawGhostBlendedRect(dest, source, picture);
  }
  // The blocked marks go over the ghost: under its blend a mark would fade to a
  // tint of the building's colour and the refusal would come as a surprise.
  const int32_t local = LocalPlayerIndex();
  // The footprint is 8 columns by 10 rows and is walked from the bottom up. For r = 0 it reads
  // footprint row 9, tests map row TileY + 4 and draws one tile below Bottom; each further r moves
  // all three up by one row.
  const int32_t x0 = place.TileX, y0 = place.TileY - 5;
  for (int32_t c = 0; c < 8; ++c) {
    for (int32_t r = 0; r < 10; ++r) {
      // 255 marks a footprint cell the building doesn't use.
      if (GameState.Footprints[t][c][9 - r] == 255) continue;
      const int32_t tx = x0 + c, ty = y0 + 9 - r;
      const bool own = GetMapSector(tx, ty) == local;
      const bool figure = GetMapFigure(tx, ty) != 0;
      const bool freeGround = GetMapTerrain(tx, ty) == 255;
      bool blocked = false;
      // The harbour turns the test round: a cell is marked when it is own, empty, free ground.
      // Other types are marked where any of these fails, and a type whose SectorTestByte is 255
      // gets no marks.
      if (t == btHafen)
        blocked = own && !figure && freeGround;
      else if (BuildingTypes[t].SectorTestByte != 255)
        blocked = !own || figure || !freeGround;
      if (blocked)
        DrawGroundTileKeyed(left + TileWidth * c, bottom + TileHeight - TileHeight * r, GroundTileX(BlockedMarkTile),
                            GroundTileY(BlockedMarkTile));
    }
  }
  DrawBuildingRangeFrame(t, [](const TScreenRect& r) {
    DrawOutlineOnBuffer({r.Left, r.Top, r.Right, r.Bottom}, 0x00FFFFFF);
  });
}

namespace {
// An order or target marker: countdown, screen point and the scroll position it was set at.
void DrawMarker(int32_t (&marker)[5], TDirectDrawSurface* picture) {
  // Zero means no marker. The upper bound keeps the frame number worked out below from going
  // negative.
  if (marker[0] <= 0 || marker[0] > ViewMarkerFrames) return;
  // While the view is scrolled elsewhere the countdown stands still, and it goes on when the view
  // returns to the same position.
  if (marker[3] != ViewState.ScrollX || marker[4] != ViewState.ScrollY) return;
  // Counted down before the screen test, so a marker that can't be shown still runs out.
  --marker[0];
  // A point far off the screen (only a damaged saved game holds one) shows nothing.
  if (!NearScreen(marker[1], marker[2])) return;
  // The first drawing leaves ViewMarkerFrames - 1 on the counter and shows frame 0; the last
  // leaves 0 and shows the final frame.
  const int32_t frame = ViewMarkerFrames - 1 - marker[0];
  // Cut like every other copy, so a marker near the edge never reaches past the frame.
  BlitRectToView(marker[1] - 13, marker[2] - 9, MarkerFrameWidth, picture, frame * MarkerFrameHeight, 0,
                 MarkerFrameHeight);
}
}  // namespace

void DrawOrderMarker() { DrawMarker(GameState.MoveOrderMarker, OrderMarkerPicture); }
void DrawTargetMarker() { DrawMarker(GameState.TargetOrderMarker, TargetMarkerPicture); }

void DrawWeatherEffects() {
  // The levels fade one step a frame, so snow and rain come and go over 31 and 23 frames.
  if (Weather == 1 && ViewState.GroundSet == WinterGroundSet) {
    MapViewOutcalls.MoveSnow();
    // Rising levels are stepped before drawing, so the first snowfall frame uses level 1, and the
    // last fading one uses level 0.
    if (SnowLevel < MaxSnowLevel) ++SnowLevel;
    MapViewOutcalls.DrawSnow(SnowLevel, SnowLevel);
  } else if (SnowLevel > 0) {
    MapViewOutcalls.MoveSnow();
    --SnowLevel;
    MapViewOutcalls.DrawSnow(SnowLevel, SnowLevel);
  }
  // Tested apart from the snow, so one can still be fading out while the other builds up.
  if (Weather == 2 && ViewState.GroundSet != 1) {
    MapViewOutcalls.MoveRain();
    if (RainLevel < MaxRainLevel) ++RainLevel;
    MapViewOutcalls.DrawRain(RainLevel, RainLevel);
  } else if (RainLevel > 0) {
    MapViewOutcalls.MoveRain();
    --RainLevel;
    MapViewOutcalls.DrawRain(RainLevel, RainLevel);
  }
  if (GroundSetChanged == 0) {
    // The first frame that sees the flag only counts it and the second clears it, so a flag raised
    // in the middle of a frame is still set when the next one begins.
    groundChangeSeen = 0;
  } else if (++groundChangeSeen >= 2) {
    GroundSetChanged = 0;
    groundChangeSeen = 0;
  }
}

void DrawViewTexts() {
  if (OverviewRendering) return;
  const bool winter = ViewState.GroundSet == WinterGroundSet;
  if (AdvisorVideoOn) MapViewOutcalls.DrawVideoFrame();
  if (ChatInputActive) {
    // The mask keeps the player index within 0 to 3. The underscore stands for the text cursor.
    const std::string line = "<" + GetPlayerName(Players[LocalPlayerIndex() & 3]) + ">" + ChatInput + "_";
    DrawTextOnBuffer(204, ScreenHeight - 48, line, winter ? 0x00202020 : 0x00C7C7C7, 14);
  }
  if (ViewSwitches.CdLine && !MusicPaused) {
    // Track 2 has the first entry of the length table; a track outside the 16 entries shows length
    // 0.
    const int32_t track = CurrentTrack - 2;
    const int32_t length = track >= 0 && track < 16 ? TrackLengths[track] : 0;
    DrawTextOnBuffer(680, 48, "CDPOS=" + std::to_string(TrackSeconds) + "S", ObjectNumberInk, 12);
    DrawTextOnBuffer(680, 62, "Lenght=" + std::to_string(length), ObjectNumberInk, 12);
    DrawTextOnBuffer(536, 48, "CDTRACK=" + std::to_string(CurrentTrack), ObjectNumberInk, 12);
  }
  if (!StatusText.empty()) DrawTextOnBuffer(206, ScreenHeight - 24, StatusText, winter ? 0x00202020 : 0x00FFFFFF, 14);
}
