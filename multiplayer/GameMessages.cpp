#include "multiplayer/GameMessages.h"

#include "world/GameFlags.h"
#include "world/PlayerCommands.h"
#include "world/WorldData.h"

void TPlayerLost::Apply() const { SetGameLost(Reason); }

void TWeather::Apply() const {
  ::Weather = static_cast<uint8_t>(Weather);
  GameState.RainCountdown = RainCountdown;
}
