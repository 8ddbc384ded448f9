// The computer opponents' decisions, with every draw scripted: a table per
// decision, the mends (turn condition, founders, re-tasking, random picks) and
// the single-game rule.
#include "simulation/ComputerOpponent.h"

#include <deque>

#include "fixtures/WorldFixture.h"
#include "world/GameFlags.h"
#include "world/OfferBoard.h"
#include "world/PanelLinks.h"
#include "world/Slots.h"

namespace {

std::deque<int32_t> Script;
std::vector<int32_t> Asked;

// Hands out the scripted values; once they are used up, a value that fires none
// of the opponent's chances (the highest, or 0 below 4).
int32_t Scripted(int32_t n) {
  Asked.push_back(n);
  if (Script.empty()) return n > 3 ? n - 1 : 0;
  const int32_t v = Script.front();
  Script.pop_front();
  return v;
}

constexpr int32_t Computer = 1;
constexpr int32_t Local = 0;

class ComputerOpponentTest : public testing::Test {
 protected:
  void SetUp() override {
    fixture::ResetWorld();
    ClearOfferBoard(GameState.OfferBoard);
    Script.clear();
    Asked.clear();
    ComputerRandom = Scripted;
    NetworkGame = 0;
    DifficultyLevel = 2;
    GameFrameCounter = 3000;
    GameState.LastPlayerIndex = 1;
    Players[Computer].PlayerType = 65535;
    Players[Computer].Word31 = -1;
    // The computer's home sector covers the map (after the renumbering of a new
    // game, player p's home sector is p).
    GameState.HomeSector[Computer] = Computer;
    fixture::SetSector(0, 0, MapSize, MapSize, Computer);
  }
  void TearDown() override {
    ComputerRandom = Random;
    DifficultyLevel = 1;
    GameFrameCounter = 0;
    fixture::UnbindOutcalls();
  }

  static int32_t Put(int32_t slot, int32_t x, int32_t y, int32_t owner, int32_t type) {
    auto& f = Figures[slot];
    f = TFigureRecord{};
    f.Owner = static_cast<uint16_t>(owner);
    f.Type = static_cast<uint16_t>(type);
    f.X = f.TargetX = x;
    f.Y = f.TargetY = y;
    f.HitPoints = 999;
    SetMapFigure(x, y, static_cast<uint16_t>(slot));
    ++Players[owner].FigureCounts[type];
    return slot;
  }
  static void Run(std::initializer_list<int32_t> draws) { Script.assign(draws.begin(), draws.end()); }
};

}  // namespace

TEST_F(ComputerOpponentTest, TheTurnsOddsFollowTheClampedDifficulty) {
  const struct { int32_t Level, Odds; } cases[] = {{1, 9}, {2, 5}, {3, 3}, {0, 9}, {7, 3}, {-4, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Level);
    Asked.clear();
    DifficultyLevel = c.Level;
    ComputerTurn();
    ASSERT_FALSE(Asked.empty());
    EXPECT_EQ(Asked.front(), c.Odds);
    EXPECT_EQ(Asked.size(), 1u);  // no turn without the draw of 2
  }
}

TEST_F(ComputerOpponentTest, APrinzFoundsTheHeadquartersOnATurn) {
  const int32_t prinz = Put(5, 50, 50, Computer, ftPrinz);
  Run({2});
  ComputerTurn();
  EXPECT_EQ(Players[Computer].BuildingCounts[btHaupthaus], 1);
  EXPECT_EQ(Figures[prinz].Owner, NoOwner);
  EXPECT_EQ(Players[Computer].Money, 10000 - fixture::BuildCost(btHaupthaus));
}

