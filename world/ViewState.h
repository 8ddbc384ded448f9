#pragma once
// The view's own state: the tile-mark and mini-map blink layers, the defence
// scan, the edge-boat table, the scroll position with its derived origin, the
// scroll limits, the build-menu slots and the season's ground set. It is written
// into saved games as one raw block, so its byte layout is a file layout: every
// offset is checked below.
#include <cstddef>
#include <cstdint>

#include "world/EdgeFigureRecord.h"
#include "world/WorldTypes.h"

// The display size; 640 x 480 until the display mode is set.
extern int32_t ScreenWidth;
extern int32_t ScreenHeight;

// The map view: right of the side panel, below the top bar, to the screen's edges.
constexpr int32_t ViewLeft = 200;
constexpr int32_t ViewTop = 48;

constexpr int32_t EdgeFigureRecords = 13;
constexpr int32_t EdgeFigureFields = 15;  // 32-bit words of a record, as the network sends them
constexpr int32_t MilestoneFlagCount = 5;
constexpr int32_t BuildMenuSlotCount = 7;
constexpr uint8_t EmptyBuildMenuSlot = 255;
constexpr int32_t NoGroundSet = -1;
constexpr int32_t WinterGroundSet = 1;  // the snow sheet of December and January

#pragma pack(push, 1)
struct TViewState {
  uint8_t TileMarkLayer[MapCells];      // bit 7: ground overlay k = low 7 bits; 64..84: object mark age
  uint8_t MiniMapBlinkLayer[MapCells];  // remaining blink steps of the cell's mini-map pixel
  int32_t DefenceScanSlot;              // building slot the scan examined last
  int32_t DefenceScanCountdown;         // frames until the next scan
  int32_t BlinkRefreshBand;             // 0..13
  int32_t EdgeFigureCount;
  TEdgeFigureRecord EdgeFigures[EdgeFigureRecords];
  int32_t MaxOriginX;
  int32_t MaxOriginY;
  int32_t MaxScrollX;
  int32_t MaxScrollY;
  int32_t OriginX;  // ScrollX div 28
  int32_t OriginY;  // ScrollY div 20
  int32_t FineX;    // 0..27
  int32_t FineY;    // 0..19
  int32_t ScrollX;  // 0..MaxScrollX
  int32_t ScrollY;  // 0..MaxScrollY
  uint8_t MilestoneFlags[MilestoneFlagCount];
  uint8_t BuildMenuSlots[BuildMenuSlotCount];  // building type per build-menu picture, 255 = empty
  int32_t GroundSet;                           // 1..4, from the month
  int32_t LoadedGroundSet;                     // set of the ground sheet in memory, -1 = none
};
#pragma pack(pop)

static_assert(sizeof(TViewState) == 101208);
static_assert(offsetof(TViewState, TileMarkLayer) == 0);
static_assert(offsetof(TViewState, MiniMapBlinkLayer) == 50176);
static_assert(offsetof(TViewState, DefenceScanSlot) == 100352);
static_assert(offsetof(TViewState, DefenceScanCountdown) == 100356);
static_assert(offsetof(TViewState, BlinkRefreshBand) == 100360);
static_assert(offsetof(TViewState, EdgeFigureCount) == 100364);
static_assert(offsetof(TViewState, EdgeFigures) == 100368);
static_assert(sizeof(TViewState::EdgeFigures) == 780);
static_assert(offsetof(TViewState, MaxOriginX) == 101148);
static_assert(offsetof(TViewState, MaxOriginY) == 101152);
static_assert(offsetof(TViewState, MaxScrollX) == 101156);
static_assert(offsetof(TViewState, MaxScrollY) == 101160);
static_assert(offsetof(TViewState, OriginX) == 101164);
static_assert(offsetof(TViewState, OriginY) == 101168);
static_assert(offsetof(TViewState, FineX) == 101172);
static_assert(offsetof(TViewState, FineY) == 101176);
static_assert(offsetof(TViewState, ScrollX) == 101180);
static_assert(offsetof(TViewState, ScrollY) == 101184);
static_assert(offsetof(TViewState, MilestoneFlags) == 101188);
static_assert(offsetof(TViewState, BuildMenuSlots) == 101193);
static_assert(offsetof(TViewState, GroundSet) == 101200);
static_assert(offsetof(TViewState, LoadedGroundSet) == 101204);

extern TViewState ViewState;

// Tile-mark values.
constexpr uint8_t GroundOverlayBit = 0x80;
constexpr uint8_t ObjectMarkBit = 0x40;
constexpr uint8_t ObjectMarkStart = 64;
constexpr uint8_t ObjectMarkLast = 84;

// The program-start values: no milestones, empty build-menu slots, nothing loaded.
void InitViewState();

// Tile origin and pixel remainder from the scroll position; no clamping.
void UpdateViewOrigin();

// Scroll limits for the display size: MaxOrigin = 223 minus the whole tiles the
// map view shows across and down, MaxScroll = MaxOrigin times the tile size. The
// one place the limits are computed; the resolution choice calls it.
void SetViewScrollLimits(int32_t screenWidth, int32_t screenHeight);
// Keeps ScrollX in 0..MaxScrollX and ScrollY in 0..MaxScrollY; every writer of the
// scroll position goes through it.
void ClampViewScroll();
void SetViewScroll(int32_t scrollX, int32_t scrollY);

// Starts a mini-map blink on cell (x, y) when it does not blink already and
// redraws that mini-map cell. Cells outside the map are ignored.
void SetViewMarkIfEmpty(int32_t x, int32_t y, uint8_t value);

// One visit of the game clock (every 41 ticks): object marks grow one step older
// and are cleared once they reach 84.
void AgeTileMarks();

// Ground set 1..4 of a month 0..11 (out-of-range months count from January).
int32_t GroundSetOfMonth(int32_t month);

// After a saved game's view block was read in: the ground sheet in memory belongs
// to the previous game, so it is marked unknown (the next frame reloads it), and
// the scroll limits are those of the running display, not of the saving one.
void ViewStateLoaded();
