/*
 * Turns each player command into a request message and gives it to Issue, which picks the path by
 * role: apply here, apply and broadcast, wait for the step's end, or ask the host. The commands
 * change no world state themselves, and most drop Issue's result.
 */
#include "multiplayer/NetCommands.h"

#include "multiplayer/BuildingMessages.h"
#include "multiplayer/FigureMessages.h"
#include "multiplayer/MoneyMessages.h"
#include "multiplayer/TradeTableMessages.h"
#include "world/PlayerCommands.h"
#include "world/WorldData.h"

void NetCreditMoney(int32_t player, int32_t amount) { Issue(TCreditRequest{player, amount}); }
void NetChargeMoney(int32_t player, int32_t amount) { Issue(TChargeRequest{player, amount}); }

bool NetPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t payFlag, int32_t type) {
  const int32_t local = GameState.LocalPlayer;
  // An invalid local index counts as no money instead of reading outside Players.
  const int32_t money = IsPlayerIndex(local) ? Players[local].Money : 0;
  // What this machine's copy of the world already refuses would only be refused by
  // the host too: the placement stays armed, as in a single game.
  if (CurrentNetRole() == TNetRole::Client && !CanPlaceBuilding(x, y, player, money, GameState.BuilderFigure, type))
    return false;
  // The money and builder are this machine's own, even if `player` names someone else. True can
  // also mean that the request was sent or waits for the step's end, so the building need not
  // stand yet.
  return Issue(TPlaceBuildingRequest{.X = x,
                                     .Y = y,
                                     .Player = player,
                                     .Type = type,
                                     .Builder = GameState.BuilderFigure,
                                     .Money = money,
                                     .PayFlag = payFlag});
}

void CreateFigureNetAware(int32_t x, int32_t y, int32_t owner, int32_t type) {
  Issue(TCreateFigureRequest{0, x, y, owner, type});
}
void NetCreateFigure(int32_t x, int32_t y, int32_t owner, int32_t type) { CreateFigureNetAware(x, y, owner, type); }

void NetReleaseFigure(int32_t figure) { Issue(TReleaseFigureRequest{{figure}}); }
void NetDemolishBuilding(int32_t slot) { Issue(TDemolishBuildingRequest{slot}); }

// The three syncs build their request at the call; if a host step is running, that request waits,
// and no new one is built at the step's end.
void SyncOfferBoard() { Issue(TOfferBoardRequest::Current()); }
void SyncHarbourSellOffers() { Issue(THarbourSellRequest::Current()); }
void SyncHarbourBuyRequests() { Issue(THarbourBuyRequest::Current()); }
