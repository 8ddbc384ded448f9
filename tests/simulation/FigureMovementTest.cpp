/*
 * Drives figures over small text maps and checks the pixel steps, tile changes, arrivals and
 * renewed orders that MoveFigures and the step handlers produce. A typical test places a figure,
 * gives it an order or writes its route by hand, runs passes, and then reads the global figure
 * record, route and map layer. The upper left character of a text map is tile (10, 10), which is
 * where the literal coordinates come from. Tests that look at calls to other modules start
 * RecordOutcalls after the setup, so that only calls from the pass are compared.
 */
#include "simulation/FigureMovement.h"

#include "OutcallRecorder.h"
#include "fixtures/TextMap.h"

namespace {

class FigureMovementTest : public TWorldTest {
 protected:
  // Runs simulation steps as the step does: the pass, then TickCounter + 1.
  static void RunSteps(int32_t steps) {
    for (int32_t i = 0; i < steps; ++i) {
      MoveFigures();
      ++GameState.TickCounter;
    }
  }

  // Passes until the figure stands on the tile with its route finished; -1 if not
  // within the limit.
  static int32_t PassesUntilArrival(int32_t f, TTile at, int32_t limit = 1000) {
    // Being on the tile is not enough, because the route is finished one pass after the last
    // crossing. TickCounter is left alone here, so the result counts passes and not simulation
    // steps.
    for (int32_t pass = 1; pass <= limit; ++pass) {
      MoveFigures();
      if (Figures[f].X == at.X && Figures[f].Y == at.Y && GameState.FigureRoute[f].WalkIndex == RouteFinished)
        return pass;
    }
    return -1;
  }

  // Writes the same step into every frame of every direction, so the offset after n passes no
  // longer depends on the animation frame and can be worked out by hand.
  static void SetConstantSteps(int32_t type, int32_t dx, int32_t dy) {
    for (auto& direction : FigureTypes[type].Frames)
      for (auto& frame : direction) frame.StepX = dx, frame.StepY = dy;
  }
};

using TStepHandler = bool (*)(int32_t, int32_t, int32_t, int32_t, int32_t);

}  // namespace

// Every frame steps 5 across and 4 down; the offsets follow each direction's
// crossing rule until the figure enters the next tile at its entry edge.
TEST_F(FigureMovementTest, PixelStepsCrossIntoTheNextTileAtTheEntryEdge) {
  struct TCase {
    int32_t d;
    TStepHandler handler;
    int32_t dx, dy;          // tile step
    int32_t px, py;          // start offset
    int32_t passes;          // the pass on which the figure crosses
    int32_t entryX, entryY;  // offset in the next tile
  };
  // With these steps the edge lies at 23 across and 16 down. Up from y 20 goes 16, 12, 8, 4, 0 and
  // would reach -4 on pass 6, so it enters the next tile at 16. Down-left from x 28 goes 23, 18,
  // 13, 8, 3 and crosses on pass 6 at -2, although its y steps would already have added up to 20
  // on pass 5.
  const TCase cases[] = {
      {1, StepFigureUp, 0, -1, 10, 20, 6, 10, 16},   {2, StepFigureUpRight, 1, -1, 0, 20, 5, 0, 16},
      {3, StepFigureRight, 1, 0, 0, 10, 5, 0, 10},   {4, StepFigureDownRight, 1, 1, 0, 0, 5, 0, 0},
      {5, StepFigureDown, 0, 1, 10, 0, 4, 10, 0},    {6, StepFigureDownLeft, -1, 1, 28, 0, 6, 23, 0},
      {7, StepFigureLeft, -1, 0, 28, 10, 6, 23, 10}, {8, StepFigureUpLeft, -1, -1, 28, 20, 6, 23, 16},
      // At the edge: right and down cross when the step reaches it, up-right and
      // down-right only when it goes beyond; up and left when they would leave the tile.
      {3, StepFigureRight, 1, 0, 18, 10, 1, 0, 10},  {2, StepFigureUpRight, 1, -1, 18, 20, 2, 0, 16},
      {5, StepFigureDown, 0, 1, 10, 12, 1, 10, 0},   {4, StepFigureDownRight, 1, 1, 0, 12, 2, 0, 0},
      {1, StepFigureUp, 0, -1, 10, 4, 2, 10, 16},    {1, StepFigureUp, 0, -1, 10, 3, 1, 10, 16},
      {7, StepFigureLeft, -1, 0, 5, 10, 2, 23, 10},  {7, StepFigureLeft, -1, 0, 4, 10, 1, 23, 10},
  };
  TTextMap map({".....", ".....", "..S..", ".....", "....."});
  SetConstantSteps(ftBauer, 5, 4);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.d);
    const TTile s = map.At('S');
    AddFigure(1, s);
    Figures[1].Direction = static_cast<uint16_t>(c.d);
    Figures[1].PixelX = c.px;
    Figures[1].PixelY = c.py;
    int32_t pass = 0;
    // The handler reports a crossing through this global flag, so it must be cleared before each
    // case or the loop would not run at all.
    GameState.TileStepDone = 0;
    while (GameState.TileStepDone == 0 && pass < 20) {
      // The handlers take the next tile as y before x, the reverse of the current tile. A return
      // of false means the way was not blocked.
      ASSERT_FALSE(c.handler(1, s.X, s.Y, s.Y + c.dy, s.X + c.dx));
      ++pass;
    }
    EXPECT_EQ(pass, c.passes);
    EXPECT_EQ(Figures[1].PixelX, c.entryX);
    EXPECT_EQ(Figures[1].PixelY, c.entryY);
    EXPECT_EQ(Figures[1].Direction, c.d);
    EXPECT_EQ(Figures[1].X, s.X);  // the tile change is the pass's business
  }
}

