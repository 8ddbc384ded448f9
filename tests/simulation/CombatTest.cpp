/*
 * Checks how figures fight each other and wear down buildings, on small text maps whose letters
 * mark the tiles. Calls out of the simulation go to a recorder, so removals, sounds and messages
 * are compared as a list and not carried out. StartFight and StartWork put a figure into the state
 * it has on arrival; then PassesUntil runs whole movement passes, or a test calls one step such as
 * HitFigure by itself. Tests that loop over cases mostly call SetUp again inside the loop, because
 * the cases reuse the same figure and building slots.
 */
#include "simulation/Combat.h"

#include "OutcallRecorder.h"
#include "fixtures/TextMap.h"
#include "simulation/FigureMovement.h"

namespace {

class CombatTest : public TWorldTest {
 protected:
  void SetUp() override {
    TWorldTest::SetUp();
    RecordOutcalls();
  }

  // An attacker already fighting its neighbour, as on arrival: walking direction,
  // order tile = the target's tile.
  static void StartFight(int32_t attacker, int32_t target) {
    auto& a = Figures[attacker];
    a.FightingFlag = 1;
    a.TargetFigure = target;
    // The order tile is later compared with where the target stands, so tests shift it afterwards
    // to act out a target that has moved.
    a.OrderX = Figures[target].X;
    a.OrderY = Figures[target].Y;
    GameState.FigureRoute[attacker].WalkIndex = RouteFinished;
  }

  // Facing 9 looks towards higher x, which suits the maps where the worker stands directly left of
  // its building.
  static void StartWork(int32_t worker, int32_t facing = 9) {
    auto& w = Figures[worker];
    w.WorkingFlag = 1;
    w.TargetBuilding = TextMapBuilding;
    w.Direction = static_cast<uint16_t>(facing);
    GameState.FigureRoute[worker].WalkIndex = RouteFinished;
  }

  // Movement passes until the condition holds; the pass count, or -1.
  template <typename TDone>
  static int32_t PassesUntil(TDone done, int32_t limit = 3000) {
    // The condition is checked after each pass, so the result counts from 1. A condition that is
    // never true simply runs the given number of passes. The default limit leaves room for the
    // slowest case here, 250 blows, which end on pass 4 + 6 * 249 = 1498.
    for (int32_t pass = 1; pass <= limit; ++pass) {
      MoveFigures();
      if (done()) return pass;
    }
    return -1;
  }
};

}  // namespace

