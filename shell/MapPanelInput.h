#pragma once
// The mouse on the mini map, its three buttons under it and the overview map: the
// main window's handlers of these controls. The window's input comes here first;
// a control that took a press keeps the mouse until the release, as a window
// holding the capture does.
#include <cstdint>

// The top-left cell of the 26 x 36 cell window the overview shows under the mouse.
extern int32_t OverviewFrameX;
extern int32_t OverviewFrameY;
// Set while the mini map shows the sector or the terrain map.
extern uint8_t MapOverlayFlag;

// A mouse message at window point (x, y); true when one of these controls took it
// (the map surface then does not see it).
bool RouteMapPanelMouse(uint32_t message, int32_t x, int32_t y);

// The overview panel's mouse move at panel point (x, y): the preview window's
// top-left cell, kept inside the map.
void TrackOverviewFrame(int32_t x, int32_t y);

// Takes the overlay flag from the mode buttons and, when a map mode is on, redraws
// the whole mini map.
void UpdateMapOverlayFlag();

// Puts the overview panel over the map picture the overview draws, which windowed
// play shows further right than the whole screen does.
void PlaceOverviewPanel();

// Forgets a held mouse (a new game, tests).
void ResetMapPanelInput();