// A walking figure turns towards its next route tile: each of the eight
// neighbours has its direction, and a route tile it already stands on none.
TEST_F(FigureMovementTest, AWalkerFacesItsNextRouteTile) {
  TTextMap map({".....", ".....", "..S..", ".....", "....."});
  // The last row has the figure's own tile as its next route tile and expects code 0.
  const struct {
    int32_t dx, dy, Direction;
  } table[] = {{0, -1, 1}, {1, -1, 2}, {1, 0, 3}, {1, 1, 4}, {0, 1, 5}, {-1, 1, 6}, {-1, 0, 7}, {-1, -1, 8}, {0, 0, 0}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.dx << "," << row.dy);
    const TTile s = map.At('S');
    const TTile next{s.X + row.dx, s.Y + row.dy};
    AddFigure(1, s);
    // No neighbour has code 0, so the first eight rows can pass only if the pass itself writes the
    // direction.
    Figures[1].Direction = 0;
    // The target must differ from the figure's tile, or the pass could take it as arrived. For the
    // row (0, 0) doubling gives no distance, so 1 is added: the target is (13, 12) while the
    // figure stands on (12, 12).
    Figures[1].TargetX = s.X + 2 * row.dx + (row.Direction == 0 ? 1 : 0);  // somewhere beyond, never here
    Figures[1].TargetY = s.Y + 2 * row.dy;
    auto& route = GameState.FigureRoute[1];
    route.WalkIndex = 0;
    route.X[0] = next.X;
    route.Y[0] = next.Y;
    MoveFigures();
    EXPECT_EQ(Figures[1].Direction, row.Direction);
    SetMapFigure(s.X, s.Y, 0);
  }
}

TEST_F(FigureMovementTest, BlockedStepChangesNothing) {
  TTextMap map({"S#", ".."});
  AddFigure(1, map.At('S'));
  AddFigure(2, {11, 11});
  // Offset and frame start away from 0, so a handler that resets them on a blocked step would show
  // up in the comparison as well.
  Figures[1].PixelX = 7;
  Figures[1].AnimationFrame = 2;
  const TFigureRecord before = Figures[1];
  EXPECT_TRUE(StepFigureRight(1, 10, 10, 10, 11));      // wall
  EXPECT_TRUE(StepFigureDownRight(1, 10, 10, 11, 11));  // figure
  EXPECT_TRUE(StepFigureLeft(1, 10, 10, 10, 9));        // outside the picture
  EXPECT_EQ(std::memcmp(&before, &Figures[1], sizeof before), 0);
}

