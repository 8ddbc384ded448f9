#pragma once
// The houses that persons found where they stand, instead of being built from
// the build menu.
#include <cstdint>

// The building type a person founds (figure type 0..23), -1 for none.
int32_t FoundedBuildingType(int32_t figureType);
