#pragma once
// Small actions of the side panel: the special levy of the Haupthaus page, the
// building-group selector above the build menu, the placement of the market and
// info gauges, the figure info page with the building a figure can put up, and the
// ghost of that building drawn at the figure.
#include <cstdint>

#include "graphics/MapView.h"

// ---- Special levy (level 0..2 from the selector "gv04sonderabgabe")
struct TLevyLevel {
  int32_t Losses;       // DeclinePopulation calls
  int32_t LossTries;    // each with Random(LossTries) tries
  int32_t Cooldown;     // steps until the next levy
  int32_t StandingCut;  // Random(StandingCut) off the standing while it is above StandingCut
  int32_t PerFive;      // Taler per five inhabitants
};
constexpr TLevyLevel LevyLevels[3] = {{2, 50, 1000, 3, 4}, {4, 100, 2500, 4, 10}, {7, 150, 5000, 6, 18}};
constexpr const char* NoLevyText = "Zur Zeit keine Sonderabgabe möglich";
constexpr int32_t LevySound = 67;
// The levy at the selected level; false (with the status text) while the last one
// still cools down. The money is credited through the network-aware operation.
bool RaiseSpecialLevy();

// ---- Building groups: a click at x over "BauGrImage" (five bands of 40 pixels)
struct TBuildGroupChoice {
  int32_t Group, Cell;
};
// Bands 0..40, 41..80, 81..120, 121..160, 161..200 choose groups 2, 4, 3, 0, 1
// and cells 0..4; any other x the first band.
TBuildGroupChoice BuildGroupAt(int32_t x);

// ---- Gauges (pictures 46 x 47); values beyond the picture are cut to it
constexpr int32_t GaugeWidth = 46, GaugeHeight = 47;
struct TGaugePlace {
  int32_t Left, Top, Height;
  int32_t SourceTop;  // the picture's row the shown part starts at
};
// A gauge that fills from its bottom line `full` rows below y: |value| rows, cut
// to `full`, showing the picture's bottom rows.
TGaugePlace FillingGaugePlace(int32_t x, int32_t y, int32_t value, int32_t full);
TGaugePlace MarketGaugePlace(int32_t x, int32_t y, int32_t value);
TGaugePlace PlaceMarketGaugeAt(int32_t x, int32_t y, int32_t value);
TGaugePlace PlaceInfoGaugeAt(int32_t x, int32_t y, int32_t value);
// Moves and sizes the named image to the place.
void PlaceGaugeControl(const char* control, const TGaugePlace& place);

// ---- Figure info page
constexpr int32_t NoBuildType = 255;
// The building a figure type puts up; 255 for one that builds none.
int32_t BuildingOfFigureType(int32_t figureType);
// The building the single selected figure puts up (255 when not exactly one figure
// is selected, its tile holds none, or its type builds none).
int32_t BuildableByFigure();
// The one figure the local player has selected; 0 when none or several are.
int32_t SingleSelectedFigure();
void ShowSelectedFigureInfo();
// While a person is about to found its building (the unit page's button armed):
// the type and where its ghost stands, on the site the founding builds on.
struct TFoundingGhost {
  int32_t Type = 0;
  TGhostPlace Place;
};
bool FoundingGhost(TFoundingGhost& ghost);
// Draws that ghost faintly.
void DrawGhostAtSelectedFigure();
