#include "shell/Wildlife.h"

#include <algorithm>

#include "graphics/FrameRandom.h"
#include "graphics/FrameState.h"
#include "shell/MapLifeOutcalls.h"
#include "shell/MapPopulation.h"
#include "shell/SpriteRoutes.h"
#include "world/GameFlags.h"
#include "world/MapHelpers.h"
#include "world/Random.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t TileW = 28, TileH = 20;
constexpr int32_t LastFishFrame = 12;
constexpr int32_t WanderTries = 32;

int32_t Sight(int32_t n) { return FrameRandomInt(n); }
int32_t Rule(int32_t n) { return AuthorityRandomInt(n); }

int32_t Objects() { return std::min(SpriteObjectCount, SpriteObjectSlots - 1); }

// A new target around the shark: a direction, then the offset's x and y in that order.
void PickSharkTarget(TSpriteObject& o) {
  const int32_t d = Sight(64) % 8;
  int32_t dx = 0, dy = 0;
  switch (d) {
    case 0:
      dy = -(Sight(20) + 23);
      break;
    case 1:
      dx = Sight(22) + 24;
      dy = -(Sight(16) + 24);
      break;
    case 2:
      dx = Sight(15) + 23;
      break;
    case 3:
      dx = Sight(22) + 24;
      dy = Sight(26) + 30;
      break;
    case 4:
      dy = Sight(22) + 33;
      break;
    case 5:
      dx = -(Sight(30) + 28);
      dy = Sight(22) + 22;
      break;
    case 6:
      dx = -(Sight(20) + 23);
      break;
    default:
      dx = -(Sight(16) + 26);
      dy = -(Sight(16) + 20);
      break;
  }
  o.TargetX = o.X + dx;
  o.TargetY = o.Y + dy;
}

int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }
// A direction code read from the record, 0..7 whatever it holds.
int32_t PositiveCode(int32_t code) { return ((code % 8) + 8) % 8; }

// One pixel toward the target on each axis whose water reaches two tiles ahead;
// an axis that would run ashore gives its target up.
void MoveShark(TSpriteObject& o) {
  if (o.TargetX == o.X && o.TargetY == o.Y) PickSharkTarget(o);
  const int32_t sx = Sign(o.TargetX - o.X), sy = Sign(o.TargetY - o.Y);
  const int32_t tx = o.X / TileW, ty = o.Y / TileH;
  if (sx != 0) {
    if (IsWaterTile(tx + 2 * sx, ty))
      o.X += sx;
    else
      o.TargetX = o.X;
  }
  if (sy != 0) {
    if (IsWaterTile(tx, ty + 2 * sy))
      o.Y += sy;
    else
      o.TargetY = o.Y;
  }
  o.Direction = DirectionCodeOf(MovementMask(sx, sy));
}

// After its last frame a jumping fish is gone; a gone one comes up again by chance.
void MoveFish(int32_t n) {
  TSpriteObject& o = SpriteObjects[n];
  if (o.Frame != LastFishFrame) return;
  if (o.Active) {
    o.Active = 0;
    return;
  }
  static constexpr int32_t Chance[3][2] = {{33, 19}, {35, 23}, {30, 17}};
  if (Sight(Chance[o.Kind][0]) == Chance[o.Kind][1]) RespawnWaterCreature(n);
}

// Turns one code a tick toward the wanted heading; a change of one code is at once.
void TurnBird(TSpriteObject& o, int32_t wanted) {
  int32_t code = PositiveCode(o.Direction);
  if (o.TurnState == 0 && std::abs(wanted - code) > 1) {
    if (wanted > code)
      o.TurnState = wanted <= 3 ? 2 : 1;
    else
      o.TurnState = wanted <= 3 ? 1 : 2;
  }
  if (o.TurnState == 0)
    code = wanted;
  else if (o.TurnState == 1)
    code = code == 0 ? 7 : code - 1;
  else
    code = code == 7 ? 0 : code + 1;
  if (code == wanted) o.TurnState = 0;
  o.Direction = code;
}

// An axis the step does not move on counts as reached: a bird that overshot a
// point across such an axis would otherwise wait there for ever.
bool Reached(int32_t at, int32_t step, int32_t point) {
  if (step == 0) return true;
  return step < 0 ? at <= point : at >= point;
}

}  // namespace

int32_t DirectionCodeOf(int32_t mask) {
  return mask >= 0 && mask < static_cast<int32_t>(std::size(DirectionCodes)) ? DirectionCodes[mask] : 0;
}

