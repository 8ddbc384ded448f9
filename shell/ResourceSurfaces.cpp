#include "shell/ResourceSurfaces.h"

// GroundSheet and FrameSurface belong to the drawing unit (graphics/Drawing.cpp),
// which the layers below the shell draw with.
TDirectDrawSurface* SeasonGroundSheet = nullptr;
TDirectDrawSurface* PlayerMarkers = nullptr;
TDirectDrawSurface* PlayerMarkers2 = nullptr;
TDirectDrawSurface* OverviewBackground = nullptr;
TDirectDrawSurface* OverviewBackground2 = nullptr;
TDirectDrawSurface* VideoFrameSurface = nullptr;
TDirectDrawSurface* WorkSurface = nullptr;
