#pragma once
// The program's mouse cursors: "Normal" and "Angriff" from its own cursor files
// (CURSOR\<name>.cur in the program folder) in the screen's cursor list, and
// the cursor the main form and its map surface show while loading, while waiting
// for the other players, in play and while the map is dragged.
#include "components/Controls.h"

// Registers both cursors in the screen's list; a file that is missing or refused
// leaves the arrow in its place, with a message. The starter shows them too.
void RegisterProgramCursors();
// Takes the cursors out of the screen's list and frees them.
void ReleaseProgramCursors();
// Registers both and gives the map surface "Normal".
void LoadGameCursors();
// The form's and the map surface's cursor (crNone while loading, crHourGlass while
// waiting, crNormal in play); the other controls take the form's.
void SetGameCursor(TCursor cursor);
// Hides the pointer over the map while a drag scrolls it (the release shows
// "Normal" again).
void HideMapCursor();
