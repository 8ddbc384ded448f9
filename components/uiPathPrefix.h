#pragma once
#include <cstdint>

// Where a file name lives: the Windows folder, the system folder, the program's
// folder, or nowhere (the name is used as it stands). The folders themselves come
// from uiutils.h.
enum TUiPathPrefix : uint8_t { ppWindows = 0, ppSystem = 1, ppProgram = 2, ppFixed = 3 };
