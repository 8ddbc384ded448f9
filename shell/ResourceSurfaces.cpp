#include "shell/ResourceSurfaces.h"

// FrameSurface and GroundSheet are the drawing unit's names for two of these.
TDirectDrawSurface* GroundSheet = nullptr;
TDirectDrawSurface* SeasonGroundSheet = nullptr;
TDirectDrawSurface* PlayerMarkers = nullptr;
TDirectDrawSurface* PlayerMarkers2 = nullptr;
TDirectDrawSurface* OverviewBackground = nullptr;
TDirectDrawSurface* OverviewBackground2 = nullptr;
TDirectDrawSurface* VideoFrameSurface = nullptr;
TDirectDrawSurface* WorkSurface = nullptr;
TDirectDrawSurface* FrameSurface = nullptr;
