#pragma once
// The running world the saved-game targets load over: a sample map played for a
// while by four players, so that buildings, figures and streams are all in use.
// Beside the world of TWorldState it keeps what only a load touches: the view, the
// step clock and every random stream.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/WorldState.h"
#include "simulation/Calendar.h"
#include "simulation/SavedGame.h"
#include "simulation/SavedGameCheck.h"
#include "tools/FileBytes.h"
#include "tools/HeadlessRun.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"
#include "world/Random.h"
#include "world/ViewState.h"

// A new game for four players on sample map `n`, started as the game starts one
// (its map read from ZAV_HOME, here the scratch folder), with its start buildings.
inline void StartSampleGame(int32_t n) {
  const std::string home = FuzzScratchFolder();
  setenv("ZAV_HOME", home.c_str(), 1);
  setenv("ZAV_WINDIR", home.c_str(), 1);
  std::filesystem::create_directories(home + "/MAP");
  const std::string map = home + "/MAP/World" + std::to_string(n) + ".map";
  THeadlessStart start;
  start.Scenario = n;
  std::string error;
  if (!tools::SaveFileBytes(map, EncodeScenarioMap(*GenerateSampleMap(n))) || !StartHeadlessGame(start, &error)) {
    std::fprintf(stderr, "sample game %d does not start: %s\n", n, error.c_str());
    std::abort();
  }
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
  // Where the world first differs from the copy; empty when nothing does.
  std::string FirstDifference() const {
    const TRandomStates now = CaptureRandomStates();
    if (std::string world = world_.FirstDifference(); !world.empty()) return world;
    if (std::memcmp(&ViewState, &view_, sizeof view_) != 0) return "ViewState";
    if (std::memcmp(&GameStepClock, &clock_, sizeof clock_) != 0) return "GameStepClock";
    if (std::memcmp(&now, &streams_, sizeof now) != 0) return "the random streams";
    return {};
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
    StartSampleGame(5);
    for (int32_t i = 0; i < 300; ++i) RunHeadlessStep();
    // A world whose game has ended would hide every rule that runs only while it goes on.
    if (GameResult != 0) {
      std::fprintf(stderr, "the sample game ended after %d steps\n", int(GameState.TickCounter));
      std::abort();
    }
    return new TSavedGameWorld;
  }();
  return *world;
}
inline void RestoreSavedGameWorld() { SavedGameWorld().Restore(); }
inline std::string SavedGameWorldDifference() { return SavedGameWorld().FirstDifference(); }
