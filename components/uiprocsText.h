#pragma once
// Captions with effects (light and shadow copies, a grey look when disabled, extra
// character spacing, rotation) and the placing of rectangles by alignment.
#include <cstdint>
#include <string>

#include "components/uigraphCaption.h"
#include "components/uigraphTypes.h"
#include "platform/Graphics.h"

// State flags of DrawFxText.
enum : uint8_t {
  fxEnabled = 2,         // the control is enabled
  fxDisabledSunken = 4,  // a disabled caption with dsAuto is drawn sunken
  fxClip = 8,            // clip to the clip rectangle (or R)
};

// Out := a rectangle of Inner's size placed in Outer by the alignment (an Inner larger
// than Outer sticks out on both sides or the far side).
void AlignRect(TUiAlignment alignment, const platform::RECT& inner, const platform::RECT& outer, platform::RECT& out);

// The depth an effect style adds to the right and bottom of a caption.
int32_t EffectDepth(const TUi3DCaption& caption, TUiThreeDStyle style);

// Draws a caption (Windows-1252) into R with the DT_ format flags in the low 16 bits.
// Without a caption object it is plain text. With a TUiFxCaption the text starts at
// (PosX, PosY) inside R and is turned by Angle. Clipping cuts the canvas's own clip and
// gives it back afterwards.
void DrawFxText(TCanvas* canvas, const std::string& text, const TUi3DCaption* caption, const platform::RECT& r,
                uint32_t format, uint8_t state, const platform::RECT* clipRect = nullptr);

// R := the extent of the caption with its effects and a bevel margin of BevelWidth + 1
// on every side; a turned caption's start is recorded (silently) in PosX / PosY, an
// unturned TUiFxCaption gets 0, 0. The work canvas keeps its own context.
void MeasureFxTextOn(TCanvas* canvas, const std::string& text, TUi3DCaption* caption, platform::RECT& r,
                     const TFont& font, bool multiLine, bool showAccelChar, int32_t bevelWidth);
void MeasureFxText(const std::string& text, TUi3DCaption* caption, platform::RECT& r, const TFont& font, bool multiLine,
                   bool showAccelChar, int32_t bevelWidth);
// Measures the caption inside R (one pixel narrower) and aligns the result in R.
void PlaceRotatedCaption(TUiAlignment alignment, const std::string& text, TUi3DCaption* caption,
                         const platform::RECT& r, const TFont& font, bool multiLine, bool showAccelChar,
                         platform::RECT& out);
