#include "multiplayer/BuildingMessages.h"

#include "multiplayer/NetCommands.h"
#include "multiplayer/NetRole.h"
#include "world/Placement.h"
#include "world/PlayerCommands.h"
#include "world/WorldData.h"

bool TPlaceBuilding::Check() const { return IsPlayerIndex(Player) && IsBuildingType(Type) && InsideMap(X, Y); }
void TPlaceBuilding::Apply() const { InsertBuilding(X, Y, Player, Type); }

bool TPlaceBuildingRequest::Check() const { return IsPlayerIndex(Player) && IsBuildingType(Type); }

bool TPlaceBuildingRequest::ApplyInSingleGame() const { return PlaceBuilding(X, Y, Player, PayFlag, Type); }

bool TPlaceBuildingRequest::ApplyOnHost() const { return HostPlaceBuilding(X, Y, Player, Builder, Type); }

void TPlaceBuildingRequest::ReceivedOnHost() const {
  // Only the requester's own person founds the building (and becomes it: released
  // only when it stands); any other figure named is no builder at all.
  const bool own = IsFigureSlot(Builder) && Figures[Builder].Owner == Player;
  if (HostPlaceBuilding(X, Y, Player, own ? Builder : 0, Type) && own) NetReleaseFigure(Builder);
}

bool HostPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t builder, int32_t type) {
  if (!IsPlayerIndex(player) || !IsBuildingType(type)) return false;
  // The host's own record of the player's money decides, not the requester's view of it.
  if (!CanPlaceBuilding(x, y, player, Players[player].Money, builder, type)) return false;
  if (InsertBuilding(x, y, player, type) == 0) return false;
  SendToAll(TPlaceBuilding{x, y, player, type});
  NetChargeMoney(player, GameState.BuildingCosts[type][0]);
  return true;
}

bool TDemolishBuilding::Check() const { return IsBuildingSlot(Slot) && Buildings[Slot].Owner != NoOwner; }
void TDemolishBuilding::Apply() const { DemolishBuilding(Slot); }

bool TDemolishBuildingRequest::Check() const { return ToChange().Check(); }
bool TDemolishBuildingRequest::SentBy(int32_t seat) const {
  return IsBuildingSlot(Slot) && Buildings[Slot].Owner == seat;
}
