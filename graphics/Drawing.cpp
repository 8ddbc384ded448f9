/*
 * Composes the map view on the frame surface and brings it to the screen. A sprite copy starts as
 * a destination point with a source rectangle, is cut to the view and ends in a BltFast or an
 * alpha draw on FrameSurface. Text and lines go through a surface's canvas instead, whose device
 * context is released before the function returns. PresentMapView then copies the frame to the
 * display's back surface and from there to the screen. The locked surface and the record of the
 * last presentation are kept here between calls.
 */
#include "graphics/Drawing.h"

#include <string>

#include "graphics/FrameState.h"
#include "graphics/MapViewOutcalls.h"
#include "graphics/PixelFormat16.h"
#include "graphics/ScreenGeometry.h"
#include "graphics/ShadowLists.h"
#include "graphics/SpriteTables.h"
#include "graphics/ViewCut.h"
#include "graphics/dx/DXDraws.h"
#include "graphics/dx/DXDrawsComponent.h"
#include "platform/Text1252.h"

// FrameSurface and GroundSheet are made and kept by the shell's loaders.
TCustomDXDraw* ViewDXDraw = nullptr;
TDirectDrawSurface* FrameSurface = nullptr;
TDirectDrawSurface* GroundSheet = nullptr;
uint8_t WindowedMode = 0;
uint32_t VideoMemoryTotal = 0;
uint32_t VideoMemoryFree = 0;
uint32_t ScreenBitsPerPixel = 0;

namespace {
// Set together by a successful lock and cleared together by the unlock. There is room for one
// lock, so unlock before locking another surface.
TDirectDrawSurface* lockedSurface = nullptr;
void* lockedPixels = nullptr;

// The keyed or opaque copy of a cut rectangle onto the frame; a failed copy
// (lost or busy surface) leaves its piece undrawn for this frame.
void CopyToFrame(TViewCopy copy, TDirectDrawSurface* source, bool keyed, int32_t clipWidth = 0) {
  if (FrameSurface == nullptr || source == nullptr) return;
  // BltFast uses no clipper in DirectDraw, so the rectangle has to be cut before it is copied; one
  // with nothing left in the view ends here.
  if (!CutToView(copy, clipWidth)) return;
  FrameSurface->BltFast(copy.X, copy.Y, source, &copy.Source, BltFastFlags[keyed ? 1 : 0]);
}

// A figure's frame onto the frame surface; its sheet is read only once a frame of
// it lands in the view.
void CopyFigureToFrame(TViewCopy copy, int32_t figureType, bool workSheet, int32_t index) {
  if (FrameSurface == nullptr || !CutToView(copy, 0)) return;
  // A figure type without a sheet surface for this index is left undrawn.
  if (TDirectDrawSurface* sheet = FigureSheetSurface(figureType, workSheet, index))
    FrameSurface->BltFast(copy.X, copy.Y, sheet, &copy.Source, BltFastFlags[1]);
}

TViewCopy Copy(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
  // Right and bottom are exclusive: left 28 with width 28 gives 28 to 56, and the next tile starts
  // at 56.
  return TViewCopy{x, y, platform::RECT{left, top, left + width, top + height}};
}

void DrawText(TDirectDrawSurface* surface, int32_t x, int32_t y, std::string_view text, uint32_t colour, int32_t size) {
  if (surface == nullptr) return;
  TDirectDrawSurfaceCanvas* canvas = surface->Canvas();
  canvas->Font.SetSize(size);
  canvas->Font.Color = static_cast<TColor>(colour);
  // A clear brush keeps the picture visible between the letters instead of filling the text cell.
  canvas->Brush.Style = TBrushStyle::bsClear;
  canvas->TextOut(x, y, platform::ToCp1252(text));
  // Give the context back at once, so the next copies and locks can run.
  canvas->ReleaseDC();
}

void BlendedRect(const platform::RECT& dest, const platform::RECT& source, TDirectDrawSurface* surface, int32_t alpha) {
  if (FrameSurface == nullptr || surface == nullptr) return;
  // Cut on copies, because destination and source must shrink together and the caller's rectangles
  // are const.
  platform::RECT d = dest, s = source;
  if (!CutRectPairToView(d, s)) return;
  FrameSurface->DrawAlpha(d, s, surface, true, alpha);
}
}  // namespace

