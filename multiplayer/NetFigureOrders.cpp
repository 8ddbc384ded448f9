#include "multiplayer/NetFigureOrders.h"

#include "multiplayer/PelkNet.h"
#include "world/GameFlags.h"
#include "world/MapHelpers.h"
#include "world/OrderOutcalls.h"

namespace {

using TOrder = void (*)(int32_t, int32_t, int32_t);

void RouteOrder(int32_t figure, int32_t x, int32_t y, TOrder apply, TOrder broadcast, TOrder request) {
  if (NetworkGame != 1) {
    apply(figure, x, y);
  } else if (IsHost) {
    apply(figure, x, y);
    broadcast(figure, x, y);
  } else {
    request(figure, x, y);
  }
}

}  // namespace

void NetSetFigureDestination(int32_t figure, int32_t x, int32_t y) {
  RouteOrder(figure, x, y, SetFigureDestination, SendSetFigureDestination, SendSetFigureDestinationToHost);
}

void NetSetFigureTargetBuilding(int32_t figure, int32_t x, int32_t y) {
  RouteOrder(
      figure, x, y, [](int32_t f, int32_t tx, int32_t ty) { OrderOutcalls.SetFigureTargetBuilding(f, tx, ty); },
      SendSetFigureTargetBuilding, SendSetFigureTargetBuildingToHost);
}

void NetSetFigureTargetFigure(int32_t figure, int32_t x, int32_t y) {
  RouteOrder(
      figure, x, y, [](int32_t f, int32_t tx, int32_t ty) { OrderOutcalls.SetFigureTargetFigure(f, tx, ty); },
      SendSetFigureTargetFigure, SendSetFigureTargetFigureToHost);
}
