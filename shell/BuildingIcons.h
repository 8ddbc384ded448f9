#pragma once
// The small pictures of the 40 building types, one cell each, as the build menu's
// slots show them: the building page's header picture (`GebaeudeImage`, its cell
// the type shown) shows them too.
class TMainForm;

// Hands the small pictures to the header picture, for a new game and a loaded one
// alike. They come with the window's pictures; when those are not loaded yet, the
// file is read now, and a missing one raises EResourceError naming it.
void LoadBuildingIconSurfaces(TMainForm& form);
