#include "shell/GameStart.h"

#include "shell/Settings.h"
#include "world/ScenarioTexts.h"
#include "world/WorldData.h"

TNewGameSetup NewGameSetupFromSettings() {
  ReadNumOfPlayers();
  TNewGameSetup setup;
  setup.LoadGamePos = LoadGamePos;
  setup.LocalPlayer = PlayerNumber;
  ScenarioTextSeat = PlayerNumber;
  setup.LastPlayerIndex = GameState.LastPlayerIndex;
  setup.MapName = "World" + std::to_string(ScenarioSelected);
  return setup;
}

bool StartNewGame(std::string* error) { return StartNewGame(NewGameSetupFromSettings(), error); }
