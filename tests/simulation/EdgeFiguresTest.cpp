// The boats at the map's edge: entry points, footprints, pixel steps, a trade
// boat's whole journey, fishing boats, and the records' bounds.
#include "simulation/EdgeFigures.h"

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

#include "fixtures/WorldFixture.h"
#include "simulation/BoatOutcalls.h"
#include "simulation/BoatSteps.h"
#include "world/Figures.h"
#include "world/GameFlags.h"
#include "world/SoundOutcalls.h"
#include "world/ViewState.h"

namespace {

// The outcall lambdas in SetUp capture nothing, so what they record has to live at namespace
// scope. SetUp empties these recorders before each case.
std::vector<int32_t> Sounds;
int32_t BuyPageShown = 0;
// Each entry is an outcall's name with the figure type it carried, or 0 for "clear" and "send".
// One list for all three keeps their order, which the network test compares as a whole.
std::vector<std::pair<std::string, int32_t>> NetCalls;

// A seller of NoOwner marks a free entry, the same mark UsedEntries looks for. Starting with both
// tables free means that an entry counted after an arrival was written by the boat.
void EmptyHarbourTables() {
  for (TOfferEntry* table : {GameState.HarbourSellOffers, GameState.HarbourBuyRequests})
    for (int32_t i = 0; i < OfferSlots; ++i) table[i] = TOfferEntry{NoOwner, NoOwner, 0, 0, i, 0};
}

// The parameter is a reference to the whole array, not a pointer, because std::begin and std::end
// need its length.
int32_t UsedEntries(const TOfferEntry (&table)[OfferSlots]) {
  return static_cast<int32_t>(
      std::count_if(std::begin(table), std::end(table), [](const TOfferEntry& e) { return e.Seller != NoOwner; }));
}

class EdgeFiguresTest : public testing::Test {
 protected:
  // Several tests also call this by hand for each row of their tables, with no TearDown in
  // between. It must therefore put back everything a row can change: world, boat records, entry
  // points, flags and recorders.
  void SetUp() override {
    fixture::ResetWorld();
    ViewState.EdgeFigureCount = 0;
    for (auto& r : ViewState.EdgeFigures) r = TEdgeFigureRecord{};
    ResetEdgeFigures();
    // A fixed seed gives each run the same draws, so a failure in one of the long journeys can be
    // repeated.
    SeedGameStreams(77);
    GamePaused = 0;
    NetworkGame = 0;
    IsHost = 0;
    GameSpeed = 5;
    GameState.LastPlayerIndex = 3;
    Sounds.clear();
    BuyPageShown = 0;
    NetCalls.clear();
    SoundOutcalls.PlaySoundEffect = [](int32_t id) { Sounds.push_back(id); };
    // Starting from the unbound table drops whatever an earlier case had bound; the four outcalls
    // watched here are then set on top of it.
    BoatOutcalls = UnboundBoatOutcalls();
    BoatOutcalls.ShowHarbourBuyPage = [] { ++BuyPageShown; };
    BoatOutcalls.ClearEdgeSpawnList = [] { NetCalls.push_back({"clear", 0}); };
    BoatOutcalls.AddEdgeSpawn = [](int32_t, int32_t, int32_t, int32_t type) { NetCalls.push_back({"add", type}); };
    BoatOutcalls.SendEdgeSpawns = [] { NetCalls.push_back({"send", 0}); };
  }
  void TearDown() override {
    // The boat records and the outcalls are globals that outlive the fixture. Left as they are,
    // later tests would find old boats and go on writing into this file's recorders.
    BoatOutcalls = UnboundBoatOutcalls();
    ViewState.EdgeFigureCount = 0;
    for (auto& r : ViewState.EdgeFigures) r = TEdgeFigureRecord{};
    ResetEdgeFigures();
    fixture::UnbindOutcalls();
  }

