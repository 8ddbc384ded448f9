#pragma once
// The sample data set's scenario texts: for every mission goal 1..40 a title, two
// goal lines and a description that say what the goal's test asks, and a line per
// seat. Block n - 1 belongs to goal n and to World n - 1, whose seats carry goal n
// or a goal whose own block says the same for that seat (SampleGoalOf): the game
// picks the block by the local seat's goal, the starter by the scenario.
#include <string>

#include "tools/SzTextWriter.h"

namespace tools {

// Seats a scenario's block is written for (its player limit, the seats of its map):
// 4, 4, 4, 4, 4, 4, 3 x 6, 2 x 8 for the single-player scenarios 1..20, 4 for the
// free ones.
int32_t ScenarioTextPlayerLimit(int32_t scenario);

TScenarioTextSet SampleScenarioTexts();

// Writes folder/MAP/SZtext.dat; false with the reason.
bool WriteSampleScenarioTexts(const std::string& folder, std::string* error);

}  // namespace tools
