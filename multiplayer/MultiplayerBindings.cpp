/*
 * Fills the function tables through which simulation and world code call upward, so that their
 * orders, table syncs and spawns reach the network-aware functions. One call binds everything, and
 * the narrower binders can also run alone. Binding sends nothing and does not read the role, so
 * the same bindings serve a single game, a host and a client.
 */
#include "multiplayer/MultiplayerBindings.h"

#include "multiplayer/ContractMessages.h"
#include "multiplayer/Defeats.h"
#include "multiplayer/DepositMessages.h"
#include "multiplayer/LevelMessages.h"
#include "multiplayer/MarketMessages.h"
#include "multiplayer/MarketPurchaseMessages.h"
#include "multiplayer/NetCommands.h"
#include "multiplayer/NetFigureOrders.h"
#include "multiplayer/NetRole.h"
#include "multiplayer/PelkNet.h"
#include "multiplayer/StandingMessages.h"
#include "multiplayer/TradeRequestMessages.h"
#include "multiplayer/TrainingMessages.h"
#include "simulation/BoatOutcalls.h"
#include "simulation/EdgeFigureOutcalls.h"
#include "simulation/EdgeFigures.h"
#include "simulation/SeasonOutcalls.h"
#include "simulation/SimulationBindings.h"
#include "world/MarketOutcalls.h"
#include "world/NetOutcalls.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/TradeOutcalls.h"
#include "world/WorldData.h"

void BindNetOutcalls() {
  // The whole table is replaced: an entry not named here falls back to its default in
  // TNetOutcalls, whatever was bound before. A new outcall therefore needs its line here.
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
      .NetBeginTraining = NetBeginTraining,
      .NetCancelTraining = NetCancelTraining,
      .NetMarkDeposit = NetMarkDeposit,
      .NetSetPageLevel = NetSetPageLevel,
  };
}

void BindPlayerEconomyOutcalls() {
  // A network game runs each player's own economy on that player's machine.
  PlayerEconomyOutcalls.OwnsPlayer = [](int32_t player) {
    // A single game owns every player. In a network game with LocalPlayer 1, player 1 gives true
    // while 0 and 2 give false, on the host as on a client.
    return CurrentNetRole() == TNetRole::Single || player == GameState.LocalPlayer;
  };
  // Set one by one, so other entries of these two tables keep their earlier binding.
  PlayerEconomyOutcalls.SyncOfferBoard = SyncOfferBoard;
  PlayerEconomyOutcalls.SendMarketPrices = SendMarketPrices;
  PlayerEconomyOutcalls.SendPlayerStocks = SendPlayerStocks;
  PlayerEconomyOutcalls.SendPlayerStanding = SendPlayerStanding;
  MarketOutcalls.RequestPurchase = RequestMarketPurchase;
  MarketOutcalls.AnnouncePurchase = AnnounceMarketPurchase;
  MarketOutcalls.RequestOffer = RequestMarketOffer;
}

void BindTradeOutcalls() {
  TradeOutcalls = TTradeOutcalls{
      .SyncHarbourSellOffers = SyncHarbourSellOffers,
      .SyncHarbourBuyRequests = SyncHarbourBuyRequests,
      .SendTradeContracts = SendTradeContracts,
      .RequestHarbourDeal = RequestHarbourDeal,
      .AnnounceHarbourDeal = AnnounceHarbourDeal,
  };
}

void BindMultiplayerOutcalls() {
  // Goes first, so an entry set both there and below ends with the network version.
  BindSimulationOutcalls();
  BindNetOutcalls();
  BindPlayerEconomyOutcalls();
  SeasonOutcalls.SendWeather = SendWeather;
  BindTradeOutcalls();
  SeasonOutcalls.SendPlayerLost = TellDefeatByWin;
  BoatOutcalls.ClearEdgeSpawnList = ClearEdgeSpawnList;
  BoatOutcalls.AddEdgeSpawn = [](int32_t x, int32_t y, int32_t owner, int32_t type) {
    AddEdgeSpawn(x, y, owner, type);
  };
  BoatOutcalls.SendEdgeSpawns = SendEdgeSpawns;
  // The host lets boats in where the clients create them: at the step's end.
  EdgeFigureOutcalls.SpawnEdgeFigures = [] {
    // The flag is up only on a host inside a step, so a client and a single game spawn at once. A
    // deferred spawn runs after the decisions queued before it, which keeps the order in which
    // they were made.
    if (InHostStep())
      DeferToStepEnd(SpawnEdgeFigures);
    else
      SpawnEdgeFigures();
  };
}
