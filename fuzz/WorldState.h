#pragma once
// The world as the game keeps it between inputs: every record, layer, random
// stream and flag a loader or the step may change, copied once and put back before
// each input, so that an input's end depends on the input alone.
#include <cstring>
#include <type_traits>
#include <vector>

#include "shell/ShellState.h"
#include "simulation/SimulationStep.h"
#include "world/MapLayers.h"
#include "world/PanelLinks.h"
#include "world/PlayerCommands.h"
#include "world/Random.h"
#include "world/WorldData.h"

class TWorldState {
 public:
  // Copies the world as it is now.
  TWorldState() {
    Add(&GameState, sizeof GameState);
    Add(Players, sizeof Players);
    Add(Buildings, sizeof Buildings);
    Add(Figures, sizeof Figures);
    Add(BuildingTypes, sizeof BuildingTypes);
    Add(&GroundLayer, sizeof GroundLayer);
    Add(&ObjectLayer, sizeof ObjectLayer);
    Add(&TerrainLayer, sizeof TerrainLayer);
    Add(&FigureLayer, sizeof FigureLayer);
    Add(&SectorLayer, sizeof SectorLayer);
    Add(&BaseTerrainLayer, sizeof BaseTerrainLayer);
    Add(&BuildingLayer, sizeof BuildingLayer);
    Add(&TripleByteLayer, sizeof TripleByteLayer);
    Add(&Weather, sizeof Weather);
    Add(&GameResult, sizeof GameResult);
    Add(&RememberedPanelPage, sizeof RememberedPanelPage);
    Add(&StepInput, sizeof StepInput);
    Add(&SessionStepCounter, sizeof SessionStepCounter);
    Add(&LastPlacementPassed, sizeof LastPlacementPassed);
    world_ = WorldRandom.State();
    presentation_ = PresentationRandom.State();
  }

  // Puts the copy back (the panel's controls start anew).
  void Restore() const {
    for (const TPart& p : parts_) std::memcpy(p.Where, p.Copy.data(), p.Copy.size());
    ResetPanelLinks();
    SetStates(world_, presentation_);
  }

  // True when nothing differs from the copy.
  bool Unchanged() const {
    for (const TPart& p : parts_)
      if (std::memcmp(p.Where, p.Copy.data(), p.Copy.size()) != 0) return false;
    return WorldRandom.State() == world_ && PresentationRandom.State() == presentation_;
  }

 private:
  struct TPart {
    void* Where;
    std::vector<uint8_t> Copy;
  };
  void Add(void* where, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(where);
    parts_.push_back({where, std::vector<uint8_t>(bytes, bytes + size)});
  }
  // The streams hold nothing but their state word.
  static void SetStates(uint64_t world, uint64_t presentation) {
    static_assert(sizeof(TRandomStream) == sizeof(uint64_t) && std::is_trivially_copyable_v<TRandomStream>);
    std::memcpy(&WorldRandom, &world, sizeof world);
    std::memcpy(&PresentationRandom, &presentation, sizeof presentation);
  }
  std::vector<TPart> parts_;
  uint64_t world_, presentation_;
};
