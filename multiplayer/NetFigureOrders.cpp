/*
 * Wraps each figure order in its request message and hands it to Issue, which applies, defers,
 * broadcasts or sends it by this machine's role.
 */
#include "multiplayer/NetFigureOrders.h"

#include "multiplayer/FigureMessages.h"
#include "multiplayer/NetRole.h"

void NetSetFigureDestination(int32_t figure, int32_t x, int32_t y) {
  Issue(TSetFigureDestinationRequest{figure, x, y});
}

void NetSetFigureTargetBuilding(int32_t figure, int32_t x, int32_t y) {
  Issue(TSetFigureTargetBuildingRequest{figure, x, y});
}

void NetSetFigureTargetFigure(int32_t figure, int32_t x, int32_t y) {
  Issue(TSetFigureTargetFigureRequest{figure, x, y});
}