// Blows fall on frame 4 of the six-frame cycle. A fight's first pass only turns
// the two figures, so blow k lands on pass 4 + 6 (k - 1) either way.
TEST_F(CombatTest, BlowsToDestroyFollowTheStrengthTable) {
  struct TCase {
    const char* name;
    int32_t attackerType;
    bool building;
    int32_t start;  // hit points or condition
    // The count is the start value divided by the damage of a blow, rounded up. A Wachmann takes
    // 80 from a figure: 12 blows leave 999 - 960 = 39 and the 13th finishes it, on pass 4 + 6 * 12
    // = 76.
    int32_t blows;
  };
  const TCase cases[] = {
      {"Wachmann vs figure", ftWachmann, false, 999, 13},
      {"Sicherheitsposten vs figure", ftSicherheitsposten, false, 999, 25},
      {"Kundschafter vs figure", ftKundschafter, false, 999, 42},
      {"Eroberer vs building", ftEroberer, true, 999, 21},
      {"Bauer vs building", ftBauer, true, 999, 250},
      {"Wachmann vs weak building", ftWachmann, true, 100, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TTextMap map({"....", ".AB.", ".BB."});
    AddFigure(1, map.At('A'), 0, c.attackerType);
    if (c.building) {
      AddBuilding(map, 1, c.start);
      StartWork(1);
    } else {
      // Each B tile touches A, so the target is within reach whichever comes first.
      AddFigure(2, map.All('B').front(), 1, ftBauer);
      Figures[2].HitPoints = c.start;
      Figures[2].Type = ftReiter;  // deals no blows back: the count stays the attacker's
      StartFight(1, 2);
    }
    auto remaining = [&] { return c.building ? Buildings[TextMapBuilding].Condition : Figures[2].HitPoints; };
    const int32_t passes = PassesUntil([&] { return remaining() <= 0; });
    EXPECT_EQ(passes, 4 + 6 * (c.blows - 1));
    // The last blow usually takes more than is left, 13 * 80 = 1040 against 999, so the value has
    // to stop at 0 and not go negative.
    EXPECT_EQ(remaining(), 0);
    // The attacker ends idle: a flag left set would keep it striking at, or walking to, a slot
    // that is about to be freed.
    EXPECT_EQ(Figures[1].WorkingFlag + Figures[1].FightingFlag + Figures[1].HeadingForBuildingFlag +
                  Figures[1].HeadingForFigureFlag,
              0);
    // Comparing the whole list also proves that the removal is asked for once and names the right
    // slot.
    EXPECT_EQ(Recorded(c.building ? "NetDemolishBuilding" : "NetReleaseFigure"),
              (std::vector<TOutcall>{
                  {c.building ? "NetDemolishBuilding" : "NetReleaseFigure", {c.building ? TextMapBuilding : 2}}}));
  }
}

TEST_F(CombatTest, TheStrongerFighterWinsAndTheLoserIsReleasedOnce) {
  // A Wachmann (80 a blow) attacks an Eroberer (96 a blow), which strikes back one
  // pass later: the Eroberer's 11th blow comes before the Wachmann's 13th.
  TTextMap map({"....", ".WE.", "...."});
  AddFigure(1, map.At('W'), 0, ftWachmann);
  AddFigure(2, map.At('E'), 1, ftEroberer);
  StartFight(1, 2);
  PassesUntil([] { return Figures[1].HitPoints <= 0; });
  EXPECT_EQ(Figures[1].HitPoints, 0);
  // The Eroberer's 11th blow falls on pass 65. By then the Wachmann has struck on passes 4 to 64,
  // 11 times, and its 12th would come on pass 70, so the winner keeps 999 - 880 = 119.
  EXPECT_EQ(Figures[2].HitPoints, 999 - 11 * 80);
  EXPECT_EQ(Recorded("NetReleaseFigure"), (std::vector<TOutcall>{{"NetReleaseFigure", {1}}}));
  EXPECT_EQ(Figures[2].FightingFlag, 0);
  // The dead Wachmann, not yet released, strikes no more.
  RecordOutcalls();
  // Thirty passes are five blow cycles, ample for another blow to show if the dead figure still
  // fought.
  PassesUntil([] { return false; }, 30);
  EXPECT_EQ(Figures[2].HitPoints, 999 - 11 * 80);
  EXPECT_TRUE(Recorded("PlayAttackSound").empty());
}

TEST_F(CombatTest, TheFirstFightPassOnlyTurnsBothFigures) {
  struct TCase {
    int32_t dx, dy;  // where the target stands
    int32_t attackerFaces, targetFaces, side;
  };
  // All eight neighbouring tiles. The two figures always end up facing opposite ways, 9 against 11
  // or 10 against 12, also when they stand diagonally.
  const TCase cases[] = {
      {-1, 0, 11, 9, 1}, {-1, -1, 11, 9, 2}, {-1, 1, 12, 10, 3}, {0, -1, 10, 12, 4},
      {0, 1, 12, 10, 5}, {1, -1, 10, 12, 6}, {1, 1, 9, 11, 7},   {1, 0, 9, 11, 8},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.side);
    SetUp();
    TTextMap map({"...", ".A.", "..."});
    const TTile a = map.At('A');
    AddFigure(1, a, 0, ftWachmann);
    AddFigure(2, {a.X + c.dx, a.Y + c.dy}, 1);
    // Offsets other than 0, so that the checks below can tell that both figures were set squarely
    // on their tiles.
    Figures[1].PixelX = 9;
    Figures[2].PixelY = 7;
    // Even on the frame when a blow would fall, the turning pass must deal none and must not yet
    // make the target fight back.
    Figures[1].AnimationFrame = BlowFrame;
    StartFight(1, 2);
    FightFigureStep(1, a.X, a.Y, 3);
    EXPECT_EQ(Figures[1].Direction, c.attackerFaces);
    EXPECT_EQ(Figures[2].Direction, c.targetFaces);
    EXPECT_EQ(GameState.LastFightSide, c.side);
    EXPECT_EQ(Figures[1].PixelX, 0);
    EXPECT_EQ(Figures[2].PixelY, 0);
    EXPECT_EQ(Figures[2].HitPoints, 999);
    EXPECT_EQ(Figures[2].FightingFlag, 0);
  }
}

