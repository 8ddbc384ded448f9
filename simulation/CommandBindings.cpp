/*
 * Stores functions in the shared FigureOutcalls table and calls none of them, so running it again
 * changes nothing. Code that goes through the table reaches these functions only once this has
 * run.
 */
#include "simulation/CommandBindings.h"

#include "multiplayer/NetFigureOrders.h"
#include "simulation/FigureOutcalls.h"
#include "simulation/NetCommands.h"
#include "simulation/PendingParts.h"
#include "world/Visibility.h"

void BindFigureOutcalls() {
  FigureOutcalls.HasWorldAuthority = HoldsWorldAuthority;
  FigureOutcalls.NetSetFigureDestination = NetSetFigureDestination;
  FigureOutcalls.NetSetFigureTargetBuilding = NetSetFigureTargetBuilding;
  FigureOutcalls.NetSetFigureTargetFigure = NetSetFigureTargetFigure;
  FigureOutcalls.NetReleaseFigure = NetReleaseFigure;
  FigureOutcalls.NetDemolishBuilding = NetDemolishBuilding;
  FigureOutcalls.RevealAround = RevealAround;
  FigureOutcalls.UpdateMiniMapArea = UpdateMiniMapArea;
}