int32_t SurfaceWidth(const TDirectDrawSurface* surface) { return surface != nullptr ? surface->Width() : 0; }
int32_t SurfaceHeight(const TDirectDrawSurface* surface) { return surface != nullptr ? surface->Height() : 0; }

// ---- Screen and pixels -------------------------------------------------------------------------
void QueryVideoMemory() {
  if (ViewDXDraw == nullptr || ViewDXDraw->DDraw() == nullptr) return;
  platform::DDCAPS driver{}, emulation{};
  ViewDXDraw->DDraw()->DirectDrawInterface()->GetCaps(&driver, &emulation);
  TDirectDrawSurface* primary = ViewDXDraw->Primary();
  // Without a primary surface the depth is taken as 16 bits and the size as 0, so nothing is added
  // to the driver's total below.
  const uint32_t bits = primary != nullptr ? static_cast<uint32_t>(primary->BitCount()) : 16;
  const uint32_t width = primary != nullptr ? static_cast<uint32_t>(primary->Width()) : 0;
  const uint32_t height = primary != nullptr ? static_cast<uint32_t>(primary->Height()) : 0;
  // The primary surface's own bytes are added to the total but not to the free memory: 800 x 600
  // at 16 bits adds 800 * 600 * 2 = 960000.
  VideoMemoryTotal = driver.dwVidMemTotal + width * height * (bits / 8);
  VideoMemoryFree = driver.dwVidMemFree;
  ScreenBitsPerPixel = bits;
}

void AnalysePixelFormat(TDirectDrawSurface* surface) {
  if (surface == nullptr) return;
  // The masks come from the description kept with the surface, so no lock is needed to read them.
  const platform::DDPIXELFORMAT& f = surface->SurfaceDesc.ddpfPixelFormat;
  AnalysePixelMasks(f.dwRBitMask, f.dwGBitMask, f.dwBBitMask);
}

// The pixel pointer is good only until UnlockSurfacePixels, so callers must not keep it past that
// call.
bool LockSurfacePixels(TDirectDrawSurface* surface) {
  if (surface == nullptr) return false;
  platform::DDSURFACEDESC desc{};
  desc.dwSize = 108;  // the size the surface description had where this was first written
  if (!surface->Lock(nullptr, desc)) return false;
  lockedSurface = surface;
  lockedPixels = desc.lpSurface;
  return true;
}

void UnlockSurfacePixels() {
  // Makes a second unlock harmless, and also an unlock after a failed lock.
  if (lockedSurface == nullptr) return;
  lockedSurface->Unlock(lockedPixels);
  lockedSurface = nullptr;
  lockedPixels = nullptr;
}

TDirectDrawSurface* LockedSurface() { return lockedSurface; }
void* LockedPixels() { return lockedPixels; }

// ---- Figures -------------------------------------------------------------------------------------
void DrawPersonFigure(int32_t x, int32_t y, int32_t, int32_t owner, int32_t directionIndex, int32_t figureType,
                      int32_t frame) {
  // Type and owner are used as indices further on, so they are checked before any table is read.
  if (figureType < 0 || figureType >= FigureTypeCount || owner < 0 || owner >= MaxPlayers || directionIndex < 0 ||
      frame < 0)
    return;
  // Direction indices from 8 up mean the work sheet, whose rows start again at 0: index 3 is row 3
  // of sheet A, index 10 is row 2 of sheet B.
  const bool work = directionIndex >= 8;
  const TFigureSheet& sheet = work ? FigureSprites[figureType].B : FigureSprites[figureType].A;
  const int32_t row = work ? directionIndex - 8 : directionIndex;
  // Frames run across and directions run down, while the owner picks the surface. With frames of
  // 40 x 50, frame 2 in row 1 starts at (80, 50).
  CopyFigureToFrame(
      Copy(x, y, frame * sheet.FrameWidth, row * sheet.FrameHeight, sheet.FrameWidth, sheet.FrameHeight), figureType,
      work, owner);
}

void DrawAnimalFigure(int32_t x, int32_t y, int32_t, int32_t directionIndex, int32_t figureType, int32_t frame) {
  // The direction picks a surface here and not a row, hence the upper bound that persons do not
  // have.
  if (figureType < 0 || figureType >= FigureTypeCount || directionIndex < 0 || directionIndex >= FigureSheetSurfaces ||
      frame < 0)
    return;
  const TFigureSheet& sheet = FigureSprites[figureType].A;
  // Each direction has its own surface with the frames stacked in one column: frame 3 of height 50
  // starts at (0, 150).
  CopyFigureToFrame(Copy(x, y, 0, frame * sheet.FrameHeight, sheet.FrameWidth, sheet.FrameHeight), figureType, false,
                    directionIndex);
}

