/*
 * Asks Linux and SDL for machine facts and falls back to a usable answer when the system gives
 * none: zeros for memory, "localhost" for the host name. The memory and name functions keep
 * nothing between calls. Only the screen-saver functions share state, one remembered switch that
 * the setter writes and the getter reads back.
 */
#include "platform/SysInfo.h"

#include <SDL2/SDL.h>
#include <pwd.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// Starts as true and lives as long as the program. It holds what was last asked for; the display
// system is not consulted.
bool& ScreenSaverState() {
  static bool active = true;
  return active;
}

}  // namespace

TMemoryStatus GlobalMemoryStatus() {
  TMemoryStatus status;
  struct sysinfo info {};
  if (::sysinfo(&info) != 0) return status;
  // The kernel counts in blocks of mem_unit bytes: 1000 blocks of 4096 make 4096000 bytes. A unit
  // of 0 is taken as 1, or every amount would come out as 0.
  const uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
  status.TotalPhys = uint64_t(info.totalram) * unit;
  status.AvailPhys = uint64_t(info.freeram + info.bufferram) * unit;
  status.TotalPageFile = uint64_t(info.totalram + info.totalswap) * unit;
  status.AvailPageFile = uint64_t(info.freeram + info.bufferram + info.freeswap) * unit;
  return status;
}

TProcessMemory ProcessMemory() {
  TProcessMemory memory;
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return memory;
  char line[256];
  unsigned long long kb = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    // Both patterns are tried on each line, and only the line with the matching label yields a
    // number. A space in the pattern also matches the tab after the colon. 2048 kB becomes 2097152
    // bytes.
    if (std::sscanf(line, "VmRSS: %llu kB", &kb) == 1) memory.Resident = kb * 1024;
    if (std::sscanf(line, "VmHWM: %llu kB", &kb) == 1) memory.PeakResident = kb * 1024;
  }
  std::fclose(status);
  return memory;
}

std::string UserName() {
  // The account is that of the effective user id; the environment is asked only when the user
  // database has no entry.
  if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_name != nullptr)
    return entry->pw_name;
  const char* user = std::getenv("USER");
  return user != nullptr ? user : "";
}

std::string HostName() {
  char name[256] = {};
  // One byte less than the buffer is offered, so the last one stays zero and ends a name that was
  // cut off without a terminator.
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
  return name;
}

bool GetScreenSaverActive(bool& active) {
  active = ScreenSaverState();
  return true;
}

bool SetScreenSaverActive(bool active) {
  ScreenSaverState() = active;
  // Without SDL's video part there is nothing to tell, so the switch is only remembered.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    if (active)
      SDL_EnableScreenSaver();
    else
      SDL_DisableScreenSaver();
  }
  return true;
}

}  // namespace platform
