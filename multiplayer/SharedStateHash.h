#pragma once
// A hash of the state every machine of a network game must hold alike: buildings
// (without what only their drawing reads), figures (without this machine's
// selection and the host's wandering counts), the map layers and the marks of
// trees about to burn, each player's record, the unlocks, the market prices and the
// game's levels, the trade boards, the weather and the world stream.
// Two machines in step give the same value at the same step. The player records,
// the unlocks and the buildings' output rates are run by each player's own machine
// and reach the others with its snapshot every 25 steps: only then do they agree.
#include <cstdint>

uint64_t SharedStateHash();

// The same state in parts, to find where two machines went apart.
struct TSharedStateParts {
  uint64_t Buildings, Figures, Layers, Players, Unlocks, Market, Boards, Weather, Marks;
  uint64_t World;  // the world stream's state: every machine has drawn alike
};
TSharedStateParts SharedStateParts();
