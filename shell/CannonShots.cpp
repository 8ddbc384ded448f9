/*
 * Keeps one record for each shot number and building slot and takes it through aiming, flight,
 * impact and explosion. A successful aim fixes the line of flight and sets Flying;
 * UpdateCannonShots then moves the ball on each call until it arrives, applies the damage and sets
 * Exploding. DrawCannonExplosions counts the explosion out and clears that flag, and only then can
 * the shot be aimed again. Ball and target stay in the screen pixels of the moment of aiming, so
 * ball and explosion are drawn shifted by the scrolling since then.
 */
#include "shell/CannonShots.h"

#include <cmath>

#include "graphics/DSSTREAM.h"
#include "graphics/DefenceReach.h"
#include "graphics/ScreenGeometry.h"
#include "graphics/SpriteTables.h"
#include "graphics/ViewSprites.h"
#include "multiplayer/DefenceDamageMessage.h"
#include "shell/AmbientSounds.h"
#include "world/MapLayers.h"
#include "world/NetOutcalls.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

TCannonShot CannonShots[ShotsPerCannon][CannonSlots];

namespace {

constexpr int32_t LastFrame = 8;
constexpr double ArrivalDistance = 3;

bool ValidShot(int32_t shot, int32_t slot) {
  return shot >= 0 && shot < ShotsPerCannon && slot >= 0 && slot < CannonSlots;
}

// Offsets are in tiles, y growing downwards. The sectors overlap: (5, 0) suits shots 0 and 1
// alike. Shot 0 has no limit upwards here, shot 1 none to the right and shot 2 none downwards.
bool InSector(int32_t shot, int32_t dx, int32_t dy) {
  switch (shot) {
    case 0:
      return dy <= 1 && std::abs(dx) <= 12;
    case 1:
      return dx >= 2 && std::abs(dy) <= 8;
    default:
      return dy >= 4 && dx <= -1 && std::abs(dx) <= 12;
  }
}

bool Near(double x, double y, const TCannonShot& s) {
  return std::abs(x - s.TargetX) <= ArrivalDistance && std::abs(y - s.TargetY) <= ArrivalDistance;
}

// Called once a tile, so a building found on several tiles of the square takes the damage of each.
// From Condition 70 the centre's 60 leaves 10, which is sent as damage; a further 15 would end it.
void HitBuilding(int32_t x, int32_t y, int32_t damage, int32_t owner) {
  const int32_t slot = BuildingStandingAt(x, y);
  if (slot == 0) return;
  TBauSpritesInfoIndex& b = Buildings[slot];
  if (b.Owner == owner || b.Condition <= 0) return;
  b.Condition -= damage;
  if (b.Condition > 0) {
    SendDefenceDamage(DamagedBuilding, slot, b.Condition);
    return;
  }
  // Zero is stored before the demolition, so a later tile that still finds this slot stops at the
  // Condition check and does not demolish it twice.
  b.Condition = 0;
  NetOutcalls.NetDemolishBuilding(slot);
  PlayBuildingDestroyedSound(x, y);
}

void HitFigure(int32_t x, int32_t y, int32_t damage) {
  const int32_t f = FigureStandingAt(x, y);
  if (f == 0 || Figures[f].HitPoints <= 0) return;
  // Figures take five times the table's value: 300 on the impact tile, 75 on the outer ring.
  Figures[f].HitPoints -= 5 * damage;
  if (Figures[f].HitPoints > 0) {
    SendDefenceDamage(DamagedFigure, f, Figures[f].HitPoints);
    return;
  }
  Figures[f].HitPoints = 0;
  NetOutcalls.NetReleaseFigure(f);
  PlayShotFigureDeathSound(x, y);
}

// The 5 x 5 square around the impact tile, x outer and y inner; the cannon's own
// buildings are spared, figures of any side are hit.
void Impact(const TCannonShot& s) {
  if (!NetOutcalls.HasWorldAuthority()) return;
  for (int32_t i = 0; i < 5; ++i)
    for (int32_t j = 0; j < 5; ++j) {
      const int32_t x = s.TargetTileX + i - 2, y = s.TargetTileY + j - 2;
      if (!InsideMap(x, y)) continue;
      HitBuilding(x, y, SplashDamage[i][j], s.ShotOwner);
      HitFigure(x, y, SplashDamage[i][j]);
    }
}

void DrawCentred(const TSpriteEntry& sprite, int32_t frame, int32_t x, int32_t y) {
  DrawSpriteFrame(sprite, frame, x - sprite.FrameWidth / 2, y - sprite.FrameHeight / 2);
}

}  // namespace

