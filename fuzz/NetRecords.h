/*
 * Builds sample messages in memory and returns them as byte vectors, one vector per record. The
 * game's own messages are filled in as structs and turned into bytes by the multiplayer encoders,
 * so a change of wire layout there reaches the samples without an edit here. The system messages
 * come from the platform encoders and are returned as a separate list. Both functions take no
 * input and keep no state: each call builds its list anew, and the caller owns it.
 */
#pragma once
// One valid record of every network message code, for the seeds of the network
// fuzz targets.
#include <cstdint>
#include <vector>

#include "multiplayer/BuildingMessages.h"
#include "multiplayer/ChatMessage.h"
#include "multiplayer/DefenceDamageMessage.h"
#include "multiplayer/EdgeSpawnMessage.h"
#include "multiplayer/FigureMessages.h"
#include "multiplayer/GameMessages.h"
#include "multiplayer/MarketMessages.h"
#include "multiplayer/MarketPurchaseMessages.h"
#include "multiplayer/MoneyMessages.h"
#include "multiplayer/MoveOrderMessage.h"
#include "multiplayer/PlayerSnapshotMessage.h"
#include "multiplayer/SetupMessages.h"
#include "multiplayer/StartFigureMessage.h"
#include "multiplayer/TradeRequestMessages.h"
#include "multiplayer/TradeTableMessages.h"
#include "multiplayer/TrainingMessages.h"
#include "platform/DPlayTypes.h"

// Messages with tables or many fields are filled in first as named variables; the short ones are
// written in place in the returned list. Nothing ties that list to the set of message types, so a
// new type needs its own entry here.
inline std::vector<std::vector<uint8_t>> EveryNetRecord() {
  TStartFigures animals;
  // The index of the last filled entry, not a count: 1 goes with entries 0 and 1, and 0 in the
  // orders below goes with a single entry.
  animals.LastIndex = 1;
  animals.Entries[0] = {40, 40, 27};
  animals.Entries[1] = {41, 40, 26};
  TMoveOrders orders;
  orders.LastIndex = 0;
  orders.Entries[0] = {1, 50, 50};
  TEdgeSpawns spawns;
  spawns.LastIndex = 0;
  spawns.Spawns[0] = {3, 100, 1, 24};
  // This one is a count, unlike LastIndex above.
  spawns.EdgeFigureCount = 2;
  spawns.EdgeFigures[1][0] = 1;
  TGameSetup setup;
  setup.ScenarioField = 23;
  setup.Ids = {1, 2, 3, 0};
  // The first element is the length, then the letters: 4 for the four that follow. Change both
  // together.
  setup.Entries[1].Name = {4, 'A', 'n', 'n', 'a'};
  TPlayerSnapshot snapshot;
  snapshot.Player = 1;
  // Most values are given by position, so swapping two fields of like type in a message struct
  // would still compile but change what the sample says. THarbourDealRequest stands twice,
  // differing only in its second value, 0 and 1.
  return {
      EncodeChat("Moin"),
      EncodeMessage(TPlaceBuildingRequest{.X = 40, .Y = 40, .Player = 1, .Type = 13, .Builder = 1, .Money = 900}),
      EncodeMessage(TPlaceBuilding{40, 40, 1, 13}),
      EncodeMessage(TCreateFigure{1, 40, 40, 1, 3}),
      EncodeMessage(TCreateFigureRequest{0, 40, 40, 1, 3}),
      EncodeMessage(TSetFigureDestination{1, 60, 60}),
      EncodeMessage(TSetFigureDestinationRequest{1, 60, 60}),
      EncodeMessage(TReleaseFigureRequest{{1}}),
      EncodeMessage(TReleaseFigure{{1}}),
      EncodeMessage(TDemolishBuildingRequest{1}),
      EncodeMessage(TDemolishBuilding{1}),
      EncodeMessage(TLockstepTick{}),
      EncodeMessage(TLockstepAck{}),
      EncodeMessage(TPlayerLost{2}),
      EncodeMessage(TSetFigureTargetBuildingRequest{1, 40, 40}),
      EncodeMessage(TSetFigureTargetBuilding{1, 40, 40}),
      EncodeMessage(TSetFigureTargetFigureRequest{1, 41, 40}),
      EncodeMessage(TSetFigureTargetFigure{1, 41, 40}),
      EncodeMessage(TStartGame{}),
      EncodeMessage(TAllReady{}),
      EncodeMessage(TReadyToHost{}),
      EncodeMessage(setup),
      EncodeMessage(TPlayerCount{2}),
      EncodeMessage(TGameSpeed{4}),
      EncodeMessage(animals),
      EncodeMessage(orders),
      EncodeMessage(spawns),
      EncodeMessage(TWeather{2, 40}),
      EncodeMessage(TCreditRequest{1, 100}),
      EncodeMessage(TChargeRequest{1, 100}),
      EncodeMessage(TCharge{1, 100}),
      EncodeMessage(TCredit{1, 100}),
      EncodeMessage(TOfferBoardTable{}),
      EncodeMessage(THarbourSellRequest{}),
      EncodeMessage(TMarketPrices{}),
      EncodeMessage(TPlayerStocksRequest{}),
      EncodeMessage(TDefenceDamage{0, 1, 50}),
      EncodeMessage(TGamePause{1}),
      EncodeMessage(TWorldSeed{7, 9}),
      EncodeMessage(TStartWait{30000, 2}),
      EncodeMessage(snapshot),
      EncodeMessage(THarbourDealRequest{{{1, 0, 0, 4, 3, 10, 7}}}),
      EncodeMessage(THarbourDealRequest{{{1, 1, 0, 4, 3, 10, 7}}}),
      EncodeMessage(THarbourDealMade{{{1, 0, 0, 4, 3, 10, 7}}}),
      EncodeMessage(TMarketOfferRequest{{1, 3, 5, 9, 0}}),
      EncodeMessage(TMarketPurchaseRequest{{{1, 0, 2, 3, 10, 7}}}),
      EncodeMessage(TTradeRefused{1, 2, 3, 10, 3}),
      EncodeMessage(TTrainingRequest{1, 2, 11}),
      EncodeMessage(TTrainingCancelRequest{1, 2, 11}),
  };
}

// The create and destroy messages both carry 20 as their first value, so the second refers to what
// the first introduced.
inline std::vector<std::vector<uint8_t>> EverySystemMessage() {
  return {platform::EncodeSysCreatePlayer({20, 2, "Bernd", {}}), platform::EncodeSysDestroyPlayer(20, 1),
          platform::EncodeSysSessionLost()};
}