void DrawBoatFigure(int32_t x, int32_t y, int32_t unused, int32_t, int32_t directionIndex, int32_t figureType,
                    int32_t frame) {
  // Boat sheets are laid out like animal sheets, so the second ignored argument is simply dropped.
  DrawAnimalFigure(x, y, unused, directionIndex, figureType, frame);
}

// ---- Copies onto the frame ------------------------------------------------------------------------
void DrawGroundTile(int32_t x, int32_t y, int32_t sourceX, int32_t sourceY) {
  CopyToFrame(Copy(x, y, sourceX, sourceY, TileWidth, TileHeight), GroundSheet, false);
}

void DrawGroundTileKeyed(int32_t x, int32_t y, int32_t sourceX, int32_t sourceY) {
  // Pixels in the key colour leave what is already on the frame. Unlike DrawGroundTile, this one
  // also pumps messages, whether or not the tile was in the view.
  CopyToFrame(Copy(x, y, sourceX, sourceY, TileWidth, TileHeight), GroundSheet, true);
  MapViewOutcalls.PumpMessages(FramePumpCount);
}

void BlitRectToView(int32_t x, int32_t y, int32_t width, TDirectDrawSurface* source, int32_t sourceTop,
                    int32_t sourceLeft, int32_t height) {
  // Callers give the source top before the source left and the height last, while Copy wants left
  // first; mind the order when changing either.
  CopyToFrame(Copy(x, y, sourceLeft, sourceTop, width, height), source, true);
}

void BlitRectToViewOpaque(int32_t x, int32_t y, int32_t width, TDirectDrawSurface* source, int32_t sourceTop,
                          int32_t sourceLeft, int32_t height) {
  // Takes its arguments in the same order as BlitRectToView, but overwrites the frame completely
  // and pumps messages afterwards.
  CopyToFrame(Copy(x, y, sourceLeft, sourceTop, width, height), source, false);
  MapViewOutcalls.PumpMessages(FramePumpCount);
}

void BlitStripFrameToView(int32_t frame, int32_t x, int32_t y, TDirectDrawSurface* source, int32_t copyWidth,
                          int32_t height, int32_t clipWidth) {
  // The strip's frames lie below one another, so frame 3 of height 40 starts at row 120. The clip
  // width is handed to the cut separately from the width that is copied.
  CopyToFrame(Copy(x, y, 0, frame * height, copyWidth, height), source, true, clipWidth);
}

void BlitCornerToView(int32_t x, int32_t y, int32_t clipWidth, TDirectDrawSurface* source, int32_t copyWidth,
                      int32_t height) {
  // Reads from the top-left corner of the source, as frame 0 of a strip would be.
  CopyToFrame(Copy(x, y, 0, 0, copyWidth, height), source, true, clipWidth);
}

void BlitSurfaceToView(int32_t x, int32_t y, TDirectDrawSurface* source) {
  // A missing source gives a size of 0 and is turned away in CopyToFrame; the message pump below
  // still runs.
  CopyToFrame(Copy(x, y, 0, 0, SurfaceWidth(source), SurfaceHeight(source)), source, true);
  MapViewOutcalls.PumpMessages(FramePumpCount);
}

void BlitBorderMark(int32_t x, int32_t y, int32_t width, int32_t sourceTop, int32_t sourceLeft, int32_t height) {
  CopyToFrame(Copy(x, y, sourceLeft, sourceTop, width, height), BorderSurface, true);
}

void DrawViewPictureRect(int32_t x, int32_t y, int32_t width, int32_t sourceTop, int32_t sourceLeft, int32_t height) {
  // Opaque, unlike the border mark: the rectangle replaces what the frame showed there.
  CopyToFrame(Copy(x, y, sourceLeft, sourceTop, width, height), FogSurface, false);
}

