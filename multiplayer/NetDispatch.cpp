/*
 * Routes each received record by its code to the one handler that may take it on this machine. A
 * record first passes the sender check and may be held while a lockstep step is due; taking it
 * repeats the sender check, reads the code and picks a case. Small templates carry the shared
 * rules: clients apply broadcasts, the host decides speed and pause, and the host takes requests
 * from seated members. Codes without a case go on to the command receiver.
 */
#include "multiplayer/NetDispatch.h"

#include "multiplayer/ChatMessage.h"
#include "multiplayer/CommandReceiver.h"
#include "multiplayer/EdgeSpawnMessage.h"
#include "multiplayer/GameMessages.h"
#include "multiplayer/Lockstep.h"
#include "multiplayer/MarketMessages.h"
#include "multiplayer/MarketPurchaseMessages.h"
#include "multiplayer/MoneyMessages.h"
#include "multiplayer/MoveOrderMessage.h"
#include "multiplayer/NetRole.h"
#include "multiplayer/PlayerSnapshotMessage.h"
#include "multiplayer/SenderRules.h"
#include "multiplayer/SetupMessages.h"
#include "multiplayer/StartFigureMessage.h"
#include "multiplayer/TradeRequestMessages.h"
#include "multiplayer/TrainingMessages.h"
#include "platform/ByteStream.h"
#include "world/GameFlags.h"

namespace {

// A broadcast of the host, taken by clients: checked, then applied.
template <typename Message>
void ClientApplies(std::span<const uint8_t> record) {
  // These changes start on the host, so a copy that reaches it has no effect.
  if (IsHost) return;
  // Apply relies on Check: a move-order record with LastIndex 97 would otherwise run past its 97
  // entries, which end at index 96.
  if (const auto m = DecodeMessage<Message>(record); m && m->Check()) m->Apply();
}

// The speed and the pause: the host takes a seated client's change and sends it on.
template <typename Message>
void DecidedByHost(int32_t senderId, std::span<const uint8_t> record) {
  auto m = DecodeMessage<Message>(record);
  if (!m || !m->Check()) return;
  // The seat matters on the host alone; a client applies the message in the next branch without
  // looking at it.
  const int32_t seat = IsHost ? RequestSeat(senderId) : -1;
  if (!IsHost) {
    m->Apply();
  } else if (seat >= 0) {
    // The sender's seat overwrites the player in the record: a member in seat 2 that wrote 0 is
    // broadcast as 2. Messages without a Player field skip this at compile time.
    if constexpr (requires { m->Player; }) m->Player = seat;
    // Check runs again inside, now on the seat just written.
    ApplyAndBroadcast(*m);
  } else {
    RefuseRecord(senderId, Message::Code);
  }
}

// A client's request whose receiver on the host checks it against the sender's
// player; a member without a seat has nothing taken.
template <typename Request>
void FromClient(int32_t senderId, std::span<const uint8_t> record, void (*receive)(int32_t, const Request&)) {
  // On a client or outside a network game the record is dropped silently; a sender without a seat
  // is refused by name of the code instead.
  if (!IsHost || NetworkGame != 1) return;
  if (RequestSeat(senderId) < 0) return RefuseRecord(senderId, Request::Code);
  // Decoding proves size and code but not field values. The receiver has to call Check itself, as
  // the money receiver does before it uses the account.
  if (const auto m = DecodeMessage<Request>(record)) receive(senderId, *m);
}

// A client takes the host's records from the host only.
bool Admitted(int32_t senderId, std::span<const uint8_t> record) {
  // The host lets every sender through at this point, because its sender rules depend on the code
  // and are applied per case.
  if (IsHost || SentByHost(senderId, record)) return true;
  platform::TByteReader in(record);
  // Read only to name the code in the refusal. The reader is local, so later readers still start
  // at the first byte.
  RefuseRecord(senderId, in.I32());
  return false;
}

// A record of a fixed size whose receiver needs no fields.
template <typename Message>
bool Fits(std::span<const uint8_t> record) {
  // The decoded message is thrown away; what counts is that size and code match.
  return DecodeMessage<Message>(record).has_value();
}

}  // namespace

void ReceiveNetMessage(int32_t senderId, std::span<const uint8_t> record) {
  // Checked before it is held, so that nobody but the host fills the hold.
  if (!Admitted(senderId, record) || HoldWhileStepDue(senderId, record)) return;
  // Reached only by a record that was neither refused nor held.
  TakeNetMessage(senderId, record);
}

