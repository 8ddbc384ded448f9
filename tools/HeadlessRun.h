#pragma once
// A whole game run without window, sound or network, step by step and
// repeatably: the same start, seed and steps give the same world. zavsim and the
// tests drive it.
#include <cstdint>
#include <string>

struct THeadlessStart {
  int32_t Scenario = -1;  // new game on "MAP\World<n>.map" of ZAV_HOME, or
  std::string SavedGame;  // a saved game (path without ".gam") when set
  uint64_t Seed = 1;      // the game's seed (a loaded game's side file overrides it)
  int32_t LastPlayerIndex = 3;
  int32_t GameSpeed = 5;
  int32_t WanderEvery = 0;  // > 0: every that many steps idle people walk to a nearby tile
  // A new game's seats the computer plays (bit p = seat p); the bit of LocalSeat
  // lets the computer play for the local player too.
  uint32_t ComputerSeats = 0b1110;
  // The seat this machine plays (its start stocks, its goal page), as a network
  // game gives each machine its own.
  int32_t LocalSeat = 0;
  int32_t Difficulty = 2;  // 1..3
  // > 0: the clock moves on by that many milliseconds with every step, as on a
  // machine that takes that long for one; the world must not notice.
  uint32_t ClockMsPerStep = 0;
};

// Starts the game as the program's start-up does (new game with its start
// buildings, or a loaded game) and lets it run. False, with the reason, when the
// map or saved game cannot be read.
bool StartHeadlessGame(const THeadlessStart& start, std::string* error);

// One step: step ticks of the game clock until the simulation step has run once
// (the calendar moves between them by the game speed). It counts as one frame.
void RunHeadlessStep();

// Sends every person without a route to a tile near it, chosen from the step
// count, the seed and the figure alone, so a continued game orders alike.
void SendIdlePeopleWandering();