TEST_F(CombatTest, AnAttackedFigureFightsBackUnlessItIsOnItsWayToAnEnemy) {
  TTextMap map({"....", ".AT.", "...."});
  for (bool heading : {false, true}) {
    SCOPED_TRACE(heading);
    // The world is not reset between the two rounds, so AddFigure has to renew the record: the
    // second round expects OrderX 0, not the tile written in the first.
    AddFigure(1, map.At('A'), 0, ftWachmann);
    AddFigure(2, map.At('T'), 1, ftBauer);
    Figures[2].WorkingFlag = 1;
    Figures[2].HeadingForFigureFlag = heading;
    // Figure 9 stands for the enemy it is already walking to; that target, its work flag and its
    // route at step 3 must all survive the attack.
    Figures[2].TargetFigure = heading ? 9 : 0;
    GameState.FigureRoute[2].WalkIndex = 3;
    StrikeBack(2, 1);
    EXPECT_EQ(Figures[2].FightingFlag, heading ? 0 : 1);
    EXPECT_EQ(Figures[2].WorkingFlag, heading ? 1 : 0);
    EXPECT_EQ(Figures[2].TargetFigure, heading ? 9 : 1);
    EXPECT_EQ(Figures[2].OrderX, heading ? 0 : map.At('A').X);
    // A figure that turns to fight has its route ended, so it does not walk off in the middle of
    // the fight.
    EXPECT_EQ(GameState.FigureRoute[2].WalkIndex, heading ? 3 : RouteFinished);
  }
}

// A target that is gone ends the fight; nothing is written into its slot.
TEST_F(CombatTest, DeadOrFreeTargetsEndTheFightWithoutTouchingTheirSlot) {
  struct TCase {
    const char* name;
    int32_t target;
    bool free;
    int32_t hitPoints;
  };
  const TCase cases[] = {
      {"free slot", 2, true, 999},
      {"dead", 2, false, 0},
      {"slot 0", 0, false, 999},
      {"beyond the table", 401, false, 999},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TTextMap map({"....", ".AT.", "...."});
    AddFigure(1, map.At('A'), 0, ftWachmann);
    AddFigure(2, map.At('T'), 1, ftBauer);
    Figures[2].HitPoints = c.hitPoints;
    if (c.free) Figures[2].Owner = NoOwner;
    StartFight(1, 2);
    // Replaced only after StartFight, which reads the target's tile and must therefore be given a
    // real slot first.
    Figures[1].TargetFigure = c.target;
    // Already facing the target and on the blow frame, so a blow would land at once if the target
    // were accepted.
    Figures[1].Direction = 9;
    Figures[1].AnimationFrame = BlowFrame;
    // The record and the route are compared byte by byte, so a write to any field shows. For
    // targets 0 and 401 figure 2 is a bystander that must stay untouched too.
    const TFigureRecord before = Figures[2];
    const TFigureRoute routeBefore = GameState.FigureRoute[2];
    // The three steps are called one after another because each takes a target of its own accord
    // and has to reject a bad one.
    FightFigureStep(1, map.At('A').X, map.At('A').Y, 9);
    HitFigure(1, 9);
    StrikeBack(c.target, 1);
    EXPECT_EQ(std::memcmp(&before, &Figures[2], sizeof before), 0);
    EXPECT_EQ(std::memcmp(&routeBefore, &GameState.FigureRoute[2], sizeof routeBefore), 0);
    EXPECT_EQ(Figures[1].FightingFlag, 0);
    // The fight ends for good: the attacker must not set out after a target that no longer exists.
    EXPECT_EQ(Figures[1].HeadingForFigureFlag, 0);
    EXPECT_TRUE(RecordedOutcalls.empty());
  }
}

TEST_F(CombatTest, ATargetThatWalkedOffStopsTheBlows) {
  TTextMap map({".....", ".AT..", "....."});
  AddFigure(1, map.At('A'), 0, ftWachmann);
  AddFigure(2, map.At('T'), 1, ftReiter);
  StartFight(1, 2);
  Figures[1].OrderX += 1;  // it stood one tile further right and lower when the order was given
  Figures[1].OrderY += 1;
  Figures[1].AnimationFrame = BlowFrame;
  // The order tile differs from the target's on both axes, which makes the attacker set out after
  // it again.
  HitFigure(1, 9);
  EXPECT_EQ(Figures[1].HeadingForFigureFlag, 1);
  // Read only after the blow, so the test leaves open whether that one still counts and checks
  // just that no more follow.
  const int32_t afterBlow = Figures[2].HitPoints;
  PassesUntil([] { return false; }, 30);  // heading with a finished route: no more blows
  EXPECT_EQ(Figures[2].HitPoints, afterBlow);
}

