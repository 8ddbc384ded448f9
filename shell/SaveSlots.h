#pragma once
// The saving page's bookkeeping of the 16 saved-game slots: the game goes to
// GAMES\SAVED<n>.gam, and QEN.INI keeps each slot's name and time in section
// GAMES (keys SAVED<n> and SAVEDTIME<n>).
#include <cstdint>
#include <string>
#include <string_view>

// Saves the running game into slot 1..16 under the typed name; "------", "????"
// or an empty name becomes "ZAV, " + date + "," + hh:mm. Only outside network
// games. The slot's name and time are written only once the game is saved, so a
// failed save never leaves a slot that claims a game. False, with the reason, when
// nothing was saved.
bool SaveGameToSlot(int32_t slot, std::string_view typedName, std::string* error = nullptr);

// The name a slot shows when it is chosen: "------" for an empty or "????" one,
// which is then written to both of its keys.
std::string ChooseSaveSlot(int32_t slot);
