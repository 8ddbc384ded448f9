/*
 * Turns the game's actions into typed network records and hands them to the senders. Most actions
 * come as a pair: the plain function tells all machines what happened, while its ToHost twin sends
 * the host a request, with a record type of its own so that the two cannot be confused. Nothing
 * here changes the world; the functions only fill a record and send it.
 */
#include "multiplayer/PelkNet.h"

#include "multiplayer/BuildingMessages.h"
#include "multiplayer/FigureMessages.h"
#include "multiplayer/GameMessages.h"
#include "multiplayer/MoneyMessages.h"
#include "world/GameFlags.h"
#include "world/WorldData.h"

void SendPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t type) {
  SendToAll(TPlaceBuilding{x, y, player, type});
}
void SendPlaceBuildingToHost(int32_t x, int32_t y, int32_t player, int32_t money, int32_t builder, int32_t type) {
  // The record's fields stand in another order than the parameters, and all of them are 32-bit
  // numbers, so a swap would compile unnoticed. Naming the fields prevents that.
  SendToHost(TPlaceBuildingRequest{.X = x, .Y = y, .Player = player, .Type = type, .Builder = builder, .Money = money});
}
void SendCreateFigure(int32_t slot, int32_t x, int32_t y, int32_t owner, int32_t type) {
  SendToAll(TCreateFigure{slot, x, y, owner, type});
}
void SendCreateFigureToHost(int32_t x, int32_t y, int32_t owner, int32_t type) {
  // The request has the same layout as the announcement but the caller has no slot to give, so
  // that field goes out as 0.
  SendToHost(TCreateFigureRequest{0, x, y, owner, type});
}
void SendSetFigureDestination(int32_t figure, int32_t x, int32_t y) { SendToAll(TSetFigureDestination{figure, x, y}); }
void SendSetFigureDestinationToHost(int32_t figure, int32_t x, int32_t y) {
  SendToHost(TSetFigureDestinationRequest{figure, x, y});
}
void SendReleaseFigure(int32_t figure) { SendToAll(TReleaseFigure{{figure}}); }
void SendReleaseFigureToHost(int32_t figure) { SendToHost(TReleaseFigureRequest{{figure}}); }
void SendDemolishBuilding(int32_t slot) { SendToAll(TDemolishBuilding{slot}); }
void SendDemolishBuildingToHost(int32_t slot) { SendToHost(TDemolishBuildingRequest{slot}); }
void SendSetFigureTargetBuilding(int32_t figure, int32_t x, int32_t y) {
  SendToAll(TSetFigureTargetBuilding{figure, x, y});
}
void SendSetFigureTargetBuildingToHost(int32_t figure, int32_t x, int32_t y) {
  SendToHost(TSetFigureTargetBuildingRequest{figure, x, y});
}
void SendSetFigureTargetFigure(int32_t figure, int32_t x, int32_t y) {
  SendToAll(TSetFigureTargetFigure{figure, x, y});
}
void SendSetFigureTargetFigureToHost(int32_t figure, int32_t x, int32_t y) {
  SendToHost(TSetFigureTargetFigureRequest{figure, x, y});
}
// The tick and its answer carry no values; their arrival alone is the message.
void SendLockstepTick() { SendToAll(TLockstepTick{}); }
void SendLockstepAckToHost() { SendToHost(TLockstepAck{}); }

void SendPlayerLost(int32_t player, int32_t reason) {
  // A seat without a machine has nobody to tell: id 0 would reach every machine.
  if (!IsPlayerIndex(player) || PlayerIds[static_cast<size_t>(player)] == 0) return;
  // Goes to the one machine concerned, not to all, and carries only the reason.
  SendTo(PlayerIds[static_cast<size_t>(player)], TPlayerLost{reason});
}

// Takes the speed from the global at the moment of the call, so a new speed must be set before
// this is called.
void SendGameSpeed() { SendToAll(TGameSpeed{GameSpeed}); }
void SendWeather(int32_t weather, int32_t rainCountdown) { SendToAll(TWeather{weather, rainCountdown}); }

void SendMoneyChange(int32_t code, int32_t player, int32_t amount) {
  // The code picks the record type. One that matches neither line, such as a ToHost code, sends
  // nothing.
  if (code == NetCharge) SendToAll(TCharge{player, amount});
  if (code == NetCredit) SendToAll(TCredit{player, amount});
}

void SendMoneyChangeToHost(int32_t code, int32_t player, int32_t amount) {
  if (code == NetChargeToHost) SendToHost(TChargeRequest{player, amount});
  if (code == NetCreditToHost) SendToHost(TCreditRequest{player, amount});
}

void SendTradeTable(int32_t code) {
  // The caller names only the table; its contents come from Current() at the time of sending, so
  // changes to a table must be made before the call.
  if (code == NetOfferBoard) SendToAll(TOfferBoardTable::Current());
  if (code == NetHarbourSellOffers) SendToAll(THarbourSellTable::Current());
  if (code == NetHarbourBuyRequests) SendToAll(THarbourBuyTable::Current());
}

void SendTradeTableToHost(int32_t code) {
  // Accepts only the ToHost codes; passing NetOfferBoard here would send nothing.
  if (code == NetOfferBoardToHost) SendToHost(TOfferBoardRequest::Current());
  if (code == NetHarbourSellOffersToHost) SendToHost(THarbourSellRequest::Current());
  if (code == NetHarbourBuyRequestsToHost) SendToHost(THarbourBuyRequest::Current());
}
