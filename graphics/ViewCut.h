#pragma once
// Cutting a picture to the map view before it is copied onto the frame.
// A copy is a destination point and a source rectangle; the cut moves both alike.
#include <cstdint>

#include "platform/WinTypes.h"

struct TViewCopy {
  int32_t X = 0, Y = 0;
  platform::RECT Source;
};

// Cuts to the view x 200 .. ScreenWidth, y 48 .. ScreenHeight on every side a
// picture crosses, so one that crosses both the left and the right edge loses both
// ends. `clipWidth` / `clipHeight` (when above 0) replace the source size in the
// test whether a picture lies wholly left of / above the view: strips and corners
// are tested by the width of the cell, not of the copied part. False when nothing
// of the picture is left to copy.
bool CutToView(TViewCopy& copy, int32_t clipWidth = 0, int32_t clipHeight = 0);

// The blended pictures are cut only at the left and top edges of the view; the
// blend itself cuts to the frame's right and bottom.
bool CutToViewLeftTop(TViewCopy& copy);

// A blended rectangle: the destination is cut to the view on all four sides and the
// source shortened by the same amounts (no stretching is involved).
bool CutRectPairToView(platform::RECT& dest, platform::RECT& source);
