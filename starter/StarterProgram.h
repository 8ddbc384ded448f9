#pragma once
// The starter program `menu`: start-up, the wait for the player's choice and the
// hand-over to the launcher, which starts the game.
//
// For tests and demonstrations it runs scripted like the game (ZAV_VIRTUAL_CLOCK=1
// skips its waits, ZAV_MAX_TICKS ends it after that many rounds of its wait loop,
// ZAV_SCRIPT holds timed key and mouse actions counted in those rounds).
#include <array>
#include <string>

namespace starter {

// Upper-cased command-line parameters 1..7 (entry 0 stays empty).
extern std::array<std::string, 8> StarterArgs;

inline constexpr const char* StarterHandOver = "SERVER.EXE -ZAV";

// The whole program: returns its exit code (0 also when the player leaves).
int RunStarterProgram(int argc, char** argv);

}  // namespace starter
