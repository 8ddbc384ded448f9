#pragma once
// The saved-game page's rules: the sixteen slot labels, picking a slot and the
// start and back buttons. A slot whose file is gone can never be started.
#include <cstdint>
#include <string>

namespace starter {

inline constexpr int32_t LoadSlots = 16;

// The page as it opens: the player set-up read, the slot labels built, nothing picked.
void StartLoadGameSetup();
// For each slot whose GAMES\SAVED<n>.GAM exists two lines: the name "SAVED<n>" of
// QEN.INI, then its time "SAVEDTIME<n>" and the name of the scenario its side file
// tells; an empty slot shows "-------------". A save whose side file belongs to
// another image is marked "Beschädigt? " before its name.
void BuildSavedGameList();
// Picking slot image 0..15 (a label click forwards here).
void LoadSlotClick(int32_t index);
// The cell a slot image shows: 2k dark, 2k + 1 lit (k = index % 8 of its strip).
int32_t LoadSlotCell(int32_t index);
void StartLoadClick();
void BackLoadClick();

}  // namespace starter
