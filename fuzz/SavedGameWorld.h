#pragma once
// The running world the saved-game targets load over: a sample map played for a
// while by four players, so that buildings, figures and streams are all in use.
// Beside the world of TWorldState it keeps what only a load touches: the view, the
// step clock and every random stream.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/WorldState.h"
#include "shell/GameBindings.h"
#include "simulation/Calendar.h"
#include "simulation/SavedGame.h"
#include "simulation/SavedGameCheck.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"
#include "world/Placement.h"
#include "world/Random.h"
#include "world/ScenarioMap.h"
#include "world/Training.h"
#include "world/ViewState.h"

// Sample map `n` for four players, with its start buildings.
inline void LoadSampleWorld(int32_t n) {
  GameState.LastPlayerIndex = 3;
  std::string error;
  if (!LoadScenarioMapBytes(EncodeScenarioMap(*GenerateSampleMap(n)), &error)) {
    std::fprintf(stderr, "sample map refused: %s\n", error.c_str());
    std::abort();
  }
  for (const auto& b : GameState.StartBuildings)
    if (b.Owner != NoOwner) PlaceBuilding(b.X, b.Y, b.Owner, 0, b.Type);
  StartFreeTrainingAtType23();
}

class TSavedGameWorld {
 public:
  TSavedGameWorld() : view_(ViewState), clock_(GameStepClock), streams_(CaptureRandomStates()) {}
  void Restore() const {
    world_.Restore();
    ViewState = view_;
    GameStepClock = clock_;
    RestoreRandomStates(streams_);
  }
  bool Unchanged() const {
    const TRandomStates now = CaptureRandomStates();
    return world_.Unchanged() && std::memcmp(&ViewState, &view_, sizeof view_) == 0 &&
           std::memcmp(&GameStepClock, &clock_, sizeof clock_) == 0 && std::memcmp(&now, &streams_, sizeof now) == 0;
  }

 private:
  TWorldState world_;
  TViewState view_;
  TStepClock clock_;
  TRandomStates streams_;
};

// Made once per process: the sample world after a few hundred steps.
inline const TSavedGameWorld& SavedGameWorld() {
  static const TSavedGameWorld* world = [] {
    BindGameOutcalls();
    LoadSampleWorld(5);
    GameState.GameRunning = 1;
    for (int32_t i = 0; i < 300; ++i) RunSimulationTick();
    return new TSavedGameWorld;
  }();
  return *world;
}
inline void RestoreSavedGameWorld() { SavedGameWorld().Restore(); }
inline bool SavedGameWorldUnchanged() { return SavedGameWorld().Unchanged(); }
