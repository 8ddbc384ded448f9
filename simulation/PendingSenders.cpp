/*
 * Turns each send call into an entry in one list in memory instead of sending it. All senders go
 * through Record, which appends the code, the direction and the payload in call order. The list is
 * handed out by reference, so a reader can also empty it; no sender here does.
 */
#include "simulation/PendingSenders.h"

std::vector<TSentMessage>& SentMessages() {
  // Created at the first call, so it is ready whichever sender runs first.
  static std::vector<TSentMessage> sent;
  return sent;
}

namespace {
void Record(int32_t code, bool toHost, std::vector<int32_t> words) {
  SentMessages().push_back(TSentMessage{code, toHost, std::move(words)});
}
}  // namespace

void SendMoneyChange(int32_t code, int32_t player, int32_t amount) { Record(code, false, {player, amount}); }
void SendMoneyChangeToHost(int32_t code, int32_t player, int32_t amount) { Record(code, true, {player, amount}); }
void SendPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t type) { Record(101, false, {x, y, player, type}); }
void SendPlaceBuildingToHost(int32_t x, int32_t y, int32_t player, int32_t money, int32_t builder, int32_t type) {
  // The payload order differs from the parameter order: type and builder come before money.
  Record(100, true, {x, y, player, type, builder, money});
}
void SendTradeTable(int32_t code) { Record(code, false, {}); }
void SendTradeTableToHost(int32_t code) { Record(code, true, {}); }
void SendCreateFigure(int32_t slot, int32_t x, int32_t y, int32_t owner, int32_t type) {
  Record(102, false, {slot, x, y, owner, type});
}
// The leading 0 fills the place of the slot, which keeps the other words where SendCreateFigure
// has them.
void SendCreateFigureToHost(int32_t x, int32_t y, int32_t owner, int32_t type) { Record(103, true, {0, x, y, owner, type}); }
void SendReleaseFigure(int32_t figure) { Record(107, false, {figure}); }
void SendReleaseFigureToHost(int32_t figure) { Record(106, true, {figure}); }
void SendDemolishBuilding(int32_t slot) { Record(109, false, {slot}); }
void SendDemolishBuildingToHost(int32_t slot) { Record(108, true, {slot}); }