void TakeNetMessage(int32_t senderId, std::span<const uint8_t> record) {
  platform::TByteReader in(record);
  const int32_t code = in.I32();
  // The sender is checked again because this function can also be called directly, without
  // ReceiveNetMessage before it. A record too short to hold a code stops here, before the switch.
  if (!in.Ok() || !Admitted(senderId, record)) return;
  const bool host = IsHost != 0;
  switch (code) {
    case NetChat:
      ReceiveChat(senderId, record);
      return;
    case NetLockstepTick:
      // The tick is taken by clients and the acknowledgement by the host; on the other side each
      // is dropped without a refusal.
      if (!host && Fits<TLockstepTick>(record)) ReceiveLockstepTick();
      return;
    case NetLockstepAck:
      if (host && Fits<TLockstepAck>(record)) ReceiveLockstepAck(senderId);
      return;
    case NetStartGame:
      if (!host && Fits<TStartGame>(record)) ReceiveStartGame();
      return;
    case NetAllReady:
      if (!host && Fits<TAllReady>(record)) ReceiveAllReady();
      return;
    case NetReadyToHost:
      if (host && Fits<TReadyToHost>(record)) ReceiveReadyOnHost(senderId);
      return;
    case NetGameSetup:
      ClientApplies<TGameSetup>(record);
      return;
    case NetPlayerCount:
      ClientApplies<TPlayerCount>(record);
      return;
    case NetWorldSeed:
      if (const auto m = DecodeMessage<TWorldSeed>(record); m && !host) {
        // The seed is stored before the flag that announces it, so whoever sees the flag set finds
        // the seed in place.
        HostSeed = m->Seed();
        HostSeedKnown = 1;
      }
      return;
    case NetStartWait:
      ClientApplies<TStartWait>(record);
      return;
    case NetGameSpeed:
      DecidedByHost<TGameSpeed>(senderId, record);
      return;
    case NetPause:
      DecidedByHost<TGamePause>(senderId, record);
      return;
    case NetStartFigures:
      ClientApplies<TStartFigures>(record);
      return;
    case NetMoveOrders:
      ClientApplies<TMoveOrders>(record);
      return;
    case NetEdgeSpawns:
      ClientApplies<TEdgeSpawns>(record);
      return;
    case NetPlayerSnapshotToHost:
      if (const auto m = DecodeMessage<TPlayerSnapshotRequest>(record); m && host)
        ReceivePlayerSnapshotOnHost(senderId, *m);
      return;
    case NetPlayerSnapshot:
      ClientApplies<TPlayerSnapshot>(record);
      return;
    // A money request or a trade names an account or a player: the host checks it
    // against the sender.
    case NetCreditToHost:
      // The template argument also selects the overload: ReceiveMoneyRequestOnHost exists for
      // credits and for charges, and only the one taking a TCreditRequest fits here.
      FromClient<TCreditRequest>(senderId, record, ReceiveMoneyRequestOnHost);
      return;
    case NetChargeToHost:
      FromClient<TChargeRequest>(senderId, record, ReceiveMoneyRequestOnHost);
      return;
    case NetHarbourDealToHost:
      FromClient<THarbourDealRequest>(senderId, record, ReceiveHarbourDealOnHost);
      return;
    case NetMarketOfferToHost:
      FromClient<TMarketOfferRequest>(senderId, record, ReceiveMarketOfferOnHost);
      return;
    case NetPlayerStocksToHost:
      FromClient<TPlayerStocksRequest>(senderId, record, ReceivePlayerStocksOnHost);
      return;
    case NetTrainingToHost:
      FromClient<TTrainingRequest>(senderId, record, ReceiveTrainingOnHost);
      return;
    case NetTrainingCancelToHost:
      FromClient<TTrainingCancelRequest>(senderId, record, ReceiveTrainingCancelOnHost);
      return;
    case NetMarketPurchaseToHost:
      FromClient<TMarketPurchaseRequest>(senderId, record, ReceiveMarketPurchaseOnHost);
      return;
    default:
      // Everything without a case above lands here, for example NetPlaceBuildingToHost (100) or
      // NetCharge (1012). Only the code and the sender have been looked at so far, so size, side
      // and field checks are still to be made by the receiver.
      ReceiveCommandRecord(senderId, record);
  }
}
