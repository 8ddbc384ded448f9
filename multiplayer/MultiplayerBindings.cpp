#include "multiplayer/MultiplayerBindings.h"

#include "multiplayer/NetCommands.h"
#include "multiplayer/NetFigureOrders.h"
#include "multiplayer/PelkNet.h"
#include "simulation/SeasonOutcalls.h"
#include "simulation/SimulationBindings.h"
#include "world/NetOutcalls.h"

void BindNetOutcalls() {
  NetOutcalls = TNetOutcalls{
      .HasWorldAuthority = HoldsWorldAuthority,
      .NetSetFigureDestination = NetSetFigureDestination,
      .NetSetFigureTargetBuilding = NetSetFigureTargetBuilding,
      .NetSetFigureTargetFigure = NetSetFigureTargetFigure,
      .NetReleaseFigure = NetReleaseFigure,
      .NetDemolishBuilding = NetDemolishBuilding,
      .NetCreditMoney = NetCreditMoney,
      .NetChargeMoney = NetChargeMoney,
      .CreateFigureNetAware = CreateFigureNetAware,
  };
}

void BindMultiplayerOutcalls() {
  BindSimulationOutcalls();
  BindNetOutcalls();
  SeasonOutcalls.SendWeather = SendWeather;
  SeasonOutcalls.SendPlayerLost = SendPlayerLost;
}