TEST_F(FigureMovementTest, WalkersReachTheirTargetInTheExpectedPasses) {
  // Across: 2,2,3,2,2,3 pixels a frame take 12 passes a tile, the fast 5,4,5,5,4,5
  // take 6; the pass after the last crossing finishes the route.
  struct TCase {
    int32_t type;
    int32_t passes;
  };
  // Six slow frames add up to 14 pixels, so a tile of 28 takes two rounds, or 12 passes; six fast
  // frames make 28 in one round. S and T are five tiles apart, which gives 61 and 31 passes.
  for (TCase c : {TCase{ftBauer, 5 * 12 + 1}, TCase{ftKundschafter, 5 * 6 + 1}}) {
    SCOPED_TRACE(c.type);
    SetUp();
    TTextMap map({"..........", ".S....T...", ".........."});
    AddFigure(1, map.At('S'), 0, c.type);
    SendToTile(1, map.At('T'));
    EXPECT_EQ(PassesUntilArrival(1, map.At('T')), c.passes);
    // The map layer has to move along with the record: the start tile is empty again and the
    // target tile holds the figure's number.
    EXPECT_EQ(GetMapFigure(map.At('S').X, map.At('S').Y), 0);
    EXPECT_EQ(GetMapFigure(map.At('T').X, map.At('T').Y), 1);
    EXPECT_EQ(Figures[1].PixelX, 0);
  }
}

TEST_F(FigureMovementTest, FiguresWalkAroundALakeTileByTile) {
  TTextMap map({
      "...........",
      "....~~~....",
      ".S..~~~~.T.",
      "...~~~~~...",
      "...........",
  });
  AddFigure(1, map.At('S'));
  SendToTile(1, map.At('T'));
  // Copied before the first pass, as the list to compare with. It leaves out the start tile: the
  // first tile change is matched with element 0.
  const auto route = RouteOf(1);
  TTile previous = map.At('S');
  size_t changes = 0;
  // The limit of 2000 passes ends the loop should the figure get stuck; the checks after it then
  // fail.
  for (int32_t pass = 0; pass < 2000 && GameState.FigureRoute[1].WalkIndex != RouteFinished; ++pass) {
    MoveFigures();
    const TTile now{Figures[1].X, Figures[1].Y};
    if (!(now == previous)) {
      // Must come before the index below, since a figure that takes more tiles than planned would
      // read past the end of the route.
      ASSERT_LT(changes, route.size());
      EXPECT_EQ(now, route[changes]);  // the layer follows the route one tile at a time
      EXPECT_EQ(GetMapFigure(previous.X, previous.Y), 0);
      EXPECT_EQ(GetMapFigure(now.X, now.Y), 1);
      ++changes;
      previous = now;
    }
  }
  // Equal counts show that no route tile was left out, which the checks inside the loop alone
  // would not.
  EXPECT_EQ(changes, route.size());
  EXPECT_EQ(previous, map.At('T'));
}

TEST_F(FigureMovementTest, SeasonDelayGatesThePass) {
  struct TCase {
    int32_t delay, passes;
  };
  // Delays 0 and 1 both let every step move the figure; delay 2 lets every second one, so 5 of 10.
  for (TCase c : {TCase{0, 10}, TCase{1, 10}, TCase{2, 5}}) {
    SCOPED_TRACE(c.delay);
    SetUp();
    TTextMap map({"...............................", ".S............................T"});
    AddFigure(1, map.At('S'));
    SendToTile(1, map.At('T'));
    GameState.SeasonMoveDelay = c.delay;
    RunSteps(2);  // from the steady rhythm on
    int32_t moved = 0;
    for (int32_t step = 0; step < 10; ++step) {
      // Compared step by step, because the offset starts over at a tile change and a total
      // distance would mislead.
      const int32_t before = Figures[1].PixelX;
      RunSteps(1);
      if (Figures[1].PixelX != before) ++moved;
    }
    EXPECT_EQ(moved, c.passes);
  }
}

TEST_F(FigureMovementTest, ArrivalAtABuildingTurnsTheFigureToWork) {
  TTextMap map({"....", ".SB.", "...."});
  AddBuilding(map, 1);
  // Walking directions turn into working directions in pairs: 1 and 2 give 10, 3 and 4 give 9, 5
  // and 6 give 12, 7 and 8 give 11. A figure that came walking right (3) therefore works with
  // direction 9.
  const int32_t facing[] = {10, 10, 9, 9, 12, 12, 11, 11};
  for (int32_t d = 1; d <= 8; ++d) {
    SCOPED_TRACE(d);
    AddFigure(1, map.At('S'));
    Figures[1].Direction = static_cast<uint16_t>(d);
    Figures[1].HeadingForBuildingFlag = 1;
    Figures[1].TargetBuilding = TextMapBuilding;
    // A reference, not a copy, so the check of WalkIndex below sees what the pass wrote.
    auto& route = GameState.FigureRoute[1];
    route = TFigureRoute{};
    route.X[0] = map.At('S').X;  // the walk index rests on the last tile of the route
    route.Y[0] = map.At('S').Y;
    MoveFigures();
    EXPECT_EQ(Figures[1].WorkingFlag, 1);
    EXPECT_EQ(Figures[1].HeadingForBuildingFlag, 0);
    EXPECT_EQ(Figures[1].Direction, facing[d - 1]);
    EXPECT_EQ(route.WalkIndex, RouteFinished);
    EXPECT_EQ(Figures[1].TargetX, map.At('S').X);
  }
}

