#pragma once
// Gradients: the colour table of a gradient, its palette and the fill in eight
// geometric styles.
#include <cstdint>
#include <vector>

#include "components/uigraphTypes.h"
#include "platform/Graphics.h"

// One RGB value (0x00BBGGRR) per colour step, entry 0 the start colour.
using TUiColorTable = std::vector<platform::COLORREF>;

// Count colours from start to end (system colours resolved now), each channel
// interpolated with MulDiv. Count 1 gives the start colour alone; count 0 or no table
// leaves the table as it is.
void BuildColorTable(TColor startColor, TColor endColor, uint8_t count, TUiColorTable* table);
// A logical palette of the table's colours (PC_NOCOLLAPSE); null for a missing or empty
// table. The caller owns it.
platform::HPALETTE CreateTablePalette(const TUiColorTable* table);
// Paints R with the table's colours: horizontal bands left to right, or for the other
// styles shapes from the largest (last colour) to the smallest (first colour). Flags:
// pfClip (direct painting only; clip offset as for the picture procedures),
// pfOffScreen, pfPalette.
void GradientFill(TCanvas* canvas, const platform::RECT& r, TUiGradientStyle style, const TUiColorTable* colors,
                  platform::HPALETTE palette, uint16_t flags, uint32_t clipOffset);
