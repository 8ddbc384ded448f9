#include "multiplayer/CommandReceiver.h"

#include "multiplayer/BuildingMessages.h"
#include "multiplayer/ContractMessages.h"
#include "multiplayer/DefenceDamageMessage.h"
#include "multiplayer/DepositMessages.h"
#include "multiplayer/FigureMessages.h"
#include "multiplayer/GameMessages.h"
#include "multiplayer/LevelMessages.h"
#include "multiplayer/MarketMessages.h"
#include "multiplayer/MarketPurchaseMessages.h"
#include "multiplayer/MoneyMessages.h"
#include "multiplayer/NetRole.h"
#include "multiplayer/StandingMessages.h"
#include "multiplayer/TradeRequestMessages.h"
#include "multiplayer/TradeTableMessages.h"
#include "platform/ByteStream.h"
#include "world/GameFlags.h"

namespace {

enum class TTaker { Host, Others, Any };

struct TReceiver {
  int32_t Code;
  size_t Size;
  TTaker Taker;
  void (*Take)(std::span<const uint8_t> record);
};

// A broadcast of the host: checked, then applied.
template <typename Message>
TReceiver Broadcast() {
  return {Message::Code, Message::Size, TTaker::Others, [](std::span<const uint8_t> record) {
            if (const auto change = DecodeMessage<Message>(record)) ApplyChange(*change);
          }};
}

// A client's request: the host checks it, applies it and broadcasts the change.
template <typename Message>
TReceiver Request() {
  return {Message::Code, Message::Size, TTaker::Host, [](std::span<const uint8_t> record) {
            if (const auto request = DecodeMessage<Message>(record)) ReceiveRequestOnHost(*request);
          }};
}

const TReceiver Receivers[] = {
    Request<TPlaceBuildingRequest>(),
    Broadcast<TPlaceBuilding>(),
    Broadcast<TCreateFigure>(),
    Request<TCreateFigureRequest>(),
    Broadcast<TSetFigureDestination>(),
    Request<TSetFigureDestinationRequest>(),
    Request<TReleaseFigureRequest>(),
    Broadcast<TReleaseFigure>(),
    Request<TDemolishBuildingRequest>(),
    Broadcast<TDemolishBuilding>(),
    {TPlayerLost::Code, TPlayerLost::Size, TTaker::Any,
     [](std::span<const uint8_t> record) {
       if (const auto lost = DecodeMessage<TPlayerLost>(record)) ApplyChange(*lost);
     }},
    Request<TSetFigureTargetBuildingRequest>(),
    Broadcast<TSetFigureTargetBuilding>(),
    Request<TSetFigureTargetFigureRequest>(),
    Broadcast<TSetFigureTargetFigure>(),
    Broadcast<TWeather>(),
    Broadcast<TCharge>(),
    Broadcast<TCredit>(),
    Broadcast<TOfferBoardTable>(),
    Broadcast<THarbourSellTable>(),
    Broadcast<THarbourBuyTable>(),
    Request<TOfferBoardRequest>(),
    Request<THarbourSellRequest>(),
    Request<THarbourBuyRequest>(),
    Broadcast<TMarketPrices>(),
    Broadcast<TPlayerStocks>(),
    Broadcast<TDefenceDamage>(),
    Request<TTradeContractsRequest>(),
    Broadcast<TTradeContracts>(),
    Request<TPlayerStandingRequest>(),
    Broadcast<TPlayerStanding>(),
    Request<TMarkDepositRequest>(),
    Broadcast<TMarkDeposit>(),
    Broadcast<TMarketPurchaseMade>(),
    Request<TPageLevelRequest>(),
    Broadcast<TPageLevelChange>(),
    Broadcast<THarbourDealMade>(),
    Broadcast<TTradeRefused>(),
};

}  // namespace

bool ReceiveCommandRecord(std::span<const uint8_t> record) {
  platform::TByteReader in(record);
  const int32_t code = in.I32();
  if (!in.Ok()) return false;
  for (const TReceiver& receiver : Receivers) {
    if (receiver.Code != code) continue;
    if (record.size() != receiver.Size || NetworkGame != 1) return true;
    // Requests go to the host only; broadcasts come from the host itself.
    const bool host = IsHost != 0;
    if (receiver.Taker == TTaker::Any || (receiver.Taker == TTaker::Host) == host) receiver.Take(record);
    return true;
  }
  return false;
}
