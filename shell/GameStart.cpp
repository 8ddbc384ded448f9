#include "shell/GameStart.h"

#include <cstdio>

#include "multiplayer/NetSetupDialog.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SetupMessages.h"
#include "platform/Paths.h"
#include "shell/Settings.h"
#include "world/DataPaths.h"
#include "world/GameFlags.h"
#include "world/ScenarioTexts.h"
#include "world/WorldData.h"

namespace {

std::string ScenarioMapName(int32_t scenario) { return "World" + std::to_string(scenario); }

// A scenario the data set holds no map for starts the first one, and the player is
// told: a hand-edited or foreign Selected must not end the game at its start.
void FallBackToAHeldScenario() {
  const std::string wanted = GetMapPath(ScenarioMapName(ScenarioSelected) + ".map");
  if (ScenarioSelected == 0 || platform::FileExists(wanted)) return;
  std::fprintf(stderr, "Zavrana: Die Szenariokarte %s fehlt im Datensatz; es beginnt das erste Szenario\n",
               platform::ResolvePath(wanted).c_str());
  ScenarioSelected = 0;
}

}  // namespace

TNewGameSetup NewGameSetupFromSettings() {
  ReadNumOfPlayers();
  TNewGameSetup setup;
  setup.LoadGamePos = LoadGamePos;
  setup.LocalPlayer = PlayerNumber;
  setup.LastPlayerIndex = GameState.LastPlayerIndex;
  if (LoadGamePos == -1 && NetworkGame != 1) FallBackToAHeldScenario();
  setup.MapName = ScenarioMapName(ScenarioSelected);
  if (NetworkGame == 1) {
    // The host's choice of network scenario.
    setup.LoadGamePos = -1;
    setup.LocalPlayer = NetPlayerIndex;
    setup.LastPlayerIndex = NumPlayers - 1;
    setup.MapName = NetworkScenarioMap(SelectedScenario);
    if (HostSeedKnown) setup.Seed = HostSeed;
  }
  ScenarioTextSeat = setup.LocalPlayer;
  return setup;
}

bool StartNewGame(std::string* error) { return StartNewGame(NewGameSetupFromSettings(), error); }
