#pragma once
// The launcher `server`: covers the screen with a black window, starts the program
// its first switch names, gives it time to come up and closes. The game and the
// starter never start each other directly; they hand over through the launcher.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace launcher {

// Upper-cased command-line parameters 1..7 (entry 0 stays empty).
extern std::array<std::string, 8> LaunchArgs;
// The launch logic runs on the first paint only.
extern uint8_t PaintDone;

enum class LaunchAction : uint8_t { Exit, Start, Unknown };

struct TLaunchChoice {
  LaunchAction Action = LaunchAction::Unknown;
  std::string CommandLine;  // the program to start, for Start
};

// Stores parameters 1..7 of `args` (args[0] is the program) upper-cased in LaunchArgs.
void StoreLaunchArgs(const std::vector<std::string>& args);
// What the first stored parameter asks for; later parameters never change it.
TLaunchChoice ChooseLaunch();

// Processes window messages until `ms` milliseconds have passed on the monotonic
// clock (at least one round). Under ZAV_VIRTUAL_CLOCK=1 the time passes at once.
void WaitMs(uint32_t ms);

// The launch logic of the first paint. Returns the program's exit code: 0 when it
// closed normally, 1 when the program to start is missing, 2 for an unknown switch.
int FormPaint();

// The whole program: window, first paint, end.
int RunLauncher(int argc, char** argv);

}  // namespace launcher
