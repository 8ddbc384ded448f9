#pragma once
// The small pictures of the side panel and of the map overlays, loaded at the
// start of every game: sixteen view surfaces (the map draws the border, fog and
// arrow ones, the info pages copy from the balls) and the gauge pictures of the
// building info pages, which go straight into their controls.
#include <cstdint>
#include <span>
#include <string>

class TDirectDrawSurface;

// The view surfaces besides the five the map draws (graphics/SpriteTables.h).
extern TDirectDrawSurface* BallBlueSurface;
extern TDirectDrawSurface* BallYellowSurface;
extern TDirectDrawSurface* BallGreenSurface;  // the info pages' balance ball, value >= 0
extern TDirectDrawSurface* BallRedSurface;    // value < 0
extern TDirectDrawSurface* SellLightBlueSurface;
extern TDirectDrawSurface* SellRedSurface;
extern TDirectDrawSurface* SellGreenSurface;
extern TDirectDrawSurface* HeadquartersBarSurface;
extern TDirectDrawSurface* ScoutGroundSurface;
extern TDirectDrawSurface* Button15Surface;
extern TDirectDrawSurface* ContractSurface;

// A picture of the two loaders: its file below the graphics folder and the size
// the sample set draws it in (the loaders take any size).
struct TViewPicture {
  const char* File;
  int32_t Width, Height;
};
constexpr int32_t ViewSurfaceCount = 16;
std::span<const TViewPicture> ViewSurfacePictures();

// A gauge picture and the control of the building pages it goes into.
struct TGaugePicture {
  std::string File;
  std::string Control;
  int32_t Width, Height;
};
constexpr int32_t GaugePictureCount = 54;
std::span<const TGaugePicture> InfoPageGaugePictures();

// Loads the sixteen surfaces in table order (system memory), each replacing and
// freeing the one of the last game. A missing or unreadable file raises
// EResourceError naming it.
void LoadViewSurfaces();
// The building pages' own pictures of a new game: the pages' buttons, markers and
// bars (the backgrounds come with the panel's pictures).
void LoadBuildingPagePictures();
// Empties the sixteen slots (the surfaces belong to the loaders' list).
void ForgetViewSurfaces();
// The page layout step, then the 54 gauge pictures into their controls; the same
// error for a missing file.
void LoadInfoPageGauges();