// ---- Blended rectangles ---------------------------------------------------------------------------
void DrawBlendedRect(const platform::RECT& dest, const platform::RECT& source, TDirectDrawSurface* surface) {
  // The three variants differ in their alpha alone and share the cut and the colour key.
  BlendedRect(dest, source, surface, EdgeAlpha);
}
void DrawGhostBlendedRect(const platform::RECT& dest, const platform::RECT& source, TDirectDrawSurface* surface) {
  BlendedRect(dest, source, surface, GhostAlpha);
}
void DrawFaintBlendedRect(const platform::RECT& dest, const platform::RECT& source, TDirectDrawSurface* surface) {
  BlendedRect(dest, source, surface, FaintAlpha);
}

// ---- Text -----------------------------------------------------------------------------------------
void DrawTextOnBuffer(int32_t x, int32_t y, std::string_view text, uint32_t colour, int32_t size) {
  DrawText(FrameSurface, x, y, text, colour, size);
}

void DrawTextOnSurface(int32_t x, int32_t y, std::string_view text, uint32_t colour, int32_t size) {
  // Draws past the frame, straight onto the back surface, so the text is not cut to the map view.
  DrawText(ScreenSurface(), x, y, text, colour, size);
}

void DrawTextOn(TDirectDrawSurface* surface, int32_t x, int32_t y, std::string_view text, uint32_t colour,
                int32_t size) {
  DrawText(surface, x, y, text, colour, size);
}

int32_t TextWidthOn(TDirectDrawSurface* surface, std::string_view text, int32_t size) {
  if (surface == nullptr) return 0;
  TDirectDrawSurfaceCanvas* canvas = surface->Canvas();
  // Set before measuring because the width depends on it; the canvas keeps this size afterwards.
  canvas->Font.SetSize(size);
  // Converted in the same way as in DrawText, so the measured text is the text that is drawn.
  const int32_t width = canvas->TextWidth(platform::ToCp1252(text));
  canvas->ReleaseDC();
  return width;
}

void DrawTextCentred(TDirectDrawSurface* surface, int32_t x, int32_t y, std::string_view text, uint32_t colour,
                     int32_t size) {
  // The half is rounded down: at x = 100 a text 45 wide starts at 100 - 22 = 78.
  DrawText(surface, x - TextWidthOn(surface, text, size) / 2, y, text, colour, size);
}

void DrawOutlineOnBuffer(const platform::RECT& rect, uint32_t colour) { DrawOutlineOn(FrameSurface, rect, colour); }

void DrawOutlineOn(TDirectDrawSurface* surface, const platform::RECT& rect, uint32_t colour) {
  if (surface == nullptr) return;
  TDirectDrawSurfaceCanvas* canvas = surface->Canvas();
  canvas->Pen.Color = static_cast<TColor>(colour);
  canvas->Pen.Style = TPenStyle::psSolid;
  // The clear brush keeps the inside of the rectangle as it was; otherwise it would be filled.
  canvas->Brush.Style = TBrushStyle::bsClear;
  canvas->Rectangle(rect.left, rect.top, rect.right, rect.bottom);
  canvas->ReleaseDC();
}

void DrawFrameLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t grey) {
  if (FrameSurface == nullptr) return;
  TDirectDrawSurfaceCanvas* canvas = FrameSurface->Canvas();
  // The same level goes into all three colour bytes, so 0x80 becomes 0x808080.
  canvas->Pen.Color = static_cast<TColor>(grey | (grey << 8) | (grey << 16));
  canvas->Pen.Style = TPenStyle::psSolid;
  canvas->MoveTo(x1, y1);
  canvas->LineTo(x2, y2);
  canvas->ReleaseDC();
}

// ---- Panel pictures ------------------------------------------------------------------------------
TDirectDrawSurface* ScreenSurface() { return ViewDXDraw != nullptr ? ViewDXDraw->Surface() : nullptr; }

void CopyPicture(TDirectDrawSurface* target, int32_t x, int32_t y, TDirectDrawSurface* source,
                 const platform::RECT& sourceRect) {
  if (target == nullptr || source == nullptr) return;
  // Goes through Draw and not CopyToFrame, so it can reach places outside the map view, such as
  // the side panel.
  target->Draw(x, y, sourceRect, source, false);
}

