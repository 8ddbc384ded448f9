#include "tools/HeadlessRun.h"

#include "platform/Clock.h"
#include "shell/GameBindings.h"
#include "simulation/Calendar.h"
#include "simulation/Production.h"
#include "simulation/SimulationStep.h"
#include "world/FigureStepTables.h"
#include "world/GameFlags.h"
#include "world/MapBuildings.h"
#include "world/MapHelpers.h"
#include "world/NewGame.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/TypeTables.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

int32_t WanderEvery = 0;
uint32_t ClockMsPerStep = 0;

uint64_t Mix(uint64_t z) {
  z += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

bool StartHeadlessGame(const THeadlessStart& start, std::string* error) {
  BindGameOutcalls();
  ResetPanelLinks();
  // The walking frames carry the figures' pixel steps: without them nobody moves.
  InitPersonAnimations();
  // No BAUSPR.DAT is read here: every type keeps the own-sector test, whatever
  // another game in this process loaded, so a run depends on its inputs alone.
  for (auto& type : BuildingTypes) type.SectorTestByte = 0;
  GameSpeed = start.GameSpeed;
  WanderEvery = start.WanderEvery;
  ClockMsPerStep = start.ClockMsPerStep;
  GameStepClock = TStepClock{};
  DifficultyLevel = start.Difficulty;
  // A loaded game keeps the player kinds it was saved with.
  for (int32_t p = 0; p < MaxPlayers; ++p) Players[p].PlayerType = (start.ComputerSeats >> p) & 1 ? 65535 : 0;
  TNewGameSetup setup;
  setup.LocalPlayer = start.LocalSeat;
  setup.LastPlayerIndex = start.LastPlayerIndex;
  setup.Seed = start.Seed;
  const bool load = !start.SavedGame.empty();
  if (load) {
    setup.LoadGamePos = 1;
    setup.SavedGamePath = start.SavedGame;
  } else {
    setup.MapName = "World" + std::to_string(start.Scenario);
  }
  if (!StartNewGame(setup, error)) return false;
  if (!load) {
    RunBuildingProduction();
    PlaceMapBuildings();
    // The display's start-up fits the view to the screen, as a load does.
    ViewStateLoaded();
  }
  GameState.GameRunning = 1;
  return true;
}

void RunHeadlessStep() {
  if (WanderEvery > 0 && GameState.TickCounter % WanderEvery == 0) SendIdlePeopleWandering();
  if (ClockMsPerStep > 0) {
    const bool instant = platform::InstantWaits();
    platform::SetInstantWaits(true);
    platform::PassTime(ClockMsPerStep);
    platform::SetInstantWaits(instant);
  }
  while (!RunStepTick(GameStepClock)) {}
}

void SendIdlePeopleWandering() {
  const uint64_t step = static_cast<uint64_t>(static_cast<uint32_t>(GameState.TickCounter));
  for (int32_t f = 1; f < FigureSlots; ++f) {
    const auto& fig = Figures[f];
    if (fig.Owner == NoOwner || fig.Type > LastPersonType) continue;
    if (GameState.FigureRoute[f].WalkIndex != RouteFinished) continue;
    const uint64_t h = Mix(GameSeed() ^ Mix(step * 401 + static_cast<uint64_t>(f)));
    const int32_t dx = static_cast<int32_t>(h % 25) - 12;
    const int32_t dy = static_cast<int32_t>((h >> 8) % 25) - 12;
    SetFigureDestination(f, fig.X + dx, fig.Y + dy);
  }
}
