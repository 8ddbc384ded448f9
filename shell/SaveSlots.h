#pragma once
// The saving page's bookkeeping of the 16 saved-game slots: the game goes to
// GAMES\SAVED<n>.gam, and QEN.INI keeps each slot's name and time in section
// GAMES (keys SAVED<n> and SAVEDTIME<n>).
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// Whether a slot name stands for no name: empty, "------" or "????".
bool UnnamedSlot(std::string_view name);

// The name a save stores: the typed one, or "ZAV, " + date + "," + hh:mm of `when`
// for an empty one, "------" or "????".
std::string SavedSlotName(std::string_view typedName, std::time_t when);

// How far a save into a slot came.
enum class TSlotSave : uint8_t {
  NotSaved,    // the slot's files are as they were
  Incomplete,  // the slot's image is the new game, but not all of the save followed
  Saved,
};

// Why a network game is not saved: the others' games would go on without this one.
inline constexpr const char* NetworkSaveRefused = "Im Netzwerkspiel kann nicht gespeichert werden";

// Saves the running game into slot 1..16 under SavedSlotName(typedName, when),
// only outside network games. The slot's name and time follow what the slot's
// image holds: they are written once the new image is in place, so a failed save
// never leaves a slot that claims a game, and a slot never shows an old name for
// a new game. The reason is in `error` for NotSaved and for Incomplete (its side
// file could not follow, or the disk did not confirm the save).
TSlotSave SaveGameToSlot(int32_t slot, std::string_view typedName, std::string* error = nullptr,
                         std::time_t when = std::time(nullptr));

// The name a slot shows when it is chosen: "------" for an empty or "????" one,
// which is stored so at once (name and time). Slots outside 1..16 write nothing.
std::string ChooseSaveSlot(int32_t slot);