  // Width and height are counts, so Water(221, 0, 3, MapSize) covers columns 221 to 223. Ground
  // and terrain are set together for each cell.
  static void Water(int32_t x0, int32_t y0, int32_t width, int32_t height) {
    for (int32_t x = x0; x < x0 + width; ++x)
      for (int32_t y = y0; y < y0 + height; ++y) {
        SetMapGround(x, y, OpenWaterGround);
        SetMapTerrain(x, y, 128);
      }
  }

  // The target equals the position, so the boat starts with nowhere to go, and the cleared record
  // puts it at pixel (0, 0) of its tile. The slot goes into the map as well, since record and map
  // must name the same figure.
  static int32_t Boat(int32_t slot, int32_t x, int32_t y, int32_t type, int32_t owner = 0) {
    auto& f = Figures[slot];
    f = TFigureRecord{};
    f.Owner = static_cast<uint16_t>(owner);
    f.Type = static_cast<uint16_t>(type);
    f.X = f.TargetX = x;
    f.Y = f.TargetY = y;
    SetMapFigure(x, y, static_cast<uint16_t>(slot));
    return slot;
  }

  // A "Hafen" of the player whose cells cover (x..x+2, y-2..y).
  static void Harbour(int32_t player, int32_t x, int32_t y, int32_t slot = 7) {
    // A harbour is described in four places that have to agree: the building record, the map
    // cells, the player's harbour position and the building count. Harbour(0, 100, 40) fills
    // columns 100 to 102 and rows 38 to 40.
    auto& b = Buildings[slot];
    b.Owner = static_cast<uint16_t>(player);
    b.Type = btHafen;
    b.X = static_cast<uint16_t>(x);
    b.Y = static_cast<uint16_t>(y);
    for (int32_t cx = x; cx < x + 3; ++cx)
      for (int32_t cy = y - 2; cy <= y; ++cy) SetMapBuilding(cx, cy, static_cast<uint16_t>(slot));
    GameState.HarbourPositions[player] = THarbourPosition{x, y, slot};
    Players[player].BuildingCounts[btHafen] = 1;
  }

  template <typename TDone>
  static int32_t MovesUntil(TDone done, int32_t limit) {
    // Returns how many calls were needed, counted from 1 because the condition is tested after a
    // move, or -1 when the limit runs out. A result above 0 thus means that it happened at all,
    // and a stuck boat fails the test instead of hanging it.
    for (int32_t call = 1; call <= limit; ++call) {
      MoveEdgeFigures();
      if (done()) return call;
    }
    return -1;
  }
};

std::deque<int32_t> Draws;
// The range asked for is ignored, so a script may hold a value outside it, such as the 8 in the
// wander table. A script that has run out gives 0.
int32_t ScriptedDraw(int32_t) {
  const int32_t v = Draws.empty() ? 0 : Draws.front();
  if (!Draws.empty()) Draws.pop_front();
  return v;
}

}  // namespace

TEST_F(EdgeFiguresTest, AnEntryPointNeedsSevenWaterCells) {
  SetEdgeEntryPoint(6, 3, 40, 1);
  EXPECT_FALSE(EdgeEntryPoints[3].Usable);
  SetEdgeEntryPoint(7, 3, 40, 1);
  EXPECT_TRUE(EdgeEntryPoints[3].Usable);
  EXPECT_EQ(EdgeEntryPoints[3].X, 40);
  SetEdgeEntryPoint(9, 32, 40, 1);  // no such entry: nothing happens
  SetEdgeEntryPoint(9, -1, 40, 1);

  // The same on a map: three rows of sea along the top give nine water cells per
  // block, two rows only six.
  for (int32_t rows : {3, 2}) {
    SCOPED_TRACE(rows);
    SetUp();
    Water(0, 0, MapSize, rows);
    ChooseEdgeEntryPoints();
    for (int32_t e = 0; e < EdgeEntryPointCount; ++e) {
      // Only the top rows are water, so just entries 0 to 7, those of the top edge, can qualify.
      // Three rows give 3 x 3 = 9 cells, two give 3 x 2 = 6, one short of the seven needed.
      EXPECT_EQ(EdgeEntryPoints[e].Usable, rows == 3 && e < 8) << e;
      if (EdgeEntryPoints[e].Usable) {
        // The entry point is the middle of its block: rows 0 to 2 give row 1.
        EXPECT_EQ(EdgeEntryPoints[e].Y, 1);
      }
    }
  }
}

