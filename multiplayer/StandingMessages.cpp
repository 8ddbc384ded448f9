#include "multiplayer/StandingMessages.h"

#include <algorithm>

#include "multiplayer/NetRole.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t MaxChurchLevel = 3;

}  // namespace

TPlayerStanding TPlayerStanding::Current(int32_t player) {
  TPlayerStanding m;
  m.Player = player;
  if (!IsPlayerIndex(player)) return m;
  const TPlayerRecord& p = Players[player];
  m.Standing = p.Standing;
  std::copy(std::begin(p.ChurchSettings), std::end(p.ChurchSettings), m.Church.begin());
  return m;
}

bool TPlayerStanding::Check() const {
  return IsPlayerIndex(Player) && Standing >= 0 && Standing <= MaxStanding &&
         std::all_of(Church.begin(), Church.end(), [](int32_t c) { return c >= 0 && c <= MaxChurchLevel; });
}

void TPlayerStanding::Apply() const {
  TPlayerRecord& p = Players[Player];
  // The owner's own standing may have moved on since it sent it; its church
  // settings take effect here, as on every machine, when the host sends them.
  if (Player != GameState.LocalPlayer) p.Standing = Standing;
  std::copy(Church.begin(), Church.end(), std::begin(p.ChurchSettings));
}

void SendPlayerStanding(int32_t player) {
  if (CurrentNetRole() == TNetRole::Single || player != GameState.LocalPlayer) return;
  const TPlayerStanding standing = TPlayerStanding::Current(player);
  Issue(TPlayerStandingRequest{standing.Player, standing.Standing, standing.Church});
}
