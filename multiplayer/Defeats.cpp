#include "multiplayer/Defeats.h"

#include <array>

#include "multiplayer/NetRole.h"
#include "multiplayer/NetState.h"
#include "multiplayer/PelkNet.h"
#include "multiplayer/SenderRules.h"
#include "simulation/EndTests.h"
#include "simulation/MissionGoals.h"
#include "world/GameFlags.h"
#include "world/PlayerCommands.h"
#include "world/WorldData.h"

namespace {

struct TWinClaim {
  int32_t SenderId = 0;  // 0: no claim kept
  int32_t Snapshots = 0;
  int32_t Steps = 0;
};
std::array<TWinClaim, MaxPlayers> Claims;

// The host, on the claim of `winner` it has seen hold: it lost by its own test, and
// every other player is told; no other claim is left to settle.
void SettleWin(int32_t winner) {
  ForgetWinClaims();
  const int32_t reason = lrGoalOfPlayer0 + winner;
  SetGameLost(reason);
  for (int32_t p = 1; p <= LastPlayerTakingPart(); ++p)
    if (p != winner) SendPlayerLost(p, reason);
}

// A kept claim tested again: settled when it holds now, refused once past its bound.
void Retest(size_t seat) {
  TWinClaim& claim = Claims[seat];
  if (claim.SenderId == 0) return;
  if (GameResult != 0) {  // the host's game has ended by then: nothing left to settle
    claim = {};
    return;
  }
  if (WinSeenHere(static_cast<int32_t>(seat))) return SettleWin(static_cast<int32_t>(seat));
  if (claim.Snapshots < WinClaimSnapshots && claim.Steps < WinClaimSteps) return;
  RefuseRecord(claim.SenderId, TPlayerLost::Code);
  claim = {};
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
  if (WinSeenHere(seat)) {
    SettleWin(seat);
    return true;
  }
  // Kept from this claim on: a repeated claim starts its bound again.
  Claims[static_cast<size_t>(seat)] = {senderId, 0, 0};
  return true;
}

void RetestWinClaims() {
  if (!IsHost) return;
  for (size_t seat = 0; seat < Claims.size(); ++seat) {
    if (Claims[seat].SenderId == 0) continue;
    ++Claims[seat].Steps;
    Retest(seat);
  }
}

void RetestWinClaimOnSnapshot(int32_t seat) {
  if (!IsHost || !IsPlayerIndex(seat)) return;
  TWinClaim& claim = Claims[static_cast<size_t>(seat)];
  if (claim.SenderId == 0) return;
  ++claim.Snapshots;
  Retest(static_cast<size_t>(seat));
}

void ForgetWinClaims() { Claims = {}; }
