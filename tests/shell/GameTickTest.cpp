// The game clock: how its 20 ms ticks divide into steps, calendar and frames, the
// burn scan, and the guarded tables.
#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "graphics/BuildingSpriteFile.h"
#include "graphics/DSSTREAM.h"
#include "graphics/FrameState.h"
#include "graphics/MiniMapPicture.h"
#include "multiplayer/Lockstep.h"
#include "multiplayer/NetState.h"
#include "multiplayer/NetTransport.h"
#include "platform/Keyboard.h"
#include "shell/GameProgram.h"
#include "shell/GameTick.h"
#include "shell/MainForm.h"
#include "shell/PanelBindings.h"
#include "shell/ShellState.h"
#include "simulation/Calendar.h"
#include "simulation/EdgeFigureOutcalls.h"
#include "world/MapLayers.h"
#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/ViewState.h"

namespace {

std::vector<char> Order;

class GameTickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::ResetWorld();
    GameStepClock = TStepClock{};
    TickCounters = TTickCounters{};
    GamePaused = HelpMode = FrameDue = 0;
    StartingUp = 0;
    NetworkGame = 0;
    // The keys polled here start up, with no press left over from an earlier test.
    platform::ClearKeyStates();
    Order.clear();
    EdgeFigureOutcalls.SpawnEdgeFigures = [] { Order.push_back('s'); };
    EdgeFigureOutcalls.MoveEdgeFigures = [] { Order.push_back('m'); };
  }
  void TearDown() override {
    EdgeFigureOutcalls = UnboundEdgeFigureOutcalls();
    GamePaused = 0;
  }
  static int64_t CalendarTicks() { return CalendarAdvances(); }
};

struct TSpeedCase {
  int32_t Speed;
  bool Paused;
};

TEST_F(GameTickTest, StepsEveryFourTicksAndTheCalendarByTheSpeed) {
  for (const TSpeedCase c : {TSpeedCase{0, false}, TSpeedCase{3, false}, TSpeedCase{5, false}, TSpeedCase{5, true}}) {
    SCOPED_TRACE(c.Speed);
    SetUp();
    GameSpeed = c.Speed;
    GamePaused = c.Paused;
    const int64_t before = CalendarTicks();
    int32_t frames = 0;
    constexpr int32_t Ticks = 240;
    for (int32_t t = 0; t < Ticks; ++t) {
      GameTick();
      frames += FrameDue;
      FrameDue = 0;
    }
    const int64_t spawns = std::count(Order.begin(), Order.end(), 's');
    EXPECT_EQ(spawns, c.Paused ? 0 : Ticks / 4);  // the step's clock stands in a pause
    EXPECT_EQ(CalendarTicks() - before, c.Paused ? 0 : Ticks / ((6 - c.Speed) * 4));
    EXPECT_EQ(frames, c.Paused ? 0 : Ticks);
  }
}

// A pause of any length leaves the step clock where it stood: after it the days
// and steps fall where they would have without it.
TEST_F(GameTickTest, APauseLeavesTheStepClockWhereItStood) {
  GameSpeed = 3;
  for (int32_t t = 0; t < 7; ++t) GameTick();
  const TStepClock clock = GameStepClock;
  const int64_t calendar = CalendarTicks();
  const size_t calls = Order.size();
  GamePaused = 1;
  for (int32_t t = 0; t < 37; ++t) GameTick();
  GamePaused = 0;
  EXPECT_EQ(GameStepClock.CalendarDivider, clock.CalendarDivider);
  EXPECT_EQ(GameStepClock.SimDivider, clock.SimDivider);
  EXPECT_EQ(CalendarTicks(), calendar);
  EXPECT_EQ(Order.size(), calls);
}

// A refusal in the status line goes after some seconds of play, counted in steps so
// that a scripted run sees it go at the same step; a pause holds it, a new message
// starts its time again, and a hover text stands while the pointer rests.
TEST_F(GameTickTest, AMessageInTheStatusLineGoesAfterItsStepsAndAHoverTextStands) {
  GameSpeed = 3;
  const auto step = [](int32_t steps) {
    for (int32_t t = 0; t < 2 * steps; ++t) GameTick();  // a step every other tick
  };
  SetStatusText("Zum Handeln ist ein Markt erforderlich");
  step(StatusTextSteps - 1);
  EXPECT_EQ(GetStatusText(), "Zum Handeln ist ein Markt erforderlich");
  GamePaused = 1;
  step(100);
  GamePaused = 0;
  EXPECT_EQ(GetStatusText(), "Zum Handeln ist ein Markt erforderlich");
  step(1);
  EXPECT_EQ(GetStatusText(), "");
  SetStatusText("Sie haben zu wenig Geld");
  step(StatusTextSteps / 2);
  SetStatusText("Sie haben zu wenig Geld zum Bauen");
  step(StatusTextSteps - 1);
  EXPECT_EQ(GetStatusText(), "Sie haben zu wenig Geld zum Bauen");
  step(1);
  EXPECT_EQ(GetStatusText(), "");
  SetHoverText("Übersichtskarte");
  step(3 * StatusTextSteps);
  EXPECT_EQ(GetStatusText(), "Übersichtskarte");
  SetHoverText("");
}

