/*
 * Draws small maps as text, puts figures and buildings on them, sends a figure off and checks the
 * route that two walks around obstacles leave behind. A search fills GameState.RouteResult, index
 * 0 for the counter-clockwise walk and 1 for the clockwise one, and copies one of them into the
 * figure's entry in GameState.FigureRoute. The shorter walk wins, a tie goes to index 0, and index
 * 1 is kept when both fail. A text map starts at tile (10,10) unless an origin is given, so column
 * c of row r is tile (10 + c, 10 + r). The state is global, so tests that need a fresh world for
 * each case call SetUp() again themselves.
 */
#include "world/RouteSearch.h"

#include <algorithm>
#include <cstdlib>

#include "fixtures/TextMap.h"

namespace {

class RouteSearchTest : public TWorldTest {};

// Diagonal neighbours count, and a tile is not adjacent to itself, since its distance is 0.
bool Adjacent(TTile a, TTile b) { return std::max(std::abs(a.X - b.X), std::abs(a.Y - b.Y)) == 1; }

// Also true for a tile inside a footprint wider than one tile, so a test that wants a route to
// stop outside has to check the building layer as well.
bool NextToAny(TTile t, const std::vector<TTile>& tiles) {
  return std::any_of(tiles.begin(), tiles.end(), [&](TTile b) { return Adjacent(t, b); });
}

// Every step of a route goes to a neighbour of the one before.
void ExpectConnected(TTile start, const std::vector<TTile>& route) {
  // A route leaves out the tile the figure stands on, so its first entry is measured against
  // start.
  TTile at = start;
  for (TTile t : route) {
    EXPECT_TRUE(Adjacent(at, t)) << "(" << at.X << "," << at.Y << ") -> (" << t.X << "," << t.Y << ")";
    at = t;
  }
}

}  // namespace

TEST_F(RouteSearchTest, OpenFieldTakesTheChebyshevDistance) {
  TTextMap map({
      "........",
      ".S......",
      "........",
      "......T.",
      "........",
  });
  AddFigure(1, map.At('S'));
  SendToTile(1, map.At('T'));
  // S is (11,11) and T is (16,13): max(5, 2) = 5, the two rows being covered by diagonal steps.
  EXPECT_EQ(GameState.RouteResult[0].Length, 5);
  EXPECT_EQ(GameState.RouteResult[1].Length, 5);
  auto route = RouteOf(1);
  ASSERT_EQ(route.size(), 5u);
  EXPECT_EQ(route.back(), map.At('T'));
  ExpectConnected(map.At('S'), route);
  EXPECT_EQ(GameState.FigureRoute[1].WalkIndex, 0);
  EXPECT_EQ(GameState.SearchStepCount, 5);
  EXPECT_EQ(GameState.TargetTouched, 0);
}

TEST_F(RouteSearchTest, EqualLengthsGoToTheCounterClockwiseWalk) {
  TTextMap map({
      ".......",
      "...#...",
      ".S.#.T.",
      "...#...",
      ".......",
  });
  AddFigure(1, map.At('S'));
  SendToTile(1, map.At('T'));
  // Equal lengths are the precondition of the tie rule. Both detours pass the end of the wall with
  // their third step, at (13,10) or (13,14), and need two diagonals more to (15,12).
  ASSERT_EQ(GameState.RouteResult[0].Length, 5);
  ASSERT_EQ(GameState.RouteResult[1].Length, 5);
  // Counter-clockwise turns north (up) around the wall, clockwise south.
  EXPECT_EQ(RouteOf(1)[2], (TTile{13, 10}));
  EXPECT_EQ(GameState.RouteResult[1].Route.Y[2], 14);
  // Compares the whole record, so the walk index and the entries behind the last step must be
  // copied too.
  EXPECT_EQ(std::memcmp(&GameState.FigureRoute[1], &GameState.RouteResult[0].Route, sizeof(TFigureRoute)), 0);
}

TEST_F(RouteSearchTest, ShorterWalkWinsThroughTheGapOfAWall) {
  TTextMap map({
      ".....#.....",
      ".....#.....",
      ".....#.....",
      ".S...#...T.",
      ".....#.....",
      ".....#.....",
      ".....g.....",
      ".....#.....",
  });
  AddFigure(1, map.At('S'));
  SendToTile(1, map.At('T'));
  const int32_t a = GameState.RouteResult[0].Length;
  const int32_t b = GameState.RouteResult[1].Length;
  ASSERT_LT(b, a);  // the clockwise walk turns south, towards the gap
  auto route = RouteOf(1);
  EXPECT_EQ(static_cast<int32_t>(route.size()), b);
  EXPECT_EQ(route.back(), map.At('T'));
  EXPECT_NE(std::find(route.begin(), route.end(), map.At('g')), route.end());
  ExpectConnected(map.At('S'), route);
}