TEST_F(FigureMovementTest, AReiterStopsAtTheBuildingAndAFighterStartsFighting) {
  TTextMap map({"....", ".SBE", "...."});
  AddBuilding(map, 1);
  AddFigure(1, map.At('S'), 0, ftReiter);
  Figures[1].Direction = 3;
  // S is next to B, so the order is fulfilled in the very next pass without a step.
  SendToBuilding(1, map.At('B'));
  MoveFigures();
  // Unlike the worker in the test before, the Reiter only drops its heading: it does not start to
  // work and keeps its walking direction 3.
  EXPECT_EQ(Figures[1].WorkingFlag, 0);
  EXPECT_EQ(Figures[1].HeadingForBuildingFlag, 0);
  EXPECT_EQ(Figures[1].Direction, 3);

  AddFigure(2, map.At('E'), 1, ftWachmann);
  // Tile (12, 12) touches E at (13, 11) only diagonally, and that is near enough to fight.
  AddFigure(3, {12, 12}, 0, ftWachmann);
  Figures[3].Direction = 2;
  SendToFigure(3, map.At('E'));
  MoveFigures();
  EXPECT_EQ(Figures[3].FightingFlag, 1);
  EXPECT_EQ(Figures[3].HeadingForFigureFlag, 0);
  EXPECT_EQ(Figures[3].Direction, 2);
}

TEST_F(FigureMovementTest, AFigureSentToABuildingWalksThereAndWorks) {
  TTextMap map({
      "...........",
      ".S.....BB..",
      ".......BB..",
      "...........",
  });
  AddBuilding(map, 1);
  AddFigure(1, map.At('S'));
  SendToBuilding(1, map.All('B').front());
  const auto route = RouteOf(1);
  // The route ends beside the building and not on it: from x 11 five tiles lead to x 16, with the
  // wall at 17. The check also guards the call of back() below.
  ASSERT_EQ(route.size(), 5u);
  int32_t pass = 0;
  while (Figures[1].WorkingFlag == 0 && pass < 200) MoveFigures(), ++pass;
  EXPECT_EQ(Figures[1].WorkingFlag, 1);
  EXPECT_EQ(Figures[1].X, route.back().X);
  EXPECT_EQ(Figures[1].Direction, 9);  // came from the left
  // Five crossings of 12 passes each, and one more pass in which the figure arrives and turns to
  // work.
  EXPECT_EQ(pass, 5 * 12 + 1);
}

TEST_F(FigureMovementTest, AFigureAlreadyBesideItsTargetArrivesAtOnce) {
  TTextMap map({"....", ".SB.", ".FE.", "...."});
  AddBuilding(map, 1);
  AddFigure(1, map.At('S'));
  SendToBuilding(1, map.At('B'));
  // A figure already beside its goal gets no walking target, so TargetX stays 0. The pass must
  // still recognise the arrival from the heading flag and the position.
  ASSERT_EQ(Figures[1].TargetX, 0);
  MoveFigures();
  EXPECT_EQ(Figures[1].WorkingFlag, 1);
  EXPECT_EQ(Figures[1].HeadingForBuildingFlag, 0);

  AddFigure(2, map.At('F'));
  AddFigure(3, map.At('E'), 1);
  SendToFigure(2, map.At('E'));
  MoveFigures();
  EXPECT_EQ(Figures[2].FightingFlag, 1);
  EXPECT_EQ(Figures[2].HeadingForFigureFlag, 0);
}

