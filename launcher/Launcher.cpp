#include "launcher/Launcher.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Process.h"
#include "platform/TextCase.h"
#include "platform/Window.h"

namespace launcher {

std::array<std::string, 8> LaunchArgs;
uint8_t PaintDone = 0;

namespace {

constexpr uint32_t FirstPaintWaitMs = 250;
constexpr uint32_t StartWaitMs = 8000;

bool VirtualClock() {
  const char* v = std::getenv("ZAV_VIRTUAL_CLOCK");
  return v != nullptr && v[0] == '1';
}

}  // namespace

void StoreLaunchArgs(const std::vector<std::string>& args) {
  LaunchArgs.fill(std::string());
  for (size_t i = 1; i < args.size() && i < LaunchArgs.size(); ++i) LaunchArgs[i] = platform::AsciiUpperCase(args[i]);
}

TLaunchChoice ChooseLaunch() {
  const std::string& first = LaunchArgs[1];
  if (first == "-EXIT") return {LaunchAction::Exit, ""};
  if (first == "-ZAV") return {LaunchAction::Start, "ZAV.EXE"};
  if (first.empty()) return {LaunchAction::Start, "MENU.EXE"};
  if (first == "-MENU") return {LaunchAction::Start, "MENU.EXE -MENU"};
  return {LaunchAction::Unknown, ""};
}

void WaitMs(uint32_t ms) {
  // A 64-bit count: a 32-bit tick count compared as signed values misjudges the
  // wait near its wrap.
  const uint64_t end = platform::GetTickCount64() + ms;
  do {
    platform::ProcessMessages();
    if (VirtualClock()) return;
    if (platform::GetTickCount64() < end) platform::WaitMessage(10);
  } while (platform::GetTickCount64() < end);
}

int FormPaint() {
  if (PaintDone) return 0;
  PaintDone = 1;
  WaitMs(FirstPaintWaitMs);
  const TLaunchChoice choice = ChooseLaunch();
  switch (choice.Action) {
    case LaunchAction::Exit:
      return 0;
    case LaunchAction::Unknown:
      // A black window nobody can close helps no one: say what was wrong and end.
      std::fprintf(stderr, "server: unbekannter Parameter \"%s\" (erlaubt: -ZAV, -MENU, -EXIT)\n",
                   LaunchArgs[1].c_str());
      return 2;
    case LaunchAction::Start:
      break;
  }
  if (platform::WinExec(choice.CommandLine, platform::SW_SHOWMAXIMIZED) <= 31) {
    std::fprintf(stderr, "server: \"%s\" konnte nicht gestartet werden\n", choice.CommandLine.c_str());
    return 1;
  }
  WaitMs(StartWaitMs);
  return 0;
}

int RunLauncher(int argc, char** argv) {
  StoreLaunchArgs(std::vector<std::string>(argv, argv + argc));
  PaintDone = 0;
  try {
    platform::Window window("Server");
    const char* full = std::getenv("ZAV_FULLSCREEN");
    // Like the game: the whole screen only when asked for, so that a windowed game
    // is not covered by the launcher's black screen while it starts.
    const bool fullScreen = full != nullptr && full[0] == '1';
    window.SetMode(fullScreen, 800, 600);
    const std::vector<uint16_t> black(800 * 600, 0);
    window.Show();
    window.Show(black.data(), 800, 600);
    window.PumpEvents();
    return FormPaint();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "server: %s\n", e.what());
    return 1;
  }
}

}  // namespace launcher