TEST_F(GameTickTest, EdgeFiguresComeBeforeTheStepAndMoveAfterIt) {
  for (int32_t t = 0; t < 8; ++t) GameTick();
  EXPECT_EQ(std::string(Order.begin(), Order.end()), "msmmsm");
}

TEST_F(GameTickTest, NoTickWhileStartingUp) {
  StartingUp = 1;
  const int64_t ticks = GameTicksRun;
  UiGameTimerTimer();
  EXPECT_EQ(FrameDue, 0);
  EXPECT_EQ(GameTicksRun, ticks);
  StartingUp = 0;
  UiGameTimerTimer();
  EXPECT_EQ(FrameDue, 1);
}

// The timer starts before the world runs (the first frame is drawn in between, and
// its pumps take ticks): until then no seat takes, sends or answers a go, and no
// divider counts, so every machine's first step is the same step.
TEST_F(GameTickTest, NoStepIsTakenBeforeTheWorldRuns) {
  enum TSeat { Single, Host, Client };
  for (const TSeat seat : {Single, Host, Client}) {
    SCOPED_TRACE(seat);
    SetUp();
    NetworkGame = seat == Single ? 0 : 1;
    IsHost = seat == Host ? 1 : 0;
    PlayerIds = {1, seat == Host ? 0 : 2, 0, 0};  // a host alone steps on every tick
    ResetLockstepQueue();
    NetWorldStarted();
    if (seat == Client) ReceiveLockstepTick();  // the host's go came in during the drawing
    const int64_t calendar = CalendarTicks();
    GameState.GameRunning = 0;
    for (int32_t t = 0; t < 8; ++t) GameTick();
    EXPECT_EQ(LockstepSteps, 0);
    EXPECT_EQ(HostGo, 1);
    EXPECT_EQ(ClientGo, seat == Client ? 1 : 0);  // kept for the first step
    EXPECT_EQ(TickCounters.StepDivider, 0);
    EXPECT_EQ(GameStepClock.SimDivider, 0);
    EXPECT_EQ(GameStepClock.CalendarDivider, 0);
    EXPECT_EQ(CalendarTicks(), calendar);
    EXPECT_EQ(std::count(Order.begin(), Order.end(), 'm'), 0);
    GameState.GameRunning = 1;
    GameTick();
    EXPECT_EQ(LockstepSteps, seat == Single ? 0 : 1);
    EXPECT_EQ(std::count(Order.begin(), Order.end(), 'm'), 1);  // the first step tick
  }
  NetworkGame = IsHost = 0;
  PlayerIds = {0, 0, 0, 0};
  ResetLockstepQueue();
}

TEST_F(GameTickTest, TheGroundSetFollowsTheMonth) {
  GameSpeed = 5;
  GameState.Month = 11, GameState.Day = 29, GameState.DayTicks = 16;
  ViewState.GroundSet = 4;
  while (GameState.Month == 11) GameTick();
  EXPECT_EQ(GameState.Month, 0);
  EXPECT_EQ(ViewState.GroundSet, 1);
  EXPECT_EQ(MonthGroundSet(4), 3);
  EXPECT_EQ(MonthGroundSet(9), 4);
}

TEST_F(GameTickTest, ABurningObjectAgesBurnsOutAndPassesTheMarkOn) {
  SetMapObject(10, 10, 32768 + 20);
  SetMapObject(11, 11, 32768 + 25);
  ViewState.TileMarkLayer[CellIndex(10, 10)] = 83;
  ScanBurningObjects();
  EXPECT_EQ(ViewState.TileMarkLayer[CellIndex(10, 10)], 84);
  ScanBurningObjects();
  EXPECT_EQ(ViewState.TileMarkLayer[CellIndex(10, 10)], 0);
  EXPECT_EQ(GetMapObject(10, 10), 32815);
  // The neighbour lies later in the scan and starts ageing in the same pass.
  EXPECT_NE(ViewState.TileMarkLayer[CellIndex(11, 11)] & ObjectMarkBit, 0);
}

