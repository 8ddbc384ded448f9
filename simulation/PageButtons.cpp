/*
 * Maps control names to click handlers in one constant table, which callers can list or search.
 */
#include "simulation/PageButtons.h"

#include <array>

#include "simulation/AdvisorRemarks.h"
#include "world/SidePanel.h"

namespace {

// Lambdas without captures convert to plain function pointers, which fits handlers without
// arguments to the two-argument signature.
constexpr std::array<TPageButton, 4> Buttons = {{
    {"KircheImage15", ClickChurchSettings},
    {"SicherheitshausImage29", ClickSecurityHouse},
    {"ratschlagimage27", [](int32_t, int32_t) { AskAdvisor(); }},
    {"hilfeimage27", [](int32_t, int32_t) { RequestAid(); }},
}};

}  // namespace

std::span<const TPageButton> AdvisorPageButtons() { return Buttons; }

bool PressPageButton(std::string_view control, int32_t x, int32_t y) {
  // Names must match exactly, including case.
  for (const TPageButton& b : Buttons)
    if (b.Control == control) {
      b.MouseDown(x, y);
      return true;
    }
  return false;
}
