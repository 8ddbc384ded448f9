// The cannon shots: where each of the three may fire, the flight from the muzzle to
// the target, the damage of the impact square, the frames of flash and explosion,
// and that a cannon's shots go with it.
#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "shell/AmbientSounds.h"
#include "shell/CannonShots.h"
#include "world/Figures.h"
#include "world/MapLayers.h"
#include "world/Placement.h"
#include "world/ViewState.h"

namespace {

constexpr int32_t CannonX = 40, CannonY = 40;

class CannonShotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::ResetWorld();
    ResetCannonShots();
    ResetAmbientCounters();
    NetworkGame = 0;
    ASSERT_TRUE(PlaceBuilding(CannonX, CannonY, 0, 0, btKanonenstellung));
    cannon_ = GetMapBuilding(CannonX, CannonY);
    ASSERT_TRUE(IsBuildingSlot(cannon_));
  }
  void TearDown() override {
    NetworkGame = 0;
    IsHost = 0;
  }
  // Aims `shot` at (dx, dy) from the firing tile with the cannon's picture at (300, 200).
  bool Aim(int32_t shot, int32_t dx, int32_t dy) {
    return AimCannonShot(shot, cannon_, 300, 200, CannonX + 3, CannonY - 2, dx, dy);
  }
  // Frames of the drawer until a shot hits; the number of frames it took.
  int32_t FlyToImpact() {
    for (int32_t frame = 1; frame < 1000; ++frame)
      if (UpdateCannonShots(cannon_)) return frame;
    return -1;
  }
  int32_t cannon_ = 0;
};

struct TAimCase {
  int32_t Shot, Dx, Dy;
  bool Starts;
};

TEST_F(CannonShotsTest, EachShotFiresIntoItsOwnSector) {
  const TAimCase cases[] = {
      {0, 0, 0, false},   {0, 0, -3, true},   {0, 12, 1, true},   {0, 13, 0, false},
      {0, 0, 2, false},   {0, -1, -1, false},  // on the muzzle: no direction to fly in
      {1, 2, 0, true},    {1, 1, 0, false},   {1, 5, 8, true},    {1, 5, 9, false},
      {2, -1, 4, true},   {2, 0, 5, false},   {2, -13, 5, false}, {2, -12, 9, true},
      {0, 0, 6, false},   {1, 0, 6, false},   {2, 0, 6, false},  // straight below: no shot reaches it
      {0, 0, -60, false},                                        // off the map
  };
  for (const TAimCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Shot << ": " << c.Dx << "," << c.Dy);
    ResetCannonShots();
    EXPECT_EQ(Aim(c.Shot, c.Dx, c.Dy), c.Starts);
    EXPECT_EQ(CannonShots[c.Shot][cannon_].Flying, c.Starts ? 1 : 0);
  }
}

TEST_F(CannonShotsTest, AFlyingOrExplodingShotIsNotAimedAgain) {
  ASSERT_TRUE(Aim(1, 4, 0));
  const TCannonShot first = CannonShots[1][cannon_];
  EXPECT_FALSE(Aim(1, 6, 2));
  EXPECT_EQ(CannonShots[1][cannon_].TargetTileX, first.TargetTileX);
  FlyToImpact();
  EXPECT_EQ(CannonShots[1][cannon_].Exploding, 1);
  EXPECT_FALSE(Aim(1, 6, 2));
}

TEST_F(CannonShotsTest, AShotFliesFromTheMuzzleToItsTargetAndExplodesThere) {
  ASSERT_TRUE(Aim(1, 8, 0));
  const TCannonShot& s = CannonShots[1][cannon_];
  EXPECT_EQ(AmbientCounters.Count241, 1);  // the firing sound, on the frame of aiming
  EXPECT_DOUBLE_EQ(s.BallX, 300 + 139);
  EXPECT_DOUBLE_EQ(s.TargetX, 300 + 139 + 8 * 28 - 42);
  EXPECT_DOUBLE_EQ(s.TargetY, 200 + 35);
  EXPECT_DOUBLE_EQ(s.StepX, 8);  // straight right at speed 8
  EXPECT_EQ(s.ShotOwner, 0);
  double x = s.BallX;
  int32_t frames = 0;
  while (!UpdateCannonShots(cannon_) && frames < 100) {
    EXPECT_GT(s.BallX, x);
    x = s.BallX;
    ++frames;
  }
  EXPECT_EQ(frames, (8 * 28 - 42 + 3) / 8 - 1);  // it hits on the frame it comes within 3 pixels
  EXPECT_EQ(s.Exploding, 1);
  EXPECT_EQ(s.Flying, 0);
  EXPECT_EQ(s.ShotOwner, NoOwner);
  EXPECT_DOUBLE_EQ(s.ExplodeX, 300 + 139 + 8 * 28 - 42);
}

TEST_F(CannonShotsTest, FlashAndExplosionShowEightFramesAndEndOnTheNinth) {
  ASSERT_TRUE(Aim(0, 0, -12));  // far enough that the flash ends before the impact
  TCannonShot& s = CannonShots[0][cannon_];
  for (int32_t frame = 1; frame <= 8; ++frame) {
    UpdateCannonShots(cannon_);
    EXPECT_EQ(s.FlashFrame, frame);
    EXPECT_EQ(s.FlashDone, 0);
  }
  UpdateCannonShots(cannon_);
  EXPECT_EQ(s.FlashDone, 1);
  EXPECT_EQ(s.FlashFrame, 0);
  ASSERT_GT(FlyToImpact(), 0);
  for (int32_t frame = 1; frame <= 8; ++frame) {
    EXPECT_FALSE(DrawCannonExplosions(cannon_));
    EXPECT_EQ(s.ExplosionFrame, frame);
  }
  EXPECT_EQ(AmbientCounters.Count242, 1);  // counted on the first explosion frame only
  EXPECT_TRUE(DrawCannonExplosions(cannon_));
  EXPECT_EQ(s.Exploding, 0);
  EXPECT_TRUE(Aim(0, 0, -12));  // free again
}

