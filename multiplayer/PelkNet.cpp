#include "multiplayer/PelkNet.h"

#include "multiplayer/NetTransport.h"
#include "platform/ByteStream.h"
#include "world/GameFlags.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

std::array<TEdgeSpawn, EdgeSpawnCapacity> EdgeSpawnList = {};
int32_t EdgeSpawnCount = 0;

namespace {

int32_t HostId() { return PlayerIds[0]; }

// A record of 32-bit fields, padded with zeros to its size.
void SendFields(int32_t to, int32_t size, std::initializer_list<int32_t> fields) {
  platform::TByteWriter record;
  for (const int32_t field : fields) record.I32(field);
  while (record.Position() < static_cast<size_t>(size)) record.U8(0);
  SendRecord(to, SendGuaranteedAsync, record.Take());
}

// x, y and two 16-bit values side by side, then the rest.
void SendPlacement(int32_t to, int32_t code, int32_t x, int32_t y, int32_t low, int32_t high,
                   std::initializer_list<int32_t> rest, int32_t size) {
  platform::TByteWriter record;
  record.I32(code);
  record.I32(x);
  record.I32(y);
  record.U16(static_cast<uint16_t>(low));
  record.U16(static_cast<uint16_t>(high));
  for (const int32_t field : rest) record.I32(field);
  while (record.Position() < static_cast<size_t>(size)) record.U8(0);
  SendRecord(to, SendGuaranteedAsync, record.Take());
}

const TOfferEntry* Board(int32_t index) {
  switch (index) {
    case 0:
      return GameState.OfferBoard;
    case 1:
      return GameState.HarbourSellOffers;
    case 2:
      return GameState.HarbourBuyRequests;
    default:
      return nullptr;
  }
}

void SendBoard(int32_t to, int32_t code, int32_t boardIndex) {
  const TOfferEntry* board = Board(boardIndex);
  if (board == nullptr) return;
  platform::TByteWriter record;
  record.I32(code);
  for (int32_t i = 0; i < OfferSlots; ++i) {
    const TOfferEntry& e = board[i];
    for (const int32_t field : {e.Seller, e.Good, e.Quantity, e.UnitPrice, e.DayTicks, e.Spare}) record.I32(field);
  }
  SendRecord(to, SendGuaranteedAsync, record.Take());
}

}  // namespace

void SendPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t type) {
  SendPlacement(RouteAll, NetPlaceBuildingMsg, x, y, player, type, {}, 24);
}

void SendPlaceBuildingToHost(int32_t x, int32_t y, int32_t player, int32_t money, int32_t builder, int32_t type) {
  SendPlacement(HostId(), NetPlaceBuildingToHost, x, y, player, type, {builder, money}, 24);
}

void SendCreateFigure(int32_t slot, int32_t x, int32_t y, int32_t owner, int32_t type) {
  platform::TByteWriter record;
  record.I32(NetCreateFigureMsg);
  record.I32(slot);
  record.I32(x);
  record.I32(y);
  record.U16(static_cast<uint16_t>(owner));
  record.U16(static_cast<uint16_t>(type));
  SendRecord(RouteAll, SendGuaranteedAsync, record.Take());
}

void SendCreateFigureToHost(int32_t x, int32_t y, int32_t owner, int32_t type) {
  platform::TByteWriter record;
  record.I32(NetCreateFigureToHost);
  record.I32(0);
  record.I32(x);
  record.I32(y);
  record.U16(static_cast<uint16_t>(owner));
  record.U16(static_cast<uint16_t>(type));
  SendRecord(HostId(), SendGuaranteedAsync, record.Take());
}