TEST_F(EdgeFiguresTest, EntryPointsOnASmallWaterMapRepeatWithTheSeed) {
  Water(0, 0, 3, MapSize);    // the west coast
  Water(221, 0, 3, MapSize);  // the east coast
  ChooseEdgeEntryPoints();
  std::vector<std::pair<int32_t, int32_t>> first;
  for (int32_t e = 0; e < EdgeEntryPointCount; ++e) {
    const auto& p = EdgeEntryPoints[e];
    // Entries 16 to 23 belong to the east coast and those from 24 on to the west. Each strip is
    // exactly one block wide, so the middle columns are 222 (of 221 to 223) and 1 (of 0 to 2).
    const bool side = (e >= 16 && e < 24) || e >= 24;
    EXPECT_EQ(p.Usable, side) << e;
    if (e >= 16 && e < 24) {
      EXPECT_EQ(p.X, 222);
    }
    if (e >= 24) {
      EXPECT_EQ(p.X, 1);
    }
    // Unusable entries are kept too, so the second choice has to match in all of them.
    first.push_back({p.X, p.Y});
  }
  // A loaded game chooses them again from the same seed and finds the same.
  ResetEdgeFigures();
  ChooseEdgeEntryPoints();
  for (int32_t e = 0; e < EdgeEntryPointCount; ++e)
    EXPECT_EQ(std::make_pair(EdgeEntryPoints[e].X, EdgeEntryPoints[e].Y), first[e]);
}

TEST_F(EdgeFiguresTest, NearestEntryPointSkipsThoseCloserThanFiveColumns) {
  // Taking the rows in turn: from (100, 40) the entry at column 104 is only 4 columns off and is
  // passed over for column 50. From (10, 100) the west entry is 9 columns off and wins. From (3,
  // 100) it is 2 columns off and drops out. From (104, 3) the entry straight above is 0 columns
  // off, however near it is.
  const struct {
    int32_t X, Y, EntryX, EntryY;
  } cases[] = {{100, 40, 50, 1}, {10, 100, 1, 100}, {3, 100, 50, 1}, {104, 3, 50, 1}};
  SetEdgeEntryPoint(9, 0, 50, 1);
  SetEdgeEntryPoint(9, 1, 104, 1);
  SetEdgeEntryPoint(9, 24, 1, 100);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    int32_t x = 0, y = 0;
    EXPECT_TRUE(NearestEdgeEntryPoint(c.X, c.Y, x, y));
    EXPECT_EQ(x, c.EntryX);
    EXPECT_EQ(y, c.EntryY);
  }
  ResetEdgeFigures();
  int32_t x = 0, y = 0;
  // With no usable entry the outputs are overwritten with -1, not left at the caller's values.
  EXPECT_FALSE(NearestEdgeEntryPoint(100, 100, x, y));
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
}

