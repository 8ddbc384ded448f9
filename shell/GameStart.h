#pragma once
// Starting a game from the settings.
#include <string>

#include "world/NewGame.h"

// The setup of a single game from the settings: LoadGamePos, PlayerNumber,
// Numofplayers (read again from QEN.INI) and the map "World" + Selected. A new
// game of a Selected the data set has no map for starts scenario 0 (said on
// stderr; ScenarioSelected follows). A network game fills its own (the host's
// scenario, player count and seed).
TNewGameSetup NewGameSetupFromSettings();
bool StartNewGame(std::string* error = nullptr);
