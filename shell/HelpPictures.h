#pragma once
// The full-panel help pictures over the map view: pause, lost network and the
// context help of the side panel's page. Pictures: GRAPH\HELP\<name>.bmp, 600 x 552.
#include <cstdint>
#include <string>

extern uint8_t PauseHelpShown;
extern uint8_t NetHelpShown;
extern uint8_t ContextHelpShown;
extern int32_t BuildingHelpVariant;  // 0 or 1

// Draws HELP\name.bmp at (200, 48) onto the back, frame and primary surfaces, then
// waits 200 ms.
void ShowHelpPicture(const std::string& name);
void ShowPauseHelp();
// A network game's pause sheet names the player who paused; "" in a single game.
std::string PauseSheetLine();
constexpr int32_t PauseLineTop = 570;
void ShowNetPauseHelp();
void ShowContextHelp();

// The picture context help shows for the side panel's page, the building page shown
// on it and the variant; "" for none.
std::string ContextHelpPicture(int32_t sidePage, int32_t buildingPage, int32_t variant);
