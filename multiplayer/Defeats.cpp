#include "multiplayer/Defeats.h"

#include "multiplayer/NetRole.h"
#include "multiplayer/NetState.h"
#include "multiplayer/PelkNet.h"
#include "multiplayer/PlayerSnapshotMessage.h"
#include "multiplayer/SenderRules.h"
#include "simulation/EndTests.h"
#include "simulation/MissionGoals.h"
#include "world/GameFlags.h"
#include "world/PlayerCommands.h"
#include "world/WorldData.h"

namespace {

// The host, on the claim of `winner` it has seen hold: it lost by its own test, and
// every other player is told.
void SettleWin(int32_t winner) {
  const int32_t reason = lrGoalOfPlayer0 + winner;
  SetGameLost(reason);
  for (int32_t p = 1; p <= LastPlayerTakingPart(); ++p)
    if (p != winner) SendPlayerLost(p, reason);
}

}  // namespace

void TellDefeatByWin(int32_t player, int32_t reason) {
  if (CurrentNetRole() != TNetRole::Client) return SendPlayerLost(player, reason);
  if (player != 0) return;  // the host tells the others
  SendOwnSnapshot();
  SendPlayerLost(0, reason);
}

bool WinSeenHere(int32_t seat) {
  if (!IsPlayerIndex(seat) || seat > LastPlayerTakingPart()) return false;
  auto& g = GameState;
  const int32_t saved = g.GoalPlayer;
  g.GoalPlayer = seat;
  const bool holds = MissionGoalHolds(g.GoalIds[seat]);
  g.GoalPlayer = saved;
  return holds;
}

bool ReceiveDefeat(int32_t senderId, const TPlayerLost& lost) {
  if (!lost.Check()) return true;  // no such reason: nothing to take
  if (!IsHost) {
    if (lost.Reason == lrGoalOfPlayer0 + GameState.LocalPlayer) return false;
    lost.Apply();
    return true;
  }
  const int32_t seat = RequestSeat(senderId);
  if (seat < 0 || lost.Reason != lrGoalOfPlayer0 + seat) return false;
  if (GameResult != 0) return true;  // the host's game has ended already
  if (!WinSeenHere(seat)) return false;
  SettleWin(seat);
  return true;
}
