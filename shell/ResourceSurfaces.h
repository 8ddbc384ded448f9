#pragma once
// The single surfaces the start-up loaders fill besides the sprite tables of
// graphics/SpriteTables.h.
class TDirectDrawSurface;

// The ground sheet the map view draws (loaded at start, system memory) and the
// next season's sheet, reloaded for each ground set, that the season pass copies
// into it.
extern TDirectDrawSurface* GroundSheet;
extern TDirectDrawSurface* SeasonGroundSheet;
// Player box (two strips) and player icons of the mini map.
extern TDirectDrawSurface* PlayerMarkers;
extern TDirectDrawSurface* PlayerMarkers2;
// Backgrounds of the overview map and of the small map picture.
extern TDirectDrawSurface* OverviewBackground;
extern TDirectDrawSurface* OverviewBackground2;
// The work surfaces: the advisor video frame (180 x 180), a 300 x 280 surface and
// the 800 x 600 surface each frame is composed in.
extern TDirectDrawSurface* VideoFrameSurface;
extern TDirectDrawSurface* WorkSurface;
extern TDirectDrawSurface* FrameSurface;
