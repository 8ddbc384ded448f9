#pragma once
// The mouse on the mini map, its three buttons under it and the overview map: the
// main window's handlers of these controls. Points are relative to the control;
// buttons are MouseLeft / MouseRight.
#include <cstdint>

// The top-left cell of the 26 x 36 cell window the overview shows under the mouse.
extern int32_t OverviewFrameX;
extern int32_t OverviewFrameY;
// Set while the mini map shows the sector or the terrain map.
extern uint8_t MapOverlayFlag;

void MapPanelMouseDown(int32_t button, int32_t x, int32_t y);
void MapPanelMouseMove(int32_t x, int32_t y);
void MapPanelMouseUp(int32_t button);
// The overview button (and its key): opens the overview framing the view, or closes it.
void BigMapImageClick();
void SEKImageClick();
void GeoImageClick();
void BigMapPanelMouseDown(int32_t button, int32_t x, int32_t y);
void BigMapPanelClick();

// The overview panel's mouse move at panel point (x, y): the preview window's
// top-left cell, kept inside the map.
void TrackOverviewFrame(int32_t x, int32_t y);

// Takes the overlay flag from the mode buttons and, when a map mode is on, redraws
// the whole mini map.
void UpdateMapOverlayFlag();

// Puts the overview panel over the map picture the overview draws, which windowed
// play shows further right than the whole screen does.
void PlaceOverviewPanel();

// Forgets the preview window's place (a new game, tests).
void ResetMapPanelInput();