TEST_F(CombatTest, ATargetThatSteppedBesideTheAttackerAlongOneLineIsStillHit) {
  TTextMap map({".....", ".AT..", "....."});
  AddFigure(1, map.At('A'), 0, ftWachmann);
  AddFigure(2, map.At('T'), 1, ftReiter);  // a Reiter does not fight back
  StartFight(1, 2);
  Figures[1].OrderY += 1;  // it stood below, diagonally, when the order was given
  // One blow takes 8 times the strength, so falling below 999 minus two blows needs a third, due
  // on pass 4 + 6 * 2 = 16. The result is a pass number, or -1 if the limit of 30 runs out.
  const int32_t blows = PassesUntil([] { return Figures[2].HitPoints < 999 - 2 * 8 * AttackStrength[ftWachmann]; }, 30);
  EXPECT_GT(blows, 0);
  EXPECT_EQ(Figures[1].HeadingForFigureFlag, 0);
  EXPECT_EQ(Figures[1].FightingFlag, 1);
}

TEST_F(CombatTest, AnEnemyOutOfReachIsNotFought) {
  // A route that did not arrive (the enemy across water) also ends in arrival.
  TTextMap map({"A.~~T", "..~~."});
  AddFigure(1, map.At('A'), 0, ftWachmann);
  AddFigure(2, map.At('T'), 1, ftBauer);
  // Values that the turning pass would overwrite with a new facing and an offset of 0; finding
  // them unchanged shows that the distant enemy was not even turned.
  Figures[2].Direction = 3;
  Figures[2].PixelX = 9;
  StartFight(1, 2);
  PassesUntil([] { return false; }, 30);
  EXPECT_EQ(Figures[2].HitPoints, 999);
  EXPECT_EQ(Figures[2].FightingFlag, 0);
  EXPECT_EQ(Figures[2].Direction, 3);
  EXPECT_EQ(Figures[2].PixelX, 9);
  // The attacker does not give up but goes back to heading for the enemy.
  EXPECT_EQ(Figures[1].HeadingForFigureFlag, 1);
  EXPECT_TRUE(Recorded("PlayAttackSound").empty());
}

