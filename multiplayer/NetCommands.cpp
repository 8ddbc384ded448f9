#include "multiplayer/NetCommands.h"

#include "multiplayer/PelkNet.h"
#include "world/Figures.h"
#include "world/PanelLinks.h"
#include "world/Placement.h"
#include "world/PlayerCommands.h"
#include "world/WorldData.h"

TNetRole CurrentNetRole() {
  if (NetworkGame != 1) return TNetRole::Single;
  return IsHost ? TNetRole::Host : TNetRole::Client;
}

bool HoldsWorldAuthority() { return CurrentNetRole() != TNetRole::Client; }

namespace {

// A change of nothing is not worth a message.
template <typename Apply>
void MoneyChange(int32_t player, int32_t amount, Apply apply, int32_t broadcast, int32_t request) {
  switch (CurrentNetRole()) {
    case TNetRole::Single:
      apply(player, amount);
      break;
    case TNetRole::Host:
      apply(player, amount);
      if (amount != 0) SendMoneyChange(broadcast, player, amount);
      break;
    case TNetRole::Client:
      if (amount != 0) SendMoneyChangeToHost(request, player, amount);
      break;
  }
}

// An operation on one slot: applied here in a single game, applied and broadcast
// on the host, requested from the host on a client.
void ApplyByRole(int32_t slot, void (*apply)(int32_t), void (*broadcast)(int32_t), void (*request)(int32_t)) {
  switch (CurrentNetRole()) {
    case TNetRole::Single:
      apply(slot);
      break;
    case TNetRole::Host:
      apply(slot);
      broadcast(slot);
      break;
    case TNetRole::Client:
      request(slot);
      break;
  }
}

void SyncTable(int32_t broadcast, int32_t request) {
  switch (CurrentNetRole()) {
    case TNetRole::Single:
      break;
    case TNetRole::Host:
      SendTradeTable(broadcast);
      break;
    case TNetRole::Client:
      SendTradeTableToHost(request);
      break;
  }
}

}  // namespace

void NetCreditMoney(int32_t player, int32_t amount) {
  MoneyChange(player, amount, CreditMoney, NetCredit, NetCreditToHost);
}

void NetChargeMoney(int32_t player, int32_t amount) {
  MoneyChange(player, amount, ChargeMoney, NetCharge, NetChargeToHost);
}

bool HostPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t builder, int32_t type) {
  if (!IsPlayerIndex(player) || !IsBuildingType(type)) return false;
  // The host's own record of the player's money decides, not the requester's view of it.
  if (!CanPlaceBuilding(x, y, player, Players[player].Money, builder, type)) return false;
  if (InsertBuilding(x, y, player, type) == 0) return false;
  SendPlaceBuilding(x, y, player, type);
  NetChargeMoney(player, GameState.BuildingCosts[type][0]);
  return true;
}

bool NetPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t payFlag, int32_t type) {
  switch (CurrentNetRole()) {
    case TNetRole::Single:
      return PlaceBuilding(x, y, player, payFlag, type);
    case TNetRole::Host:
      return HostPlaceBuilding(x, y, player, GameState.BuilderFigure, type);
    case TNetRole::Client: {
      const int32_t money = IsPlayerIndex(GameState.LocalPlayer) ? Players[GameState.LocalPlayer].Money : 0;
      SendPlaceBuildingToHost(x, y, player, money, GameState.BuilderFigure, type);
      return true;
    }
  }
  return false;
}

int32_t HostCreateFigure(int32_t x, int32_t y, int32_t owner, int32_t type) {
  const int32_t figure = CreateFigure(x, y, owner, type);
  if (figure != 0) SendCreateFigure(figure, x, y, owner, type);
  return figure;
}

void NetCreateFigure(int32_t x, int32_t y, int32_t owner, int32_t type) {
  if (CurrentNetRole() == TNetRole::Client)
    SendCreateFigureToHost(x, y, owner, type);
  else
    HostCreateFigure(x, y, owner, type);
}

void CreateFigureNetAware(int32_t x, int32_t y, int32_t owner, int32_t type) {
  if (CurrentNetRole() == TNetRole::Single)
    CreateFigure(x, y, owner, type);
  else
    NetCreateFigure(x, y, owner, type);
}

void NetReleaseFigure(int32_t figure) {
  ApplyByRole(figure, ReleaseFigure, SendReleaseFigure, SendReleaseFigureToHost);
}

void NetDemolishBuilding(int32_t slot) {
  ApplyByRole(slot, DemolishBuilding, SendDemolishBuilding, SendDemolishBuildingToHost);
}

void SyncOfferBoard() { SyncTable(NetOfferBoard, NetOfferBoardToHost); }
void SyncHarbourSellOffers() { SyncTable(NetHarbourSellOffers, NetHarbourSellOffersToHost); }
void SyncHarbourBuyRequests() { SyncTable(NetHarbourBuyRequests, NetHarbourBuyRequestsToHost); }
