#include "shell/GameStart.h"

#include "multiplayer/NetState.h"
#include "multiplayer/SetupMessages.h"
#include "shell/Settings.h"
#include "world/GameFlags.h"
#include "world/ScenarioTexts.h"
#include "world/WorldData.h"

TNewGameSetup NewGameSetupFromSettings() {
  ReadNumOfPlayers();
  TNewGameSetup setup;
  setup.LoadGamePos = LoadGamePos;
  setup.LocalPlayer = PlayerNumber;
  setup.LastPlayerIndex = GameState.LastPlayerIndex;
  setup.MapName = "World" + std::to_string(ScenarioSelected);
  if (NetworkGame == 1) {
    // The host's choice: network scenario s is played on the map "World" s + 20.
    setup.LoadGamePos = -1;
    setup.LocalPlayer = NetPlayerIndex;
    setup.LastPlayerIndex = NumPlayers - 1;
    setup.MapName = "World" + std::to_string(SelectedScenario + 20);
    if (HostSeedKnown) setup.Seed = HostSeed;
  }
  ScenarioTextSeat = setup.LocalPlayer;
  return setup;
}

bool StartNewGame(std::string* error) { return StartNewGame(NewGameSetupFromSettings(), error); }
