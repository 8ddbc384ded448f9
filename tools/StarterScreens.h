#pragma once
// The starter's pictures of the sample data set: the start menu's background, the
// backgrounds of the single-player and saved-game pages and the credits strip.
#include "tools/SampleOutput.h"

namespace tools {

bool WriteStarterScreens(TSampleOutput& out);

}  // namespace tools
