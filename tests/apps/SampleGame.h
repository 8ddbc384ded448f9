#pragma once
// A new game of the sample scenario 0 in the test's own process, to be saved and
// then loaded by a run of the game program.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/HeadlessRun.h"
#include "world/ViewState.h"

// Seen on an 800 x 600 screen; `computerSeats` holds a bit per computer player.
inline bool StartSampleGame(int32_t lastPlayer, uint32_t computerSeats, std::string* error) {
  setenv("ZAV_HOME", ZAV_DATA, 1);
  THeadlessStart start;
  start.Scenario = 0;
  start.Seed = 7;
  start.LastPlayerIndex = lastPlayer;
  start.ComputerSeats = computerSeats;
  if (!StartHeadlessGame(start, error)) return false;
  SetViewScrollLimits(800, 600);
  return true;
}