// Every type and facing against an obstacle on its first covered cell, and on a
// cell outside its footprint.
TEST_F(EdgeFiguresTest, FootprintsDecideWhereABoatFits) {
  enum TObstacle { Land, OwnBuilding, ForeignBuilding, OtherFigure, MarkedRock };
  for (int32_t type : {ftFischerboot, ftHandelsboot}) {
    for (int32_t facing = 1; facing <= 8; ++facing) {
      // The first covered and the first uncovered cell of the 4 x 4 footprint, searched row by
      // row; -1 means none was found. A footprint that fills all 16 cells has no free one, hence
      // the test before it is used.
      int32_t covered[2] = {-1, -1}, free[2] = {-1, -1};
      for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c) {
          int32_t* pick = BoatFootprintCovers(type, facing, c, r) ? covered : free;
          if (pick[0] < 0) pick[0] = c, pick[1] = r;
        }
      ASSERT_GE(covered[0], 0);
      for (TObstacle obstacle : {Land, OwnBuilding, ForeignBuilding, OtherFigure, MarkedRock}) {
        SCOPED_TRACE(testing::Message() << "type " << type << " facing " << facing << " obstacle " << obstacle);
        SetUp();
        Water(0, 0, MapSize, MapSize);
        const int32_t boat = Boat(5, 100, 100, type, 1);
        Buildings[20].Owner = 1;
        Buildings[21].Owner = 2;
        TBoatReport report;
        // The boat must fit on open water first; otherwise the refusal further down would prove
        // nothing about the obstacle.
        EXPECT_TRUE(CanBoatEnter(boat, facing, 110, 110, report));
        auto place = [&](int32_t x, int32_t y) {
          switch (obstacle) {
            case Land:
              SetMapGround(x, y, 1795);
              break;
            case OwnBuilding:
              SetMapBuilding(x, y, 20);
              break;
            case ForeignBuilding:
              SetMapBuilding(x, y, 21);
              break;
            case OtherFigure:
              SetMapFigure(x, y, 9);
              break;
            case MarkedRock:
              SetMapGround(x, y, 1795);
              SetMapObject(x, y, 4096 | 5);
              break;
          }
        };
        if (free[0] >= 0) {
          // The uncovered cell is tried before the covered one. The obstacle stays on the map, so
          // in the other order the boat would be refused whatever the uncovered cell held.
          place(110 + free[0], 110 + free[1]);
          EXPECT_TRUE(CanBoatEnter(boat, facing, 110, 110, report));
        }
        place(110 + covered[0], 110 + covered[1]);
        EXPECT_FALSE(CanBoatEnter(boat, facing, 110, 110, report));
        // The report tells why the boat was refused: a foreign building blocks like an own one but
        // does not set OwnBuilding, and the rock differs from plain land by the object on its
        // cell.
        EXPECT_EQ(report.OwnBuilding, obstacle == OwnBuilding);
        EXPECT_EQ(report.Object, obstacle == MarkedRock);
        EXPECT_FALSE(report.LeftMap);
        // Its own tile never blocks the boat.
        SetMapFigure(110 + covered[0], 110 + covered[1], 5);
        // Writing the boat's own slot 5 replaced figure 9, so in this case the obstacle itself is
        // gone. The other obstacles lie in other map data and are still there.
        if (obstacle == OtherFigure) {
          EXPECT_TRUE(CanBoatEnter(boat, facing, 110, 110, report));
        }
      }
      TBoatReport report;
      bool reaches = false;
      // At column 222 the footprint's columns 0 and 1 fall on 222 and 223, the last of the map.
      // Only a footprint that covers column 2 or 3 reaches past the edge.
      for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 2; c < 4; ++c) reaches = reaches || BoatFootprintCovers(type, facing, c, r);
      EXPECT_EQ(!CanBoatEnter(5, facing, 222, 10, report), reaches);
      EXPECT_EQ(report.LeftMap, reaches);
    }
  }
}

