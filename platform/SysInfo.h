#pragma once
// Facts about the machine and its user, and the screen-saver switch.
#include <cstdint>
#include <string>

namespace platform {

// Amounts in bytes. The "page file" is the system's commit limit (memory plus
// swap), so a machine without swap still reports its memory there.
struct TMemoryStatus {
  uint64_t TotalPhys = 0;
  uint64_t AvailPhys = 0;
  uint64_t TotalPageFile = 0;
  uint64_t AvailPageFile = 0;
};
TMemoryStatus GlobalMemoryStatus();

// The program's own memory in physical pages, in bytes: now and at its highest
// since it started (0 where the system does not say).
struct TProcessMemory {
  uint64_t Resident = 0;
  uint64_t PeakResident = 0;
};
TProcessMemory ProcessMemory();

// The logged-on user's name ("" when none is known).
std::string UserName();
// A host name that denotes this machine ("localhost" when the system has none).
std::string HostName();

// The screen-saver state. Switching it always succeeds; with a window open it
// also tells the display system to keep the screen awake.
bool GetScreenSaverActive(bool& active);
bool SetScreenSaverActive(bool active);

}  // namespace platform
