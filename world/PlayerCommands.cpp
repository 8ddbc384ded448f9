/*
 * Applies player commands to the local records, with checks in front of the shared placement and
 * figure routines. CanPlaceBuilding only tests and remembers a request, while InsertBuilding
 * places without testing the site. UncountedCharges links two money calls: NetChargeMoneyUncounted
 * raises it and ChargeMoney uses it up.
 */
#include "world/PlayerCommands.h"

#include <algorithm>
#include <climits>

#include "world/Figures.h"
#include "world/NetOutcalls.h"
#include "world/PanelLinks.h"
#include "world/Placement.h"
#include "world/Slots.h"
#include "world/WorldData.h"

TPlacementRequest LastTestedPlacement{};
uint8_t LastPlacementPassed = 0;

namespace {
constexpr int32_t LostResult = 2;
// Charges of this machine's player on their way that the month's expenses leave out.
int32_t UncountedCharges = 0;
constexpr int32_t FirstGroundNeverFree = 1780;
constexpr int32_t LastGroundNeverFree = 1794;
}  // namespace

void CreditMoney(int32_t player, int32_t amount) {
  if (!IsPlayerIndex(player)) return;
  // Widened to 64 bits first, so the addition cannot overflow before it is saturated.
  Players[player].Money = SaturatedSum(static_cast<int64_t>(Players[player].Money) + amount);
  if (player == GameState.LocalPlayer)
    GameState.MonthCredits = SaturatedSum(static_cast<int64_t>(GameState.MonthCredits) + amount);
}

void ChargeMoney(int32_t player, int32_t amount) {
  if (!IsPlayerIndex(player)) return;
  Players[player].Money = SaturatedSum(static_cast<int64_t>(Players[player].Money) - amount);
  if (player != GameState.LocalPlayer) return;
  // With 30 waiting and a charge of 100, 30 are left out, MonthCharges falls by 70 and nothing
  // stays waiting. A negative amount takes nothing from the counter.
  const int32_t uncounted = std::clamp(UncountedCharges, 0, std::max(amount, 0));
  UncountedCharges -= uncounted;
  GameState.MonthCharges = SaturatedSum(static_cast<int64_t>(GameState.MonthCharges) - (amount - uncounted));
}

void NetChargeMoneyUncounted(int32_t player, int32_t amount) {
  if (!IsPlayerIndex(player) || amount <= 0) return;
  // A client's charge comes back from the host later: the amount waits for it.
  if (player == GameState.LocalPlayer) UncountedCharges = SaturatedSum(static_cast<int64_t>(UncountedCharges) + amount);
  // Sent after the amount is noted, so a ChargeMoney run within this call already finds it.
  NetOutcalls.NetChargeMoney(player, amount);
}

void ForgetUncountedCharges() { UncountedCharges = 0; }

int32_t InsertBuilding(int32_t x, int32_t y, int32_t player, int32_t type) {
  if (!IsPlayerIndex(player) || !IsBuildingType(type) || !InsideMap(x, y)) return 0;
  const int32_t slot = EstablishBuilding(x, y, player, type, true);
  // Runs even when no slot was free and 0 is returned.
  FinishPlacement(x, y, player);
  return slot;
}

bool HasSingleBuilding(int32_t player, int32_t type) {
  return IsPlayerIndex(player) && IsSingleBuilding(type) && Players[player].BuildingCounts[type] > 0;
}

bool CanPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t money, int32_t builder, int32_t type) {
  // Stored before the checks, so a refused or invalid request is remembered too.
  LastTestedPlacement = TPlacementRequest{x, y, player, money, builder, type};
  // The order matters: player, type and anchor are checked before they index the tables in the
  // later tests.
  const bool passes =
      IsPlayerIndex(player) && IsBuildingType(type) && InsideMap(x, y) && (builder == 0 || IsFigureSlot(builder)) &&
      // A request is no menu: a second one of a single building is refused here.
      !HasSingleBuilding(player, type) && TestBuildingSite(x, y, player, money, builder, type) == TSiteFault::None;
  LastPlacementPassed = passes ? 1 : 0;
  return passes;
}

void DemolishBuilding(int32_t slot) { RemoveBuilding(slot); }

void ReleaseFigure(int32_t figure) { RemoveFigure(figure); }

bool CreateFigureInSlot(int32_t slot, int32_t x, int32_t y, int32_t owner, int32_t type) {
  // The position is tested first, so a refused one claims no slot.
  if (!InsideMap(x, y) || !ClaimFigureSlotAt(slot, owner, type)) return false;
  InitFigureRecord(slot, x, y);
  return true;
}

void SetGameLost(int32_t reason) {
  // Players 0..3 give reasons 5..8; any other number leaves result and reason untouched.
  if (reason < 1 || reason > 8) return;
  GameResult = LostResult;
  GameState.LoseReason = reason;
}

bool IsTileFreeForFigure(int32_t x, int32_t y) {
  const uint16_t ground = GetMapGround(x, y);
  // This ground refuses the tile whatever its terrain value says; both ends of the range count.
  if (ground >= FirstGroundNeverFree && ground <= LastGroundNeverFree) return false;
  const uint8_t terrain = GetMapTerrain(x, y);
  return (terrain == 255 || terrain == 156 || terrain == 164) && GetMapFigure(x, y) == 0;
}
