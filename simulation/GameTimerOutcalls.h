#pragma once
// The main window's game timer, which the saved-game writer and reader stop
// around their work so that no step runs on a half-written or half-read world.
// The program binds the window's timer at start; unbound, the entries keep a flag
// of their own (headless runs and tests have no timer).
struct TGameTimerOutcalls {
  bool (*IsEnabled)();
  void (*SetEnabled)(bool enabled);
};

extern TGameTimerOutcalls GameTimerOutcalls;

// The entries as they stand before any binding.
TGameTimerOutcalls UnboundGameTimerOutcalls();
