#pragma once
// The system's error numbers in the player's words: every message a player reads
// says why in German, from this one table.
#include <string>

namespace platform {

// Why an operation failed, for an errno value ("Datenträger voll", "keine
// Berechtigung"); an error without words of its own is "Systemfehler <n>".
std::string SystemErrorText(int error);

}  // namespace platform
