#pragma once
// Operations of other units that the new game, the map reader and the map
// helpers call before those units exist. Each does nothing yet (PendingRules.cpp);
// when the unit that owns one lands, delete its line here and in the .cpp and
// include the owner's header instead.
#include <cstdint>
#include <string>

#include "simulation/NetCommands.h"
#include "simulation/PendingParts.h"
#include "world/Construction.h"
#include "world/Training.h"

// Side-panel pictures and view surfaces of the shell.
void FixPage7ImageSizes();
void LoadViewSurfaces();
void LoadPanelBitmaps();
void LoadBuildingIconSurfaces();
void ChooseWaterEntryPoints();

