#pragma once
// Loading system libraries by name. There are no shared libraries to load here: the
// platform layer's own parts register themselves under the names the game asks for
// ("DDraw.dll" is always present; the sound layer adds "DSound.dll").
#include <string>
#include <utility>
#include <vector>

namespace platform {

using HMODULE = const void*;
using FARPROC = void*;

// A library known by name (case-insensitive) with its entry points.
void RegisterLibrary(const std::string& name, std::vector<std::pair<std::string, FARPROC>> procs);
// Null when no library of that name exists.
HMODULE LoadLibrary(const std::string& name);
// Null when the library has no such entry point.
FARPROC GetProcAddress(HMODULE module, const std::string& procName);
bool FreeLibrary(HMODULE module);
// How many times a library has been loaded and not freed (for tests).
int LibraryLoadCount(const std::string& name);

}  // namespace platform
