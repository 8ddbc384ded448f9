#pragma once
// Putting the world into its starting state when a game begins: the records are
// reset, then a scenario map is read (a new game) or a saved game is loaded.
#include <cstdint>
#include <optional>
#include <string>

// What the shell has read from the settings (or a network game's set-up) for the
// game to start.
struct TNewGameSetup {
  int32_t LoadGamePos = -1;        // -1 = new game, else the saved-game slot
  int32_t LocalPlayer = 0;         // the player at this machine, 0..3
  int32_t LastPlayerIndex = 1;     // number of players minus 1
  std::string MapName = "WORLD0";  // "World" + the chosen scenario number
  std::optional<uint64_t> Seed;    // the host's seed in a network game
  std::string SavedGamePath;       // a saved game outside the slots (without ".gam"), used when LoadGamePos is set
};

// The two tick counts taken at the start of a game, for the shell's frame timing.
extern uint32_t NewGameTickStamps[2];
// The seed the world stream got at the last new game (a network host sends it).
extern uint64_t NewGameSeed;

// Runs every step of a game start in order. False, with the reason, when the
// setup is out of range or the map or saved game cannot be read; the game must
// then not start.
bool StartNewGame(const TNewGameSetup& setup, std::string* error = nullptr);

// The start values of the world block and of one player record.
void ResetGameStateForNewGame();
void ResetPlayerRecord(int32_t player);
// Every figure slot free with its start values.
void ResetFigureSlots();
