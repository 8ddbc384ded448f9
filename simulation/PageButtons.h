#pragma once
// The buttons of the building pages that belong to the advisor and the church,
// by the name of the control the page binds its mouse-down to. The page passes
// the click's position on the control; buttons without positions ignore it.
#include <cstdint>
#include <span>
#include <string_view>

struct TPageButton {
  std::string_view Control;
  void (*MouseDown)(int32_t x, int32_t y);
};

// "KircheImage15" (church settings), "SicherheitshausImage29" (the four advisor
// buttons), "ratschlagimage27" (advice) and "hilfeimage27" (aid).
std::span<const TPageButton> AdvisorPageButtons();

// The mouse-down of the named control; false when no button has that name.
bool PressPageButton(std::string_view control, int32_t x, int32_t y);
