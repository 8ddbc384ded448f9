#pragma once
// The saving page's bookkeeping of the 16 saved-game slots: the game goes to
// GAMES\SAVED<n>.gam, and QEN.INI keeps each slot's name and time in section
// GAMES (keys SAVED<n> and SAVEDTIME<n>).
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// The name a save stores: the typed one, or "ZAV, " + date + "," + hh:mm of `when`
// for an empty one, "------" or "????".
std::string SavedSlotName(std::string_view typedName, std::time_t when);

// Saves the running game into slot 1..16 under SavedSlotName(typedName, when),
// only outside network games. The slot's name and time are written only once the
// game is saved, so a failed save never leaves a slot that claims a game. False,
// with the reason, when nothing was saved.
bool SaveGameToSlot(int32_t slot, std::string_view typedName, std::string* error = nullptr,
                    std::time_t when = std::time(nullptr));

// The name a slot shows when it is chosen: "------" for an empty or "????" one,
// which is stored so at once (name and time). Slots outside 1..16 write nothing.
std::string ChooseSaveSlot(int32_t slot);
