/*
 * Applies the whole-game messages to the global state, and routes local changes of speed and pause
 * by this machine's role.
 */
#include "multiplayer/GameMessages.h"

#include "multiplayer/NetRole.h"
#include "multiplayer/SessionOutcalls.h"
#include "world/GameFlags.h"
#include "world/PlayerCommands.h"
#include "world/WorldData.h"

void TPlayerLost::Apply() const { SetGameLost(Reason); }

void TWeather::Apply() const {
  ::Weather = static_cast<uint8_t>(Weather);
  GameState.RainCountdown = RainCountdown;
}

void TGameSpeed::Apply() const {
  GameSpeed = Speed;
  SessionOutcalls.ShowGameSpeedBar();
}

int32_t PausingPlayer = -1;

void TGamePause::Apply() const {
  GamePaused = static_cast<uint8_t>(Paused);
  PausingPlayer = Player;
}

namespace {

template <typename Change>
void IssueToHost(const Change& change) {
  switch (CurrentNetRole()) {
    case TNetRole::Single:
      ApplyChange(change);
      break;
    case TNetRole::Host:
      ApplyAndBroadcast(change);
      break;
    case TNetRole::Client:
      // Checked before sending, so a value out of range, such as speed 6, never leaves this
      // machine.
      if (change.Check()) SendToHost(change);
      break;
  }
}

}  // namespace

void NetSetGameSpeed(int32_t speed) { IssueToHost(TGameSpeed{speed}); }
// The mask keeps the seat within 0 to 3, the range TGamePause::Check accepts; a 5 would become 1.
void NetSetPause(bool paused) { IssueToHost(TGamePause{paused ? 1 : 0, GameState.LocalPlayer & 3}); }
