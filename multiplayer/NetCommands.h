#pragma once
// The network-aware player commands: each issues its message by the single / host
// / client rule (NetRole.h). Every piece of shared state thus changes on one
// machine first, the authority.
#include <cstdint>

#include "multiplayer/NetRole.h"

void NetCreditMoney(int32_t player, int32_t amount);
void NetChargeMoney(int32_t player, int32_t amount);
// Single game: PlaceBuilding and its result. Host: the authority's placement.
// Client: false for a placement its own copy of the world refuses; else the
// request is sent and true returned, and the building comes with the broadcast.
bool NetPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t payFlag, int32_t type);
// A single game creates the figure; the host creates it and broadcasts its slot; a
// client asks the host.
void CreateFigureNetAware(int32_t x, int32_t y, int32_t owner, int32_t type);
void NetCreateFigure(int32_t x, int32_t y, int32_t owner, int32_t type);
void SyncOfferBoard();
void SyncHarbourSellOffers();
void SyncHarbourBuyRequests();

void NetReleaseFigure(int32_t figure);
void NetDemolishBuilding(int32_t slot);

// The authority's handling of a placement (BuildingMessages.h) and of a figure
// creation (FigureMessages.h).
bool HostPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t builder, int32_t type);
int32_t HostCreateFigure(int32_t x, int32_t y, int32_t owner, int32_t type);
