/*
 * Keeps name texts in a table parallel to the building slots; a record's handle only confirms that
 * the text at its own index is in use.
 */
#include "world/BuildingNames.h"

#include <array>

#include "world/WorldData.h"

namespace {
// The handle of a named building is its own slot number.
std::array<std::string, BuildingSlots> Names;
}  // namespace

void SetBuildingName(int32_t slot, std::string_view utf8) {
  if (!IsBuildingSlot(slot)) return;
  Names[slot] = std::string(utf8);
  Buildings[slot].NameHandle = static_cast<uint32_t>(slot);
}

std::string GetBuildingName(int32_t slot) {
  // A handle that differs from the slot, such as one copied from another record, yields an empty
  // name rather than another building's.
  if (!IsBuildingSlot(slot) || Buildings[slot].NameHandle != static_cast<uint32_t>(slot)) return {};
  return Names[slot];
}

void ReleaseBuildingName(int32_t slot) {
  if (!IsBuildingSlot(slot)) return;
  Names[slot].clear();
  Buildings[slot].NameHandle = 0;
}

void ForgetBuildingNames() {
  for (int32_t s = 0; s < BuildingSlots; ++s) {
    Names[s].clear();
    Buildings[s].NameHandle = 0;
  }
}
