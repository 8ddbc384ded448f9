#pragma once
// The world as the game keeps it between inputs: every record, layer, random
// stream and flag a loader or the step may change, copied once and put back before
// each input, so that an input's end depends on the input alone.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/PanelChanges.h"
#include "shell/ShellState.h"
#include "simulation/SimulationStep.h"
#include "world/GameFlags.h"
#include "world/MapLayers.h"
#include "world/PanelLinks.h"
#include "world/PlayerCommands.h"
#include "world/Random.h"
#include "world/WorldData.h"

class TWorldState {
 public:
  // Copies the world as it is now (and from now on notes what an input changes on
  // the main window).
  TWorldState() {
    TPanelChanges::Watch();
    Add("GameState", &GameState, sizeof GameState);
    Add("Players", &Players, sizeof Players);
    Add("Buildings", &Buildings, sizeof Buildings);
    Add("Figures", &Figures, sizeof Figures);
    Add("BuildingTypes", &BuildingTypes, sizeof BuildingTypes);
    Add("GroundLayer", &GroundLayer, sizeof GroundLayer);
    Add("ObjectLayer", &ObjectLayer, sizeof ObjectLayer);
    Add("TerrainLayer", &TerrainLayer, sizeof TerrainLayer);
    Add("FigureLayer", &FigureLayer, sizeof FigureLayer);
    Add("SectorLayer", &SectorLayer, sizeof SectorLayer);
    Add("BaseTerrainLayer", &BaseTerrainLayer, sizeof BaseTerrainLayer);
    Add("BuildingLayer", &BuildingLayer, sizeof BuildingLayer);
    Add("TripleByteLayer", &TripleByteLayer, sizeof TripleByteLayer);
    Add("Weather", &Weather, sizeof Weather);
    Add("GameResult", &GameResult, sizeof GameResult);
    Add("RememberedPanelPage", &RememberedPanelPage, sizeof RememberedPanelPage);
    Add("StepInput", &StepInput, sizeof StepInput);
    Add("GameFrameCounter", &GameFrameCounter, sizeof GameFrameCounter);
    Add("LastPlacementPassed", &LastPlacementPassed, sizeof LastPlacementPassed);
    world_ = WorldRandom.State();
    presentation_ = PresentationRandom.State();
  }

  // Puts the copy back: the main window's controls an input changed, the panel's
  // flags (cleared first, as that also clears flags of the copy such as the game's
  // result), then every part of the copy that differs.
  void Restore() const {
    TPanelChanges::Undo();
    const auto freeWindow = PanelLinks.ResetWindow;
    PanelLinks.ResetWindow = [] {};
    ResetPanelLinks();
    PanelLinks.ResetWindow = freeWindow;
    // Piece by piece, so that a step that changed a few values of the game state
    // writes back a few pieces rather than all of it.
    constexpr size_t Piece = 4096;
    for (const TPart& p : parts_) {
      auto* now = static_cast<uint8_t*>(p.Where);
      for (size_t at = 0; at < p.Copy.size(); at += Piece) {
        const size_t n = std::min(Piece, p.Copy.size() - at);
        if (std::memcmp(now + at, p.Copy.data() + at, n) != 0) std::memcpy(now + at, p.Copy.data() + at, n);
      }
    }
    SetStates(world_, presentation_);
  }

  // True when nothing differs from the copy.
  bool Unchanged() const { return FirstDifference().empty(); }

  // Where the world first differs from the copy ("Buildings byte 1234"); empty when
  // nothing does.
  std::string FirstDifference() const {
    for (const TPart& p : parts_) {
      if (std::memcmp(p.Where, p.Copy.data(), p.Copy.size()) == 0) continue;
      const auto* now = static_cast<const uint8_t*>(p.Where);
      for (size_t i = 0; i < p.Copy.size(); ++i)
        if (now[i] != p.Copy[i]) return std::string(p.Name) + " byte " + std::to_string(i);
    }
    if (WorldRandom.State() != world_) return "the world stream";
    if (PresentationRandom.State() != presentation_) return "the presentation stream";
    return {};
  }

 private:
  struct TPart {
    const char* Name;
    void* Where;
    std::vector<uint8_t> Copy;
  };
  void Add(const char* name, void* where, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(where);
    parts_.push_back({name, where, std::vector<uint8_t>(bytes, bytes + size)});
  }
  static void SetStates(uint64_t world, uint64_t presentation) {
    WorldRandom.SetState(world);
    PresentationRandom.SetState(presentation);
  }
  std::vector<TPart> parts_;
  uint64_t world_, presentation_;
};
