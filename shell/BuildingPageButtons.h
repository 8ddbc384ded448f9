#pragma once
// The buttons of the building pages: the demolish button of every page, the goods
// picture that leads to the market, the level buttons (work intensity, fees,
// shows, research), the Haupthaus's tax, levy selector and levy, and the
// advisor's and the church's buttons. Shared state changes through the
// network-aware operations.
#include <cstdint>
#include <span>
#include <string>

#include "components/FormLoader.h"

constexpr int32_t DemolishButtons = 41;  // AbrissImage0..40 (40: the construction page)
constexpr int32_t DemolishArmSteps = 9;
constexpr const char* DemolishHint = "Gebäude abreißen";  // every demolish button's hover

// First click arms (cell 1), a second click on the same building demolishes it.
// A button armed for another building (the selection changed) arms again.
void ClickDemolish(int32_t button);
void ResetDemolishImages();

// A goods picture: with a market of the local player, left opens the buy page,
// right the sell page of the good; without one nothing happens.
void ClickGoodsPicture(int32_t good, bool rightButton);

// A level button: which value it shows and where that value lives.
struct TLevelButton {
  std::string Control;
  int32_t Sound;  // -1 = none
  int32_t Store;  // TLevelStore
  int32_t Index;  // the field; for a building: -1 = the selected building
  int32_t First;  // the lowest value: 0, or 1 for the three-state button
};
std::span<const TLevelButton> LevelButtons();
// Advances the button's value (after 3 comes First), shows it and stores it
// through the network-aware level change. False when nothing changed (no own
// building selected, unknown button).
bool ClickLevelButton(const std::string& control);

// The Haupthaus's tax level (cell of "gv04steuer", 0..3), fixed for a while after
// each change; left raises, right lowers, both wrap.
constexpr int32_t TaxLock = 2000, TaxLockFree = 1985;
constexpr const char* TaxLockedText = "Die Steuern sind im Moment nicht änderbar";
bool ClickTaxLevel(bool rightButton);
// The levy selector (cell of "gv04sonderabgabe", 0..2), both directions wrap.
void ClickLevySelector(bool rightButton);

// The handlers of the building pages for the main window, by name.
void AddBuildingPageHandlers(THandlerTable& table);
// The background picture control of a building type's page.
const char* BuildingPageBackground(int32_t type);
// The pages' controls and their events, added to the main window's description.
void AddBuildingPageControls(TFormDescription& description);
