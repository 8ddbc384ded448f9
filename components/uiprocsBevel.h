#pragma once
// Frames around controls: a bevel of a style and width, the "shadow" bevel and the
// fifteen standard borders. Each paints on the canvas and shrinks R to the area left
// inside the frame; the canvas's pen and brush are left changed.
#include <cstdint>

#include "components/uigraphTypes.h"
#include "platform/Graphics.h"

// One bevel: light above and left, shadow below and right (raised; lowered the other
// way round; bvNormal black on both). Frame styles draw Width double rings. False when
// nothing was drawn (width 0, bvNone, bvShadow).
bool BevelFrame(TCanvas* canvas, platform::RECT& r, TUiBevelStyle style, TColor light, TColor shadow, uint8_t width);

// A filled card with a shadow `offset` pixels down and right and an outline of the
// light colour `penWidth` wide. Unless transparent, R is first filled with the border
// colour.
bool ShadowBevel(TCanvas* canvas, platform::RECT& r, TColor light, TColor shadow, TColor border, uint8_t offset,
                 uint8_t penWidth, bool transparent, int32_t reserved = 0);

// Pixels a standard border takes on each side: 0, 1 or 2.
int32_t StandardBorderWidth(TUiBorderStyle style);

// A standard border as edges of the drawing subset; `extraFlags` (BF_*) are added to
// every edge. A style beyond lsDoubleLowered draws nothing.
bool StandardBorder(TCanvas* canvas, platform::RECT& r, TUiBorderStyle style, uint32_t extraFlags = 0);
