/*
 * Fills the season table of the simulation with functions that work on the DirectDraw sheets. Both
 * copy routes end in CopyRect, which blits a rectangle of SeasonGroundSheet to the same place in
 * GroundSheet; only the whole copy also moves ShownGroundSet on.
 */
#include "shell/SeasonBindings.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "graphics/SpriteTables.h"
#include "graphics/dx/DXDraws.h"
#include "shell/ResourceLoaders.h"
#include "shell/ResourceSurfaces.h"
#include "simulation/SeasonOutcalls.h"

namespace {

void CopyRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (GroundSheet == nullptr || SeasonGroundSheet == nullptr) return;
  // A rectangle past the edge of either sheet is refused whole, as the blit would.
  const int32_t w = std::min(GroundSheet->Width(), SeasonGroundSheet->Width());
  const int32_t h = std::min(GroundSheet->Height(), SeasonGroundSheet->Height());
  if (x < 0 || y < 0 || x + width > w || y + height > h) return;
  const platform::RECT source{x, y, x + width, y + height};
  GroundSheet->BltFast(x, y, SeasonGroundSheet, &source, platform::DDBLTFAST_WAIT);
}

void CopyWhole() {
  if (GroundSheet == nullptr || SeasonGroundSheet == nullptr) return;
  CopyRect(0, 0, std::min(GroundSheet->Width(), SeasonGroundSheet->Width()),
           std::min(GroundSheet->Height(), SeasonGroundSheet->Height()));
  ShownGroundSet = NextGroundSet;
}

// A missing or broken arrow picture keeps the arrow the month had before.
void LoadWindArrow(const char* file) {
  if (ResourceDisplay() == nullptr) return;
  try {
    // ArrowSurface stays null when the first load throws, so the next call tries to create it
    // again.
    if (ArrowSurface == nullptr)
      ArrowSurface = LoadPictureSurface(file, true);
    else
      LoadPicture(ArrowSurface, file);
  } catch (const EResourceError&) {}
}

}  // namespace

void BindSeasonSheets() {
  SeasonOutcalls.HasSeasonSheets = [] { return GroundSheet != nullptr && SeasonGroundSheet != nullptr; };
  // A block is 2 by 2 pixels with x, y at its top left: on sheets 640 wide x = 638 is copied, 639
  // is refused.
  SeasonOutcalls.CopySeasonBlock = [](int32_t x, int32_t y) { CopyRect(x, y, 2, 2); };
  SeasonOutcalls.CopySeasonSheet = CopyWhole;
  SeasonOutcalls.LoadWindArrow = LoadWindArrow;
}
