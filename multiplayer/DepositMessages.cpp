#include "multiplayer/DepositMessages.h"

#include "multiplayer/NetRole.h"
#include "world/MapLayers.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t FirstKind = 2, LastKind = 7;
constexpr uint16_t FirstDepositObject = 0x8029;  // kind 2; the kinds follow in order

}  // namespace

bool TMarkDeposit::Check() const {
  return IsPlayerIndex(Player) && InsideMap(X, Y) && Kind >= FirstKind && Kind <= LastKind && GetMapObject(X, Y) == 0;
}

void TMarkDeposit::Apply() const { SetMapObject(X, Y, static_cast<uint16_t>(FirstDepositObject + (Kind - FirstKind))); }

bool TMarkDepositRequest::Check() const {
  return IsPlayerIndex(Player) && IsFigureSlot(Figure) && Figures[Figure].Owner == Player;
}

TMarkDeposit TMarkDepositRequest::ToChange() const {
  // Unchecked (a single game's own request): a figure that is none marks nothing.
  if (!IsFigureSlot(Figure)) return {Player, -1, -1, Kind};
  return {Player, Figures[Figure].X, Figures[Figure].Y, Kind};
}

void NetMarkDeposit(int32_t figure, int32_t kind) {
  if (!IsFigureSlot(figure)) return;
  Issue(TMarkDepositRequest{Figures[figure].Owner, figure, kind});
}
