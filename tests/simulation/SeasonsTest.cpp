#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fixtures/WorldFixture.h"
#include "multiplayer/PelkNet.h"
#include "simulation/Calendar.h"
#include "simulation/EventOutcalls.h"
#include "simulation/SeasonOutcalls.h"
#include "simulation/SimulationStep.h"
#include "simulation/Weather.h"

namespace {

struct TBlock {
  int32_t X, Y;
};

std::vector<TBlock> Blocks;
std::vector<std::string> Arrows;
int32_t SheetCopies = 0;
int32_t MiniMapRedraws = 0;

class SeasonsTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    NetworkGame = 0;
    IsHost = 0;
    Weather = 0;
    SeedGameStreams(42);
    SeasonOutcalls.SendWeather = SendWeather;
    ResetWeatherMemory();
    Blocks.clear();
    Arrows.clear();
    SheetCopies = MiniMapRedraws = 0;
    SeasonOutcalls.CopySeasonBlock = [](int32_t x, int32_t y) { Blocks.push_back({x, y}); };
    SeasonOutcalls.CopySeasonSheet = [] { ++SheetCopies; };
    SeasonOutcalls.LoadWindArrow = [](const char* file) { Arrows.emplace_back(file); };
    ViewOutcalls.UpdateMiniMapArea = [](int32_t, int32_t, int32_t, int32_t) { ++MiniMapRedraws; };
  }
  void TearDown() override {
    NetworkGame = 0;
    IsHost = 0;
  }
  static int32_t WeatherMessages() {
    int32_t n = 0;
    for (const auto& m : fixture::SentMessages()) n += m.Code == 1009;
    return n;
  }
};

TEST_F(SeasonsTest, WeatherByMonthAndDay) {
  const struct {
    int32_t Month, Day, Countdown;
    uint8_t Weather;
    int32_t Low, High;  // the countdown after the pass
    uint8_t Grey;
  } table[] = {
      {0, 1, 0, 1, 221, 300, 0},      // snow renewed every step of Januar
      {11, 5, 7, 1, 181, 300, 0},     // and of Dezember
      {1, 1, 0, 2, 25, 59, 255},      // rain all Februar
      {0, 0, 5, 2, 5, 5, 0},          // day 0 leaves a running spell alone
      {3, 4, 9, 2, 9, 9, 255},        // a rain chance waits for the spell to end
      {6, 10, 0, 2, 0, 0, 255},       // summer leaves the weather alone
      {9, 3, -20, 2, -20, -20, 255},  // a dry spell is no chance yet
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << "month " << row.Month << " day " << row.Day);
    GameState.Month = row.Month;
    GameState.Day = row.Day;
    GameState.RainCountdown = row.Countdown;
    Weather = 2;
    UpdateWeather();
    EXPECT_EQ(Weather, row.Weather);
    EXPECT_GE(GameState.RainCountdown, row.Low);
    EXPECT_LE(GameState.RainCountdown, row.High);
    EXPECT_EQ(GameState.DragFrameGrey, row.Grey);
  }
}

TEST_F(SeasonsTest, AYearShowsEveryWeatherAndKeepsTheWorldStream) {
  EventOutcalls.UpdateWeather = UpdateWeather;
  std::set<int32_t> seen[MonthsPerYear];
  WorldRandom.Seed(5);
  const auto dayTicks = MonthsPerYear * DaysPerMonth * DayTicksPerDay;
  for (int32_t i = 0; i < dayTicks && GameState.Year == 0; ++i) {
    const int32_t month = GameState.Month;
    RunSimulationTick();
    seen[month].insert(Weather);
    AdvanceCalendar();
  }
  EXPECT_EQ(seen[0].count(1), 1u);
  EXPECT_EQ(seen[11].count(1), 1u);
  EXPECT_EQ(seen[1].count(2), 1u);
  for (int32_t m = 4; m <= 8; ++m) EXPECT_EQ(seen[m].count(1) + seen[m].count(2), 0u) << m;
  EXPECT_EQ(seen[5].count(0), 1u);
  bool springOrAutumnRain = false;
  for (int32_t m : {2, 3, 9, 10}) springOrAutumnRain |= seen[m].count(2) == 1;
  EXPECT_TRUE(springOrAutumnRain);
}