TEST_F(CannonShotsTest, TheImpactSquareDamagesEnemiesByTileAndSparesTheCannonsOwnBuildings) {
  // An enemy building whose 3 x 3 footprint lies around the impact tile, one of the
  // cannon's own beside it, and figures of both sides.
  const int32_t ix = 60, iy = 30;
  ASSERT_TRUE(PlaceBuilding(ix - 1, iy + 1, 1, 0, btBauernhof));
  ASSERT_TRUE(PlaceBuilding(ix + 2, iy + 1, 0, 0, btBauernhof));
  const int32_t enemy = GetMapBuilding(ix, iy), own = GetMapBuilding(ix + 2, iy);
  Buildings[enemy].Condition = Buildings[own].Condition = 999;
  const int32_t near = CreateFigure(ix, iy + 2, 1, ftBauer);       // outer ring: 15 x 5
  const int32_t mine = CreateFigure(ix - 2, iy - 2, 0, ftBauer);   // outer ring too
  const int32_t frail = CreateFigure(ix + 1, iy - 1, 1, ftBauer);  // next to it: 30 x 5
  Figures[frail].HitPoints = 120;
  TCannonShot& s = CannonShots[0][cannon_];
  s.Flying = s.FlashDone = 1;
  s.TargetTileX = ix, s.TargetTileY = iy;
  s.ShotOwner = 0;
  s.BallX = s.TargetX = 100, s.BallY = s.TargetY = 100;
  EXPECT_TRUE(UpdateCannonShots(cannon_));
  EXPECT_EQ(Buildings[enemy].Condition, 999 - 60 - 8 * 30);
  EXPECT_EQ(Buildings[own].Condition, 999);
  EXPECT_EQ(Figures[near].HitPoints, 999 - 75);
  EXPECT_EQ(Figures[mine].HitPoints, 999 - 75);
  EXPECT_EQ(Figures[frail].Owner, NoOwner);  // released
}

TEST_F(CannonShotsTest, AtTheMapEdgeOnlyThePartInsideIsHit) {
  ASSERT_TRUE(PlaceBuilding(0, 2, 1, 0, btBauernhof));  // cells 0..2 x 0..2
  const int32_t enemy = GetMapBuilding(0, 0);
  Buildings[enemy].Condition = 999;
  TCannonShot& s = CannonShots[2][cannon_];
  s.Flying = s.Arrived = 1;
  s.TargetTileX = s.TargetTileY = 0;
  s.ShotOwner = 0;
  UpdateCannonShots(cannon_);
  EXPECT_EQ(Buildings[enemy].Condition, 999 - (60 + 3 * 30 + 5 * 15));
}

TEST_F(CannonShotsTest, AClientSeesTheShotButLeavesTheDamageToTheHost) {
  NetworkGame = 1;
  IsHost = 0;
  const int32_t f = CreateFigure(CannonX + 3 + 4, CannonY - 2, 1, ftBauer);
  ASSERT_TRUE(Aim(1, 4, 0));
  CannonShots[1][cannon_].TargetTileX = Figures[f].X;
  ASSERT_GT(FlyToImpact(), 0);
  EXPECT_EQ(Figures[f].HitPoints, 999);
  EXPECT_EQ(CannonShots[1][cannon_].Exploding, 1);
}

TEST_F(CannonShotsTest, ACannonsShotsGoWithItAndWithANewGame) {
  ASSERT_TRUE(Aim(0, 0, -5));
  ASSERT_TRUE(Aim(2, -2, 5));
  ClearCannonSlot(cannon_);
  for (int32_t shot = 0; shot < ShotsPerCannon; ++shot) {
    EXPECT_EQ(CannonShots[shot][cannon_].Flying, 0);
    EXPECT_EQ(CannonShots[shot][cannon_].ShotOwner, NoOwner);
  }
  ASSERT_TRUE(Aim(1, 3, 0));
  ResetCannonShots();
  EXPECT_EQ(CannonShots[1][cannon_].Flying, 0);
  EXPECT_FALSE(UpdateCannonShots(cannon_));
  ClearCannonSlot(-1);
  ClearCannonSlot(CannonSlots);  // out of the table: nothing
}

TEST_F(CannonShotsTest, TheMapViewAimsFromTheBuildingsPlace) {
  ViewState.ScrollX = 20 * 28;
  ASSERT_TRUE(AimCannonAt(1, cannon_, CannonX + 3 + 5, CannonY - 2));
  const TCannonShot& s = CannonShots[1][cannon_];
  EXPECT_EQ(s.TargetTileX, CannonX + 8);
  EXPECT_EQ(s.TargetTileY, CannonY - 2);
  EXPECT_EQ(s.AimScrollX, 20 * 28);
  EXPECT_FALSE(AimCannonAt(1, 0, 10, 10));
  EXPECT_FALSE(AimCannonAt(7, cannon_, 10, 10));
}

}  // namespace