TEST_F(CombatTest, OnlyEnemiesWearABuildingDown) {
  struct TCase {
    const char* name;
    int32_t workerOwner, workerType;
    bool damaged;
  };
  const TCase cases[] = {
      {"own farmer", 0, ftBauer, false},    {"own Eroberer", 0, ftEroberer, false}, {"enemy farmer", 1, ftBauer, true},
      {"enemy Reiter", 1, ftReiter, false}, {"enemy Prinz", 1, ftPrinz, false},     {"bear", 1, ftBaer, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TTextMap map({"....", ".AB.", "...."});
    AddBuilding(map, 0);
    AddFigure(1, map.At('A'), c.workerOwner, c.workerType);
    StartWork(1);
    // Sixty passes hold ten blow cycles, so even a weak attacker leaves a mark.
    PassesUntil([] { return false; }, 60);
    EXPECT_EQ(Buildings[TextMapBuilding].Condition < 999, c.damaged);
    EXPECT_EQ(Figures[1].WorkingFlag, 1);  // keeps working at it
  }
}

TEST_F(CombatTest, ASaboteurWrecksOnceAndNeverRepairs) {
  struct TCase {
    int32_t condition;
    bool changes;
  };
  // Wrecking brings 999 and 200 alike down to between 30 and 129. At 31 and 0 the condition stays
  // as it is, since a value from that range could raise it and so repair the building.
  for (TCase c : {TCase{999, true}, TCase{200, true}, TCase{31, false}, TCase{0, false}}) {
    SCOPED_TRACE(c.condition);
    SetUp();
    TTextMap map({"....", ".AB.", "...."});
    AddBuilding(map, 0, c.condition);
    AddFigure(1, map.At('A'), 1, ftSaboteur);
    StartWork(1);
    PassesUntil([] { return false; }, 30);
    const int32_t after = Buildings[TextMapBuilding].Condition;
    EXPECT_LE(after, c.condition);
    if (c.changes) {
      EXPECT_GE(after, 30);
      EXPECT_LE(after, 129);
    } else {
      EXPECT_EQ(after, c.condition);
    }
    // The saboteur stops after its one attempt, also when that changed nothing.
    EXPECT_EQ(Figures[1].WorkingFlag, 0);
    EXPECT_EQ(Figures[1].HeadingForBuildingFlag, 0);
    // Sabotage never asks for a demolition, not even for a building already at 0.
    EXPECT_TRUE(Recorded("NetDemolishBuilding").empty());
  }
}

TEST_F(CombatTest, RemovalsAreIssuedByTheAuthorityOnly) {
  for (bool authority : {true, false}) {
    SCOPED_TRACE(authority);
    SetUp();
    // Called again after SetUp, which installs the recorder without choosing the authority.
    RecordOutcalls(authority);
    TTextMap map({"....", ".AB.", ".FE.", "...."});
    AddBuilding(map, 1, 40);
    AddFigure(1, map.At('A'), 0, ftWachmann);
    StartWork(1);
    AddFigure(2, map.At('F'), 0, ftWachmann);
    AddFigure(3, map.At('E'), 1, ftReiter);
    // Exactly one Wachmann blow, so the figure falls on pass 4. The 12 passes also cover the
    // second blow, on pass 10, by which the building is down to 0.
    Figures[3].HitPoints = 80;
    StartFight(2, 3);
    PassesUntil([] { return false; }, 12);
    EXPECT_EQ(Buildings[TextMapBuilding].Condition, 0);
    EXPECT_EQ(Figures[3].HitPoints, 0);
    // Condition and hit points reach 0 on either kind of machine; only the request to remove the
    // building or figure depends on the authority.
    EXPECT_EQ(Recorded("NetDemolishBuilding").size(), authority ? 1u : 0u);
    EXPECT_EQ(Recorded("NetReleaseFigure").size(), authority ? 1u : 0u);
    // Every machine clears its attackers alike.
    EXPECT_EQ(Figures[1].WorkingFlag, 0);
    EXPECT_EQ(Figures[2].FightingFlag, 0);
  }
}

TEST_F(CombatTest, TheLocalOwnerHearsOfTheAttackWithoutMovingTheWorldStream) {
  TTextMap map({"....", ".AB.", "...."});
  // The building belongs to player 0, so this makes its owner the local player, who is to be told
  // of the attack.
  GameState.LocalPlayer = 0;
  AddBuilding(map, 0);
  AddFigure(1, map.At('A'), 1, ftWachmann);
  StartWork(1);
  Figures[1].AnimationFrame = BlowFrame;
  const uint64_t world = WorldRandom.State();
  AttackBuilding(1);
  // The remark and the choice of track may use chance, but not the world stream: only the owner's
  // machine makes these draws, and the world stream must not depend on who is watching.
  EXPECT_EQ(WorldRandom.State(), world);
  const TTile b = map.All('B').front();
  // The exact count and order matter: sound at the attacker's tile, mark on the building, remark,
  // then music.
  ASSERT_EQ(RecordedOutcalls.size(), 4u);
  EXPECT_EQ(RecordedOutcalls[0], (TOutcall{"PlayAttackSound", {map.At('A').X, map.At('A').Y}}));
  EXPECT_EQ(RecordedOutcalls[1], (TOutcall{"SetViewMarkIfEmpty", {b.X, b.Y, 10}}));
  EXPECT_EQ(RecordedOutcalls[2].Name, "SayAdvisorS");
  EXPECT_EQ(RecordedOutcalls[3].Name, "RequestMusicTrack");
  const int32_t track = RecordedOutcalls[3].Args[0];
  // The track is one of two drawn at random, so either is accepted.
  EXPECT_TRUE(track == 14 || track == 3);
  EXPECT_EQ(RecordedOutcalls[3].Args[1], 0);
}

TEST_F(CombatTest, ComputerAttackersAreReassignedAfterTheirKill) {
  // Player 0 is the local player, whose figure waits for orders after the kill; owner 2 is played
  // by the computer, which must be asked once for new work.
  for (int32_t owner : {0, 2}) {
    SCOPED_TRACE(owner);
    SetUp();
    GameState.LocalPlayer = 0;
    TTextMap map({"....", ".AT.", "...."});
    AddFigure(1, map.At('A'), owner, ftEroberer);
    AddFigure(2, map.At('T'), 1, ftReiter);
    // Less than one Eroberer blow of 96, so the kill comes with the first blow on pass 4.
    Figures[2].HitPoints = 10;
    StartFight(1, 2);
    PassesUntil([] { return Figures[2].HitPoints <= 0; }, 12);
    EXPECT_EQ(Recorded("ReassignComputerFigures").size(), owner == 0 ? 0u : 1u);
  }
}

// A building slot freed and taken again by a building elsewhere is not the one the
// figure was sent to.
TEST_F(CombatTest, AWorkerNoLongerBesideItsBuildingStops) {
  // The building lies two columns away from A, so the worker is not beside it although its work
  // flag and target say that it is at work.
  TTextMap map({"....", ".A..", "...B"});
  AddBuilding(map, 0);
  AddFigure(1, map.At('A'), 1, ftWachmann);
  StartWork(1);
  PassesUntil([] { return false; }, 12);
  // Twelve passes cover two blow frames, and neither may damage the distant building.
  EXPECT_EQ(Buildings[TextMapBuilding].Condition, 999);
  EXPECT_EQ(Figures[1].WorkingFlag, 0);
}
