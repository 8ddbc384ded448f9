/*
 * Keeps one table from lower-case library name to named entry points, built with the DirectDraw
 * and DirectSound entries on first use. The address of a table entry serves as the module handle,
 * so the calls that take a handle look for that pointer in the table. Loading and freeing move a
 * count and leave the entry in place.
 */
#include "platform/Libraries.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "platform/DDraw.h"
#include "platform/DSound.h"
#include "platform/TextCase.h"

namespace platform {

namespace {

struct Library {
  std::vector<std::pair<std::string, FARPROC>> procs;
  int loads = 0;
};

std::map<std::string, std::unique_ptr<Library>>& Known() {
  // Never freed: modules are given back from other objects' destructors at exit.
  static auto& known = *[] {
    auto* m = new std::map<std::string, std::unique_ptr<Library>>;
    auto dd = std::make_unique<Library>();
    dd->procs = {{"DirectDrawCreate", reinterpret_cast<FARPROC>(&DirectDrawCreate)},
                 {"DirectDrawEnumerateA", reinterpret_cast<FARPROC>(&DirectDrawEnumerateA)}};
    m->emplace("ddraw.dll", std::move(dd));
    auto ds = std::make_unique<Library>();
    ds->procs = {{"DirectSoundCreate", reinterpret_cast<FARPROC>(&DirectSoundCreate)}};
    m->emplace("dsound.dll", std::move(ds));
    return m;
  }();
  return known;
}

}  // namespace

void RegisterLibrary(const std::string& name, std::vector<std::pair<std::string, FARPROC>> procs) {
  // An existing entry keeps its Library object, so handles already given out and the load count
  // survive; the procedure list alone is replaced.
  auto& lib = Known()[AsciiLowerCase(name)];
  if (!lib) lib = std::make_unique<Library>();
  lib->procs = std::move(procs);
}

HMODULE LoadLibrary(const std::string& name) {
  auto it = Known().find(AsciiLowerCase(name));
  if (it == Known().end()) return nullptr;
  ++it->second->loads;
  return it->second.get();
}

FARPROC GetProcAddress(HMODULE module, const std::string& procName) {
  if (!module) return nullptr;
  for (const auto& [name, lib] : Known()) {
    // The handle is compared and not dereferenced, so an unknown one ends in null. Procedure names
    // must match in case, unlike library names.
    if (lib.get() != module) continue;
    for (const auto& [proc, address] : lib->procs)
      if (proc == procName) return address;
  }
  return nullptr;
}

bool FreeLibrary(HMODULE module) {
  for (auto& [name, lib] : Known())
    if (lib.get() == module && lib->loads > 0) {
      --lib->loads;
      return true;
    }
  return false;
}

int LibraryLoadCount(const std::string& name) {
  auto it = Known().find(AsciiLowerCase(name));
  return it == Known().end() ? 0 : it->second->loads;
}

}  // namespace platform
