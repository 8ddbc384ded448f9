#include "simulation/FigureMovement.h"

#include <algorithm>

#include "simulation/Combat.h"
#include "world/NetOutcalls.h"
#include "world/Random.h"
#include "world/ViewOutcalls.h"
#include "world/Visibility.h"
#include "world/WalkableTiles.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t WorkFrames = 6;  // the work and fight cycle, frames 0..5

enum TDirection : int32_t {
  dUp = 1,
  dUpRight,
  dRight,
  dDownRight,
  dDown,
  dDownLeft,
  dLeft,
  dUpLeft,
};

struct TTile {
  int32_t X, Y;
};

bool HasAuthority() { return NetOutcalls.HasWorldAuthority(); }

// The step of the frame the figure shows now. A direction or frame beyond the
// table (an idle figure of a fresh slot has direction 0) moves nothing.
void FrameStep(const TFigureRecord& fig, int32_t& dx, int32_t& dy) {
  dx = dy = 0;
  if (fig.Direction < 1 || fig.Direction > FigureDirectionCodes || fig.AnimationFrame >= FigureFrameRecords) return;
  const TFigureFrame& frame = FigureTypes[fig.Type].Frames[fig.Direction - 1][fig.AnimationFrame];
  dx = std::max(frame.StepX, 0);
  dy = std::max(frame.StepY, 0);
}

// Moves the pixel offset one frame in direction d; true when the figure crossed
// into the next tile, where it is placed at the entry edge.
bool MovePixels(TFigureRecord& fig, int32_t d) {
  int32_t dx, dy;
  FrameStep(fig, dx, dy);
  int32_t px = fig.PixelX;
  int32_t py = fig.PixelY;
  bool crossed = false;
  switch (d) {
    case dUp:
      crossed = py - dy < 0;
      py = crossed ? TileHeight - dy : py - dy;
      break;
    case dUpRight:
      crossed = px + dx > TileWidth - dx;
      px = crossed ? 0 : px + dx;
      py = crossed ? TileHeight - dy : py - dy;
      break;
    case dRight:
      crossed = px + dx >= TileWidth - dx;
      px = crossed ? 0 : px + dx;
      break;
    case dDownRight:
      crossed = py + dy > TileHeight - dy;
      px = crossed ? 0 : px + dx;
      py = crossed ? 0 : py + dy;
      break;
    case dDown:
      crossed = py + dy >= TileHeight - dy;
      py = crossed ? 0 : py + dy;
      break;
    case dDownLeft:
      crossed = px - dx < 0;
      px = crossed ? TileWidth - dx : px - dx;
      py = crossed ? 0 : py + dy;
      break;
    case dLeft:
      crossed = px - dx < 0;
      px = crossed ? TileWidth - dx : px - dx;
      break;
    case dUpLeft:
      crossed = px - dx < 0;
      px = crossed ? TileWidth - dx : px - dx;
      py = crossed ? TileHeight - dy : py - dy;
      break;
    default:
      break;
  }
  fig.PixelX = std::clamp(px, 0, TileWidth);
  fig.PixelY = std::clamp(py, 0, TileHeight);
  return crossed;
}

bool StepFigure(int32_t figure, int32_t d, int32_t nx, int32_t ny) {
  if (!CanFigureEnterTile(figure, nx, ny)) return true;
  TFigureRecord& fig = Figures[figure];
  if (MovePixels(fig, d)) GameState.TileStepDone = 1;
  // A frame counter beyond the count (left by the work cycle, or a bad value)
  // starts the cycle again instead of running past the table.
  const int32_t next = fig.AnimationFrame + 1;
  fig.AnimationFrame = static_cast<uint16_t>(next >= FrameCountTable[fig.Type][d - 1] ? 0 : next);
  fig.Direction = static_cast<uint16_t>(d);
  return false;
}

// By the signs of the column and row differences, read from a table: every walking
// figure asks on every pass, and the chain of tests mispredicted as often as the
// figures turn.
int32_t DirectionTowards(int32_t x, int32_t y, TTile next) {
  static constexpr int32_t Directions[3][3] = {
      {dUpLeft, dLeft, dDownLeft},     // next column to the left
      {dUp, 0, dDown},                 // the same column
      {dUpRight, dRight, dDownRight},  // to the right
  };
  const int32_t column = (next.X > x) - (next.X < x) + 1;
  const int32_t row = (next.Y > y) - (next.Y < y) + 1;
  return Directions[column][row];
}

bool IsRouteIndex(int32_t i) { return i >= 0 && i < RouteLength; }

TTile RouteEntry(int32_t figure, int32_t i) {
  const TFigureRoute& route = GameState.FigureRoute[figure];
  return {route.X[i], route.Y[i]};
}

bool IsEndOfRoute(TTile t) { return t.X == 0 || t.Y == 0; }

