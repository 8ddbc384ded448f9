/*
 * Matches an incoming record to a row of one table by the code in its first four bytes, then runs
 * that row's handler if this machine's role may take it. Broadcast rows decode a change and apply
 * it on clients; request rows turn the sender's id into a seat and pass both to the host's
 * handling. Handlers answer false only for a sender overstepping its rights, and the receiver then
 * refuses the record.
 */
#include "multiplayer/CommandReceiver.h"

#include "multiplayer/BuildingMessages.h"
#include "multiplayer/ContractMessages.h"
#include "multiplayer/Defeats.h"
#include "multiplayer/DefenceDamageMessage.h"
#include "multiplayer/DepositMessages.h"
#include "multiplayer/FigureMessages.h"
#include "multiplayer/GameMessages.h"
#include "multiplayer/LevelMessages.h"
#include "multiplayer/MarketMessages.h"
#include "multiplayer/MarketPurchaseMessages.h"
#include "multiplayer/MoneyMessages.h"
#include "multiplayer/NetRole.h"
#include "multiplayer/SenderRules.h"
#include "multiplayer/StandingMessages.h"
#include "multiplayer/TradeRequestMessages.h"
#include "multiplayer/TradeTableMessages.h"
#include "multiplayer/TrainingMessages.h"
#include "platform/ByteStream.h"
#include "world/GameFlags.h"

namespace {

// Which role takes a row: the host, every machine but the host, or both.
enum class TTaker { Host, Others, Any };

struct TReceiver {
  int32_t Code;
  size_t Size;
  TTaker Taker;
  // False when the sender may not send what the record says.
  bool (*Take)(int32_t senderId, std::span<const uint8_t> record);
};

// A broadcast of the host (the dispatcher lets only the host's through): checked,
// then applied.
template <typename Message>
TReceiver Broadcast() {
  return {Message::Code, Message::Size, TTaker::Others, [](int32_t, std::span<const uint8_t> record) {
            // A record that does not decode changes nothing, yet still counts as taken, so its
            // sender is not refused.
            if (const auto change = DecodeMessage<Message>(record)) ApplyChange(*change);
            return true;
          }};
}

// A client's request: the host checks it against its sender, applies it and
// broadcasts the change.
template <typename Message>
TReceiver Request() {
  return {Message::Code, Message::Size, TTaker::Host, [](int32_t senderId, std::span<const uint8_t> record) {
            const auto request = DecodeMessage<Message>(record);
            // The short circuit keeps an undecodable request away from the host's handling and
            // from a refusal; only a false from that handling marks an overstepping sender.
            return !request || ReceiveRequestOnHost(RequestSeat(senderId), *request);
          }};
}

// Searched from the top, and the first row with the record's code decides.
const TReceiver Receivers[] = {
    Request<TPlaceBuildingRequest>(),
    Broadcast<TPlaceBuilding>(),
    Broadcast<TCreateFigure>(),
    {TCreateFigureRequest::Code, TCreateFigureRequest::Size, TTaker::Host,
     [](int32_t senderId, std::span<const uint8_t> record) {
       const auto request = DecodeMessage<TCreateFigureRequest>(record);
       // Has its own row because it goes to ReceiveTrainedFigureOnHost instead of the common
       // request handling.
       return !request || ReceiveTrainedFigureOnHost(RequestSeat(senderId), *request);
     }},
    Broadcast<TSetFigureDestination>(),
    Request<TSetFigureDestinationRequest>(),
    Request<TReleaseFigureRequest>(),
    Broadcast<TReleaseFigure>(),
    Request<TDemolishBuildingRequest>(),
    Broadcast<TDemolishBuilding>(),
    {TPlayerLost::Code, TPlayerLost::Size, TTaker::Any,
     [](int32_t senderId, std::span<const uint8_t> record) {
       const auto lost = DecodeMessage<TPlayerLost>(record);
       // Open to both roles, since ReceiveDefeat itself separates a client's news from a claim
       // made to the host.
       return !lost || ReceiveDefeat(senderId, *lost);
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

bool ReceiveCommandRecord(int32_t senderId, std::span<const uint8_t> record) {
  platform::TByteReader in(record);
  const int32_t code = in.I32();
  // A record too short to hold a code is left to the other receivers.
  if (!in.Ok()) return false;
  for (const TReceiver& receiver : Receivers) {
    if (receiver.Code != code) continue;
    // The code is known, so the record is claimed with true even though it is dropped here without
    // a refusal.
    if (record.size() != receiver.Size || NetworkGame != 1) return true;
    // Requests go to the host only; broadcasts come from the host itself.
    const bool host = IsHost != 0;
    // On the host a Host row gives true == true and an Others row false == true; on a client the
    // two results swap.
    const bool taken = receiver.Taker == TTaker::Any || (receiver.Taker == TTaker::Host) == host;
    // Take does not run when the role is wrong, so a misdirected record is refused before it is
    // decoded.
    if (!taken || !receiver.Take(senderId, record)) RefuseRecord(senderId, code);
    return true;
  }
  return false;
}