TEST_F(GameTickTest, MarkingNearTheCornerStaysInsideTheMap) {
  GameState.RevealOffsetLast[0] = 1;
  GameState.RevealOffsets[0][0][0] = -5, GameState.RevealOffsets[0][0][1] = -5;
  GameState.RevealOffsets[0][1][0] = 1, GameState.RevealOffsets[0][1][1] = 1;
  SetMapObject(1, 1, 32768 + 20);
  for (int32_t i = 0; i < 200; ++i) MarkNearbyObjects(0, 0);
  EXPECT_EQ(ViewState.TileMarkLayer[CellIndex(1, 1)], ObjectMarkStart);
}

struct TDamageCase {
  int32_t Condition;
  uint16_t Frame;
};

TEST_F(GameTickTest, AFinishedBuildingShowsTheDamageOfItsCondition) {
  for (const TDamageCase c :
       {TDamageCase{999, 0}, TDamageCase{501, 0}, TDamageCase{500, 1}, TDamageCase{250, 3}, TDamageCase{1, 4}}) {
    SCOPED_TRACE(c.Condition);
    Buildings[5].Owner = 0, Buildings[5].Type = 4, Buildings[5].Condition = c.Condition;
    Buildings[5].ConstructionStage = 0;
    Buildings[5].Counters[0] = 9;
    for (int32_t t = 0; t < 3; ++t) GameTick();
    EXPECT_EQ(Buildings[5].Counters[0], c.Frame);
  }
  // At nothing left it collapses: the frame counts on and wraps after 16.
  Buildings[5].Condition = 0, Buildings[5].Counters[0] = 15;
  std::vector<uint16_t> frames;
  for (int32_t step = 0; step < 3; ++step) {
    for (int32_t t = 0; t < 3; ++t) GameTick();
    frames.push_back(Buildings[5].Counters[0]);
  }
  EXPECT_EQ(frames, (std::vector<uint16_t>{16, 0, 1}));
  // Under construction it keeps its frame.
  Buildings[5].ConstructionStage = 3, Buildings[5].Condition = 250, Buildings[5].Counters[0] = 7;
  for (int32_t t = 0; t < 3; ++t) GameTick();
  EXPECT_EQ(Buildings[5].Counters[0], 7);
}

// A record that claims more phases than it holds, with frame lists that never
// end: the animation stays within the record's phases and each list's 64 frames.
TEST_F(GameTickTest, BuildingPhasesStayWithinTheRecord) {
  const TBuildingSpriteRecord kept = BuildingSpriteData.Types[4];
  TBuildingSpriteRecord& record = BuildingSpriteData.Types[4];
  record.PhaseCountMinus1 = 199;
  for (TBuildingPhase& phase : record.Phases) {
    phase.Delay = 0;
    phase.Frames.fill(1);
  }
  TBauSpritesInfoIndex& b = Buildings[5];
  b.Owner = 0, b.Type = 4, b.Condition = 999, b.ConstructionStage = 0;
  for (uint16_t& word : b.Words) word = 0;
  for (int32_t w = 2 + MaxBuildingPhases; w < 12; ++w) b.Words[w] = 0xBEEF;
  uint16_t highest = 0;
  for (int32_t t = 0; t < 3 * 200; ++t) {
    GameTick();
    for (int32_t p = 0; p < MaxBuildingPhases; ++p) highest = std::max(highest, b.Words[2 + p]);
  }
  BuildingSpriteData.Types[4] = kept;
  EXPECT_EQ(highest, PhaseFrameSlots - 1);  // every frame of the list, then back to 0
  for (int32_t w = 2 + MaxBuildingPhases; w < 12; ++w) EXPECT_EQ(b.Words[w], 0xBEEF) << w;
}

std::vector<int32_t> Jumps;
int32_t BuildMenus = 0, InfoPages = 0;