void SendSetFigureDestination(int32_t figure, int32_t x, int32_t y) {
  SendFields(RouteAll, 16, {NetSetFigureDestinationMsg, figure, x, y});
}
void SendSetFigureDestinationToHost(int32_t figure, int32_t x, int32_t y) {
  SendFields(HostId(), 16, {NetSetFigureDestinationToHost, figure, x, y});
}
void SendReleaseFigure(int32_t figure) { SendFields(RouteAll, 8, {NetReleaseFigureMsg, figure & 0xFFFF}); }
void SendReleaseFigureToHost(int32_t figure) { SendFields(HostId(), 8, {NetReleaseFigureToHost, figure & 0xFFFF}); }
void SendDemolishBuilding(int32_t slot) { SendFields(RouteAll, 8, {NetDemolishBuildingMsg, slot}); }
void SendDemolishBuildingToHost(int32_t slot) { SendFields(HostId(), 8, {NetDemolishBuildingToHost, slot}); }
void SendSetFigureTargetBuilding(int32_t figure, int32_t x, int32_t y) {
  SendFields(RouteAll, 16, {NetSetFigureTargetBuildingMsg, figure, x, y});
}
void SendSetFigureTargetBuildingToHost(int32_t figure, int32_t x, int32_t y) {
  SendFields(HostId(), 16, {NetSetFigureTargetBuildingToHost, figure, x, y});
}
void SendSetFigureTargetFigure(int32_t figure, int32_t x, int32_t y) {
  SendFields(RouteAll, 16, {NetSetFigureTargetFigureMsg, figure, x, y});
}
void SendSetFigureTargetFigureToHost(int32_t figure, int32_t x, int32_t y) {
  SendFields(HostId(), 16, {NetSetFigureTargetFigureToHost, figure, x, y});
}
void SendLockstepTick() { SendFields(RouteAll, 12, {NetLockstepTick}); }
void SendLockstepAckToHost() { SendFields(HostId(), 12, {NetLockstepAck}); }

void SendPlayerLost(int32_t player, int32_t reason) {
  if (!IsPlayerIndex(player)) return;
  SendFields(PlayerIds[static_cast<size_t>(player)], 12, {NetPlayerLost, reason});
}

void SendGameSpeed() {
  platform::TByteWriter record;
  record.I32(NetGameSpeed);
  record.I32(GameSpeed);
  record.I32(0);
  SendRecord(RouteAll, SendGuaranteed, record.Take());
}

void SendWeather(int32_t weather, int32_t rainCountdown) {
  SendFields(RouteAll, 12, {NetWeather, weather, rainCountdown});
}

void SendMoneyChange(int32_t code, int32_t player, int32_t amount) {
  if (code != NetCharge && code != NetCredit) return;
  SendFields(RouteAll, 12, {code, player, amount});
}

void SendMoneyChangeToHost(int32_t code, int32_t player, int32_t amount) {
  if (code != NetCreditToHost && code != NetChargeToHost) return;
  SendFields(HostId(), 12, {code, player, amount});
}

void SendTradeTable(int32_t code) {
  if (code < NetOfferBoard || code > NetHarbourBuyRequests) return;
  SendBoard(RouteAll, code, code - NetOfferBoard);
}

void SendTradeTableToHost(int32_t code) {
  if (code < NetOfferBoardToHost || code > NetHarbourBuyRequestsToHost) return;
  SendBoard(HostId(), code, code - NetOfferBoardToHost);
}

void ClearEdgeSpawnList() {
  EdgeSpawnList = {};
  EdgeSpawnCount = 0;
}

bool AddEdgeSpawn(int32_t x, int32_t y, int32_t owner, int32_t type) {
  if (EdgeSpawnCount < 0 || EdgeSpawnCount >= EdgeSpawnCapacity) return false;
  EdgeSpawnList[static_cast<size_t>(EdgeSpawnCount++)] = TEdgeSpawn{x, y, owner, type};
  return true;
}

void SendEdgeSpawns() {
  if (EdgeSpawnCount <= 0) return;
  platform::TByteWriter record;
  record.I32(NetEdgeSpawns);
  record.I32(EdgeSpawnCount - 1);
  for (const TEdgeSpawn& spawn : EdgeSpawnList) {
    record.I32(spawn.X);
    record.I32(spawn.Y);
    record.I32(spawn.Owner & 0xFFFF);
    record.I32(spawn.Type & 0xFFFF);
  }
  record.I32(ViewState.EdgeFigureCount);
  for (const auto& figure : ViewState.EdgeFigures)
    for (const int32_t field : figure) record.I32(field);
  SendRecord(RouteAll, SendGuaranteedAsync, record.Take());
}
