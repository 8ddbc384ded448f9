// The map's life: the population at a game start (water creatures, birds, wild
// animals), the sprite objects' movement, the birds' routes, the animals'
// wandering and the month step.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "fixtures/MapFixture.h"
#include "fixtures/WorldFixture.h"
#include "graphics/FrameRandom.h"
#include "graphics/FrameState.h"
#include "shell/GameTick.h"
#include "shell/MapLifeOutcalls.h"
#include "shell/MapPopulation.h"
#include "shell/ShellState.h"
#include "shell/SpriteRoutes.h"
#include "shell/Wildlife.h"
#include "simulation/Calendar.h"
#include "simulation/ScenarioStart.h"
#include "world/Figures.h"
#include "world/MapLayers.h"

namespace {

// One recorded outcall. In StartFigures the fields are x, y and figure type; in MoveOrders they
// are figure, target x and target y.
struct TListed {
  int32_t A, B, C;
};
std::vector<TListed> StartFigures, MoveOrders;
// Both counters run over a whole test. MoveOrdersAdded keeps rising when the code clears the order
// list, so it can be set against the number of sends.
int32_t MoveOrderSends = 0, MoveOrdersAdded = 0;

class MapLifeTest : public ::testing::Test {
 protected:
  // Also called by hand for each case of the wander test, so it must reset everything a case can
  // leave behind, the lists, counters and seeds included.
  void SetUp() override {
    fixture::ResetWorld();
    NetworkGame = 0;
    IsHost = 0;
    for (auto& o : SpriteObjects) o = TSpriteObject{};
    SpriteObjectCount = 0;
    StartFigures.clear();
    MoveOrders.clear();
    MoveOrderSends = MoveOrdersAdded = 0;
    MapLifeOutcalls.ClearStartFigureList = [] { StartFigures.clear(); };
    MapLifeOutcalls.AddStartFigure = [](int32_t x, int32_t y, int32_t t) { StartFigures.push_back({x, y, t}); };
    MapLifeOutcalls.ClearMoveOrderList = [] { MoveOrders.clear(); };
    MapLifeOutcalls.AddMoveOrder = [](int32_t f, int32_t x, int32_t y) {
      MoveOrders.push_back({f, x, y});
      ++MoveOrdersAdded;
    };
    MapLifeOutcalls.SendMoveOrders = [] { ++MoveOrderSends; };
    // Fixed seeds make every run repeat. The tests also compare AuthorityRandom's state before and
    // after a call to learn whether anything was drawn from it.
    FrameRandom.Seed(99);
    AuthorityRandom.Seed(7);
  }
  void TearDown() override {
    // The recorders write to this file's lists, so they must not stay bound for other tests.
    MapLifeOutcalls = UnboundMapLifeOutcalls();
    NetworkGame = 0;
    IsHost = 0;
  }
  static void WaterBlock(int32_t x, int32_t y, int32_t w, int32_t h) {
    for (int32_t i = x; i < x + w; ++i)
      for (int32_t j = y; j < y + h; ++j) SetMapGround(i, j, WaterTile);
  }
  // Returns the slots in ascending order, which the host test relies on when it compares them one
  // by one with StartFigures. Slot 0 is left out because 0 in the figure layer means an empty
  // tile.
  static std::vector<int32_t> Animals() {
    std::vector<int32_t> found;
    for (int32_t f = 1; f < FigureSlots; ++f)
      if (Figures[f].Owner != NoOwner && Figures[f].Type >= ftBaer && Figures[f].Type <= ftFrosch) found.push_back(f);
    return found;
  }
};

TEST_F(MapLifeTest, AGeneratedScenarioGetsCreaturesOnWaterAndAnimalsOnFreeGround) {
  TTempHome home;
  fixture::ResetWorld();
  StartSampleGame(home, 3, 4711);
  // Taken before PopulateMap, because the animals it places occupy their tiles and would no longer
  // count as free ground.
  std::set<std::pair<int32_t, int32_t>> freeBefore;
  for (int32_t x = 0; x < MapSize; ++x)
    for (int32_t y = 0; y < MapSize; ++y)
      if (GetMapTerrain(x, y) == 255 && GetMapBuilding(x, y) == NoBuilding && GetMapFigure(x, y) == 0)
        freeBefore.insert({x, y});
  PopulateMap(true);

  EXPECT_EQ(SpriteObjectCount, PopulatedSpriteObjects);
  ASSERT_GT(WaterTileCount, MinWaterTilesForCreatures);
  for (int32_t n = 1; n <= 12; ++n) {
    const TSpriteObject& o = SpriteObjects[n];
    SCOPED_TRACE(n);
    EXPECT_EQ(o.Active, 1);
    // Checks both directions at once: slots 1 to 3 must hold a kind above 2, slots 4 to 12 a kind
    // of at most 2.
    EXPECT_EQ(o.Kind <= 2, n > 3);
    // Sprite positions are in pixels and a tile is 28 wide and 20 high, so the divisions give the
    // tile.
    EXPECT_TRUE(IsWaterPlace(o.X / 28, o.Y / 20));
  }
  for (int32_t n : {15, 16}) {
    EXPECT_EQ(SpriteObjects[n].Kind, 4);
    EXPECT_EQ(SpriteObjects[n].X, SpriteRoutes[n - 15][0].X);  // on its route's first point
  }
  int32_t perType[3] = {};
  for (const int32_t f : Animals()) {
    const TFigureRecord& a = Figures[f];
    EXPECT_TRUE(freeBefore.count({a.X, a.Y})) << "animal " << f << " at " << a.X << "," << a.Y;
    EXPECT_EQ(a.Owner, 0);
    // The index stays within the array only because Animals() returns nothing but the types from
    // ftBaer to ftFrosch.
    ++perType[a.Type - ftBaer];
  }
  for (const int32_t n : perType) {
    EXPECT_GE(n, 3);
    EXPECT_LE(n, 6);
  }
  EXPECT_TRUE(StartFigures.empty());  // a single game lists nothing
}

TEST_F(MapLifeTest, LittleWaterGivesOnlyBirdsAndALoadedGameNoAnimals) {
  WaterBlock(50, 50, 5, 10);  // exactly 50 tiles: not more than 50
  PopulateMap(false);
  EXPECT_EQ(WaterTileCount, 50);
  for (int32_t n = 1; n <= 12; ++n) EXPECT_EQ(SpriteObjects[n].Active, 0) << n;
  EXPECT_EQ(SpriteObjects[15].Kind, 4);
  EXPECT_EQ(SpriteObjects[16].Kind, 4);
  EXPECT_TRUE(Animals().empty());
}

TEST_F(MapLifeTest, TheHostListsItsAnimalsAndAClientPlacesNone) {
  NetworkGame = 1;
  IsHost = 1;
  PopulateMap(true);
  const std::vector<int32_t> animals = Animals();
  // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
  ASSERT_EQ(StartFigures.size(), animals.size());
  for (size_t i = 0; i < animals.size(); ++i) {
    EXPECT_EQ(StartFigures[i].A, Figures[animals[i]].X);
    EXPECT_EQ(StartFigures[i].C, Figures[animals[i]].Type);
  }
  // The second half plays the client on a fresh world. StartFigures still holds the host's
  // entries, and they go only through the ClearStartFigureList outcall, so a client has to clear
  // the list too.
  fixture::ResetWorld();
  NetworkGame = 1;
  IsHost = 0;
  PopulateMap(true);
  EXPECT_TRUE(Animals().empty());
  EXPECT_TRUE(StartFigures.empty());
}

TEST_F(MapLifeTest, AFullMapOrAMapWithoutAWaterPlaceEndsTheSearches) {
  for (auto& cell : TerrainLayer.Cells) cell = 40;                         // no free ground anywhere
  for (int32_t x = 0; x < MapSize; x += 2) SetMapGround(x, 7, WaterTile);  // 112 tiles, no 2 x 2 block
  // The water count passes the minimum, so the search for creature places does start and has to
  // give up by itself; a search without a limit would hang here.
  PopulateMap(true);
  EXPECT_GT(WaterTileCount, MinWaterTilesForCreatures);
  for (int32_t n = 1; n <= 12; ++n) EXPECT_EQ(SpriteObjects[n].Active, 0) << n;
  EXPECT_TRUE(Animals().empty());
}

struct TStepCase {
  TRoutePoint From, To, Step;
};

TEST_F(MapLifeTest, RouteStepsFollowTheLongerAxis) {
  // The shorter axis moves one pixel a tick and the longer one the whole part of the ratio: -100
  // by 30 gives -3 and 1. When one axis has no distance the other moves by one whatever its
  // length, as in 5 to 60, so there is no division by zero.
  const TStepCase cases[] = {
      {{0, 0}, {100, 10}, {10, 1}}, {{0, 0}, {-100, 30}, {-3, 1}}, {{0, 0}, {20, -100}, {1, -5}},
      {{0, 0}, {40, 40}, {1, 1}},   {{0, 0}, {0, 0}, {0, 0}},      {{5, 5}, {5, 60}, {0, 1}},
      {{5, 5}, {-23, 5}, {-1, 0}},
  };
  for (const TStepCase& c : cases) {
    const TRoutePoint s = RouteStep(c.From, c.To);
    EXPECT_EQ(s.X, c.Step.X) << c.To.X << "," << c.To.Y;
    EXPECT_EQ(s.Y, c.Step.Y) << c.To.X << "," << c.To.Y;
  }
}

TEST_F(MapLifeTest, RoutesAreClosedPathsOfTileCornersOverTheMap) {
  EXPECT_EQ(SpriteRoutes[0][0].X, 6020);
  EXPECT_EQ(SpriteRoutes[3][2].Y, 4080);
  for (const auto& route : SpriteRoutes)
    for (const TRoutePoint& p : route) {
      EXPECT_EQ(p.X % 28, 0);
      EXPECT_EQ(p.Y % 20, 0);
      // The limits are tile corners: 6216 is column 222 and 4440 is row 222, while 80 is row 4.
      EXPECT_TRUE(p.X >= 0 && p.X <= 6216 && p.Y >= 80 && p.Y <= 4440) << p.X << "," << p.Y;
    }
}

// A bird flies its whole route: each point is reached, after 254 comes 0, and the
// heading turns one code a tick.
TEST_F(MapLifeTest, ABirdFliesItsRouteRoundAndTurnsStepByStep) {
  PopulateMap(false);
  TSpriteObject& bird = SpriteObjects[15];
  int32_t laps = 0, last = RoutePositions[0], ticks = 0;
  int32_t previous = bird.Direction;
  // The tick limit makes a bird that never gets round fail the lap check below instead of looping
  // forever.
  while (laps < 1 && ticks < 200000) {
    StepRouteObjects();
    ++ticks;
    // The turn modulo 8, with 8 added to keep it from going negative: 7 to 0 gives 1, one code up,
    // and 0 to 7 gives 7, one code down.
    const int32_t d = (bird.Direction - previous + 8) % 8;
    EXPECT_TRUE(d == 0 || d == 1 || d == 7 || bird.TurnState == 0) << "tick " << ticks;
    previous = bird.Direction;
    if (RoutePositions[0] != last) {
      EXPECT_EQ(RoutePositions[0], NextRoutePoint(last));
      if (RoutePositions[0] == 0) ++laps;
      last = RoutePositions[0];
    }
  }
  EXPECT_EQ(laps, 1);
  // Only near the point: the bird moves in whole steps and need not land exactly on it.
  EXPECT_NEAR(bird.X, SpriteRoutes[0][0].X, 64);
}

TEST_F(MapLifeTest, AHeadingChangeOfMoreThanOneCodeTakesSeveralTicks) {
  // The only bird here sits in slot 1 and still flies route 0, as slot 15 does on a populated map.
  SpriteObjectCount = 1;
  TSpriteObject& bird = SpriteObjects[1];
  bird.Kind = 4;
  bird.Direction = 0;
  RoutePositions[0] = 0;
  // Heading codes run clockwise from 0, straight up, as y grows downwards: {1, 1} is 3, {0, 1} is
  // 4 and {-1, 0} is 6.
  RouteSteps[0][0] = {0, 1};  // straight down: code 4
  StepRouteObjects();
  EXPECT_EQ(bird.TurnState, 1);  // 4 lies above 3: down the codes, 0 -> 7
  EXPECT_EQ(bird.Direction, 7);
  StepRouteObjects();
  StepRouteObjects();
  EXPECT_EQ(bird.Direction, 5);
  StepRouteObjects();
  EXPECT_EQ(bird.Direction, 4);
  EXPECT_EQ(bird.TurnState, 0);
  // Indexed by the current position, since the ticks above may have moved the bird on to another
  // route point.
  RouteSteps[0][RoutePositions[0]] = {1, 1};  // one code off: at once
  StepRouteObjects();
  EXPECT_EQ(bird.Direction, 3);
  bird.Direction = 1;
  RouteSteps[0][RoutePositions[0]] = {-1, 0};  // 6 from 1: 6 > 1 and above 3, down: 0, 7, 6
  StepRouteObjects();
  EXPECT_EQ(bird.Direction, 0);
}

TEST_F(MapLifeTest, ASharkNeverLeavesTheWater) {
  WaterBlock(100, 100, 12, 12);
  SpriteObjectCount = 1;
  TSpriteObject& shark = SpriteObjects[1];
  shark = TSpriteObject{};
  shark.Kind = 3;
  // Starts on its own target, which counts as stopped, so the shark is free to choose a new one.
  shark.X = shark.TargetX = 105 * 28;
  shark.Y = shark.TargetY = 105 * 20;
  std::set<std::pair<int32_t, int32_t>> targets;
  for (int32_t i = 0; i < 20000; ++i) {
    // Read before the move, because the check below needs to know whether the shark was still
    // under way when its target changed.
    const int32_t tx = shark.TargetX, ty = shark.TargetY;
    const bool stopped = shark.X == tx && shark.Y == ty;
    MoveSpriteObjects();
    ASSERT_TRUE(IsWaterTile(shark.X / 28, shark.Y / 20)) << i;
    if (!stopped && (shark.TargetX != tx || shark.TargetY != ty)) {
      // Only a stop on an axis, never a new target while moving.
      EXPECT_TRUE(shark.TargetX == shark.X || shark.TargetY == shark.Y);
    }
    targets.insert({shark.TargetX, shark.TargetY});
  }
  // Guards against a shark that passes the water check merely by standing still.
  EXPECT_GT(targets.size(), 20u);
}

TEST_F(MapLifeTest, AFishVanishesAfterItsJumpAndComesUpAgainNearby) {
  WaterBlock(30, 30, 8, 8);
  SpriteObjectCount = 1;
  TSpriteObject& fish = SpriteObjects[1];
  fish = TSpriteObject{};
  fish.Kind = 1;
  fish.Active = 1;
  fish.FrameCount = 13;
  fish.X = 33 * 28, fish.Y = 33 * 20;
  // Frames are set by hand because MoveSpriteObjects does not advance them. With 13 frames the
  // last is 12: at 11 the fish stays, at 12 the jump is over and it vanishes.
  fish.Frame = 11;
  MoveSpriteObjects();
  EXPECT_EQ(fish.Active, 1);
  fish.Frame = 12;
  MoveSpriteObjects();
  EXPECT_EQ(fish.Active, 0);
  int32_t tries = 0;
  while (!fish.Active && tries < 5000) {
    MoveSpriteObjects();
    ++tries;
  }
  ASSERT_EQ(fish.Active, 1);
  EXPECT_GT(tries, 1);
  EXPECT_TRUE(IsWaterPlace(fish.X / 28, fish.Y / 20));
  EXPECT_EQ(fish.Frame, 0);
  // The kind may differ from the one before the jump, but it stays among the kinds up to 2.
  EXPECT_LE(fish.Kind, 2);
}

TEST_F(MapLifeTest, FramesRunThroughTheirCountAndStartAgain) {
  SpriteObjectCount = 2;
  SpriteObjects[1].FrameCount = 7;
  SpriteObjects[1].Frame = 6;
  SpriteObjects[2].FrameCount = 13;
  SpriteObjects[2].Frame = 3;
  // 6 + 1 reaches the count of 7 and wraps to 0; 3 + 1 is still below 13. Each object wraps at its
  // own count.
  AnimateSpriteObjects();
  EXPECT_EQ(SpriteObjects[1].Frame, 0);
  EXPECT_EQ(SpriteObjects[2].Frame, 4);
}

// Moves expects targets changed directly in the figures, Sends expects orders handed to the
// outcalls.
struct TWanderCase {
  int32_t Network;
  uint8_t Host;
  bool Moves, Sends;
};

// The host only lists its orders: they reach every machine, its own too, through
// the list it sends.
TEST_F(MapLifeTest, OnlyTheSingleGameAndTheHostMakeTheAnimalsWander) {
  for (const TWanderCase c :
       {TWanderCase{0, 0, true, false}, TWanderCase{1, 1, false, true}, TWanderCase{1, 0, false, false}}) {
    SCOPED_TRACE(c.Network * 10 + c.Host);
    // Gives each case new figures, counters and seeds. It also zeroes NetworkGame and IsHost, so
    // the case's values must be set after it.
    SetUp();
    for (int32_t i = 0; i < 40; ++i) CreateFigure(60 + i, 60 + (i % 3), 0, ftBaer + i % 3);
    NetworkGame = c.Network;
    IsHost = c.Host;
    // Read after the figures are created, so that only draws made by WanderAnimals can change it.
    const uint64_t authority = AuthorityRandom.State();
    for (int32_t i = 0; i < 50; ++i) WanderAnimals();
    bool moved = false;
    // Looks at the x axis only, so a purely vertical move does not show; one animal sent sideways
    // is enough.
    for (const int32_t f : Animals()) moved = moved || Figures[f].TargetX != Figures[f].X;
    EXPECT_EQ(moved, c.Moves);
    EXPECT_EQ(AuthorityRandom.State() != authority, c.Moves || c.Sends);  // a client draws nothing
    EXPECT_EQ(MoveOrderSends > 0, c.Sends);
    EXPECT_LE(MoveOrderSends, MoveOrdersAdded);  // a pass without orders sends nothing
  }
}

TEST_F(MapLifeTest, WanderOffsetsKeepTheirReach) {
  for (const int32_t m : {32, 17, 13}) {
    int32_t dx = 0, dy = 0;
    std::set<int32_t> directions;
    for (int32_t i = 0; i < 2000; ++i) {
      PickWanderOffset(dx, dy, m);
      EXPECT_TRUE(dx != 0 || dy != 0);
      EXPECT_LE(std::abs(dx), 32 + m);
      EXPECT_LE(std::abs(dy), 26 + m + 3);
      // m is also the least sideways distance unless there is none: for 13, dx is 0 or between 13
      // and 45 either way.
      EXPECT_TRUE(dx == 0 || std::abs(dx) >= m);
      directions.insert(MovementMask(dx, dy));
    }
    // All eight directions must turn up, the four straight ones included, where one offset is 0.
    EXPECT_EQ(directions.size(), 8u);
  }
}

// The clock moves the birds on every tick and the frames on every third tick,
// paused or not; the animals wander on the step ticks of a running game only, as
// the world's clock stands in a pause.
TEST_F(MapLifeTest, TheClockDrivesTheMapsLifeEvenWhilePaused) {
  PopulateMap(true);
  StartingUp = 0;
  GamePaused = 1;
  // Zeroed counters fix which ticks are third ticks: twelve ticks then hold exactly four.
  TickCounters = TTickCounters{};
  const uint64_t authority = AuthorityRandom.State();
  const int32_t birdX = SpriteObjects[15].X, frame = SpriteObjects[15].Frame;
  for (int32_t i = 0; i < 12; ++i) GameTick();
  GamePaused = 0;
  // Holds because the bird is still on the first leg of its route after twelve ticks, so the same
  // step applies to each.
  EXPECT_EQ(SpriteObjects[15].X, birdX + 12 * RouteSteps[0][0].X);
  EXPECT_EQ(SpriteObjects[15].Frame, (frame + 4) % 7);
  EXPECT_EQ(AuthorityRandom.State(), authority);  // no animal was sent anywhere
  for (int32_t i = 0; i < 12; ++i) GameTick();
  EXPECT_NE(AuthorityRandom.State(), authority);  // running, the animals wander
}

TEST_F(MapLifeTest, TheMonthStepWrapsIntoTheNextYear) {
  // Months count from 0, so 11 is the last one and the year changes on the step from 11 to 0.
  GameState.Month = 10;
  GameState.Year = 1200;
  AdvanceMonth();
  EXPECT_EQ(GameState.Month, 11);
  AdvanceMonth();
  EXPECT_EQ(GameState.Month, 0);
  EXPECT_EQ(GameState.Year, 1201);
}

}  // namespace