TEST_F(GameTickTest, ViewKeysOpenPagesJumpToHousesAndSwitchTheMaps) {
  Jumps.clear();
  BuildMenus = InfoPages = 0;
  PageOutcalls.OpenBuildMenu = [] { ++BuildMenus; };
  PageOutcalls.ShowInfoPage = [] { ++InfoPages; };
  PageOutcalls.ShowHouseOfType = [](int32_t type) { Jumps.push_back(type); };
  MiniMap = TMiniMapState{};
  MiniMap.SectorMapMode = 1;
  GameState.StatisticsView = 4;
  auto tap = [](int vk) {
    platform::KeyPressed(vk);
    platform::KeyReleased(vk);
    GameTick();
  };
  for (int key : {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'}) tap(key);
  EXPECT_EQ(Jumps, (std::vector<int32_t>{4, 0, 23, 22, 28, 26, 27, 14, 25, 21}));
  tap('B');
  tap('I');
  EXPECT_EQ(BuildMenus, 1);
  EXPECT_EQ(InfoPages, 1);
  EXPECT_EQ(GameState.StatisticsView, 0);  // 4 wraps round
  BindPanelLinks();
  SetImageCell("SEKImage", 2);
  SetImageCell("GeoImage", 5);
  tap('K');
  FreeMainForm();
  PanelLinks = UnboundPanelLinks();
  EXPECT_EQ(MiniMap.TerrainMapMode, 1);
  EXPECT_EQ(MiniMap.SectorMapMode, 0);
  // Letters typed into the typed line do nothing once it is closed.
  tap(platform::VK_TAB);
  for (int key : {'B', '1', 'P'}) tap(key);
  tap(platform::VK_ESCAPE);
  GameTick();
  EXPECT_EQ(BuildMenus, 1);
  EXPECT_EQ(Jumps.size(), 10u);
  EXPECT_EQ(GamePaused, 0);
  PageOutcalls = UnboundPageOutcalls();
  MiniMap = TMiniMapState{};
}

// Esc steps back one thing at a time: the help shown over the map first, then the
// building being placed from the build menu or by a figure; the selection stays.
TEST_F(GameTickTest, EscLeavesTheHelpThenEndsThePlacingOfABuilding) {
  auto tap = [] {
    platform::KeyPressed(platform::VK_ESCAPE);
    platform::KeyReleased(platform::VK_ESCAPE);
    GameTick();
  };
  const struct {
    const char* Placing;
    int32_t PlacementType, MovingBuilding;
  } cases[] = {{"from the build menu", btSchmiede, 0}, {"by a figure", 255, 1}};
  for (const auto& c : cases) {
    GameState.PlacementType = c.PlacementType;
    GameState.MovingBuilding = c.MovingBuilding;
    GameState.SelectedBuilding = 7;
    HelpMode = 1;
    tap();
    EXPECT_EQ(HelpMode, 0) << c.Placing;
    EXPECT_EQ(GameState.PlacementType, c.PlacementType) << c.Placing << ": the help goes first";
    tap();
    EXPECT_EQ(GameState.PlacementType, 255) << c.Placing;
    EXPECT_EQ(GameState.MovingBuilding, 0) << c.Placing;
    EXPECT_EQ(GameState.SelectedBuilding, 7) << c.Placing;
  }
}

// The music's second counter runs on the steps, a network game's lockstep steps
// too: a track that has played its length asks the sound unit for the next.
TEST_F(GameTickTest, TheMusicTimerRunsOnTheLockstepSteps) {
  for (const bool host : {true, false}) {
    SCOPED_TRACE(host ? "host" : "client");
    SetUp();
    NetworkGame = 1;
    IsHost = host ? 1 : 0;
    PlayerIds = {1, host ? 0 : 2, 0, 0};  // a host alone steps on every tick
    ResetLockstepQueue();
    NetWorldStarted();
    MusicPaused = false;
    CurrentTrack = 8;  // 55 seconds
    TrackSeconds = 54;
    MusicChangeRequest = 0;
    for (int32_t step = 0; step < 25; ++step) {
      if (!host) ReceiveLockstepTick();
      GameTick();
    }
    EXPECT_EQ(TrackSeconds, 55);
    EXPECT_EQ(MusicChangeRequest, 1);
  }
  NetworkGame = IsHost = 0;
  PlayerIds = {0, 0, 0, 0};
  ResetLockstepQueue();
  MusicChangeRequest = 0;
}

TEST_F(GameTickTest, TrackLengthsOnlyForTheTimedTracks) {
  EXPECT_EQ(TrackLength(2), 248);
  EXPECT_EQ(TrackLength(15), 174);
  EXPECT_EQ(TrackLength(1), 0);
  EXPECT_EQ(TrackLength(16), 0);
  EXPECT_EQ(TrackLength(18), 0);
}

TEST_F(GameTickTest, TheLauncherSwitchFollowsTheTwoFlags) {
  EXPECT_EQ(RelaunchCommand(false, false), "SERVER.EXE -MENU");
  EXPECT_EQ(RelaunchCommand(false, true), "SERVER.EXE -ZAV");
  EXPECT_EQ(RelaunchCommand(true, false), "");
  EXPECT_EQ(RelaunchCommand(true, true), "");
}

}  // namespace