int32_t MovementMask(int32_t dx, int32_t dy) {
  return (dx < 0 ? 1 : 0) | (dx > 0 ? 2 : 0) | (dy < 0 ? 4 : 0) | (dy > 0 ? 8 : 0);
}

void StepRouteObjects() {
  int32_t route = 0;
  for (int32_t n = 1; n <= Objects() && route < SpriteRouteCount; ++n) {
    TSpriteObject& o = SpriteObjects[n];
    if (o.Kind != 4) continue;
    int32_t& at = RoutePositions[route];
    at = std::clamp(at, 0, SpriteRoutePoints - 1);
    const TRoutePoint step = RouteSteps[route][at];
    o.X += step.X;
    o.Y += step.Y;
    TurnBird(o, DirectionCodeOf(MovementMask(step.X, step.Y)));
    const int32_t next = NextRoutePoint(at);
    const TRoutePoint& point = SpriteRoutes[route][next];
    if (Reached(o.X, step.X, point.X) && Reached(o.Y, step.Y, point.Y)) at = next;
    ++route;
  }
}

void MoveSpriteObjects() {
  for (int32_t n = 1; n <= Objects(); ++n) {
    TSpriteObject& o = SpriteObjects[n];
    if (o.Kind == 3)
      MoveShark(o);
    else if (o.Kind <= 2)
      MoveFish(n);
  }
}

void PickWanderOffset(int32_t& dx, int32_t& dy, int32_t m) {
  const uint32_t n = static_cast<uint32_t>(dx) * static_cast<uint32_t>(dy) * static_cast<uint32_t>(m) + 57u;
  // The draw takes a signed range: the wrapped product is folded into it, kept at 8
  // or more so that all eight directions stay possible.
  const int32_t d = Rule(static_cast<int32_t>(n & 0x7FFFFFFFu) | 8) & 7;
  dx = 0, dy = 0;
  switch (d) {
    case 0:
      dy = -(Rule(20) + m);
      break;
    case 1:
      dx = Rule(32) + m;
      dy = -(Rule(16) + m);
      break;
    case 2:
      dx = Rule(13) + m;
      break;
    case 3:
      dx = Rule(22) + m;
      dy = Rule(26) + m;
      break;
    case 4:
      dy = Rule(22) + m;
      break;
    case 5:
      dx = -(Rule(30) + m);
      dy = Rule(22) + m;
      break;
    case 6:
      dx = -(Rule(28) + m);
      break;
    default:
      dx = -(Rule(16) + m);
      dy = -(Rule(16) + m + 3);
      break;
  }
}

void WanderAnimals() {
  MoveSpriteObjects();
  MapLifeOutcalls.ClearMoveOrderList();
  // The animals' orders are the world's: they stand with the game's clock.
  if (GamePaused) return;
  const bool network = NetworkGame == 1;
  if (network && !IsHost) return;
  struct TPass {
    int32_t Type, Reach;
  };
  int32_t dx = 0, dy = 0;
  bool ordered = false;
  for (const TPass pass : {TPass{ftBaer, 32}, TPass{ftWolf, 17}, TPass{ftFrosch, 13}}) {
    for (int32_t t = 0; t < WanderTries; ++t) {
      const int32_t f = Rule(FigureSlots - 1) + 1;
      TFigureRecord& figure = Figures[f];
      if (figure.Owner == NoOwner || figure.Type != pass.Type) continue;
      --figure.WanderCountdown;
      const bool atTarget = figure.X == figure.TargetX && figure.Y == figure.TargetY;
      if (!atTarget && figure.WanderCountdown > 0) continue;
      PickWanderOffset(dx, dy, pass.Reach);
      figure.WanderCountdown = (dx + dy) / 2;
      // The host's orders reach every machine, its own too, at the same step boundary.
      if (network)
        MapLifeOutcalls.AddMoveOrder(f, figure.X + dx, figure.Y + dy);
      else
        SetFigureDestination(f, figure.X + dx, figure.Y + dy);
      ordered = true;
    }
  }
  if (network && ordered) MapLifeOutcalls.SendMoveOrders();
}

void AnimateSpriteObjects() {
  for (int32_t n = 1; n <= Objects(); ++n) {
    TSpriteObject& o = SpriteObjects[n];
    if (++o.Frame >= o.FrameCount) o.Frame = 0;
  }
}