bool AimCannonShot(int32_t shot, int32_t slot, int32_t baseX, int32_t baseY, int32_t fireX, int32_t fireY, int32_t dx,
                   int32_t dy) {
  if (!ValidShot(shot, slot) || !IsBuildingSlot(slot)) return false;
  TCannonShot& s = CannonShots[shot][slot];
  if ((dx == 0 && dy == 0) || s.Exploding) return false;
  // FlashFrame is above 0 only while the shot flies, and the next check refuses a flying shot, so
  // every shot that starts has passed the sector test.
  if (s.FlashFrame == 0 && !InSector(shot, dx, dy)) return false;
  if (s.Flying || !InsideMap(fireX + dx, fireY + dy)) return false;
  const TCannonMuzzle& m = CannonMuzzles[shot];
  const double ballX = baseX + m.X, ballY = baseY + m.Y;
  // A tile is 28 by 20 pixels; the branches below add a fixed shift for each muzzle. Shot 0 at
  // offset (3, -2) gets 84 + 28 = 112 across and -40 + 20 = -20 down, a distance of 113 after
  // truncation, and so a step of about (5.9, -1.1) at speed 6.
  double targetX = ballX + dx * 28.0, targetY = ballY + dy * 20.0;
  if (shot == 0) {
    targetX += 28;
    targetY += 20;
  } else if (shot == 1) {
    targetX -= 42;
  } else {
    targetX += 70;
    targetY -= 30;
  }
  const double distance = std::trunc(std::hypot(targetX - ballX, targetY - ballY));
  // A target on the muzzle (shot 0 at one tile up and left) has no direction to fly in.
  if (distance < 1) return false;
  // The owner is kept from the moment of firing; the impact spares this owner's buildings even if
  // the cannon has changed hands or gone by then.
  s.ShotOwner = Buildings[slot].Owner;
  s.BallX = ballX, s.BallY = ballY;
  s.AimScrollX = ViewState.ScrollX, s.AimScrollY = ViewState.ScrollY;
  s.TargetX = targetX, s.TargetY = targetY;
  s.TargetTileX = fireX + dx, s.TargetTileY = fireY + dy;
  s.BaseX = baseX, s.BaseY = baseY;
  // The explosion has its own copy of the target because the impact zeroes TargetX and TargetY
  // before the explosion is drawn.
  s.ExplodeX = targetX, s.ExplodeY = targetY;
  CountAmbientSource(241);
  s.StepX = (targetX - ballX) / distance * m.SpeedX;
  s.StepY = (targetY - ballY) / distance * m.SpeedY;
  s.Arrived = 0, s.Flying = 1, s.FlashDone = 0;
  return true;
}

// Derives the firing tile, 3 right of and 2 above the building's own: a cannon at (40, 30) fires
// from (43, 28), so a target at (48, 27) becomes the offset (5, -1). The type is checked first
// because it indexes BuildingPictures; the shot number is left to AimCannonShot.
bool AimCannonAt(int32_t shot, int32_t slot, int32_t targetX, int32_t targetY) {
  if (!IsBuildingSlot(slot) || !IsBuildingType(Buildings[slot].Type)) return false;
  const TBauSpritesInfoIndex& b = Buildings[slot];
  const int32_t fireX = b.X + 3, fireY = b.Y - 2;
  const int32_t top = AnchorY(b.Y) - BuildingPictures[b.Type].FrameHeight;
  return AimCannonShot(shot, slot, AnchorX(b.X), top, fireX, fireY, targetX - fireX, targetY - fireY);
}