TEST_F(EdgeFiguresTest, OnePixelStepsWrapIntoTheNextTile) {
  // A tile is 28 pixels wide and 20 high. The north-east step from pixel (27, 0) leaves on both
  // axes at once: x wraps from 27 to 0 and the tile goes from 100 to 101, y wraps from 0 to 19 and
  // the tile goes from 100 to 99.
  const struct {
    const char* Name;
    bool (*Step)(int32_t, TBoatReport&);
    int32_t PixelX, PixelY, X, Y, NewPixelX, NewPixelY;
  } cases[] = {
      {"north from 0", StepBoatNorth, 5, 0, 100, 99, 5, 19},
      {"south from 19", StepBoatSouth, 5, 19, 100, 101, 5, 0},
      {"east from 27", StepBoatEast, 27, 5, 101, 100, 0, 5},
      {"west from 0", StepBoatWest, 0, 5, 99, 100, 27, 5},
      {"east inside the tile", StepBoatEast, 5, 5, 100, 100, 6, 5},
      {"north-east across both", StepBoatNorthEast, 27, 0, 101, 99, 0, 19},
      {"south-west", StepBoatSouthWest, 3, 19, 100, 101, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    Water(0, 0, MapSize, MapSize);
    const int32_t boat = Boat(5, 100, 100, ftHandelsboot);
    Figures[boat].PixelX = c.PixelX;
    Figures[boat].PixelY = c.PixelY;
    TBoatReport report;
    EXPECT_TRUE(c.Step(boat, report));
    EXPECT_EQ(Figures[boat].X, c.X);
    EXPECT_EQ(Figures[boat].Y, c.Y);
    EXPECT_EQ(Figures[boat].PixelX, c.NewPixelX);
    EXPECT_EQ(Figures[boat].PixelY, c.NewPixelY);
    EXPECT_EQ(GetMapFigure(c.X, c.Y), boat);
    // A boat that changed tiles must have cleared its old one, or a ghost would go on blocking it.
    // The step inside the tile is left out, as there the old tile is still its own.
    if (c.X != 100 || c.Y != 100) {
      EXPECT_EQ(GetMapFigure(100, 100), 0);
    }
  }
  SetUp();
  Water(0, 0, MapSize, MapSize);
  const int32_t edge = Boat(5, 40, 0, ftHandelsboot);
  TBoatReport report;
  EXPECT_FALSE(StepBoatNorth(edge, report));  // off the map
  EXPECT_EQ(Figures[edge].Y, 0);
}

TEST_F(EdgeFiguresTest, DirectionMasksAndStepsAgree) {
  // The mask adds 1 for west, 2 for east, 4 for north and 8 for south. From (10, 10) to (15, 3) is
  // east and north, 2 + 4 = 6; to (3, 30) is west and south, 1 + 8 = 9.
  EXPECT_EQ(DirectionToTarget(10, 10, 10, 10), 0);
  EXPECT_EQ(DirectionToTarget(10, 10, 5, 10), 1);
  EXPECT_EQ(DirectionToTarget(10, 10, 15, 3), 6);
  EXPECT_EQ(DirectionToTarget(10, 10, 3, 30), 9);
  Water(0, 0, MapSize, MapSize);
  const int32_t boat = Boat(5, 100, 100, ftHandelsboot);
  TEdgeFigureRecord rec{};
  rec.Figure = boat;
  TBoatReport report;
  // Mask 10 is 2 + 8, south-east, which is facing 4. The facing is written to the boat record and
  // to the figure, and both must agree.
  EXPECT_TRUE(StepEdgeFigure(rec, 10, report));
  EXPECT_EQ(rec.Facing, 4);
  EXPECT_EQ(Figures[boat].Direction, 4);
  EXPECT_FALSE(StepEdgeFigure(rec, 3, report));  // west and east at once names no direction
}

TEST_F(EdgeFiguresTest, WanderTargetsFollowTheDrawTable) {
  const struct {
    int32_t X, Y;
    std::initializer_list<int32_t> Script;
    int32_t TargetX, TargetY, Facing;
  } cases[] = {
      {1, 1, {0, 2, 4, 4}, 20, 18, 4},  // top-left corner: d from 1..3
      {1, 50, {0, 0, 1}, 1, 61, 5},     // left edge: d from 2..4
      {50, 1, {0, 1, 3, 0}, 70, 0, 2},  // top edge: d from 4..6; y below 0 becomes 0
      {50, 50, {7, 2, 1}, 35, 64, 6},   // d = 7
      {50, 50, {8, 3}, 37, 50, 7},      // d = 8 mod 8 = 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    SetUp();
    const int32_t boat = Boat(5, c.X, c.Y, ftFischerboot);
    TEdgeFigureRecord rec{};
    rec.Figure = boat;
    rec.Tries = 3;
    Draws.assign(c.Script.begin(), c.Script.end());
    int32_t tx = 0, ty = 0;
    PickWanderTarget(rec, c.X, c.Y, ScriptedDraw, tx, ty);
    // Target and facing have to describe the same way: from (50, 50) to (35, 64) is left and down,
    // facing 6, and to (37, 50) is straight left, facing 7.
    EXPECT_EQ(tx, c.TargetX);
    EXPECT_EQ(ty, c.TargetY);
    EXPECT_EQ(rec.Facing, c.Facing);
    EXPECT_EQ(Figures[boat].Direction, c.Facing);
    EXPECT_EQ(rec.Tries, 3);
  }
  TEdgeFigureRecord rec{};
  int32_t tx = 0, ty = 0;
  PickWanderTarget(rec, 70, 70, ScriptedDraw, tx, ty);  // nobody there
  EXPECT_EQ(tx, -1);
  EXPECT_EQ(ty, -1);
}

// A trade boat comes in, is heard and shown at its own harbour, waits, sails out
// and is gone; the next one waits for the countdown.
TEST_F(EdgeFiguresTest, ATradeBoatsWholeJourney) {
  EmptyHarbourTables();
  Water(0, 0, MapSize, 60);
  Harbour(0, 100, 40);
  SpawnEdgeFigures();
  // A reference, not a copy: the conditions below watch this record change while the boats move.
  const auto& rec = ViewState.EdgeFigures[0];
  ASSERT_EQ(rec.Active, 1);
  EXPECT_EQ(ViewState.EdgeFigureCount, 1);
  const int32_t boat = rec.Figure;
  EXPECT_EQ(Figures[boat].Type, ftHandelsboot);
  EXPECT_EQ(Figures[boat].X, rec.EntryX);
  EXPECT_EQ(Figures[boat].Y, rec.EntryY);
  EXPECT_EQ(rec.GoalX, 100);
  EXPECT_EQ(rec.GoalY, 40);
  const int32_t in = MovesUntil([&] { return rec.Returning == 1; }, 200000);
  // A tile is 28 pixels wide, so ten tiles at a pixel per call take 280 calls.
  EXPECT_GT(in, 28 * 10);  // a pixel per call, and the nearest entry is more than 10 tiles away
  EXPECT_EQ(Sounds, std::vector<int32_t>{56});
  EXPECT_EQ(BuyPageShown, 1);
  EXPECT_EQ(UsedEntries(GameState.HarbourSellOffers), 1);  // the boat brought a consignment and asks for one
  EXPECT_EQ(UsedEntries(GameState.HarbourBuyRequests), 1);
  EXPECT_GE(rec.Wait, 600);
  EXPECT_LE(rec.Wait, 1470);
  EXPECT_EQ(Figures[boat].TargetX, rec.EntryX);
  // The boat first sits out its wait of at least 600 calls, so it cannot be gone sooner.
  EXPECT_GT(MovesUntil([&] { return rec.Active == 0; }, 400000), 600);
  EXPECT_EQ(ViewState.EdgeFigureCount, 0);
  EXPECT_EQ(Figures[boat].Owner, NoOwner);
  EXPECT_GE(rec.SpawnCountdown, 100 * 12);
  EXPECT_LE(rec.SpawnCountdown, 119 * 12);
  const int32_t countdown = rec.SpawnCountdown;
  SpawnEdgeFigures();
  // Each call of SpawnEdgeFigures takes one off the countdown, and no boat appears while it runs.
  EXPECT_EQ(rec.SpawnCountdown, countdown - 1);
  EXPECT_EQ(rec.Active, 0);
}

TEST_F(EdgeFiguresTest, AnotherPlayersBoatDoesNotArriveAtAForeignHarbour) {
  EmptyHarbourTables();
  Water(0, 0, MapSize, 60);
  Harbour(1, 100, 40);
  SpawnEdgeFigures();
  const auto& rec = ViewState.EdgeFigures[1];
  ASSERT_EQ(rec.Active, 1);
  EXPECT_GT(MovesUntil([&] { return rec.Returning == 1; }, 200000), 0);
  EXPECT_TRUE(Sounds.empty());  // the local player neither hears nor sees it
  EXPECT_EQ(BuyPageShown, 0);
  EXPECT_EQ(UsedEntries(GameState.HarbourSellOffers), 1);  // yet it trades for its owner
}

TEST_F(EdgeFiguresTest, FishingBoatsSpawnWanderRestAndGoWithTheirHut) {
  Water(0, 0, MapSize, 80);
  GameState.FishingWater[2] = TFishingWater{1, {}, 60, 40};
  Players[2].BuildingCounts[btFischerhuette] = 1;
  // Player 2's fishing boat has record 6, behind the four records of the trade boats: 4 + 2.
  const auto& rec = ViewState.EdgeFigures[6];
  // A fishing boat need not appear on the first call, so the test calls until it does, with a
  // limit.
  int32_t calls = 0;
  while (rec.Active == 0 && ++calls < 5000) SpawnEdgeFigures();
  ASSERT_EQ(rec.Active, 1);
  EXPECT_EQ(ViewState.EdgeFigureCount, 1);
  const int32_t boat = rec.Figure;
  EXPECT_EQ(Figures[boat].Type, ftFischerboot);
  EXPECT_EQ(Figures[boat].Owner, 2);
  EXPECT_EQ(rec.SpotX, 60);
  std::set<std::pair<int32_t, int32_t>> tiles;
  bool rested = false;
  for (int32_t call = 0; call < 100000 && !rested; ++call) {
    MoveEdgeFigures();
    tiles.insert({Figures[boat].X, Figures[boat].Y});
    // Resting counts only at the fishing spot itself, (60, 40), with the wait just set to 150.
    rested = rec.Wait == 150 && Figures[boat].X == 60 && Figures[boat].Y == 40;
  }
  EXPECT_TRUE(rested);
  // More than 20 different tiles show that the boat really wandered and did not just rest where it
  // appeared.
  EXPECT_GT(tiles.size(), 20u);
  for (const auto& [x, y] : tiles) EXPECT_EQ(GetMapGround(x, y), OpenWaterGround);

  Players[2].BuildingCounts[btFischerhuette] = 0;  // the hut is gone
  MovesUntil([&] { return rec.Active == 0; }, 200);
  EXPECT_EQ(rec.Active, 0);
  EXPECT_EQ(Figures[boat].Owner, NoOwner);
  EXPECT_EQ(ViewState.EdgeFigureCount, 0);
}

TEST_F(EdgeFiguresTest, RecordsStayInTheirBounds) {
  Water(0, 0, MapSize, 60);
  for (int32_t p = 0; p < MaxPlayers; ++p) Harbour(p, 20 + 40 * p, 40, 7 + p);
  GameState.LastPlayerIndex = 9;  // as a damaged file could have it
  // These odd values are marks. Player index 8, which the too high last index would let in, would
  // reach record 8 for a trade boat and 4 + 8 = 12 for a fishing boat, and a countdown there would
  // no longer read the same.
  ViewState.EdgeFigures[8].SpawnCountdown = 4242;
  ViewState.EdgeFigures[12].SpawnCountdown = 4343;
  SpawnEdgeFigures();
  EXPECT_EQ(ViewState.EdgeFigureCount, 4);
  for (int32_t r = 0; r < 4; ++r) EXPECT_EQ(ViewState.EdgeFigures[r].Active, 1) << r;
  for (int32_t r = 4; r < EdgeFigureRecords; ++r) EXPECT_EQ(ViewState.EdgeFigures[r].Active, 0) << r;
  EXPECT_EQ(ViewState.EdgeFigures[8].SpawnCountdown, 4242);
  EXPECT_EQ(ViewState.EdgeFigures[12].SpawnCountdown, 4343);

  // A boat that is gone (sunk, or a file that does not fit) frees its record.
  RemoveFigure(ViewState.EdgeFigures[2].Figure);
  ViewState.EdgeFigures[3].Figure = 9999;
  MoveEdgeFigures();
  EXPECT_EQ(ViewState.EdgeFigures[2].Active, 0);
  EXPECT_EQ(ViewState.EdgeFigures[3].Active, 0);
  EXPECT_EQ(ViewState.EdgeFigureCount, 2);
}

TEST_F(EdgeFiguresTest, ARecordIsTakenOnlyWhenTheBoatWasCreated) {
  Water(0, 0, MapSize, 60);
  Harbour(0, 100, 40);
  // The entry points are chosen ahead of the spawn to learn where the boat will come in, so that
  // the tile can be occupied first.
  ChooseEdgeEntryPoints();
  int32_t ex = 0, ey = 0;
  ASSERT_TRUE(NearestEdgeEntryPoint(100, 40, ex, ey));
  SetMapFigure(ex, ey, 9);  // someone stands on the entry point
  Boat(9, ex, ey, ftFischerboot, 3);
  SpawnEdgeFigures();
  EXPECT_EQ(ViewState.EdgeFigures[0].Active, 0);
  EXPECT_EQ(ViewState.EdgeFigureCount, 0);
  // The list was emptied, but a boat that was not created is neither added nor sent.
  EXPECT_TRUE(NetCalls.size() == 1 && NetCalls[0].first == "clear");
}

TEST_F(EdgeFiguresTest, PauseAndTheNetworkRoleGateTheBoats) {
  Water(0, 0, MapSize, 60);
  Harbour(0, 100, 40);
  GamePaused = 1;
  SpawnEdgeFigures();
  MoveEdgeFigures();
  EXPECT_EQ(ViewState.EdgeFigureCount, 0);
  // The pause comes before everything else: not even the spawn list is emptied.
  EXPECT_TRUE(NetCalls.empty());
  GamePaused = 0;

  NetworkGame = 1;  // a client only empties its list
  SpawnEdgeFigures();
  EXPECT_EQ(ViewState.EdgeFigureCount, 0);
  ASSERT_EQ(NetCalls.size(), 1u);
  EXPECT_EQ(NetCalls[0].first, "clear");

  NetCalls.clear();
  IsHost = 1;  // the host spawns and sends
  SpawnEdgeFigures();
  EXPECT_EQ(ViewState.EdgeFigureCount, 1);
  const std::vector<std::pair<std::string, int32_t>> expected = {{"clear", 0}, {"add", ftHandelsboot}, {"send", 0}};
  EXPECT_EQ(NetCalls, expected);

  // A paused boat stays where it is.
  const int32_t boat = ViewState.EdgeFigures[0].Figure;
  // A copy of the whole record, pixels included. A boat under way moves a pixel per call, so even
  // one step during the pause would show.
  const TFigureRecord before = Figures[boat];
  GamePaused = 1;
  for (int32_t i = 0; i < 100; ++i) MoveEdgeFigures();
  EXPECT_EQ(std::memcmp(&Figures[boat], &before, sizeof before), 0);
  // TearDown does not set these flags itself, so the test puts them back for whatever runs next.
  GamePaused = 0;
  NetworkGame = 0;
  IsHost = 0;
}
