#pragma once
// The unit page of the side panel: the selected unit with two buttons.
// "mvbaubutton" has two views. In its found-building view the first click arms
// the building the one selected person founds and the second founds it there; in
// its deposit view six areas mark a deposit of a raw material on the unit's tile.
// "UiImage1" dismisses the selected units on its second click.
#include <cstdint>

constexpr int32_t UnitPage = 8;  // of the side panel
enum TUnitButtonView : int32_t { FoundBuildingView = 0, DepositView = 1 };

// The deposit kind (2 Gold .. 7 Ton) of a point of the deposit view, 0 between
// the areas.
int32_t DepositKindAt(int32_t x, int32_t y);
// The material's name of a deposit kind, "" for none.
const char* DepositName(int32_t kind);

// A mouse button on "mvbaubutton" at (x, y) inside it; a call while one runs does
// nothing.
void UnitButtonMouseDown(int32_t x, int32_t y);
// The pointer over "mvbaubutton": (x, y) inside it, formX for the edge scrolling.
void UnitButtonMouseMove(int32_t x, int32_t y, int32_t formX);
// A mouse button on "UiImage1": arms, or dismisses when armed.
void DismissButtonMouseDown();

// An armed button belongs to the unit it was armed for: another selection or
// another page disarms both.
void DisarmUnitPage();
// The side panel shows another page.
void UnitPagePanelChanged(int32_t page);
// The unit page while none of its units is left (gone into the building it
// founded, dismissed, fallen) gives way to the build menu, as a right click does.
void CloseUnitPageWithoutUnit();