// A client counts the countdown down as the host does and takes what the host
// sends: the host sends whenever a pass changes the weather or the countdown, so
// the client holds the host's weather at every step, the snow's and the February
// rain's countdown drawn anew every step included.
TEST_F(SeasonsTest, TheHostSendsEveryChangeOfTheWeatherAndTheClientLeavesIt) {
  NetworkGame = 1;
  IsHost = 1;
  struct TClient {
    int32_t Weather = 0, Countdown = 0;
  } client;
  const struct {
    int32_t Month, Day;
  } days[] = {{0, 0}, {0, 3}, {1, 0}, {1, 5}, {2, 0}, {5, 10}, {10, 0}, {11, 2}};
  int32_t sent = 0;
  for (const auto& day : days) {
    GameState.Month = day.Month;
    GameState.Day = day.Day;
    for (int32_t step = 0; step < 400; ++step) {
      if (client.Countdown > 0) --client.Countdown;  // the step's own count, as on every machine
      if (GameState.RainCountdown > 0) --GameState.RainCountdown;
      fixture::ClearSent();
      UpdateWeather();
      for (const auto& m : fixture::SentMessages()) {
        ASSERT_EQ(m.Code, 1009);
        ASSERT_EQ(m.Words.size(), 2u);
        client = {m.Words[0], m.Words[1]};
        ++sent;
      }
      ASSERT_EQ(client.Weather, Weather) << day.Month << " " << day.Day << " " << step;
      ASSERT_EQ(client.Countdown, GameState.RainCountdown) << day.Month << " " << day.Day << " " << step;
    }
  }
  EXPECT_GT(sent, 400);  // the winter's countdown every step
  // A pass that changes nothing sends nothing.
  GameState.Month = 5;
  fixture::ClearSent();
  UpdateWeather();
  EXPECT_EQ(WeatherMessages(), 0);

  fixture::ClearSent();
  IsHost = 0;
  Weather = 0;
  GameState.Month = 0;
  GameState.RainCountdown = 0;
  UpdateWeather();
  EXPECT_EQ(Weather, 0);
  EXPECT_EQ(GameState.RainCountdown, 0);
  EXPECT_EQ(WeatherMessages(), 0);
}

TEST_F(SeasonsTest, ANewGameSendsItsWeatherAndLoadsItsArrowAfresh) {
  NetworkGame = 1;
  IsHost = 1;
  GameState.Month = 0;
  GameState.Day = 0;
  UpdateWeather();
  GameState.Day = 3;
  UpdateWeather();
  UpdateWeather();
  const int32_t sent = WeatherMessages();
  ASSERT_GE(sent, 1);
  GameFrameCounter = 500;
  ForgetLastGame();  // the next game opens in the same weather on the same day
  EXPECT_EQ(GameFrameCounter, 0);
  UpdateWeather();
  EXPECT_EQ(WeatherMessages(), sent + 1);
  GameState.Day = 0;
  UpdateWeather();
  EXPECT_EQ(Arrows, (std::vector<std::string>{"view\\zpfeil1.bmp", "view\\zpfeil1.bmp"}));
}

// The step that ends a rain spell draws the dry spell on the host alone: the host
// sends it with that step, so a client's countdown never runs on without it.
TEST_F(SeasonsTest, TheHostSendsTheDrySpellWithTheStepThatEndsTheRain) {
  NetworkGame = 1;
  IsHost = 1;
  GameState.Month = 6;  // a month whose pass leaves the weather alone
  Weather = 2;
  GameState.RainCountdown = 1;
  UpdateWeather();  // the first pass of a game sends what it holds
  fixture::ClearSent();
  RunSimulationTick();
  ASSERT_EQ(Weather, 0);
  ASSERT_LT(GameState.RainCountdown, -70);
  ASSERT_EQ(WeatherMessages(), 1);
  const auto sent = fixture::SentMessages();
  const auto message = std::find_if(sent.begin(), sent.end(), [](const auto& m) { return m.Code == 1009; });
  EXPECT_EQ(message->Words, (std::vector<int32_t>{0, GameState.RainCountdown}));
  // A client counts its spell down as the host does and draws none of its own.
  fixture::ClearSent();
  IsHost = 0;
  Weather = 2;
  GameState.RainCountdown = 1;
  RunSimulationTick();
  EXPECT_EQ(Weather, 0);
  EXPECT_EQ(WeatherMessages(), 0);
}

