#pragma once
// The senders of the game's network records: one routine per message, each a
// 32-bit code and a fixed payload, little-endian, at the record size the peers
// expect. Sent to all machines (RouteAll), to the host (PlayerIds[0]) or to one
// player's machine.
#include <array>
#include <cstdint>

enum TNetCode : int32_t {
  NetPlaceBuildingToHost = 100,
  NetPlaceBuildingMsg = 101,
  NetCreateFigureMsg = 102,
  NetCreateFigureToHost = 103,
  NetSetFigureDestinationMsg = 104,
  NetSetFigureDestinationToHost = 105,
  NetReleaseFigureToHost = 106,
  NetReleaseFigureMsg = 107,
  NetDemolishBuildingToHost = 108,
  NetDemolishBuildingMsg = 109,
  NetLockstepTick = 110,
  NetLockstepAck = 111,
  NetPlayerLost = 112,
  NetSetFigureTargetBuildingToHost = 113,
  NetSetFigureTargetBuildingMsg = 114,
  NetSetFigureTargetFigureToHost = 115,
  NetSetFigureTargetFigureMsg = 116,
  NetGameSpeed = 1005,
  NetEdgeSpawns = 1008,
  NetWeather = 1009,
  NetCreditToHost = 1010,
  NetChargeToHost = 1011,
  NetCharge = 1012,
  NetCredit = 1013,
  NetOfferBoard = 1014,
  NetHarbourSellOffers = 1015,
  NetHarbourBuyRequests = 1016,
  NetOfferBoardToHost = 1017,
  NetHarbourSellOffersToHost = 1018,
  NetHarbourBuyRequestsToHost = 1019,
};

// Record sizes in bytes, the code included.
constexpr int32_t EdgeSpawnRecordSize = 1048;
constexpr int32_t TradeTableRecordSize = 4828;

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
// To that player's machine; nothing for a player number outside 0..3.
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

// Figures let in from the map edges during one step, sent together.
constexpr int32_t EdgeSpawnCapacity = 16;
struct TEdgeSpawn {
  int32_t X, Y, Owner, Type;
};
extern std::array<TEdgeSpawn, EdgeSpawnCapacity> EdgeSpawnList;
extern int32_t EdgeSpawnCount;
void ClearEdgeSpawnList();
// False (and nothing added) when the list is full.
bool AddEdgeSpawn(int32_t x, int32_t y, int32_t owner, int32_t type);
// Sends the list with the edge-figure table, when the list is not empty.
void SendEdgeSpawns();