// Moves the figure from its tile onto the route entry at its walk index.
void ChangeTile(int32_t figure) {
  TFigureRecord& fig = Figures[figure];
  const TTile next = RouteEntry(figure, GameState.FigureRoute[figure].WalkIndex);
  // What a figure once saw stays seen: the tile it leaves is never hidden again
  // (the hiding pass acts only on a countdown of 1).
  HideAround(fig.X, fig.Y, 0);
  SetMapFigure(fig.X, fig.Y, 0);
  SetMapFigure(next.X, next.Y, static_cast<uint16_t>(figure));
  fig.X = next.X;
  fig.Y = next.Y;
  if (fig.Type < ftFischerboot && fig.Owner == GameState.LocalPlayer) ViewOutcalls.RevealAround(next.X, next.Y, 0);
  ViewOutcalls.UpdateMiniMapArea(next.X - 4, next.Y - 4, 8, 8);
}

enum class TReplan { Destination, TargetBuilding, TargetFigure };

// A blocked figure plans again towards its order, when the order still names a
// tile. The new order is shared state: only the authority issues it.
void Replan(int32_t figure, TReplan kind) {
  const TFigureRecord& fig = Figures[figure];
  const bool byOrderTile = kind == TReplan::TargetFigure;
  const int32_t x = byOrderTile ? fig.OrderX : fig.TargetX;
  const int32_t y = byOrderTile ? fig.OrderY : fig.TargetY;
  if (x == 0 || y == 0 || !HasAuthority()) return;
  switch (kind) {
    case TReplan::Destination:
      NetOutcalls.NetSetFigureDestination(figure, x, y);
      break;
    case TReplan::TargetBuilding:
      NetOutcalls.NetSetFigureTargetBuilding(figure, x, y);
      break;
    case TReplan::TargetFigure:
      NetOutcalls.NetSetFigureTargetFigure(figure, x, y);
      break;
  }
}

// One pass towards the next route tile; true when the figure changed tile.
bool StepTowards(int32_t figure, TTile next, TReplan kind) {
  const TFigureRecord& fig = Figures[figure];
  const int32_t d = DirectionTowards(fig.X, fig.Y, next);
  if (d == 0) return false;
  GameState.TileStepDone = 0;
  if (StepFigure(figure, d, next.X, next.Y)) {
    Replan(figure, kind);
    GameState.TileStepDone = 0;
  }
  if (GameState.TileStepDone == 0) return false;
  ChangeTile(figure);
  return true;
}

void WalkToTile(int32_t figure) {
  TFigureRecord& fig = Figures[figure];
  TFigureRoute& route = GameState.FigureRoute[figure];
  if (route.WalkIndex == RouteFinished) return;
  if (fig.X == fig.TargetX && fig.Y == fig.TargetY) {
    route.WalkIndex = RouteFinished;
    return;
  }
  if (!IsRouteIndex(route.WalkIndex)) return;
  const TTile next = RouteEntry(figure, route.WalkIndex);
  if (IsEndOfRoute(next)) return;
  if (StepTowards(figure, next, TReplan::Destination)) ++route.WalkIndex;
}

// Facing code of a figure that starts working, by its last walking direction.
int32_t WorkFacing(int32_t direction) {
  switch (direction) {
    case 1:
    case 2:
      return 10;
    case 3:
    case 4:
      return 9;
    case 5:
    case 6:
      return 12;
    case 7:
    case 8:
      return 11;
    default:
      return direction;
  }
}

void Arrive(int32_t figure, bool atBuilding) {
  TFigureRecord& fig = Figures[figure];
  GameState.FigureRoute[figure].WalkIndex = RouteFinished;
  fig.TargetX = fig.X;
  fig.TargetY = fig.Y;
  if (!atBuilding) {
    fig.HeadingForFigureFlag = 0;
    fig.FightingFlag = 1;
    return;
  }
  fig.HeadingForBuildingFlag = 0;
  if (fig.Type == ftReiter) {
    fig.WorkingFlag = 0;
    return;
  }
  fig.WorkingFlag = 1;
  fig.Direction = static_cast<uint16_t>(WorkFacing(fig.Direction));
}

// Heading for a building or a figure: the route ends on the tile beside the
// target, and the walk index stays on that last entry, so standing on the entry
// at the walk index is arrival.
void HeadForTarget(int32_t figure, bool building) {
  TFigureRecord& fig = Figures[figure];
  TFigureRoute& route = GameState.FigureRoute[figure];
  const int32_t i = route.WalkIndex;
  if (i == RouteFinished || !IsRouteIndex(i)) return;
  const TTile next = RouteEntry(figure, i);
  // A won route of length 0 (the figure already stood beside its target) is
  // empty and zeroed the target tile: that is arrival too, not waiting.
  const bool emptyWinningRoute = i == 0 && IsEndOfRoute(next) && fig.TargetX == 0 && fig.TargetY == 0;
  if ((fig.X == next.X && fig.Y == next.Y) || emptyWinningRoute) {
    Arrive(figure, building);
    return;
  }
  if (IsEndOfRoute(next)) return;
  if (!StepTowards(figure, next, building ? TReplan::TargetBuilding : TReplan::TargetFigure)) return;
  if (IsRouteIndex(i + 1) && !IsEndOfRoute(RouteEntry(figure, i + 1))) route.WalkIndex = i + 1;
}

