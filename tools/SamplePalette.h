#pragma once
// The colours the sample set's panels, pages and buttons share, and a button face
// with its words.
#include <string_view>

#include "tools/SampleCanvas.h"

namespace tools {

inline constexpr uint32_t Wood = Rgb(120, 90, 56);
inline constexpr uint32_t WoodDark = Rgb(72, 52, 32);
inline constexpr uint32_t Parchment = Rgb(236, 222, 186);
inline constexpr uint32_t Gold = Rgb(236, 200, 90);
inline constexpr uint32_t Lit = Rgb(200, 160, 70);  // a chosen tab or a pressed button
inline constexpr uint32_t Slot = Rgb(34, 26, 20);   // the inset a gauge stands in, on the page and its cover alike
inline constexpr uint32_t NamePlate = Rgb(48, 36, 28);  // under a house's name on the map

// A raised button with its words (on two lines when one is too narrow).
inline void WordButton(TCanvas24& c, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view text,
                       uint32_t face = Wood, bool pressed = false) {
  c.Button(x, y, w, h, face, pressed);
  c.TextWrapped(x + 2, y + 1, w - 4, h - 2, text, h - 4 < 14 ? h - 4 : 14, Parchment, true);
}

}  // namespace tools
