/*
 * Asks the platform layer for the display's colour depth and for a user name of bounded length.
 */
#include "components/uisysin.h"

#include "platform/Gdi.h"
#include "platform/SysInfo.h"

int32_t ColorDepth() {
  // A null handle gives a memory DC compatible with the screen.
  platform::HDC dc = platform::CreateCompatibleDC(nullptr);
  const int32_t depth =
      platform::GetDeviceCaps(dc, platform::PLANES) * platform::GetDeviceCaps(dc, platform::BITSPIXEL);
  platform::DeleteDC(dc);
  return depth;
}

std::string GetUserName() {
  std::string name = platform::UserName();
  if (name.empty()) return "(Unbekannt)";
  // The system's own call has room for 63 characters.
  if (name.size() > 63) name.resize(63);
  return name;
}
