#pragma once
// Loading the game's pictures into DirectDraw surfaces at start-up: the screen
// resolution table, single pictures, and the loaders that fill the sprite tables
// of graphics/SpriteTables.h (file names: graphics/SpriteNames.h).
//
// Every loader pumps messages before each picture (LoadPicture). At start-up that
// is safe only because the game timer is not running yet and StartingUp makes the
// input handlers ignore input; the loaders are not meant to run during play,
// except LoadGroundTileSet, which the main loop calls between frames.
#include <cstdint>
#include <string>

#include "platform/Exceptions.h"

class TCustomDXDraw;
class TDirectDrawSurface;

// A picture that is missing or cannot be read; the message names the file.
class EResourceError : public Exception {
  using Exception::Exception;
};

// A picture's path below the graphics folder as it stands on disk (the game
// composes paths with Windows separators); ExistingPicturePath throws
// EResourceError when the file is not there. Every message names that path.
std::string PicturePathOnDisk(const std::string& name);
std::string ExistingPicturePath(const std::string& name);
// What a picture the reader refused is called, for the player.
EResourceError UnreadablePicture(const std::string& path);

// The display component whose DirectDraw object the loaders make surfaces on
// (the main window's DXDraw). The loaders raise EResourceError without one.
void SetResourceDisplay(TCustomDXDraw* dxDraw);
TCustomDXDraw* ResourceDisplay();

// ---- Resolution ----------------------------------------------------------------------------
struct TResolution {
  int32_t Width, Height;
};
constexpr TResolution ResolutionTable[3] = {{640, 480}, {800, 600}, {1024, 768}};

// Takes resolution 0..2 (others count as 1): sets ScreenWidth and ScreenHeight and
// the view's scroll limits for them.
void SelectResolution(int32_t index);

// ---- Pictures ------------------------------------------------------------------------------
// PumpMessages(9), then loads GetGraphicsPath(name) into the surface.
void LoadPicture(TDirectDrawSurface* surface, const std::string& name);
// A new surface on the display's DirectDraw object with the picture in it.
TDirectDrawSurface* LoadPictureSurface(const std::string& name, bool systemMemory);
// Loads a picture into a slot that owns its surface: the surface it held before
// is freed. On an error the slot is left empty.
void ReloadPictureSurface(TDirectDrawSurface*& slot, const std::string& name, bool systemMemory);
// Draws name + ".bmp" stretched over the whole back, primary and frame surfaces
// ("LOAD600" is the loading screen).
void ShowFullScreenPicture(const std::string& name);

// Copies the rectangle (0, 0, width, height) of a picture to (x, y) of the back,
// frame and primary surfaces. These two are read during play (help and end
// pictures): a missing or broken file draws nothing and is said once on stderr.
void ShowPictureAt(const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height);
// Copies the rectangle (sx, sy, width, height) of a picture, cut to the picture, to
// (x, y) of the same surfaces.
void ShowPictureRect(const std::string& name, int32_t sx, int32_t sy, int32_t width, int32_t height, int32_t x,
                     int32_t y);

// ---- Start-up loaders ------------------------------------------------------------------------
void LoadGroundTiles(int32_t set);
// The sheet of a new season, read during play: a missing or broken one keeps the
// ground as it is and is said once on stderr.
void LoadGroundTileSet(int32_t set);
// A loaded game's ground: the set's sheet drawn at once, not blended in over the
// months of change (a game loaded in midwinter would stay green until spring). A
// missing or broken sheet keeps the ground as it is and is said once on stderr.
void ShowGroundTileSet(int32_t set);
// The set whose sheet the view draws whole (the last loaded or copied whole); the
// blocks blended in meanwhile do not change it.
extern int32_t ShownGroundSet;
// The set of the next season's sheet, the one a whole copy shows.
extern int32_t NextGroundSet;
void LoadMountainAndCoastSprites();
void LoadTerrainSprites();
// The building pictures and the figure sheets are checked at start from their
// files' headers (there, readable, a grid of their frames), which give the frame
// sizes; the pixels are read the first time a frame is drawn (graphics/
// SpriteTables.h), and a picture unreadable by then is left out and said once on
// stderr.
void LoadBuildingSprites();
void LoadFigureSprites();
void LoadExtraSprites();
void LoadEffectSprites();
void LoadFrameSprites();
void LoadPlayerMarkers();
void LoadOverviewBackgrounds();

// The display's OnInitialize / OnRestoreSurface / OnFinalize handlers for the work
// surfaces (180 x 180, 300 x 280 and the 800 x 600 frame surface). The last frees
// every surface of the loaders, as the DirectDraw object goes with the display.
void CreateWorkSurfaces(TCustomDXDraw* dxDraw);
void RestoreWorkSurfaces(TCustomDXDraw* dxDraw);
void FreeWorkSurfaces(TCustomDXDraw* dxDraw);
// Hooks the three handlers above into the display component.
void ConnectWorkSurfaces(TCustomDXDraw& dxDraw);

// Empties every slot the loaders fill (without freeing: the surfaces belong to the
// DirectDraw object, which frees them when it goes).
void ResetResourceTables();
// Frees every surface the loaders made and empties the slots.
void FreeResourceSurfaces();
