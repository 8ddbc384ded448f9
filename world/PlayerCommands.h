#pragma once
// The apply layer of the player commands: each changes the local records at once.
// They also serve as network input handlers, so every index they receive is
// checked and a request out of range changes nothing.
#include <cstdint>

#include "world/Saturated.h"

// Money is a signed 32-bit number that may go below 0; sums saturate instead of wrapping.

// The local player's changes are counted in the month's credits and charges.
void CreditMoney(int32_t player, int32_t amount);
void ChargeMoney(int32_t player, int32_t amount);
// A charge that is no expense of the month (a trade contract's fee): it goes the
// network-aware way, and the month's charges leave it out when it reaches this
// machine's player. Amounts of 0 or less charge nothing.
void NetChargeMoneyUncounted(int32_t player, int32_t amount);
// Forgets such charges still on their way (a new game).
void ForgetUncountedCharges();

// The network apply of a placement: the building goes up like a paid single-game
// placement (the authority charges its cost separately). Returns the slot, 0 when
// nothing was placed.
int32_t InsertBuilding(int32_t x, int32_t y, int32_t player, int32_t type);

// The authority's test of a placement request (a second single building fails it).
// Remembers the request and its result.
bool CanPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t money, int32_t builder, int32_t type);
// Whether the player has its one building of a single-building type: a second is
// neither offered in the build menu nor placed on request.
bool HasSingleBuilding(int32_t player, int32_t type);

struct TPlacementRequest {
  int32_t X, Y, Player, Money, Builder, Type;
};
extern TPlacementRequest LastTestedPlacement;
extern uint8_t LastPlacementPassed;

void DemolishBuilding(int32_t slot);
void ReleaseFigure(int32_t figure);
// Writes a figure into the given (free) slot; returns false when the request is out of range.
bool CreateFigureInSlot(int32_t slot, int32_t x, int32_t y, int32_t owner, int32_t type);

// Reasons: 1 debt, 2 too few inhabitants, 3 no Prinz and no Haupthaus, 4 standing,
// 5 + p when player p reached its goal first.
void SetGameLost(int32_t reason);

bool IsTileFreeForFigure(int32_t x, int32_t y);
