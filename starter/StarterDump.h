#pragma once
// What a scripted run of the starter can write at a given round ("at T dump <file>"):
// the page shown, the credits roll, the menu music and the clicks played, as JSON.
#include <cstdint>
#include <string>

namespace starter {

class TStarterForm;

std::string StarterSnapshotJson(const TStarterForm& form, int32_t clicksPlayed);
// False when the file cannot be written.
bool WriteStarterDump(const std::string& path, const TStarterForm& form, int32_t clicksPlayed);

}  // namespace starter
