#pragma once
// The three shots of every cannon position: a muzzle flash, a ball flying straight
// across the view, an impact on a 5 x 5 square of tiles, and an explosion. The map
// view drives them once per drawn frame: it offers the enemies in reach of each
// visible cannon to AimCannonShot, then advances every cannon's shots. What a shot
// hits is decided by the machine with authority over the world alone (single player
// or host), which removes through the network-aware operations and sends the damage
// short of removal; the others only see the shot.
#include <cstdint>

struct TCannonShot {
  double BallX = 0, BallY = 0;        // screen pixels at the moment of aiming
  double ExplodeX = 0, ExplodeY = 0;  // where the explosion shows
  double TargetX = 0, TargetY = 0;
  int32_t TargetTileX = 0, TargetTileY = 0;
  double StepX = 0, StepY = 0;  // per drawn frame
  uint8_t FlashDone = 0;
  uint8_t Flying = 0;
  uint8_t Arrived = 0;
  int32_t AimScrollX = 0, AimScrollY = 0;
  int32_t BaseX = 0, BaseY = 0;  // left and top of the cannon's picture at aiming
  uint16_t FlashFrame = 0;       // 0..8
  uint16_t ExplosionFrame = 0;   // 0..8
  uint8_t Exploding = 0;
  uint16_t ShotOwner = 255;
};

constexpr int32_t ShotsPerCannon = 3;
constexpr int32_t CannonSlots = 512;
extern TCannonShot CannonShots[ShotsPerCannon][CannonSlots];

struct TCannonMuzzle {
  int32_t X, Y;           // from the picture's left and top
  double SpeedX, SpeedY;  // pixels a frame along the line
};
constexpr TCannonMuzzle CannonMuzzles[ShotsPerCannon] = {{72, -4, 6, 6}, {139, 35, 8, 8}, {31, 59, 7, 7}};
// Damage by tile offset (+2) from the impact tile.
constexpr uint16_t SplashDamage[5][5] = {
    {15, 15, 15, 15, 15}, {15, 30, 30, 30, 15}, {15, 30, 60, 30, 15}, {15, 30, 30, 30, 15}, {15, 15, 15, 15, 15}};

// Starts `shot` of the cannon in `slot` at the tile (fireX + dx, fireY + dy); false
// (nothing changed) when the offset is (0, 0), lies outside the shot's sector or
// the map, or the shot still flies or explodes.
bool AimCannonShot(int32_t shot, int32_t slot, int32_t baseX, int32_t baseY, int32_t fireX, int32_t fireY, int32_t dx,
                   int32_t dy);
// The form the map view calls: the target tile, the rest from the building.
bool AimCannonAt(int32_t shot, int32_t slot, int32_t targetX, int32_t targetY);
// Flash, flight and impact of the slot's shots; true when one hit in this call.
bool UpdateCannonShots(int32_t slot);
// The slot's explosions; true when one ended in this call.
bool DrawCannonExplosions(int32_t slot);
bool MoveCannonBall(int32_t shot, int32_t slot);
// A slot that holds no finished cannon position: its shots are dropped, so a
// cannon built later in the slot starts with none.
void ClearCannonSlot(int32_t slot);
// Every shot dropped (a new game).
void ResetCannonShots();
