#pragma once
// The senders of the game's network records, one routine per message, sent to all
// machines (RouteAll), to the host (PlayerIds[0]) or to one player's machine. The
// records themselves (code, size, layout, check and apply) are their messages'
// own: BuildingMessages.h, FigureMessages.h, MoneyMessages.h, TradeTableMessages.h,
// GameMessages.h, EdgeSpawnMessage.h. The set-up's senders are in SetupMessages.h,
// chat in ChatMessage.h, the start figures and move orders in StartFigureMessage.h
// and MoveOrderMessage.h, the players' snapshots in PlayerSnapshotMessage.h.
#include <cstdint>

#include "multiplayer/EdgeSpawnMessage.h"
#include "multiplayer/NetCodes.h"
#include "multiplayer/TradeTableMessages.h"

void SendPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t type);
void SendPlaceBuildingToHost(int32_t x, int32_t y, int32_t player, int32_t money, int32_t builder, int32_t type);
void SendCreateFigure(int32_t slot, int32_t x, int32_t y, int32_t owner, int32_t type);
void SendCreateFigureToHost(int32_t x, int32_t y, int32_t owner, int32_t type);
void SendSetFigureDestination(int32_t figure, int32_t x, int32_t y);
void SendSetFigureDestinationToHost(int32_t figure, int32_t x, int32_t y);
void SendReleaseFigure(int32_t figure);
void SendReleaseFigureToHost(int32_t figure);
void SendDemolishBuilding(int32_t slot);
void SendDemolishBuildingToHost(int32_t slot);
void SendSetFigureTargetBuilding(int32_t figure, int32_t x, int32_t y);
void SendSetFigureTargetBuildingToHost(int32_t figure, int32_t x, int32_t y);
void SendSetFigureTargetFigure(int32_t figure, int32_t x, int32_t y);
void SendSetFigureTargetFigureToHost(int32_t figure, int32_t x, int32_t y);
void SendLockstepTick();
void SendLockstepAckToHost();
// To that player's machine; nothing for a player number outside 0..3 or a seat
// without a machine.
void SendPlayerLost(int32_t player, int32_t reason);
void SendGameSpeed();
void SendWeather(int32_t weather, int32_t rainCountdown);
// code 1012 (charge) or 1013 (credit); any other code sends nothing.
void SendMoneyChange(int32_t code, int32_t player, int32_t amount);
// code 1010 (credit) or 1011 (charge); any other code sends nothing.
void SendMoneyChangeToHost(int32_t code, int32_t player, int32_t amount);
// code 1014 / 1015 / 1016: the offer board, the harbour sell offers or the
// harbour buy requests, whole. Any other code sends nothing.
void SendTradeTable(int32_t code);
// code 1017 / 1018 / 1019, the same boards to the host.
void SendTradeTableToHost(int32_t code);
