#pragma once
// What the start of a game asks of the units above the world: the shell's surfaces
// and panel pictures, the water entry points of a new map and the saved game of a
// loaded one. Unbound, a load does nothing and a saved game cannot be read.
#include <cstdint>
#include <string>

struct TGameStartOutcalls {
  void (*FixPage7ImageSizes)();
  void (*LoadViewSurfaces)();
  void (*LoadPanelBitmaps)();
  void (*LoadBuildingIconSurfaces)();
  void (*ChooseWaterEntryPoints)();
  // Forgets what the rules above the world kept of the last game (the weather last
  // sent, the steps counted), before a new game starts or a saved one is read.
  void (*ForgetLastGame)();
  // False, with the reason, when the saved game cannot be read.
  bool (*LoadGameFile)(const std::string& path, std::string* error);
};

extern TGameStartOutcalls GameStartOutcalls;

// The entries as they stand before any binding.
TGameStartOutcalls UnboundGameStartOutcalls();
