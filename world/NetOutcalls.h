#pragma once
// What the world rules, movement and combat hand to the network layer: the orders,
// removals and money changes that follow the single / host / client rule, and the
// question whether this machine holds the authority over the world. The
// multiplayer layer binds them at start; unbound, nothing is applied or sent and
// the machine counts as a single game's. Tests bind recorders.
//
// Shared effects are issued only by the machine with authority over the world (the
// host, or the player of a single game); every machine runs the same movement and
// combat, so the others would issue each effect again.
#include <cstdint>

struct TNetOutcalls {
  bool (*HasWorldAuthority)();
  void (*NetSetFigureDestination)(int32_t figure, int32_t x, int32_t y);
  void (*NetSetFigureTargetBuilding)(int32_t figure, int32_t x, int32_t y);
  void (*NetSetFigureTargetFigure)(int32_t figure, int32_t x, int32_t y);
  void (*NetReleaseFigure)(int32_t figure);
  void (*NetDemolishBuilding)(int32_t slot);
  void (*NetCreditMoney)(int32_t player, int32_t amount);
  void (*NetChargeMoney)(int32_t player, int32_t amount);
  // Single game: the figure is created here; host: created and broadcast; client: requested.
  void (*CreateFigureNetAware)(int32_t x, int32_t y, int32_t owner, int32_t type);
  // A client's training begun: asked of the host, which charges its cost, keeps it
  // and creates its figure only for a training it took.
  void (*NetBeginTraining)(int32_t player, int32_t buildingSlot, int32_t figureType);
  // A client's training cancelled: asked of the host, which gives back half the cost
  // of a training it keeps.
  void (*NetCancelTraining)(int32_t player, int32_t buildingSlot, int32_t figureType);
  // A deposit marker (kind 2..7) on the tile the figure stands on.
  void (*NetMarkDeposit)(int32_t figure, int32_t kind);
  // A level of a building page (world/PageLevels.h) by the same rule.
  void (*NetSetPageLevel)(int32_t store, int32_t index, int32_t player, int32_t value);
};

extern TNetOutcalls NetOutcalls;

// The entries as they stand before any binding.
TNetOutcalls UnboundNetOutcalls();
