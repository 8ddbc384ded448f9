#include "starter/StarterPlayers.h"

#include "starter/StarterState.h"
#include "world/Random.h"
#include "world/TextTables.h"

namespace starter {

void InitStarterPlayers() {
  RandomizePresentation();
  StarterPlayerTable[0] = {DefaultPlayerName, HumanSlot};
  for (size_t p = 1; p < StarterPlayerTable.size(); ++p) {
    // The last name of the table is never drawn, as the starter always did.
    const auto index = static_cast<size_t>(PresentationRandomInt(FirstNameCount - 1));
    StarterPlayerTable[p] = {CutPlayerName(std::string(FirstNames[index])), ComputerSlot};
  }
}

}  // namespace starter
