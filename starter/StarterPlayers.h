#pragma once
// The four player slots of a new single-player set-up.
#include <cstdint>

namespace starter {

// Player 1 is the local player "Ihr_Name"; players 2 to 4 are computer players
// with a name drawn from the first-name table (this machine's own draw).
void InitStarterPlayers();

}  // namespace starter