// Advances the ball one step and tells whether the flight is over. The position before the step is
// tested too, which matters on the first call, when the muzzle itself may lie within 3 pixels of
// the target. Leaving the range of 800 by 600 pixels either way also ends the flight, and the
// damage still falls on the target tile. An invalid shot counts as arrived.
bool MoveCannonBall(int32_t shot, int32_t slot) {
  if (!ValidShot(shot, slot)) return true;
  TCannonShot& s = CannonShots[shot][slot];
  s.BallX += s.StepX;
  s.BallY += s.StepY;
  return Near(s.BallX, s.BallY, s) || Near(s.BallX - s.StepX, s.BallY - s.StepY, s) || s.BallX < -800 ||
         s.BallX > 800 || s.BallY < -600 || s.BallY > 600;
}

bool UpdateCannonShots(int32_t slot) {
  if (slot < 0 || slot >= CannonSlots) return false;
  bool hit = false;
  for (int32_t shot = 0; shot < ShotsPerCannon; ++shot) {
    TCannonShot& s = CannonShots[shot][slot];
    if (!s.Flying) continue;
    // If the view has scrolled from 100 to 130 since aiming, sx is -30 and a ball at 400 is drawn
    // at 370.
    const int32_t sx = s.AimScrollX - ViewState.ScrollX, sy = s.AimScrollY - ViewState.ScrollY;
    if (!s.FlashDone) {
      // Frames 1 to 8 are drawn on eight calls and the ninth ends the flash. The ball is already
      // moving meanwhile, so a short flight can cut the flash off.
      if (++s.FlashFrame > LastFrame) {
        s.FlashFrame = 0;
        s.FlashDone = 1;
      } else {
        const TCannonMuzzle& m = CannonMuzzles[shot];
        DrawCentred(SpriteTable[spCannonF1 + shot], s.FlashFrame, s.BaseX + m.X, s.BaseY + m.Y);
      }
    }
    if (!s.Arrived) s.Arrived = MoveCannonBall(shot, slot) ? 1 : 0;
    if (!s.Arrived) {
      DrawSpriteFrame(SpriteTable[spCannonB], 0, static_cast<int32_t>(s.BallX) + sx,
                      static_cast<int32_t>(s.BallY) + sy);
      continue;
    }
    // The damage comes before the clearing below, which resets ShotOwner. The aiming scroll and
    // the explosion's position are left alone, as DrawCannonExplosions still needs them.
    Impact(s);
    s.Exploding = 1;
    s.FlashDone = s.Flying = s.Arrived = 0;
    s.FlashFrame = 0;
    s.BallX = s.BallY = s.TargetX = s.TargetY = 0;
    s.BaseX = s.BaseY = 0;
    s.ShotOwner = NoOwner;
    hit = true;
  }
  return hit;
}

bool DrawCannonExplosions(int32_t slot) {
  if (slot < 0 || slot >= CannonSlots) return false;
  bool ended = false;
  for (int32_t shot = 0; shot < ShotsPerCannon; ++shot) {
    TCannonShot& s = CannonShots[shot][slot];
    if (!s.Exploding) continue;
    const int32_t sx = s.AimScrollX - ViewState.ScrollX, sy = s.AimScrollY - ViewState.ScrollY;
    // The frame is 0 only on an explosion's first call, so the source is counted once for each
    // explosion.
    if (s.ExplosionFrame == 0) CountAmbientSource(242);
    if (++s.ExplosionFrame > LastFrame) {
      s.ExplosionFrame = 0;
      s.Exploding = 0;
      s.ExplodeX = s.ExplodeY = 0;
      ended = true;
      continue;
    }
    DrawCentred(SpriteTable[spCannonE], s.ExplosionFrame, static_cast<int32_t>(s.ExplodeX) + sx,
                static_cast<int32_t>(s.ExplodeY) + sy);
  }
  return ended;
}

// Puts the slot's records back to their defaults, flags included; a ball in flight vanishes
// without an impact.
void ClearCannonSlot(int32_t slot) {
  if (slot < 0 || slot >= CannonSlots) return;
  for (auto& shots : CannonShots) shots[slot] = TCannonShot{};
}

void ResetCannonShots() {
  for (int32_t slot = 0; slot < CannonSlots; ++slot) ClearCannonSlot(slot);
}
