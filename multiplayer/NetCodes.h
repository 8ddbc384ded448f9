#pragma once
// The codes of the game's network records, the first 32-bit field of every record.
// The peers rely on them: a code never changes its meaning. The layout of each
// record lives with its message (BuildingMessages.h, FigureMessages.h, ...).
#include <cstdint>

enum TNetCode : int32_t {
  NetPlaceBuildingToHost = 100,
  NetPlaceBuildingMsg = 101,
  NetCreateFigureMsg = 102,
  NetCreateFigureToHost = 103,
  NetSetFigureDestinationMsg = 104,
  NetSetFigureDestinationToHost = 105,
  NetReleaseFigureToHost = 106,
  NetReleaseFigureMsg = 107,
  NetDemolishBuildingToHost = 108,
  NetDemolishBuildingMsg = 109,
  NetLockstepTick = 110,
  NetLockstepAck = 111,
  NetPlayerLost = 112,
  NetSetFigureTargetBuildingToHost = 113,
  NetSetFigureTargetBuildingMsg = 114,
  NetSetFigureTargetFigureToHost = 115,
  NetSetFigureTargetFigureMsg = 116,
  NetGameSpeed = 1005,
  NetEdgeSpawns = 1008,
  NetWeather = 1009,
  NetCreditToHost = 1010,
  NetChargeToHost = 1011,
  NetCharge = 1012,
  NetCredit = 1013,
  NetOfferBoard = 1014,
  NetHarbourSellOffers = 1015,
  NetHarbourBuyRequests = 1016,
  NetOfferBoardToHost = 1017,
  NetHarbourSellOffersToHost = 1018,
  NetHarbourBuyRequestsToHost = 1019,
  NetMarketPrices = 1020,
  NetPlayerStocksToHost = 1021,
  NetPlayerStocks = 1022,
  NetDefenceDamage = 1023,
  NetPlayerStandingToHost = 1024,
  NetPlayerStanding = 1025,
};
