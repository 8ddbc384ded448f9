#pragma once
// What the player component calls outside the multiplayer layer: the fatal end
// of a network failure (which belongs to the game program's start-up and
// shutdown) and the report of an error raised by a message handler. The program
// binds them at start; unbound, a fatal failure is printed to stderr and ends the
// process with exit code 1, and a handler error is printed to stderr.
#include <string>

struct TDPlayerOutcalls {
  // Raise QuitGame, shut the game down, show the message, end the program.
  void (*FatalNetworkError)(const std::string& message);
  // A handler of a received message raised this; the receive thread goes on.
  void (*ReportHandlerError)(const std::string& message);
};

extern TDPlayerOutcalls DPlayerOutcalls;

TDPlayerOutcalls UnboundDPlayerOutcalls();
