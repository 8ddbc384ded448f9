/*
 * Holds the player component's outward calls, preset to plain stderr versions.
 */
#include "multiplayer/DPlayerOutcalls.h"

#include <cstdio>
#include <cstdlib>

namespace {

void PrintAndEnd(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  // Flushed by hand because _Exit runs no destructors or exit handlers.
  std::fflush(stderr);
  std::_Exit(1);
}

void Print(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

}  // namespace

TDPlayerOutcalls UnboundDPlayerOutcalls() { return TDPlayerOutcalls{PrintAndEnd, Print}; }

TDPlayerOutcalls DPlayerOutcalls = UnboundDPlayerOutcalls();
