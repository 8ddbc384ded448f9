#pragma once
// The options page "SaveGame": sixteen slot buttons, the name of the chosen slot
// (typed into a field), and the save button; a save shows the page "Saved" for a
// moment. Nothing of it works in a network game.
#include <cstdint>
#include <string>

#include "components/FormLoader.h"

class TMainForm;

extern int32_t SaveSlot;        // the chosen slot 1..16, -1 for none
extern std::string SaveName;    // the name typed or read for it (UTF-8, as the program's texts)
extern uint8_t NameEditActive;  // the name field has the keyboard: no game keys

// The page opened: no slot chosen, the buttons plain, the field hidden.
void OpenSavePage(TMainForm& form);
// A slot button: its name read (an empty slot reads "------" and is stored so at
// once, name and time), shown in the label and the field, the button lit, the
// save ready; the field takes the keyboard.
void ChooseSaveSlotButton(TMainForm& form, int32_t slot);
// Saves into the chosen slot: the file first, then its name and time in QEN.INI;
// "Saved" is shown meanwhile, and afterwards no slot is chosen. A failure is told
// on the status line and keeps the slot chosen, the field with the keyboard. A
// save whose image went in place without all the rest counts as saved and is told
// on the status line too. Does nothing without a slot, in a network game, or while
// a save runs. True when the slot holds the game now.
bool SaveChosenSlot(TMainForm& form);
// Enter in the name field: the name taken, the field closed, then the save.
void CommitGameName(TMainForm& form);

// Whether the name field holds the keyboard now: from the slot's choice for as
// long as the page shows it. A field that has gone out of sight (another page,
// another tab, the save done) loses it.
bool NameEditHasKeyboard();

// How the page waits while "Saved" is shown (the message pump by default; tests
// wait for nothing).
extern void (*SavedPageWait)(uint32_t ms);

// The handlers of the page, by the names the window's events bind.
void AddSavePage(THandlerTable& table);
