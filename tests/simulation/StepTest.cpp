/*
 * Drives the simulation step from outside: a test sets fields of the global world, runs whole
 * ticks and checks what they left behind. Calls to the user interface and the economy go through
 * outcall tables, which tests bind to lambdas that count or log. Later tests go one level up to
 * RunStepTick, which decides per clock tick whether calendar and step advance. All this state is
 * global, so it has to be in place before the tick runs.
 */
#include "simulation/SimulationStep.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/WorldFixture.h"
#include "simulation/Calendar.h"
#include "simulation/DayJobs.h"
#include "world/EconomyOutcalls.h"
#include "world/GameFlags.h"
#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/Random.h"

namespace {

class StepTest : public fixture::WorldTest {};

TEST_F(StepTest, NothingChangesWhilePausedOrNotRunning) {
  GameState.ProgressCountdown = 3;
  GameState.RainCountdown = 5;
  GameState.Day = 4;  // a day job would be due
  GameState.Month = 5;
  GamePaused = 1;
  auto before = fixture::Snapshot();
  const int32_t session = GameFrameCounter;
  RunSimulationTick();
  EXPECT_TRUE(fixture::Snapshot() == before);
  EXPECT_EQ(GameFrameCounter, session);

  GamePaused = 0;
  // With the pause lifted, GameRunning alone has to hold the step back; a value of 2 does not
  // count as running.
  GameState.GameRunning = 2;
  before = fixture::Snapshot();
  RunSimulationTick();
  EXPECT_TRUE(fixture::Snapshot() == before);
}

TEST_F(StepTest, CountersAndCountdowns) {
  auto& g = GameState;
  g.Countdown3992 = 2;
  g.AdvisorSCountdown = 1;
  g.TaxChangeCooldown = 0;
  g.AdvisorButtonCooldown = 7;
  g.SpecialLevyCountdown = 1;
  SetImageCell("gv04sonderabgabeerheben", 1);
  // Runs out in this step, which raises the level from 14 to 15, copies it to the image cell "ti"
  // and draws a new countdown from 5000 to 9999.
  g.ProgressCountdown = 1;
  g.ProgressLevel = 14;
  g.SeasonMoveDelay = 2;  // keeps the construction pass from resetting StepCounter
  const int32_t session = GameFrameCounter;
  RunSimulationTick();
  EXPECT_EQ(GameFrameCounter, session + 1);
  EXPECT_EQ(g.Countdown3992, 1);
  EXPECT_EQ(g.AdvisorSCountdown, 0);
  EXPECT_EQ(g.TaxChangeCooldown, 0);
  EXPECT_EQ(g.AdvisorButtonCooldown, 6);
  EXPECT_EQ(g.SpecialLevyCountdown, 0);
  EXPECT_EQ(GetImageCell("gv04sonderabgabeerheben"), 0);
  EXPECT_EQ(g.ProgressLevel, 15);
  EXPECT_EQ(GetImageCell("ti"), 15);
  EXPECT_GE(g.ProgressCountdown, 5000);
  EXPECT_LT(g.ProgressCountdown, 10000);
  EXPECT_EQ(g.StepCounter, 1);
  EXPECT_EQ(g.TickCounter, 1);
  EXPECT_EQ(g.TrainingTickCountdown, 13);

  // Expires again, because with the fresh countdown of at least 5000 the level would hold for that
  // reason alone. At 45 it no longer rises.
  g.ProgressCountdown = 1;
  g.ProgressLevel = 45;
  RunSimulationTick();
  EXPECT_EQ(g.ProgressLevel, 45);
}

TEST_F(StepTest, TrainingPassEveryFourteenSteps) {
  for (int i = 0; i < 13; ++i) RunSimulationTick();
  // 13 steps lower the countdown from 14 to 1. The 14th reloads it at once, so no 0 is seen
  // between steps.
  EXPECT_EQ(GameState.TrainingTickCountdown, 1);
  RunSimulationTick();
  EXPECT_EQ(GameState.TrainingTickCountdown, 14);
}

TEST_F(StepTest, RainEndsInADrySpellThatCountsBackToZero) {
  // The last step of rain. The same field then holds the dry spell as a negative number, from -74
  // down to -173.
  GameState.RainCountdown = 1;
  Weather = 2;
  RunSimulationTick();
  const int32_t spell = GameState.RainCountdown;
  EXPECT_LE(spell, -74);
  EXPECT_GE(spell, -173);
  EXPECT_EQ(Weather, 0);
  int32_t steps = 0;
  // Each dry step adds one, so a spell of -74 takes 74 steps to reach 0.
  while (GameState.RainCountdown < 0) {
    RunSimulationTick();
    ++steps;
  }
  EXPECT_EQ(steps, -spell);
  RunSimulationTick();
  EXPECT_EQ(GameState.RainCountdown, 0);
}

TEST_F(StepTest, TheDrySpellIsDrawnWhereTheWeatherIsDecidedAndNeverFromTheWorldStream) {
  for (const uint8_t host : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(int(host));
    NetworkGame = 1;
    IsHost = host;
    GameState.RainCountdown = 1;
    const uint64_t world = WorldRandom.State();
    const uint64_t authority = AuthorityRandom.State();
    RunSimulationTick();
    EXPECT_EQ(WorldRandom.State(), world);  // the step itself draws nothing else here
    // The host draws the length from the authority stream; a client must leave that stream alone
    // as well.
    EXPECT_EQ(AuthorityRandom.State() != authority, host == 1);
    // A client waits for the host's spell with the shortest one.
    if (host == 0) {
      EXPECT_EQ(GameState.RainCountdown, -74);
    }
  }
  // These two globals lie outside GameState; the test puts them back so that a following one does
  // not start as a network game.
  NetworkGame = 0;
  IsHost = 0;
}

TEST_F(StepTest, DisabledWeatherIsDry) {
  GameState.WeatherEnabled = 0;
  Weather = 1;
  RunSimulationTick();
  EXPECT_EQ(Weather, 0);
}

TEST_F(StepTest, BrightnessSwingsBetweenItsBounds) {
  GameState.BrightnessStep = 2;
  // One more fall by 2 gives 87, the lowest value accepted below; a second would give 85, so the
  // direction has to turn there.
  GameState.Brightness = 89;
  GameState.BrightnessFalling = 1;
  int32_t low = 255, high = 0;
  // Guards against a brightness that hardly moves: a constant 89 would satisfy both bounds.
  bool rose = false;
  for (int i = 0; i < 500; ++i) {
    RunSimulationTick();
    low = std::min<int32_t>(low, GameState.Brightness);
    high = std::max<int32_t>(high, GameState.Brightness);
    if (GameState.Brightness > 160) rose = true;
  }
  EXPECT_TRUE(rose);
  EXPECT_GE(low, 87);
  EXPECT_LE(high, 162);
}

TEST_F(StepTest, F4ComesFromTheTicksInput) {
  StepInput.F4Down = false;
  RunSimulationTick();
  EXPECT_EQ(GameState.F4Flag, 0);
  StepInput.F4Down = true;
  RunSimulationTick();
  EXPECT_EQ(GameState.F4Flag, 1);
  StepInput.F4Down = false;
  RunSimulationTick();
  EXPECT_EQ(GameState.F4Flag, 1);
}

TEST_F(StepTest, DemolishButtonsResetWhenTheCountdownReachesOne) {
  // Static, so that the lambda can count without a capture; zeroed because it outlives a single
  // run of the test.
  static int32_t resets;
  resets = 0;
  PageOutcalls.ResetDemolishImages = [] { ++resets; };
  GameState.DemolishCountdown = 3;
  // The reset fires on the change from 2 to 1. Neither the move to 0 nor resting there fires it
  // again.
  const int32_t expected[][2] = {{2, 0}, {1, 1}, {0, 1}, {0, 1}};  // countdown, resets after each step
  for (const auto& [countdown, count] : expected) {
    RunSimulationTick();
    EXPECT_EQ(GameState.DemolishCountdown, countdown);
    EXPECT_EQ(resets, count) << "at countdown " << countdown;
  }
}

// Each step brings the open page of the side panel up to date: the building page,
// the info page, the statistics (its time played, sectors and bars) and the two
// sell pages of the market, no other.
TEST_F(StepTest, TheOpenSidePanelPageFollowsTheWorld) {
  static std::vector<std::string> shown;
  PageOutcalls.UpdateBuildingInfoPanel = [](int32_t) { shown.push_back("building"); };
  PageOutcalls.ShowInfoPage = [] { shown.push_back("info"); };
  PageOutcalls.ShowStatisticsFigures = [] { shown.push_back("statistics"); };
  PageOutcalls.ShowMarkedGoodsFigures = [] { shown.push_back("marked goods"); };
  PageOutcalls.ShowSellGoodFigures = [] { shown.push_back("one good"); };
  // The lists are compared whole, so a second call in the same step or a call for another page
  // fails.
  const std::pair<int32_t, std::vector<std::string>> cases[] = {
      {6, {"building"}}, {3, {"info"}},         {4, {"statistics"}}, {2, {"marked goods"}},
      {7, {"one good"}}, {0, {}},               {5, {}},             {1, {}}};
  for (const auto& [page, expected] : cases) {
    shown.clear();
    SetNotebookPage("AABauObjPanel", page);
    RunSimulationTick();
    EXPECT_EQ(shown, expected) << "page " << page;
  }
}

// Keeps the order in which DayJobsOf lists the jobs, so the schedule below also fixes the order
// within a day.
std::vector<std::string> JobNames(int32_t day) {
  std::vector<std::string> names;
  for (const auto& job : DayJobsOf(day)) names.push_back(job.Name);
  return names;
}

TEST(DayJobsTest, ScheduleOfTheMonth) {
  using V = std::vector<std::string>;
  const V expected[30] = {
      {},
      {"EmptyDayJob"},
      {"RandomWalkBuildingValue", "DriftStanding"},
      {"CheckPlayerMilestones"},
      {"FeedPopulation", "ComputePlayerScores"},
      {"UpdateStorageFill", "AdjustMarketPrices"},
      {"ShowTrainingButtons"},
      {"RunBuildingProduction", "FeedPopulation"},
      {"EmptyDayJob", "RaiseRandomEventLevel"},
      {"RunSectorInfluence"},
      {"ChooseSmugglerTarget", "DriftStanding"},
      {"AlcoholTaxDay"},
      {"FeedPopulation"},
      {"CheckPlayerMilestones", "AdjustMarketPrices"},
      {"DeliverProduction", "ComputePlayerScores", "DriftStanding"},
      {"FeedPopulation"},
      {"ChooseSmugglerTarget", "DriftStanding"},
      {"AlcoholTaxDay"},
      {"EmptyBuildingPass"},
      {"FeedPopulation"},
      {"ChooseSmugglerTarget"},
      {"RunSectorInfluence"},
      {"AlcoholTaxDay", "FeedPopulation"},
      {"CheckPlayerMilestones", "FeedPopulation"},
      {"RunBuildingProduction"},
      {"RaiseRandomEventLevel", "AdjustMarketPrices"},
      {"ComputePlayerScores"},
      {"FeedPopulation"},
      {"DeliverProduction", "DriftStanding"},
      {"AlcoholTaxDay"},
  };
  for (int32_t day = 0; day < 30; ++day) EXPECT_EQ(JobNames(day), expected[day]) << "day " << day;
  EXPECT_TRUE(JobNames(-1).empty());
  EXPECT_TRUE(JobNames(30).empty());
}

// Counts the economy passes of days 3, 4 and 5.
struct TDayPasses {
  static inline int32_t Milestones, Feed, Scores, Storage, Prices;
  // Has to run before the ticks under test: it zeroes the counts left by earlier use and binds
  // each of these outcalls to its counter.
  static void Record() {
    Milestones = Feed = Scores = Storage = Prices = 0;
    EconomyOutcalls.CheckPlayerMilestones = [] { ++Milestones; };
    EconomyOutcalls.FeedPopulation = [] { ++Feed; };
    EconomyOutcalls.ComputePlayerScores = [] { ++Scores; };
    EconomyOutcalls.UpdateStorageFill = [] { ++Storage; };
    EconomyOutcalls.AdjustMarketPrices = [] { ++Prices; };
  }
};

TEST_F(StepTest, EachNewDayRunsItsJobOnceAndASkippedDayNone) {
  TDayPasses::Record();
  // The job runs because Day differs from LastDay. The first step sets LastDay to 3, so the second
  // finds nothing new.
  GameState.Day = 3;
  GameState.LastDay = 2;
  RunSimulationTick();
  RunSimulationTick();  // still day 3
  EXPECT_EQ(GameState.LastDay, 3);
  EXPECT_EQ(TDayPasses::Milestones, 1);
  GameState.Day = 5;  // day 4 passed between two steps
  RunSimulationTick();
  EXPECT_EQ(GameState.LastDay, 5);
  EXPECT_EQ(TDayPasses::Feed, 0);  // day 4's jobs
  EXPECT_EQ(TDayPasses::Scores, 0);
  EXPECT_EQ(TDayPasses::Storage, 1);  // day 5's
  EXPECT_EQ(TDayPasses::Prices, 1);
  EXPECT_EQ(TDayPasses::Milestones, 1);
}

TEST_F(StepTest, TheClockRunsTheCalendarByGameSpeedAndTheStepAtAFixedRate) {
  for (int32_t speed = 0; speed <= 5; ++speed) {
    SCOPED_TRACE(speed);
    fixture::ResetWorld();
    GameSpeed = speed;
    GameState.Month = 2;
    GameState.LastMonth = 2;
    TStepClock clock;
    // Clock ticks per calendar advance: 12 at speed 0, down to 2 at speed 5.
    const int32_t period = (6 - speed) * 2;
    const int32_t monthTicks = period * DayTicksPerDay * DaysPerMonth;
    int32_t steps = 0;
    const int32_t session = GameFrameCounter;
    for (int32_t t = 0; t < monthTicks; ++t) steps += RunStepTick(clock) ? 1 : 0;
    // One step in every two ticks at each speed, so a faster calendar leaves fewer steps in a
    // month.
    EXPECT_EQ(steps, monthTicks / 2);
    EXPECT_EQ(GameFrameCounter - session, steps);
    EXPECT_EQ(GameState.Month, 3);
    EXPECT_EQ(GameState.Day, 0);
    EXPECT_EQ(GameState.DayTicks, 0);
    EXPECT_EQ(GameState.LastMonth, 3);  // the month end ran
  }
}

TEST_F(StepTest, ThePausedClockKeepsTheCalendar) {
  GamePaused = 1;
  TStepClock clock;
  const int32_t session = GameFrameCounter;
  for (int i = 0; i < 100; ++i) RunStepTick(clock);
  EXPECT_EQ(GameState.DayTicks, 0);
  EXPECT_EQ(GameFrameCounter, session);
}

TEST_F(StepTest, CalendarWrapsIntoTheNextYear) {
  GameState.Month = 11;
  GameState.Day = 29;
  // Each field is at its last value, so a single advance carries from DayTicks through Day and
  // Month into Year.
  GameState.DayTicks = 16;
  GameState.Year = 1;
  AdvanceCalendar();
  EXPECT_EQ(GameState.DayTicks, 0);
  EXPECT_EQ(GameState.Day, 0);
  EXPECT_EQ(GameState.Month, 0);
  EXPECT_EQ(GameState.Year, 2);
  // Speeds outside 0 to 5 are clamped. The formula (6 - speed) * 2 alone would give 18 for -3 and
  // -6 for 9; the results are those of speeds 0 and 5.
  EXPECT_EQ(CalendarPeriod(-3), 12);
  EXPECT_EQ(CalendarPeriod(9), 2);
}

}  // namespace
