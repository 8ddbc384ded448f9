#pragma once
// The game program from its entry to its exit: the one-shot start-up in its fixed
// order, the main loop, the shutdown and the hand-over to the launcher. The whole
// start-up runs inside one guard: a failure shows its message on stderr, shuts the
// game down once, restores the screen saver and ends with a non-zero exit code.
#include <string>

// The launcher's command line on exit: "" when none is started.
std::string RelaunchCommand(bool noRelaunch, bool playAgain);

// Stops the timer, the music and the sound, and switches the screen saver back on
// when it was on. Runs once; later calls do nothing.
void ShutdownGame();

// The whole program; returns the process exit code.
int RunGameProgram();