TEST_F(ComputerOpponentTest, APrinzWhoseSiteIsRefusedStaysAndMovesOn) {
  const int32_t stuck = Put(5, 50, 50, Computer, ftPrinz);
  SetMapTerrain(51, 49, 40);  // inside its footprint
  const int32_t lucky = Put(6, 90, 90, Computer, ftPrinz);
  Run({10, 2, 5, 1});  // the stuck one wanders by (+8, +4)
  FoundHeadquarters(Computer);
  EXPECT_EQ(Figures[stuck].Owner, Computer);
  EXPECT_EQ(Figures[stuck].TargetX, 58);
  EXPECT_EQ(Figures[stuck].TargetY, 54);
  EXPECT_EQ(Figures[lucky].Owner, NoOwner);
  EXPECT_EQ(Players[Computer].BuildingCounts[btHaupthaus], 1);
}

// The turn, the inhabitants and the bonus all use the one test of a computer player.
TEST_F(ComputerOpponentTest, OneTestDecidesTurnInhabitantsAndBonus) {
  const struct {
    uint16_t Type;
    int32_t Word31;
    bool Computer;
  } cases[] = {{65535, -1, true}, {65535, 3, true}, {65535, 0, false}, {0, -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Type << " " << c.Word31);
    Players[Computer].PlayerType = c.Type;
    Players[Computer].Word31 = c.Word31;
    Players[Computer].Inhabitants = 10;
    EXPECT_EQ(IsComputerPlayer(Computer), c.Computer);
    SetComputerInhabitants();
    EXPECT_EQ(Players[Computer].Inhabitants, c.Computer ? 800 : 10);
    Asked.clear();
    Run({2});
    ComputerTurn();  // a turn buys on the market first: 21 draws of 750
    EXPECT_EQ(Asked.size() > 1, c.Computer);
  }
  EXPECT_FALSE(IsComputerPlayer(4));
  EXPECT_FALSE(IsComputerPlayer(-1));
}

TEST_F(ComputerOpponentTest, NothingHappensInANetworkGame) {
  NetworkGame = 1;
  Put(5, 50, 50, Computer, ftPrinz);
  Players[Computer].Inhabitants = 10;
  Buildings[3].Owner = Computer;
  Buildings[3].Type = btHolzfaellerhuette;
  Players[Computer].BuildingCounts[btHolzfaellerhuette] = 1;
  Figures[5].TargetFigure = 9;
  const auto before = fixture::Snapshot();
  Run({2, 1, 2, 1, 1, 1});
  ComputerTurn();
  ComputerProductionBonus();
  SetComputerInhabitants();
  ReassignComputerFigures(5);
  EXPECT_EQ(fixture::Snapshot(), before);
  EXPECT_TRUE(Asked.empty());
  NetworkGame = 0;
}

