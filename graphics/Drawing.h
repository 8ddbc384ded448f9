#pragma once
// The drawing operations the map view and the mini map stand on: video memory and
// pixel format of the screen, figure frames, copies of sprite rectangles and
// blended shadows onto the frame surface (always cut to the map view), text,
// locking a surface for pixel access, and presenting the finished view.
#include <cstdint>
#include <string_view>

#include "platform/WinTypes.h"

class TCustomDXDraw;
class TDirectDrawSurface;

// The surfaces the view is composed on and drawn from; made by the shell.
extern TDirectDrawSurface* FrameSurface;  // screen-sized, off-screen
extern TDirectDrawSurface* GroundSheet;   // ground tiles, 20 of 28 x 20 per row
extern TCustomDXDraw* ViewDXDraw;         // the main window's display component
extern uint8_t WindowedMode;              // the game runs in a window (no full-screen flip chain)

extern uint32_t VideoMemoryTotal;
extern uint32_t VideoMemoryFree;
extern uint32_t ScreenBitsPerPixel;

// Size of a surface; 0 for none.
int32_t SurfaceWidth(const TDirectDrawSurface* surface);
int32_t SurfaceHeight(const TDirectDrawSurface* surface);

// ---- Screen and pixels ---------------------------------------------------------------------
void QueryVideoMemory();
void AnalysePixelFormat(TDirectDrawSurface* surface);
// Locks the whole surface and remembers it and its pixels; false (remembering
// nothing) when the lock fails.
bool LockSurfacePixels(TDirectDrawSurface* surface);
// Unlocks the remembered surface and forgets it; nothing when none is locked.
void UnlockSurfacePixels();
TDirectDrawSurface* LockedSurface();
void* LockedPixels();

// ---- Figures (the third argument is kept for the callers and not read) -------------------
void DrawPersonFigure(int32_t x, int32_t y, int32_t unused, int32_t owner, int32_t directionIndex, int32_t figureType,
                      int32_t frame);
void DrawAnimalFigure(int32_t x, int32_t y, int32_t unused, int32_t directionIndex, int32_t figureType, int32_t frame);
void DrawBoatFigure(int32_t x, int32_t y, int32_t unused, int32_t unused2, int32_t directionIndex, int32_t figureType,
                    int32_t frame);

// ---- Copies onto the frame, cut to the view --------------------------------------------------
void DrawGroundTile(int32_t x, int32_t y, int32_t sourceX, int32_t sourceY);
void DrawGroundTileKeyed(int32_t x, int32_t y, int32_t sourceX, int32_t sourceY);
void BlitRectToView(int32_t x, int32_t y, int32_t width, TDirectDrawSurface* source, int32_t sourceTop,
                    int32_t sourceLeft, int32_t height);
void BlitRectToViewOpaque(int32_t x, int32_t y, int32_t width, TDirectDrawSurface* source, int32_t sourceTop,
                          int32_t sourceLeft, int32_t height);
void BlitStripFrameToView(int32_t frame, int32_t x, int32_t y, TDirectDrawSurface* source, int32_t copyWidth,
                          int32_t height, int32_t clipWidth);
void BlitCornerToView(int32_t x, int32_t y, int32_t clipWidth, TDirectDrawSurface* source, int32_t copyWidth,
                      int32_t height);
void BlitSurfaceToView(int32_t x, int32_t y, TDirectDrawSurface* source);
void BlitBorderMark(int32_t x, int32_t y, int32_t width, int32_t sourceTop, int32_t sourceLeft, int32_t height);
void DrawViewPictureRect(int32_t x, int32_t y, int32_t width, int32_t sourceTop, int32_t sourceLeft, int32_t height);

// ---- Blended shadows from the image lists (alpha 128) ----------------------------------------
void DrawBlendedObjectSprite(int32_t x, int32_t y, int32_t index);
void DrawBlendedBuildingSprite(int32_t x, int32_t y, int32_t index);
void DrawBlendedMoveSprite(int32_t x, int32_t y, int32_t column, int32_t picture, int32_t row);

// ---- Blended rectangles of a surface, colour-keyed --------------------------------------------
constexpr int32_t EdgeAlpha = 220;
constexpr int32_t GhostAlpha = 180;
constexpr int32_t FaintAlpha = 75;
void DrawBlendedRect(const platform::RECT& dest, const platform::RECT& source, TDirectDrawSurface* surface);
void DrawGhostBlendedRect(const platform::RECT& dest, const platform::RECT& source, TDirectDrawSurface* surface);
void DrawFaintBlendedRect(const platform::RECT& dest, const platform::RECT& source, TDirectDrawSurface* surface);

// ---- Text: size in points, colour as 0x00BBGGRR, origin the top-left of the text cell ----
void DrawTextOnBuffer(int32_t x, int32_t y, std::string_view text, uint32_t colour, int32_t size);
void DrawTextOnSurface(int32_t x, int32_t y, std::string_view text, uint32_t colour, int32_t size);
// The same on any surface (nothing for none).
void DrawTextOn(TDirectDrawSurface* surface, int32_t x, int32_t y, std::string_view text, uint32_t colour,
                int32_t size);
// The width the text takes on the surface at that size (0 without a surface).
int32_t TextWidthOn(TDirectDrawSurface* surface, std::string_view text, int32_t size);
// The same centred on x.
void DrawTextCentred(TDirectDrawSurface* surface, int32_t x, int32_t y, std::string_view text, uint32_t colour,
                     int32_t size);
// A one-pixel outline on FrameSurface's canvas (the range frame of a building being placed).
void DrawOutlineOnBuffer(const platform::RECT& rect, uint32_t colour);
// The same on any surface's canvas; nothing without a surface.
void DrawOutlineOn(TDirectDrawSurface* surface, const platform::RECT& rect, uint32_t colour);
// A line on FrameSurface's canvas in a grey level (the drag frame).
void DrawFrameLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t grey);

// ---- Panel pictures ----------------------------------------------------------------------------
// The display's back surface, where the side panel is drawn; null without a display.
TDirectDrawSurface* ScreenSurface();
// Copies sourceRect of source opaque to (x, y) of target, cut to both; nothing when either is missing.
void CopyPicture(TDirectDrawSurface* target, int32_t x, int32_t y, TDirectDrawSurface* source,
                 const platform::RECT& sourceRect);

// ---- Presentation ------------------------------------------------------------------------------
void PresentMapView();
bool CopySurfaceToPrimary();