TEST_F(SeasonsTest, TheWindArrowIsLoadedOnceWhenItChanges) {
  GameState.Month = 0;
  for (int32_t day : {0, 0, 1, 1, 2}) {
    GameState.Day = day;
    UpdateWeather();
  }
  GameState.Month = 1;
  GameState.Day = 0;
  UpdateWeather();
  UpdateWeather();
  EXPECT_EQ(Arrows, (std::vector<std::string>{"view\\zpfeil1.bmp", "view\\zpfeil.bmp"}));
}

TEST_F(SeasonsTest, MoveDelayFollowsTheSeason) {
  const int32_t delays[MonthsPerYear] = {2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 2};
  for (int32_t m = 0; m < MonthsPerYear; ++m) {
    GameState.Month = m;
    SetSeasonMoveDelay();
    EXPECT_EQ(GameState.SeasonMoveDelay, delays[m]) << m;
  }
}

TEST_F(SeasonsTest, TheSprinkleStaysOnTheSheetAndOffTheWorldStream) {
  const uint64_t world = WorldRandom.State();
  GameState.Month = 4;
  DrawSeasonPass();
  ASSERT_EQ(Blocks.size(), size_t{SeasonBlocksPerStep});
  for (const auto& b : Blocks) {
    EXPECT_GE(b.X, 0);
    EXPECT_GE(b.Y, 0);
    EXPECT_LE(b.X + 2, GroundSheetPixelsX);
    EXPECT_LE(b.Y + 2, GroundSheetPixelsY);
  }
  EXPECT_EQ(WorldRandom.State(), world);
  EXPECT_EQ(SheetCopies, 0);
}

// Without sheets (a headless run) no block is drawn, but the presentation stream
// must end where the drawing pass leaves it, or the remarks and music after it
// would differ between a run with a window and one without.
TEST_F(SeasonsTest, WithoutSheetsTheSprinkleOnlyMovesItsStreamOn) {
  GameState.Month = 5;
  const uint64_t before = PresentationRandom.State();
  DrawSeasonPass();
  const uint64_t drawn = PresentationRandom.State();
  ASSERT_EQ(Blocks.size(), size_t{SeasonBlocksPerStep});
  PresentationRandom.SetState(before);
  Blocks.clear();
  SeasonOutcalls.HasSeasonSheets = [] { return false; };
  DrawSeasonPass();
  EXPECT_TRUE(Blocks.empty());
  EXPECT_EQ(PresentationRandom.State(), drawn);
}

TEST_F(SeasonsTest, TheWholeSheetIsCopiedOncePerSeason) {
  const struct {
    int32_t Month, Day;
    uint8_t Weather;
    int32_t Copies, MiniMap;
    size_t Blocks;
  } table[] = {
      {6, 25, 0, 0, 0, 2 * SeasonBlocksPerStep},
      {6, 26, 0, 1, 0, 2 * SeasonBlocksPerStep},
      {1, 5, 2, 1, 1, 0},
      {1, 5, 0, 0, 0, 0},
      {11, 5, 1, 1, 1, 0},
      {3, 29, 2, 0, 0, 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << "month " << row.Month << " day " << row.Day);
    GameState.SeasonSheetCopied = 0;
    GameState.Month = row.Month;
    GameState.Day = row.Day;
    Weather = row.Weather;
    Blocks.clear();
    SheetCopies = MiniMapRedraws = 0;
    DrawSeasonPass();
    DrawSeasonPass();
    EXPECT_EQ(SheetCopies, row.Copies);
    EXPECT_EQ(MiniMapRedraws, row.MiniMap);
    EXPECT_EQ(GameState.SeasonSheetCopied, row.Copies);
    EXPECT_EQ(Blocks.size(), row.Blocks);
  }
}

}  // namespace