void AdvanceWorkFrame(TFigureRecord& fig) {
  const int32_t next = fig.AnimationFrame + 1;
  fig.AnimationFrame = static_cast<uint16_t>(next >= WorkFrames ? 0 : next);
}

bool IsGuardType(int32_t type) {
  return type == ftKundschafter || type == ftSicherheitsposten || type == ftEroberer || type == ftWachmann;
}

}  // namespace

const uint16_t FrameCountTable[FigureTypeCount][12] = {
    {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},  // persons 0..23
    {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},         {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},
    {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},         {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},
    {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},         {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},
    {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},         {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},
    {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},         {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},
    {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},         {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},
    {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},         {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},
    {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},         {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},
    {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},         {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},
    {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},         {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},
    {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},         {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},
    {6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4},         {6, 6, 6, 6, 6, 6, 6, 6, 0, 0, 0, 0},  // Fischerboot
    {5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0, 0},                                                // Handelsboot
    {10, 10, 10, 10, 10, 10, 10, 10, 0, 0, 0, 0},                                        // Bär
    {9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 0, 0},                                                // Wolf
    {5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0, 0},                                                // Frosch
};

void MoveFigures() {
  if (GameState.TickCounter < GameState.SeasonMoveDelay) return;
  GameState.TickCounter = 0;
  for (int32_t f = 1; f < FigureSlots; ++f) {
    TFigureRecord& fig = Figures[f];
    // Checked on every visit: combat may have released a figure earlier in the pass.
    if (fig.Owner == NoOwner || !IsPlayerIndex(fig.Owner) || !IsFigureType(fig.Type)) continue;
    if (fig.Type == ftFischerboot || fig.Type == ftHandelsboot) continue;
    if (fig.WorkingFlag == 0 && fig.FightingFlag == 0 && fig.HeadingForBuildingFlag == 0 &&
        fig.HeadingForFigureFlag == 0) {
      WalkToTile(f);
    } else if (fig.HeadingForBuildingFlag != 0) {
      HeadForTarget(f, true);
    } else if (fig.HeadingForFigureFlag != 0) {
      HeadForTarget(f, false);
    } else if (fig.WorkingFlag != 0) {
      AdvanceWorkFrame(fig);
      AttackBuildingStep(f, fig.X, fig.Y, fig.Direction);
    } else {
      AdvanceWorkFrame(fig);
      FightFigureStep(f, fig.X, fig.Y, fig.Direction);
    }
  }
}

bool StepFigureUp(int32_t f, int32_t, int32_t, int32_t ny, int32_t nx) { return StepFigure(f, dUp, nx, ny); }
bool StepFigureUpRight(int32_t f, int32_t, int32_t, int32_t ny, int32_t nx) { return StepFigure(f, dUpRight, nx, ny); }
bool StepFigureRight(int32_t f, int32_t, int32_t, int32_t ny, int32_t nx) { return StepFigure(f, dRight, nx, ny); }
bool StepFigureDownRight(int32_t f, int32_t, int32_t, int32_t ny, int32_t nx) {
  return StepFigure(f, dDownRight, nx, ny);
}
bool StepFigureDown(int32_t f, int32_t, int32_t, int32_t ny, int32_t nx) { return StepFigure(f, dDown, nx, ny); }
bool StepFigureDownLeft(int32_t f, int32_t, int32_t, int32_t ny, int32_t nx) {
  return StepFigure(f, dDownLeft, nx, ny);
}
bool StepFigureLeft(int32_t f, int32_t, int32_t, int32_t ny, int32_t nx) { return StepFigure(f, dLeft, nx, ny); }
bool StepFigureUpLeft(int32_t f, int32_t, int32_t, int32_t ny, int32_t nx) { return StepFigure(f, dUpLeft, nx, ny); }

bool CanFigureEnterTile(int32_t figure, int32_t x, int32_t y) {
  CheckSectorIntrusion(figure);
  return IsWalkableTerrain(x, y) && GetMapFigure(x, y) == 0;
}

void CheckSectorIntrusion(int32_t figure) {
  if (Random(8) != 2 || !IsFigureSlot(figure)) return;
  const TFigureRecord& fig = Figures[figure];
  if (fig.Type == ftReiter || fig.Type >= ftPrinz || !IsPlayerIndex(fig.Owner)) return;
  // Home sector numbers equal player numbers: the sector's number is its owner.
  const int32_t sector = GetMapSector(fig.X, fig.Y);
  if (sector >= 128 || sector == GameState.HomeSector[fig.Owner] || !HasAuthority()) return;
  for (int32_t j = 1; j < FigureSlots; ++j) {
    const TFigureRecord& guard = Figures[j];
    if (guard.Owner == sector && IsGuardType(guard.Type) && guard.TargetBuilding == 0 && guard.TargetFigure == 0)
      NetOutcalls.NetSetFigureTargetFigure(j, fig.X, fig.Y);
  }
}
