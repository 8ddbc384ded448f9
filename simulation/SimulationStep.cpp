#include "simulation/SimulationStep.h"

#include <string>

#include "simulation/ComputerOutcalls.h"
#include "simulation/DayJobs.h"
#include "simulation/EventOutcalls.h"
#include "simulation/FigureMovement.h"
#include "simulation/MonthEnd.h"
#include "simulation/SeasonOutcalls.h"
#include "simulation/Weather.h"
#include "world/AdvisorOutcalls.h"
#include "world/Construction.h"
#include "world/EconomyOutcalls.h"
#include "world/GameFlags.h"
#include "world/NetOutcalls.h"
#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/SoundOutcalls.h"
#include "world/WorldData.h"

TStepInput StepInput;

namespace {

constexpr int32_t MaxProgressLevel = 45;
constexpr int32_t BuildingPage = 6;
constexpr int32_t InfoPage = 3;
constexpr int32_t StatisticsPage = 4;
constexpr int32_t MarkedGoodsPage = 2;
constexpr int32_t SellGoodPage = 7;

void CountDown(int32_t& countdown) {
  if (countdown > 0) --countdown;
}

void AdvanceProgress() {
  auto& g = GameState;
  if (g.ProgressCountdown <= 0) return;
  if (--g.ProgressCountdown != 0) return;
  if (g.ProgressLevel < MaxProgressLevel) ++g.ProgressLevel;
  SetImageCell("ti", g.ProgressLevel);
  const int32_t extra = Random(5000);
  g.ProgressCountdown = 5000 + extra;
}

void CountDownDemolish() {
  auto& g = GameState;
  if (g.DemolishCountdown <= 0) return;
  if (--g.DemolishCountdown == 1) PageOutcalls.ResetDemolishImages();
}

void AdvanceRain() {
  auto& g = GameState;
  if (g.RainCountdown > 0 && --g.RainCountdown == 0) {
    // The dry spell is weather, decided where the weather is: a client's countdown
    // follows the host's messages and may reach 0 on another step, so a draw here
    // from the world stream would part the machines' streams. A client's spell
    // comes with the host's next weather message.
    const int32_t spell = NetOutcalls.HasWorldAuthority() ? AuthorityRandomInt(100) : 0;
    g.RainCountdown = -75 - spell;
    Weather = 0;
    if (g.RainCountdown < 0) ++g.RainCountdown;
    // The clients take the drawn spell with the end of this step, not a day later.
    if (NetworkGame == 1 && NetOutcalls.HasWorldAuthority()) SeasonOutcalls.SendWeather(Weather, g.RainCountdown);
    return;
  }
  if (g.RainCountdown < 0) ++g.RainCountdown;
}

// The building page, the info page, the statistics and the market's sell pages follow
// the world while they are open: a sell page's share of a stock is read at a glance
// and must be the share of the stock as it is now.
void RefreshSidePanel() {
  const int32_t page = GetNotebookPage("AABauObjPanel");
  if (page == BuildingPage)
    PageOutcalls.UpdateBuildingInfoPanel(GetNotebookPage("AAGebaeudeNoteBook"));
  else if (page == InfoPage)
    PageOutcalls.ShowInfoPage();
  else if (page == StatisticsPage)
    PageOutcalls.ShowStatisticsFigures();
  else if (page == MarkedGoodsPage)
    PageOutcalls.ShowMarkedGoodsFigures();
  else if (page == SellGoodPage)
    PageOutcalls.ShowSellGoodFigures();
}

void CountDownSpecialLevy() {
  auto& g = GameState;
  if (g.SpecialLevyCountdown <= 0) return;
  if (--g.SpecialLevyCountdown == 0) SetImageCell("gv04sonderabgabeerheben", 0);
}

void AdvanceBrightness() {
  auto& g = GameState;
  if (g.BrightnessFalling != 1) {
    g.Brightness = static_cast<uint8_t>(g.Brightness + g.BrightnessStep);
    if (g.Brightness > 160) g.BrightnessFalling = 1;
  } else {
    g.Brightness = static_cast<uint8_t>(g.Brightness - g.BrightnessStep);
    if (g.Brightness < 110) g.BrightnessFalling = 0;
  }
}

}  // namespace

void ForgetLastGame() {
  GameFrameCounter = 0;
  ResetWeatherMemory();
}

void RunSimulationTick() {
  auto& g = GameState;
  if (GamePaused || g.GameRunning != 1) return;

  AdvanceProgress();
  CountDown(g.Countdown3992);
  CountDown(g.AdvisorSCountdown);
  CountDown(g.TaxChangeCooldown);
  CountDown(g.AdvisorButtonCooldown);

  AdvisorOutcalls.RandomAdvisorRemark();
  AdvisorOutcalls.IssueAdvisorWarnings();
  EconomyOutcalls.SendMarketRiders();

  if (g.WeatherEnabled == 0) Weather = 0;

  if (--g.TrainingTickCountdown < 1) {
    g.TrainingTickCountdown = 14;
    EconomyOutcalls.CountDownTrainingJobs();
  }
  CountDownDemolish();
  AdvanceRain();
  ++g.StepCounter;

  EventOutcalls.UpdateWeather();
  SoundOutcalls.PickMusicMood();
  EventOutcalls.DrawSeasonPass();
  PageOutcalls.ShowStatusTexts();
  EventOutcalls.PursueTargets();

  RefreshSidePanel();
  CountDownSpecialLevy();
  AdvanceBrightness();
  EventOutcalls.RunEndTests();

  if (g.Day != g.LastDay) {
    g.LastDay = g.Day;
    RunDayJob(g.Day);
  }
  if (StepInput.F4Down) g.F4Flag = 1;

  MoveFigures();
  ++g.TickCounter;
  AdvanceConstruction();
  if (NetworkGame != 1) ComputerOutcalls.ComputerTurn();

  if (g.Month != g.LastMonth) {
    g.LastMonth = g.Month;
    RunMonthEnd();
  }
  if (NetworkGame == 1 && !IsHost) ClientStepHook(g.LocalPlayer);
  if (GameFrameCounter < INT32_MAX) ++GameFrameCounter;
}

void ClientStepHook(int32_t) {}