// ---- Presentation -----------------------------------------------------------------------------------
namespace {

// The surfaces a present copies through and how often each was written then.
struct TPresented {
  const TDirectDrawSurface* Frame = nullptr;
  const TDirectDrawSurface* Back = nullptr;
  const TDirectDrawSurface* Primary = nullptr;
  uint64_t FrameWrites = 0, BackWrites = 0, PrimaryWrites = 0;
  // Compares addresses as well as counts, so exchanging a surface counts as a change even when the
  // write counts happen to agree.
  bool operator==(const TPresented&) const = default;
};

uint64_t WritesOf(const TDirectDrawSurface* surface) {
  // A surface object may exist without an interface behind it; both cases count as 0 writes.
  const platform::IDirectDrawSurface* s = surface != nullptr ? surface->SurfaceInterface() : nullptr;
  return s != nullptr ? s->Writes() : 0;
}

TPresented PresentedNow(const TDirectDrawSurface* back) {
  // The caller must have checked ViewDXDraw; the primary surface may be null and then counts 0
  // writes.
  const TDirectDrawSurface* primary = ViewDXDraw->Primary();
  return {FrameSurface, back, primary, WritesOf(FrameSurface), WritesOf(back), WritesOf(primary)};
}

// Starts with null surfaces, which cannot equal a real frame, so the first presentation is always
// carried out.
TPresented lastPresented;

}  // namespace

void PresentMapView() {
  if (ViewDXDraw == nullptr || FrameSurface == nullptr) return;
  TDirectDrawSurface* back = ViewDXDraw->Surface();
  if (back == nullptr) return;
  // A pause presents on every pass: a picture nobody changed since it was shown
  // is on the screen already and is not copied, composed and compared again.
  if (PresentedNow(back) == lastPresented) return;
  // One rectangle serves as source and destination, since the frame is as large as the screen. The
  // rest of the back surface, where the panel is drawn, is left alone.
  const platform::RECT view{ViewLeft, ViewTop, ScreenWidth, ScreenHeight};
  back->BltFast(ViewLeft, ViewTop, FrameSurface, &view, BltFastFlags[0]);
  if (WindowedMode) {
    ViewDXDraw->Flip();
  } else {
    CopySurfaceToPrimary();
  }
  // Recorded after the copies, because they write to the back surface and the screen themselves.
  // Counts taken before them would differ on the next pass and force a needless copy.
  lastPresented = PresentedNow(back);
}

bool CopySurfaceToPrimary() {
  if (ViewDXDraw == nullptr || ViewDXDraw->Surface() == nullptr || ViewDXDraw->Primary() == nullptr) return false;
  // Copies the whole screen and not just the view, so what was drawn on the panel is shown too.
  const platform::RECT whole{0, 0, ScreenWidth, ScreenHeight};
  return ViewDXDraw->Primary()->BltFast(0, 0, ViewDXDraw->Surface(), &whole, BltFastFlags[0]);
}

// ---- Blended shadows from the image lists ----------------------------------------------------------
namespace {
constexpr int32_t ShadowAlpha = 128;

void BlendedPattern(const TDXImageList* list, int32_t index, int32_t x, int32_t y, int32_t column, int32_t row) {
  int32_t width = 0, height = 0;
  // Without a frame or a known pattern size it ends here, before the message pump; a pattern that
  // is merely cut away still reaches it.
  if (FrameSurface == nullptr || !ShadowPatternSize(list, index, width, height)) return;
  // The size of one pattern is also the step between patterns: column 2 of width 64 starts at 128.
  TViewCopy copy = Copy(x, y, column * width, row * height, width, height);
  if (CutToViewLeftTop(copy)) {
    // Sized from the source after the cut, so the shadow is drawn unscaled even at the edge of the
    // view.
    const platform::RECT dest{copy.X, copy.Y, copy.X + copy.Source.Width(), copy.Y + copy.Source.Height()};
    ShadowDrawAlpha(list, index, FrameSurface, dest, copy.Source, ShadowAlpha);
  }
  MapViewOutcalls.PumpMessages(FramePumpCount);
}
}  // namespace

void DrawBlendedObjectSprite(int32_t x, int32_t y, int32_t index) {
  BlendedPattern(MapObjectShadowList, index, x, y, 0, 0);
}

void DrawBlendedBuildingSprite(int32_t x, int32_t y, int32_t index) {
  BlendedPattern(BuildingShadowList, index, x, y, 0, 0);
}

void DrawBlendedMoveSprite(int32_t x, int32_t y, int32_t column, int32_t picture, int32_t row) {
  // Only picture 0 is divided into columns here: column 3 of picture 2 reads column 0, while the
  // row counts for every picture.
  BlendedPattern(MoveSpriteList, picture, x, y, picture == 0 ? column : 0, row);
}
