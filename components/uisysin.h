#pragma once
// Facts about the machine: the display's colour depth, the user's name and the
// platform family the program runs on.
#include <cstdint>
#include <string>

// Bits per pixel of the display (planes x bits per plane).
int32_t ColorDepth();
// The logged-on user's name, "(Unbekannt)" when the system does not know it.
std::string GetUserName();

// The platform family, fixed at start. This system behaves like the NT family
// (long file names, no 16-bit heritage); nothing runs as the 9x family.
inline constexpr bool IsWindows9x = false;
inline constexpr bool IsWindowsNT = true;
