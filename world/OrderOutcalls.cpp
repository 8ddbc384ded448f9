/*
 * Gives both attack orders empty functions, so an order before binding does nothing.
 */
#include "world/OrderOutcalls.h"

TOrderOutcalls UnboundOrderOutcalls() {
  return TOrderOutcalls{
      .SetFigureTargetBuilding = [](int32_t, int32_t, int32_t) {},
      .SetFigureTargetFigure = [](int32_t, int32_t, int32_t) {},
  };
}

TOrderOutcalls OrderOutcalls = UnboundOrderOutcalls();
