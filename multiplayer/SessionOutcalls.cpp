#include "multiplayer/SessionOutcalls.h"

#include "world/GameFlags.h"

namespace {
void Nothing() {}
void NoLine(const std::string&) {}
void NoButton(bool) {}
bool NotStarting() { return false; }
void Pause(const std::string&) { GamePaused = 1; }
}  // namespace

TSessionOutcalls UnboundSessionOutcalls() {
  return TSessionOutcalls{
      .StartingUp = NotStarting,
      .AddChatLine = NoLine,
      .ShowGameSpeedBar = Nothing,
      .SetupChanged = Nothing,
      .StartOffered = Nothing,
      .ShowStartButton = NoButton,
      .NetworkLost = Pause,
      .SetupAborted = Nothing,
  };
}

// Starts with every pointer set, so callers such as TGameSetup::Apply need no null test.
TSessionOutcalls SessionOutcalls = UnboundSessionOutcalls();