// What an idle figure of each type is given, draw by draw. The first draw picks
// figure 5 (figures are drawn as 1 + Random(400)).
TEST_F(ComputerOpponentTest, IdleFiguresGetWorkByType) {
  enum TKind { Founds, Wanders, Attacks, Heads, Nothing };
  const struct {
    const char* Name;
    int32_t Type;
    std::initializer_list<int32_t> Draws;
    TKind Kind;
    int32_t Built;  // the founded type
  } cases[] = {
      {"Bauer founds", ftBauer, {4}, Founds, btBauernhof},
      {"Fischer founds", ftFischer, {4}, Founds, btFischerhuette},
      {"Kundschafter wanders", ftKundschafter, {4, 10, 2, 5, 1}, Wanders, 0},
      {"Sicherheitsposten, 1 in 12", ftSicherheitsposten, {4, 0, 10, 2, 5, 1}, Wanders, 0},
      {"Sicherheitsposten stays", ftSicherheitsposten, {4, 5}, Nothing, 0},
      {"Eroberer attacks", ftEroberer, {4, 0, 1, 0, 8}, Attacks, 0},
      {"Eroberer wanders", ftEroberer, {4, 3, 10, 2, 5, 1}, Wanders, 0},
      {"Wachmann attacks", ftWachmann, {4, 0, 1, 0, 8}, Attacks, 0},
      {"Saboteur attacks", ftSaboteur, {4, 0, 1, 0, 8}, Attacks, 0},
      {"Saboteur stays", ftSaboteur, {4, 3}, Nothing, 0},
      {"Gouverneur claims", ftGouverneur, {4, 30, 10, 20, 5}, Heads, 0},
      {"Haendler trades", ftHaendler, {4, 30, 10, 20, 5}, Heads, 0},
      {"Prinz", ftPrinz, {4}, Nothing, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    GameState.ComputerBase[Computer] = TComputerBase{100, 100};
    fixture::SetSector(115, 110, 10, 10, 140);  // an unowned sector around (120, 115)
    const int32_t f = Put(5, 60, 60, Computer, c.Type);
    const int32_t victim = Put(9, 30, 30, Local, ftBauer);
    Script.assign(c.Draws.begin(), c.Draws.end());
    RetaskIdleComputerFigure(Computer);
    EXPECT_TRUE(Script.empty()) << "unused draws";
    const auto& fig = Figures[f];
    switch (c.Kind) {
      case Founds:
        EXPECT_EQ(fig.Owner, NoOwner);
        EXPECT_EQ(Players[Computer].BuildingCounts[c.Built], 1);
        break;
      case Wanders:
        EXPECT_EQ(fig.TargetX, 68);
        EXPECT_EQ(fig.TargetY, 64);
        break;
      case Attacks:
        EXPECT_EQ(fig.TargetFigure, victim);
        break;
      case Heads:
        EXPECT_EQ(fig.TargetX, 120);
        EXPECT_EQ(fig.TargetY, 115);
        break;
      case Nothing:
        EXPECT_EQ(fig.TargetX, 60);
        EXPECT_EQ(fig.TargetY, 60);
        EXPECT_EQ(fig.TargetFigure, 0);
        break;
    }
  }
}

TEST_F(ComputerOpponentTest, EveryFigureAndBuildingSlotCanBeDrawn) {
  Put(400, 60, 60, Computer, ftKundschafter);
  Run({399, 10, 2, 5, 1});
  RetaskIdleComputerFigure(Computer);
  EXPECT_EQ(Asked.front(), 400);
  EXPECT_EQ(Figures[400].TargetX, 68);

  auto& b = Buildings[511];
  b.Owner = Computer;
  b.Type = btAusbildungshaus;
  b.ConstructionStage = 0;
  b.X = 40;
  b.Y = 40;
  Asked.clear();
  Run({510, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  TrainComputerFigure(Computer, btAusbildungshaus, ftBauer);
  EXPECT_EQ(Asked.front(), 511);
  EXPECT_EQ(Asked.size(), 11u);  // difficulty 2: 2 x 5 + 1 draws
  int32_t jobs = 0;
  for (const auto& job : GameState.TrainingJobs)
    if (job.Owner == Computer && job.PersonType == ftBauer && job.BuildingSlot == 511) ++jobs;
  EXPECT_EQ(jobs, 1);
}

TEST_F(ComputerOpponentTest, NoAttackBeforeFrame2251AndOnlyOnTheLocalPlayer) {
  for (int32_t frame : {2250, 2251}) {
    SCOPED_TRACE(frame);
    SetUp();
    GameFrameCounter = frame;
    const int32_t f = Put(5, 60, 60, Computer, ftEroberer);
    Put(8, 40, 40, 2, ftBauer);  // another computer player's
    const int32_t victim = Put(9, 30, 30, Local, ftBauer);
    Run({1, 0, 7, 8});
    SendComputerAttacker(f);
    EXPECT_EQ(Figures[f].TargetFigure, frame > 2250 ? victim : 0);
  }
}

TEST_F(ComputerOpponentTest, AnAttackOnABuildingAimsAtItsFirstTile) {
  const int32_t f = Put(5, 60, 60, Computer, ftEroberer);
  auto& b = Buildings[20];
  b.Owner = Local;
  b.Type = btBauernhof;
  b.X = 30;
  b.Y = 30;
  for (int32_t x = 30; x < 33; ++x)
    for (int32_t y = 28; y < 31; ++y) SetMapBuilding(x, y, 20);
  Run({1, 1, 19});
  SendComputerAttacker(f);
  EXPECT_EQ(Figures[f].TargetBuilding, 20);
  EXPECT_EQ(Figures[f].HeadingForBuildingFlag, 1);
}

TEST_F(ComputerOpponentTest, ReassigningAfterAKillTouchesOnlyTheAttackersSide) {
  const int32_t attacker = Put(5, 60, 60, Computer, ftEroberer);
  const int32_t comrade = Put(6, 64, 60, Computer, ftWachmann);
  const int32_t human = Put(7, 70, 60, Local, ftBauer);
  const int32_t idleHuman = Put(8, 75, 60, Local, ftBauer);
  for (int32_t f : {attacker, comrade, human}) Figures[f].TargetFigure = 9;
  for (int32_t f : {attacker, comrade}) Figures[f].FightingFlag = 1;
  const TFigureRecord humanBefore = Figures[human], idleBefore = Figures[idleHuman];
  ReassignComputerFigures(attacker);  // no draws: Random(3) gives 2, no attack order
  for (int32_t f : {attacker, comrade}) {
    EXPECT_EQ(Figures[f].TargetFigure, 0);
    EXPECT_EQ(Figures[f].FightingFlag, 0);
  }
  EXPECT_EQ(std::memcmp(&Figures[human], &humanBefore, sizeof humanBefore), 0);
  EXPECT_EQ(std::memcmp(&Figures[idleHuman], &idleBefore, sizeof idleBefore), 0);

  // After a building: no target figure, so only the attacker itself; the human's
  // idle figures (target figure 0 as well) keep their state.
  Figures[comrade].TargetFigure = 0;
  Figures[comrade].FightingFlag = 1;
  Figures[attacker].WorkingFlag = 1;
  ReassignComputerFigures(attacker);
  EXPECT_EQ(Figures[attacker].WorkingFlag, 0);
  EXPECT_EQ(Figures[comrade].FightingFlag, 1);
  EXPECT_EQ(std::memcmp(&Figures[idleHuman], &idleBefore, sizeof idleBefore), 0);
}

TEST_F(ComputerOpponentTest, ProductionBonusCountsEveryOwnersBuildings) {
  const struct {
    const char* Name;
    int32_t Counted, Tested, Good;
    bool OwnsTested;
    int32_t Gain;  // difficulty 2, draws 4 and 6 (or 1 and 1)
  } cases[] = {
      {"farms with a Kornlager", btBauernhof, btKornlager, gKorn, true, (4 + 6) * 2},
      {"farms without one", btBauernhof, btKornlager, gKorn, false, 0},
      {"woodcutters", btHolzfaellerhuette, btHolzfaellerhuette, gHolz, true, (1 + 1) * 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    // Two of the counted type, both the local player's.
    for (int32_t slot : {3, 4}) {
      Buildings[slot].Owner = Local;
      Buildings[slot].Type = static_cast<uint16_t>(c.Counted);
    }
    if (c.OwnsTested) {
      Buildings[9].Owner = Computer;
      Buildings[9].Type = static_cast<uint16_t>(c.Tested);
      Players[Computer].BuildingCounts[c.Tested] = 1;
    }
    const int32_t gain = c.Counted == btBauernhof ? 4 : 1;
    const int32_t gain2 = c.Counted == btBauernhof ? 6 : 1;
    Run({1, gain, gain2, 0});
    ComputerProductionBonus();
    EXPECT_EQ(Players[Computer].Stocks[c.Good], c.Gain);
    EXPECT_EQ(Players[Local].Stocks[c.Good], 0);
  }
  Run({0});  // the bonus comes with chance 1 in 3
  ComputerProductionBonus();
  EXPECT_EQ(Players[Computer].Stocks[gHolz], 4);
}

TEST_F(ComputerOpponentTest, BuyingTakesWholeOffersAndPassesOverEmptyEntries) {
  auto& board = GameState.OfferBoard;
  board[0] = TOfferEntry{Local, gHolz, 10, 20, 0, 0};
  board[1] = TOfferEntry{Local, gErz, 5, 30, 0, 0};
  Run({1, 7, 1, 1});  // an empty entry, then entry 1
  ComputerBuyOnMarket(Computer);
  EXPECT_EQ(Asked[1], OfferSlots);  // every entry, 200 included, can be drawn
  EXPECT_EQ(Players[Computer].Stocks[gErz], 5);
  EXPECT_EQ(Players[Computer].Money, 10000 - 150);
  EXPECT_EQ(Players[Local].Money, 10000 + 150);
  EXPECT_EQ(board[0].Good, gHolz);
  EXPECT_EQ(board[1].Seller, NoOwner);

  board[2] = TOfferEntry{Computer, gStein, 5, 30, 0, 0};    // its own offer
  board[3] = TOfferEntry{Local, gStein, 1000, 1000, 0, 0};  // too dear
  Run({1, 2, 1, 3});
  ComputerBuyOnMarket(Computer);
  EXPECT_EQ(Players[Computer].Stocks[gStein], 0);
}

// The customs level sets the odds of the computer's market offer; a hit offers a
// drawn good, quantity and price.
TEST_F(ComputerOpponentTest, TheCustomsLevelSetsTheOddsOfAnOffer) {
  const struct {
    int32_t Cell, Odds;
  } table[] = {{0, 50}, {1, 100}, {2, 200}, {3, 400}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.Cell);
    SetUp();
    SetImageCell("Zollimage", row.Cell);
    Run({1});  // a miss
    ComputerSellOnMarket(Computer);
    EXPECT_EQ(Asked, std::vector<int32_t>{row.Odds});
    EXPECT_EQ(GameState.OfferBoard[0].Seller, NoOwner);
  }
  GameState.MarketPrices[gHolz] = 60;
  Players[Computer].Stocks[gHolz] = 500;
  Run({0, gHolz, 10, 3, 7});
  ComputerSellOnMarket(Computer);
  const TOfferEntry& e = GameState.OfferBoard[0];
  EXPECT_EQ(e.Seller, Computer);
  EXPECT_EQ(e.Good, gHolz);
  EXPECT_EQ(e.Quantity, 14);
  EXPECT_EQ(e.UnitPrice, 60 + 3 - 7);
}

// The computer trains Bauern at its Ausbildungshaus while it has fewer than 3.
TEST_F(ComputerOpponentTest, ItTrainsBauernWhileItHasFewerThanThree) {
  for (const int32_t bauern : {2, 3}) {
    SCOPED_TRACE(bauern);
    SetUp();
    auto& school = Buildings[511];
    school.Owner = Computer, school.Type = btAusbildungshaus, school.X = school.Y = 40, school.ConstructionStage = 0;
    auto& p = Players[Computer];
    p.BuildingCounts[btAusbildungshaus] = 1;
    p.BuildingCounts[btHaupthaus] = 1;
    GameState.ComputerBase[Computer].X = GameState.ComputerBase[Computer].Y = 40;
    GameState.TrainingUnlocked[ftBauer][Computer] = 1;
    p.FigureCounts[ftBauer] = bauern;
    p.FigureCounts[ftPelzjaeger] = 2;
    Run({2});  // the turn; every later draw of a slot names slot 511
    ComputerTurn();
    int32_t jobs = 0;
    for (const TTrainingJob& j : GameState.TrainingJobs) jobs += j.Owner == Computer && j.PersonType == ftBauer;
    EXPECT_EQ(jobs > 0, bauern < 3) << jobs;
  }
}

TEST_F(ComputerOpponentTest, BuildingsGoOnRandomTilesOfTheHomeSectorOnly) {
  const struct {
    int32_t X, Y;
    bool Placed;
  } cases[] = {{50, 60, true}, {4, 60, false}, {50, 219, false}, {150, 150, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    SetUp();
    fixture::SetSector(0, 140, MapSize, MapSize - 140, 0);
    Run({c.X, c.Y});
    PlaceComputerBuilding(btMarkt, Computer);
    EXPECT_EQ(Players[Computer].BuildingCounts[btMarkt], c.Placed ? 1 : 0);
  }
}

// A figure whose route search did not arrive stands at the end of a short route
// for ever; it counts as idle, a walking one does not.
TEST_F(ComputerOpponentTest, AFigureWhoseRouteEndedShortIsIdle) {
  for (bool walking : {false, true}) {
    SCOPED_TRACE(walking);
    SetUp();
    const int32_t f = Put(5, 60, 60, Computer, ftKundschafter);
    Figures[f].TargetX = 90;
    auto& route = GameState.FigureRoute[f];
    route.WalkIndex = 0;
    route.X[0] = walking ? 61 : 0;
    route.Y[0] = walking ? 60 : 0;
    Run({4, 10, 2, 5, 1});
    RetaskIdleComputerFigure(Computer);
    EXPECT_EQ(Figures[f].TargetX, walking ? 90 : 68);
  }
}

// Drawing from the world stream, re-tasking knows the idle figures beforehand and
// skips the draws of a player without one: the world must come out as when every
// draw is made and every figure looked at.
TEST_F(ComputerOpponentTest, RetaskingFromTheWorldStreamEndsAsDrawingFigureByFigure) {
  struct TOutcome {
    uint64_t Random;
    std::vector<uint8_t> World;
  };
  // Most idle types get work only now and then (or never): what was learnt of the
  // figures is kept over such a retask, and must still be true.
  constexpr int32_t IdleTypes[] = {ftKundschafter, ftSicherheitsposten, ftBauer, ftSchmuggler, ftSaboteur};
  for (const int32_t idle : {0, 1, 3, 5}) {
    SCOPED_TRACE(idle);
    TOutcome outcome[2];
    for (const bool worldStream : {false, true}) {
      SetUp();
      for (int32_t i = 0; i < 6; ++i) {  // walking
        const int32_t f = Put(20 + i * 7, 40 + i * 3, 50, Computer, ftKundschafter);
        Figures[f].TargetX += 5;
        auto& route = GameState.FigureRoute[f];
        route.WalkIndex = 0;
        route.X[0] = Figures[f].X + 1;
        route.Y[0] = Figures[f].Y;
      }
      for (int32_t i = 0; i < 4; ++i) Put(100 + i * 11, 80 + i * 2, 90, Local, ftKundschafter);
      for (int32_t i = 0; i < idle; ++i) Put(200 + i * 13, 120 + i * 4, 120, Computer, IdleTypes[i]);
      WorldRandom.Seed(77);
      ComputerRandom = worldStream ? Random : +[](int32_t n) { return Random(n); };
      RetaskIdleComputerFigures(Computer, 11);
      auto& o = outcome[worldStream ? 1 : 0];
      o.Random = WorldRandom.State();
      const auto* figures = reinterpret_cast<const uint8_t*>(Figures);
      const auto* state = reinterpret_cast<const uint8_t*>(&GameState);
      o.World.assign(figures, figures + sizeof(TFigureRecord) * FigureSlots);
      o.World.insert(o.World.end(), state, state + sizeof GameState);
    }
    EXPECT_EQ(outcome[1].Random, outcome[0].Random);
    EXPECT_TRUE(outcome[1].World == outcome[0].World);
  }
}
