/*
 * Collects the host's figure destinations in one shared list, then applies and broadcasts them as
 * a single record. Sending leaves the list filled, so it has to be cleared before the next batch
 * is added.
 */
#include "multiplayer/MoveOrderMessage.h"

#include "multiplayer/NetRole.h"
#include "world/MapHelpers.h"

TMoveOrders MoveOrderList;

void TMoveOrders::Apply() const {
  for (int32_t i = 0; i <= LastIndex; ++i) {
    const TMoveOrder& e = Entries[static_cast<size_t>(i)];
    SetFigureDestination(e.Figure, e.X, e.Y);
  }
}

void ClearMoveOrderList() { MoveOrderList = TMoveOrders{}; }

bool AddMoveOrder(int32_t figure, int32_t x, int32_t y) {
  // LastIndex is the count minus 1: at 96 all 97 entries are used.
  if (MoveOrderList.LastIndex + 1 >= MoveOrderCapacity) return false;
  MoveOrderList.Entries[static_cast<size_t>(++MoveOrderList.LastIndex)] = {figure, x, y};
  return true;
}

void SendMoveOrders() {
  if (MoveOrderList.LastIndex < 0) return;
  // A copy, because the shared list may be cleared or refilled before a deferred decision runs.
  const TMoveOrders orders = MoveOrderList;
  auto decide = [orders] {
    orders.Apply();
    SendToAll(orders);
  };
  if (InHostStep())
    DeferToStepEnd(decide);
  else
    decide();
}
