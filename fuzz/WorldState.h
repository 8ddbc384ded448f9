#pragma once
// The world as the game keeps it between inputs: every record, layer, random
// stream and flag a loader or the step may change, copied once and put back before
// each input, so that an input's end depends on the input alone.
#include <cstring>
#include <string>
#include <vector>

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
  // Copies the world as it is now (and from now on notes when an input changes a
  // control of the main window).
  TWorldState() {
    WatchPanel();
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

  // Puts the copy back (the panel's flags start anew first, as that also clears
  // flags of the copy such as the game's result). The main window is made anew only
  // when the last input changed one of its controls: making it is most of the time
  // of an input that does not.
  void Restore() const {
    const auto freeWindow = PanelLinks.ResetWindow;
    if (!PanelTouched()) PanelLinks.ResetWindow = [] {};
    ResetPanelLinks();
    PanelLinks.ResetWindow = freeWindow;
    PanelTouched() = false;
    for (const TPart& p : parts_)
      if (std::memcmp(p.Where, p.Copy.data(), p.Copy.size()) != 0) std::memcpy(p.Where, p.Copy.data(), p.Copy.size());
    SetStates(world_, presentation_);
  }

  // The next restore makes the main window anew: the input changed it other than
  // through the panel's calls.
  static void WindowChanged() { PanelTouched() = true; }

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
  // The window's setters as bound, each wrapped to note the change first.
  static TPanelLinks& Bound() {
    static TPanelLinks bound;
    return bound;
  }
  static bool& PanelTouched() {
    static bool touched = true;  // the first restore starts from a fresh window
    return touched;
  }
  static void WatchPanel() {
    if (PanelLinks.SetImageCell == Watched().SetImageCell) return;
    Bound() = PanelLinks;
    PanelLinks = Watched();
  }
  static TPanelLinks Watched() {
    TPanelLinks w = Bound();
    w.SetImageCell = [](std::string_view c, int32_t v) { PanelTouched() = true, Bound().SetImageCell(c, v); };
    w.SetControlVisible = [](std::string_view c, bool v) { PanelTouched() = true, Bound().SetControlVisible(c, v); };
    w.SetLabelText = [](std::string_view c, std::string_view v) { PanelTouched() = true, Bound().SetLabelText(c, v); };
    w.SetNotebookPage = [](std::string_view c, int32_t v) { PanelTouched() = true, Bound().SetNotebookPage(c, v); };
    w.SetControlWidth = [](std::string_view c, int32_t v) { PanelTouched() = true, Bound().SetControlWidth(c, v); };
    w.SetControlBounds = [](std::string_view c, int32_t l, int32_t t, int32_t wd, int32_t h) {
      PanelTouched() = true, Bound().SetControlBounds(c, l, t, wd, h);
    };
    return w;
  }
  static void SetStates(uint64_t world, uint64_t presentation) {
    WorldRandom.SetState(world);
    PresentationRandom.SetState(presentation);
  }
  std::vector<TPart> parts_;
  uint64_t world_, presentation_;
};
