#pragma once
// The network-aware layer of the player commands. In a single game an operation
// is applied at once; on the host it is applied and broadcast to all; a client
// only sends the request to the host, which checks, applies and broadcasts it,
// and applies the change itself when the broadcast comes back. Every piece of
// shared state thus changes on one machine first, the authority.
#include <cstdint>

enum class TNetRole { Single, Host, Client };
TNetRole CurrentNetRole();
// True in a single game and on the host: where shared rules run.
bool HoldsWorldAuthority();

void NetCreditMoney(int32_t player, int32_t amount);
void NetChargeMoney(int32_t player, int32_t amount);
// Single game: PlaceBuilding and its result. Host: the authority's placement.
// Client: the request is sent and true returned; the building comes with the broadcast.
bool NetPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t payFlag, int32_t type);
void CreateFigureNetAware(int32_t x, int32_t y, int32_t owner, int32_t type);
void SyncOfferBoard();
void SyncHarbourSellOffers();
void SyncHarbourBuyRequests();

// The multiplayer layer's wrappers for figures and demolition.
void NetReleaseFigure(int32_t figure);
void NetDemolishBuilding(int32_t slot);
void NetCreateFigure(int32_t x, int32_t y, int32_t owner, int32_t type);

// The authority's handling of a placement: test, insert, broadcast, charge the
// cost. True when the building was placed.
bool HostPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t builder, int32_t type);
// The authority's handling of a figure creation: create and broadcast the slot.
int32_t HostCreateFigure(int32_t x, int32_t y, int32_t owner, int32_t type);
