/*
 * Empty bodies let callers link and run without any effect.
 */
#include "world/PendingRules.h"

void FixPage7ImageSizes() {}
void LoadViewSurfaces() {}
void LoadPanelBitmaps() {}
void LoadBuildingIconSurfaces() {}
void ChooseWaterEntryPoints() {}
