#pragma once
// Per-building name texts, owned by the program. A building record holds only a
// 32-bit handle into this table (0 = none); the handle is never a pointer, so a
// value read from a saved game can be checked and is never dereferenced or freed.
#include <cstdint>
#include <string>
#include <string_view>

// Gives the building in `slot` a name; an invalid slot is ignored.
void SetBuildingName(int32_t slot, std::string_view utf8);
// The building's name, or "" when it has none or its handle is not valid.
std::string GetBuildingName(int32_t slot);
// Drops the building's name (on placement and removal).
void ReleaseBuildingName(int32_t slot);
// After a saved game is loaded: every handle is zeroed and the table emptied.
void ForgetBuildingNames();
