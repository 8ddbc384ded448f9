// Player-command records as a peer sends them, received over a game in play on the
// host (requests) and on a client (the host's broadcasts). A record may change the
// world only as its checks allow: after it, a saved game of the world still loads,
// and a record that is no command changes nothing. The first byte of an input
// chooses the side (bit 0) and the sender (bits 1..2: on the host seat 1, 2, 3 or
// a member without a seat; on a client the host, seat 2, seat 3 or a stranger),
// the rest is the record.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "fuzz/LiveWorldSaves.h"
#include "fuzz/SavedGameWorld.h"
#include "multiplayer/BuildingMessages.h"
#include "multiplayer/CommandReceiver.h"
#include "multiplayer/DefenceDamageMessage.h"
#include "multiplayer/DepositMessages.h"
#include "multiplayer/FigureMessages.h"
#include "multiplayer/GameMessages.h"
#include "multiplayer/LevelMessages.h"
#include "multiplayer/MarketMessages.h"
#include "multiplayer/MarketPurchaseMessages.h"
#include "multiplayer/MoneyMessages.h"
#include "multiplayer/TradeRequestMessages.h"
#include "multiplayer/TradeTableMessages.h"
#include "simulation/EndTests.h"
#include "world/GameFlags.h"
#include "world/PanelLinks.h"

namespace {

constexpr uint8_t OnHost = 1, OnClient = 0;

TRecordingTransport& Transport() {
  static TRecordingTransport transport;
  return transport;
}

template <typename Message>
void AddSeed(TSeedWriter& seeds, const char* name, uint8_t side, const Message& message = {}) {
  std::vector<uint8_t> input{side};
  const std::vector<uint8_t> record = EncodeMessage(message);
  input.insert(input.end(), record.begin(), record.end());
  seeds.Add(std::string(name) + (side == OnHost ? "-host" : "-client"), input);
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  SavedGameWorld();
  AddSeed<TPlaceBuildingRequest>(seeds, "place-building", OnHost);
  AddSeed<TPlaceBuilding>(seeds, "place-building", OnClient);
  AddSeed<TCreateFigure>(seeds, "create-figure", OnClient);
  AddSeed<TCreateFigureRequest>(seeds, "create-figure", OnHost);
  AddSeed<TSetFigureDestination>(seeds, "destination", OnClient);
  AddSeed<TSetFigureDestinationRequest>(seeds, "destination", OnHost);
  AddSeed<TReleaseFigureRequest>(seeds, "release", OnHost);
  AddSeed<TReleaseFigure>(seeds, "release", OnClient);
  AddSeed<TDemolishBuildingRequest>(seeds, "demolish", OnHost);
  AddSeed<TDemolishBuilding>(seeds, "demolish", OnClient);
  AddSeed<TPlayerLost>(seeds, "lost", OnClient, TPlayerLost{lrGoalOfPlayer0 + 2});
  // Requests for what belongs to another player (the host's, seat 0), and from a
  // member without a seat (sender 3): each is refused.
  AddSeed(seeds, "demolish-foreign", OnHost, TDemolishBuildingRequest{1});
  AddSeed(seeds, "release-foreign", OnHost, TReleaseFigureRequest{{1}});
  AddSeed(seeds, "create-foreign", OnHost, TCreateFigureRequest{0, 60, 60, 0, 1});
  AddSeed(seeds, "place-foreign", OnHost, TPlaceBuildingRequest{.X = 60, .Y = 60, .Player = 0, .Type = 1});
  AddSeed(seeds, "destination-foreign", OnHost, TSetFigureDestinationRequest{1, 60, 60});
  AddSeed(seeds, "level-foreign", OnHost, TPageLevelRequest{0, 1, 0, 2});
  AddSeed(seeds, "demolish-seatless", OnHost | 6, TDemolishBuildingRequest{1});
  AddSeed(seeds, "lost-seatless", OnHost | 6, TPlayerLost{3});
  AddSeed(seeds, "broadcast-stranger", OnClient | 6, TDemolishBuilding{1});
  AddSeed<TSetFigureTargetBuildingRequest>(seeds, "target-building", OnHost);
  AddSeed<TSetFigureTargetBuilding>(seeds, "target-building", OnClient);
  AddSeed<TSetFigureTargetFigureRequest>(seeds, "target-figure", OnHost);
  AddSeed<TSetFigureTargetFigure>(seeds, "target-figure", OnClient);
  AddSeed<TWeather>(seeds, "weather", OnClient);
  AddSeed<TCreditRequest>(seeds, "credit", OnHost);
  AddSeed<TChargeRequest>(seeds, "charge", OnHost);
  AddSeed<TCharge>(seeds, "charge", OnClient);
  AddSeed<TCredit>(seeds, "credit", OnClient);
  AddSeed<TOfferBoardTable>(seeds, "offer-board", OnClient);
  AddSeed<THarbourSellTable>(seeds, "harbour-sell", OnClient);
  AddSeed<THarbourBuyTable>(seeds, "harbour-buy", OnClient);
  AddSeed<TMarketPrices>(seeds, "prices", OnClient);
  AddSeed<TPlayerStocks>(seeds, "stocks", OnClient);
  AddSeed<TDefenceDamage>(seeds, "defence-damage", OnClient);
  AddSeed<TMarkDepositRequest>(seeds, "deposit", OnHost);
  AddSeed<TMarkDeposit>(seeds, "deposit", OnClient);
  AddSeed(seeds, "market-purchase", OnClient, TMarketPurchaseMade{{{1, 0, 2, 3, 10, 7}}});
  AddSeed<TPageLevelRequest>(seeds, "page-level", OnHost, TPageLevelRequest{0, 1, 1, 2});
  AddSeed<TPageLevelChange>(seeds, "page-level", OnClient, TPageLevelChange{2, 1477, 0, 3});
  AddSeed(seeds, "harbour-deal", OnClient, THarbourDealMade{{{1, 0, 0, 4, 3, 10, 7}}});
  AddSeed(seeds, "trade-refused", OnClient, TTradeRefused{1, 2, 3, 10, 3});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  RestoreSavedGameWorld();
  Transport().Sent.clear();
  SetNetTransport(&Transport());
  PlayerIds = {1, 2, 3, 4};
  NetworkGame = 1;
  IsHost = data[0] & 1;
  const int32_t senders[2][4] = {{PlayerIds[0], PlayerIds[2], PlayerIds[3], 999},
                                 {PlayerIds[1], PlayerIds[2], PlayerIds[3], 999}};
  const int32_t sender = senders[IsHost][(data[0] >> 1) & 3];
  const bool command = ReceiveCommandRecord(sender, std::span<const uint8_t>(data + 1, size - 1));
  NetworkGame = IsHost = 0;  // as the copy has them
  std::string error;
  if (!command) {
    if (const std::string changed = SavedGameWorldDifference(); !changed.empty()) {
      std::fprintf(stderr, "a record that is no command changed the world at %s\n", changed.c_str());
      std::abort();
    }
  } else if (!LiveWorldSaves(&error)) {
    std::fprintf(stderr, "a received record left a world no saved game takes: %s\n", error.c_str());
    std::abort();
  }
  return 0;
}