TEST_F(RouteSearchTest, WalksAroundALakeAndNeverSetsFootInWater) {
  TTextMap map({
      "............",
      "....~~~.....",
      ".S..~~~~..T.",
      "...~~~~~....",
      "....~~~.....",
      "............",
  });
  AddFigure(1, map.At('S'));
  SendToTile(1, map.At('T'));
  auto route = RouteOf(1);
  ASSERT_FALSE(route.empty());
  EXPECT_EQ(route.back(), map.At('T'));
  ExpectConnected(map.At('S'), route);
  // A connected route could still cut across the lake, so the terrain of each tile is checked too;
  // 128 is water.
  for (TTile t : route) EXPECT_NE(GetMapTerrain(t.X, t.Y), 128);
  EXPECT_LT(std::min(GameState.RouteResult[0].Length, GameState.RouteResult[1].Length), NoRoute);
}

TEST_F(RouteSearchTest, NoWayKeepsTheClockwisePartialRoute) {
  struct TCase {
    const char* name;
    bool occupied;  // target tile free but enclosed, or open but taken by a figure
  };
  for (TCase c : {TCase{"enclosed", false}, TCase{"occupied", true}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    TTextMap map = c.occupied ? TTextMap({
                                    ".........",
                                    ".S.....T.",
                                    ".........",
                                })
                              : TTextMap({
                                    ".....###.",
                                    ".S...#T#.",
                                    ".....###.",
                                });
    AddFigure(1, map.At('S'));
    if (c.occupied) AddFigure(2, map.At('T'));
    SendToTile(1, map.At('T'));
    EXPECT_EQ(GameState.RouteResult[0].Length, NoRoute);
    EXPECT_EQ(GameState.RouteResult[1].Length, NoRoute);
    // With no winner the clockwise result is copied although its length is NoRoute, so the figure
    // still gets steps to walk.
    EXPECT_EQ(std::memcmp(&GameState.FigureRoute[1], &GameState.RouteResult[1].Route, sizeof(TFigureRoute)), 0);
    EXPECT_EQ(GameState.FigureRoute[1].WalkIndex, 0);
    EXPECT_FALSE(RouteOf(1).empty());
    // A failed search leaves the target set, whereas an order that ends beside its building or
    // figure zeroes it.
    EXPECT_EQ(Figures[1].TargetX, map.At('T').X);
  }
}

TEST_F(RouteSearchTest, TargetOnTheOwnTileIsAnEmptyRoute) {
  TTextMap map({"...", ".S.", "..."});
  AddFigure(1, map.At('S'));
  SendToTile(1, map.At('S'));
  EXPECT_EQ(GameState.RouteResult[0].Length, 0);
  EXPECT_EQ(GameState.RouteResult[1].Length, 0);
  EXPECT_TRUE(RouteOf(1).empty());
}

TEST_F(RouteSearchTest, BuildingRouteEndsNextToTheFootprintAndZeroesTheTarget) {
  TTextMap map({
      "............",
      "......BBB...",
      ".S....BBB...",
      "......BBB...",
      "............",
  });
  AddFigure(1, map.At('S'));
  AddBuilding(map, 1);
  // (17,12) is the middle of the footprint and cannot be entered, so the search has to end on
  // touching the building, not on reaching the ordered tile.
  SendToBuilding(1, {17, 12});
  auto route = RouteOf(1);
  ASSERT_FALSE(route.empty());
  EXPECT_TRUE(NextToAny(route.back(), map.All('B')));
  for (TTile t : route) EXPECT_NE(GetMapBuilding(t.X, t.Y), TextMapBuilding);
  EXPECT_EQ(Figures[1].TargetX, 0);
  EXPECT_EQ(Figures[1].TargetY, 0);
  EXPECT_EQ(GameState.TargetTouched, 0);
}

TEST_F(RouteSearchTest, AlreadyNextToTheTargetGivesLengthZero) {
  TTextMap map({
      "......",
      "..SBB.",
      "...BB.",
      "......",
  });
  AddFigure(1, map.At('S'));
  AddBuilding(map, 1);
  // S at (12,11) already touches the footprint tile (13,11), so no step is needed although the
  // ordered tile is two columns away.
  SendToBuilding(1, {14, 12});
  EXPECT_EQ(GameState.RouteResult[0].Length, 0);
  EXPECT_TRUE(RouteOf(1).empty());
  EXPECT_EQ(Figures[1].TargetX, 0);
  EXPECT_EQ(Figures[1].TargetY, 0);
}

TEST_F(RouteSearchTest, FigureRouteStopsBesideTheTargetFigureWhereverItStands) {
  TTextMap map({
      "..........",
      ".S........",
      "....###...",
      "........E.",
      "..........",
  });
  AddFigure(1, map.At('S'));
  AddFigure(2, map.At('E'), 1);
  for (TTile enemyAt : {map.At('E'), TTile{13, 10}}) {
    // Layer and record must agree: the old cell is cleared while Figures[2] still holds the old
    // tile, then the record moves and the new cell is written.
    SetMapFigure(Figures[2].X, Figures[2].Y, 0);
    Figures[2].X = enemyAt.X;
    Figures[2].Y = enemyAt.Y;
    SetMapFigure(enemyAt.X, enemyAt.Y, 2);
    SendToFigure(1, enemyAt);
    auto route = RouteOf(1);
    ASSERT_FALSE(route.empty());
    EXPECT_TRUE(Adjacent(route.back(), enemyAt));
    ExpectConnected(map.At('S'), route);
    EXPECT_EQ(Figures[1].TargetX, 0);
  }
}

TEST_F(RouteSearchTest, Footprints156And164CarryNormalStepsButNoEscapeSteps) {
  TTextMap map({
      "#######",
      "#S=+.T#",
      "#######",
  });
  AddFigure(1, map.At('S'));
  SendToTile(1, map.At('T'));
  // The rows above and below are blocked, so 4 steps from (11,11) to (15,11) means the route went
  // straight over = and +.
  EXPECT_EQ(GameState.RouteResult[0].Length, 4);

  // The search has moved the step count on, so it is put back before trying single tiles. Escape
  // steps refuse the two tiles just crossed but take the plain ground at (14,11).
  GameState.SearchStepCount = 0;
  EXPECT_FALSE(TryEscapeTile(1, 12, 11, false));
  EXPECT_FALSE(TryEscapeTile(1, 13, 11, false));
  EXPECT_TRUE(TryEscapeTile(1, 14, 11, false));
  EXPECT_FALSE(TryEscapeTile(1, 16, 11, false));  // blocked
}

TEST_F(RouteSearchTest, EscapeStepFollowsTheDrawnOrderAndIgnoresMarks) {
  TTextMap map({"...", ".S.", "..."});
  AddFigure(1, map.At('S'));
  const TTile s = map.At('S');
  // First tile of the orders P, Q and R around an open square: NE, S, SW.
  const TTile firstOf[3] = {{s.X + 1, s.Y - 1}, {s.X, s.Y + 1}, {s.X - 1, s.Y + 1}};
  bool seen[3] = {};
  for (uint64_t seed = 1; seed < 40; ++seed) {
    WorldRandom.Seed(seed);
    // Drawing from a copy predicts the order without using up numbers of the world stream.
    TRandomStream preview = WorldRandom;
    // A first draw of 1 gives P, a second draw of 1 gives Q, anything else R, so one or two
    // numbers are used. If Next(3) is uniform, the chances are 1/3, 2/9 and 4/9.
    int32_t order = preview.Next(3) == 1 ? 0 : (preview.Next(3) == 1 ? 1 : 2);
    seen[order] = true;
    // Marks the whole map; an escape step that respected marks would find no tile.
    std::memset(GameState.RouteMarks, 255, sizeof GameState.RouteMarks);
    GameState.SearchX = s.X;
    GameState.SearchY = s.Y;
    GameState.SearchStepCount = 3;
    GameState.TargetTouched = 0;
    ASSERT_TRUE(TryEscapeStep(1, s.X, s.Y));
    EXPECT_EQ(WorldRandom.State(), preview.State());
    EXPECT_EQ(GameState.SearchX, firstOf[order].X);
    EXPECT_EQ(GameState.SearchY, firstOf[order].Y);
    EXPECT_EQ(GameState.SearchPrevX, s.X);
    // The step count before the call, 3, is the index at which the new tile is stored.
    EXPECT_EQ(GameState.FigureRoute[1].X[3], firstOf[order].X);
    EXPECT_EQ(GameState.SearchStepCount, 4);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  GameState.TargetTouched = 1;
  EXPECT_FALSE(TryEscapeStep(1, s.X, s.Y));
}

// A serpentine corridor: east along one row, one tile down at the far end, back
// west along the next free row. For a target at column k the counter-clockwise
// walk cuts the corner (438 - k steps), the clockwise one does not (439 - k).
TEST_F(RouteSearchTest, RoutesLongerThan399StepsAreNotFound) {
  struct TCase {
    int32_t targetColumn;
    int32_t a, b;
  };
  // Counter-clockwise to column 40 takes 217 steps to (219,10), a diagonal to (220,11), another to
  // (219,12) and 179 west: 398. Column 39 needs 399 and 400 steps, column 38 needs 400 and 401,
  // and lengths above 399 become NoRoute.
  for (TCase c : {TCase{40, 398, 399}, TCase{39, 399, NoRoute}, TCase{38, NoRoute, NoRoute}}) {
    SCOPED_TRACE(c.targetColumn);
    SetUp();
    TTextMap map({});
    for (int32_t x = 2; x <= 220; ++x) {
      SetMapTerrain(x, 10, 255);
      SetMapTerrain(x, 12, 255);
    }
    SetMapTerrain(220, 11, 255);
    AddFigure(1, {2, 10});
    SendToTile(1, {c.targetColumn, 12});
    EXPECT_EQ(GameState.RouteResult[0].Length, c.a);
    EXPECT_EQ(GameState.RouteResult[1].Length, c.b);
    EXPECT_LE(RouteOf(1).size(), static_cast<size_t>(MaxRouteSteps));
  }
}

// A figure walled in on every side gives up each of its two walks after 1,001
// tries, each try drawing an escape order from the world stream: everything the
// world draws after the order (and every peer of a network game with it) follows
// from that count, so it is pinned here by its number, not by the search's constant.
TEST_F(RouteSearchTest, AWalledInFigureGivesUpEachWalkAfter1001Tries) {
  for (uint64_t seed : {1u, 2u, 77u}) {
    SCOPED_TRACE(seed);
    SetUp();
    TTextMap map({
        ".......",
        ".###...",
        ".#S#.T.",
        ".###...",
    });
    AddFigure(1, map.At('S'));
    WorldRandom.Seed(seed);
    TRandomStream expected = WorldRandom;
    // Replays both walks: a try takes a second number only if its first is not 1, so the number of
    // draws depends on the seed while the tries stay at 2002.
    for (int32_t draw = 0; draw < 2 * 1001; ++draw)
      if (expected.Next(3) != 1) expected.Next(3);
    SendToTile(1, map.At('T'));
    EXPECT_EQ(GameState.RouteResult[0].Length, NoRoute);
    EXPECT_EQ(GameState.RouteResult[1].Length, NoRoute);
    EXPECT_TRUE(RouteOf(1).empty());
    EXPECT_EQ(WorldRandom.State(), expected.State());
  }
}

// Outside the map every layer reads 1: a real building slot and figure number.
// The figure stands boxed in at the right edge, where only outside tiles are left.
TEST_F(RouteSearchTest, OutsideTheMapIsNeverTakenForTargetOne) {
  for (bool building : {true, false}) {
    SCOPED_TRACE(building ? "building 1" : "figure 1");
    SetUp();
    TTextMap map(
        {
            "......##",
            "T.....#S",
            "......##",
        },
        216, 50);
    // The text is 8 columns wide from x = 216, so S is (223,51) in the last column and x = 224 is
    // outside.
    AddFigure(2, map.At('S'));
    AddFigure(1, map.At('T'), 1);
    if (building) {
      SetMapBuilding(216, 51, 1);
      Buildings[1].Owner = 1;
      SendToBuilding(2, map.At('T'));
    } else {
      SendToFigure(2, map.At('T'));
    }
    // If an outside tile passed for target 1, the figure would count as already beside it, with
    // length 0 and a zeroed target.
    EXPECT_EQ(GameState.RouteResult[0].Length, NoRoute);
    EXPECT_EQ(GameState.RouteResult[1].Length, NoRoute);
    EXPECT_EQ(Figures[2].TargetX, 216);
  }
}

TEST_F(RouteSearchTest, AnOrderAtATileWithoutBuildingOrFigureWalksToThatTile) {
  TTextMap map({
      "........",
      ".S....T.",
      "........",
  });
  AddFigure(1, map.At('S'));
  SendToBuilding(1, map.At('T'));  // target building reads 2048 there
  // Stopping beside T would give 4; 5 steps from (11,11) to (16,11) means the tile itself is
  // entered.
  EXPECT_EQ(GameState.RouteResult[0].Length, 5);
  SendToFigure(1, map.At('T'));  // target figure reads 0 there
  EXPECT_EQ(GameState.RouteResult[0].Length, 5);
}

TEST_F(RouteSearchTest, ClearAllRoutesFinishesEveryRoute) {
  GameState.FigureRoute[7].X[3] = 9;
  GameState.FigureRoute[400].Y[400] = 9;
  GameState.FigureRoute[0].WalkIndex = 3;
  ClearAllRoutes();
  for (const auto& r : GameState.FigureRoute) {
    // A cleared route must read as RouteFinished; index 0 is what a new search sets.
    EXPECT_EQ(r.WalkIndex, RouteFinished);
    EXPECT_TRUE(std::all_of(std::begin(r.X), std::end(r.X), [](int32_t v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(std::begin(r.Y), std::end(r.Y), [](int32_t v) { return v == 0; }));
  }
}
