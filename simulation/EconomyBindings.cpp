#include "simulation/EconomyBindings.h"

#include "graphics/ViewState.h"
#include "simulation/NetCommands.h"
#include "simulation/PendingParts.h"
#include "world/EconomyOutcalls.h"
#include "world/WorldData.h"

namespace {

// A network game runs each player's own economy on that player's machine; a
// single game runs every player's.
bool OwnsPlayer(int32_t player) { return CurrentNetRole() == TNetRole::Single || player == GameState.LocalPlayer; }

void MarkMilestonePass() { ViewState.MilestoneFlags[0] = 1; }

}  // namespace

void BindEconomyOutcalls() {
  EconomyOutcalls.HasWorldAuthority = HoldsWorldAuthority;
  EconomyOutcalls.OwnsPlayer = OwnsPlayer;
  EconomyOutcalls.SyncOfferBoard = SyncOfferBoard;
  EconomyOutcalls.MarkMilestonePass = MarkMilestonePass;
  EconomyOutcalls.UpdatePlayerTotals = UpdatePlayerTotals;
}
