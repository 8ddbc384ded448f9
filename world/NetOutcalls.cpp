/*
 * Starts the network call table with entries that do nothing, so rules can call through it before
 * a network layer is bound.
 */
#include "world/NetOutcalls.h"

TNetOutcalls UnboundNetOutcalls() {
  // An entry left out here would be a null pointer and crash its first caller. Authority answers
  // true, so a lone machine applies its own effects.
  return TNetOutcalls{
      .HasWorldAuthority = [] { return true; },
      .NetSetFigureDestination = [](int32_t, int32_t, int32_t) {},
      .NetSetFigureTargetBuilding = [](int32_t, int32_t, int32_t) {},
      .NetSetFigureTargetFigure = [](int32_t, int32_t, int32_t) {},
      .NetReleaseFigure = [](int32_t) {},
      .NetDemolishBuilding = [](int32_t) {},
      .NetCreditMoney = [](int32_t, int32_t) {},
      .NetChargeMoney = [](int32_t, int32_t) {},
      .CreateFigureNetAware = [](int32_t, int32_t, int32_t, int32_t) {},
      .NetBeginTraining = [](int32_t, int32_t, int32_t) {},
      .NetCancelTraining = [](int32_t, int32_t, int32_t) {},
      .NetMarkDeposit = [](int32_t, int32_t) {},
      .NetSetPageLevel = [](int32_t, int32_t, int32_t, int32_t) {},
  };
}

TNetOutcalls NetOutcalls = UnboundNetOutcalls();