TEST_F(FigureMovementTest, ABlockedFigurePlansAgainThroughTheMatchingOrder) {
  struct TCase {
    const char* name;
    int32_t mode;  // 0 tile, 1 building, 2 figure
    bool authority;
    std::vector<TOutcall> expected;
  };
  // The arguments are the figure and a tile. The tile and building orders repeat TargetX and
  // TargetY (15, 11), while the figure order takes OrderX and OrderY (16, 11). Without authority
  // no order goes out, and the figure just waits.
  const TCase cases[] = {
      {"tile", 0, true, {{"NetSetFigureDestination", {1, 15, 11}}}},
      {"building", 1, true, {{"NetSetFigureTargetBuilding", {1, 15, 11}}}},
      {"figure", 2, true, {{"NetSetFigureTargetFigure", {1, 16, 11}}}},
      {"client", 0, false, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TTextMap map({"......", ".S...T", "......"});
    AddFigure(1, map.At('S'));
    AddFigure(2, {12, 11});  // stands on the first route tile
    auto& route = GameState.FigureRoute[1];
    route = TFigureRoute{};
    // The route runs straight through x 12 to 15, so its first tile is the one figure 2 occupies.
    for (int32_t i = 0; i < 4; ++i) route.X[i] = 12 + i, route.Y[i] = 11;
    Figures[1].TargetX = 15;
    Figures[1].TargetY = 11;
    Figures[1].HeadingForBuildingFlag = c.mode == 1;
    Figures[1].HeadingForFigureFlag = c.mode == 2;
    Figures[1].OrderX = 16;
    Figures[1].OrderY = 11;
    RecordOutcalls(c.authority);
    MoveFigures();
    EXPECT_EQ(RecordedOutcalls, c.expected);
    EXPECT_EQ(Figures[1].X, map.At('S').X);
    EXPECT_EQ(Figures[1].PixelX, 0);
  }
}

TEST_F(FigureMovementTest, AHeadingFigureWithAZeroTargetWaitsInsteadOfPlanning) {
  TTextMap map({"......", ".S...B", "......"});
  AddFigure(1, map.At('S'));
  AddFigure(2, {12, 11});
  auto& route = GameState.FigureRoute[1];
  route = TFigureRoute{};
  route.X[0] = 12;
  route.Y[0] = 11;
  route.X[1] = 13;
  route.Y[1] = 11;
  Figures[1].HeadingForBuildingFlag = 1;
  // This is the difference from the blocked building case above: with a target of 0 no new order
  // is given, yet the heading flag stays set, so the figure does not lose its errand.
  Figures[1].TargetX = Figures[1].TargetY = 0;
  RecordOutcalls();
  MoveFigures();
  EXPECT_TRUE(Recorded("NetSetFigureTargetBuilding").empty());
  EXPECT_EQ(Figures[1].HeadingForBuildingFlag, 1);
}

TEST_F(FigureMovementTest, AnimationCyclesStayWithinTheFrameCount) {
  struct TCase {
    int32_t type, frames;
  };
  for (TCase c : {TCase{ftBauer, 6}, TCase{ftBaer, 10}, TCase{ftWolf, 9}, TCase{ftFrosch, 5}}) {
    SCOPED_TRACE(c.type);
    SetUp();
    TTextMap map({"..............................", ".S............................"});
    AddFigure(1, map.At('S'), 0, c.type);
    SendToTile(1, {38, 11});
    int32_t highest = 0;
    // Sixty passes leave room for six rounds of the longest cycle, ten frames, so the highest
    // frame is certain to be seen.
    for (int32_t pass = 0; pass < 60; ++pass) {
      MoveFigures();
      highest = std::max<int32_t>(highest, Figures[1].AnimationFrame);
    }
    // Frames count from 0, so both a cycle that ends early and one that runs one too far fail
    // here.
    EXPECT_EQ(highest, c.frames - 1);
  }
  // A frame left beyond the count starts the cycle again instead of running on.
  AddFigure(2, {11, 10}, 0, ftBauer);
  // A Bauer has frames 0 to 5, so 7 lies outside its cycle.
  Figures[2].AnimationFrame = 7;
  EXPECT_FALSE(StepFigureRight(2, 11, 10, 10, 12));
  EXPECT_EQ(Figures[2].AnimationFrame, 0);
  // A direction code of 0 (a fresh slot) reads no frame record: no step, no fault.
  Figures[2].Direction = 0;
  Figures[2].PixelX = 3;
  EXPECT_FALSE(StepFigureRight(2, 11, 10, 10, 12));
  EXPECT_EQ(Figures[2].PixelX, 3);
  // The step looks up its frame by the direction held on entry, here 0, and stores the handler's
  // own direction all the same.
  EXPECT_EQ(Figures[2].Direction, 3);
}

TEST_F(FigureMovementTest, BoatsAndFreeSlotsAreNotMoved) {
  TTextMap map({"........", ".S.....T", ".b.....t"});
  for (int32_t type : {ftFischerboot, ftHandelsboot}) {
    AddFigure(1, map.At('b'), 0, type);
    SendToTile(1, map.At('t'));
    // The copy is taken after the order, so target and heading are already in it and only changes
    // made by the passes count.
    const TFigureRecord before = Figures[1];
    RunSteps(20);
    EXPECT_EQ(std::memcmp(&before, &Figures[1], sizeof before), 0) << type;
  }
  AddFigure(2, map.At('S'));
  SendToTile(2, map.At('T'));
  // Cleared only after the order, so the slot still has a route it would walk if the pass did not
  // skip it.
  Figures[2].Owner = NoOwner;
  RunSteps(20);
  EXPECT_EQ(Figures[2].X, map.At('S').X);
  EXPECT_EQ(Figures[2].PixelX, 0);
}

TEST_F(FigureMovementTest, TileChangesRevealForTheLocalPlayerAndRedrawTheMiniMap) {
  for (int32_t owner : {0, 1}) {
    SCOPED_TRACE(owner);
    SetUp();
    TTextMap map({"....", ".ST.", "...."});
    GameState.LocalPlayer = 0;
    AddFigure(1, map.At('S'), owner);
    SendToTile(1, map.At('T'));
    // Started after placing and sending the figure, so the lists hold only what the walk itself
    // calls.
    RecordOutcalls();
    PassesUntilArrival(1, map.At('T'));
    const TTile t = map.At('T');
    EXPECT_EQ(Recorded("RevealAround").size(), owner == 0 ? 1u : 0u);
    // One tile change gives one redraw, whoever owns the figure. The area is 8 by 8 and starts 4
    // tiles left of and above the new tile: for (12, 11) it is (8, 7, 8, 8).
    EXPECT_EQ(Recorded("UpdateMiniMapArea"), (std::vector<TOutcall>{{"UpdateMiniMapArea", {t.X - 4, t.Y - 4, 8, 8}}}));
  }
}

TEST_F(FigureMovementTest, IntrudersBringTheIdleGuardsOfTheSectorsOwner) {
  TTextMap map({"......", ".S....", "......"});
  for (auto& cell : SectorLayer.Cells) cell = 0;  // player 0's home sector
  AddFigure(5, map.At('S'), 1, ftBauer);
  AddFigure(10, {13, 10}, 0, ftWachmann);
  AddFigure(11, {14, 10}, 0, ftEroberer);
  AddFigure(12, {15, 10}, 0, ftWachmann);
  // A figure that already has a target figure is passed over. Figure 13 stays because of its type
  // and figure 14 because of its owner, which leaves 10 and 11.
  Figures[12].TargetFigure = 9;  // busy
  AddFigure(13, {13, 12}, 0, ftBauer);
  AddFigure(14, {14, 12}, 2, ftWachmann);
  // Find a seed whose first draw is the 1-in-8 hit.
  uint64_t seed = 0;
  // The loop condition does the work: it raises the seed, seeds the probe and draws once, until
  // the draw from 8 values is 2. Seeding WorldRandom with the same number then repeats that draw.
  for (TRandomStream probe; probe.Seed(++seed), probe.Next(8) != 2;) {}
  RecordOutcalls();
  WorldRandom.Seed(seed);
  CheckSectorIntrusion(5);
  const TTile s = map.At('S');
  EXPECT_EQ(RecordedOutcalls, (std::vector<TOutcall>{{"NetSetFigureTargetFigure", {10, s.X, s.Y}},
                                                     {"NetSetFigureTargetFigure", {11, s.X, s.Y}}}));
  // In its own sector, or on a draw other than the hit, nobody is sent.
  RecordOutcalls();
  // The hit seed is used again, so the empty result for figure 10 comes from its standing in its
  // own sector and not from the draw.
  WorldRandom.Seed(seed);
  CheckSectorIntrusion(10);
  WorldRandom.Seed(seed + 1);
  CheckSectorIntrusion(5);
  EXPECT_TRUE(RecordedOutcalls.empty());
}
