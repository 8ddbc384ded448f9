// One network record through every message's checking reader and check, as the
// dispatcher reads it before anything is applied: no input may read past the
// record or be taken with a field out of its range.
#include <cstdlib>

#include "fuzz/FuzzTarget.h"
#include "fuzz/NetRecords.h"

namespace {

// The comma fold calls one lambda per type, in the order of the list, on the same bytes. A type
// that refuses the record does not stop the ones after it.
template <typename... Messages>
void DecodeAs(std::span<const uint8_t> record) {
  (
      [&] {
        if (const auto m = DecodeMessage<Messages>(record)) {
          // An accepted record is encoded again and must come out exactly as long as its type's
          // Size. Only the length is compared, not the content.
          if (EncodeMessage(*m).size() != Messages::Size) std::abort();
          // Types without a Check drop this call at compile time. The result is discarded because
          // false is a proper answer for a bad field; the call only has to run without a fault.
          if constexpr (requires { m->Check(); }) (void)m->Check();
        }
      }(),
      ...);
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  // The number runs on through both loops: after 50 network records the first system message would
  // be system50.
  int32_t n = 0;
  for (const auto& record : EveryNetRecord()) seeds.Add("record" + std::to_string(n++), record);
  for (const auto& message : EverySystemMessage()) seeds.Add("system" + std::to_string(n++), message);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> record(data, size);
  // A message type is exercised here only if it stands in this list, so a new one has to be added
  // by hand.
  DecodeAs<TPlaceBuildingRequest, TPlaceBuilding, TCreateFigure, TCreateFigureRequest, TSetFigureDestination,
           TSetFigureDestinationRequest, TReleaseFigureRequest, TReleaseFigure, TDemolishBuildingRequest,
           TDemolishBuilding, TLockstepTick, TLockstepAck, TPlayerLost, TSetFigureTargetBuildingRequest,
           TSetFigureTargetBuilding, TSetFigureTargetFigureRequest, TSetFigureTargetFigure, TStartGame, TAllReady,
           TReadyToHost, TGameSetup, TPlayerCount, TGameSpeed, TStartFigures, TMoveOrders, TEdgeSpawns, TWeather,
           TCreditRequest, TChargeRequest, TCharge, TCredit, TOfferBoardTable, THarbourSellTable, THarbourBuyTable,
           TOfferBoardRequest, THarbourSellRequest, THarbourBuyRequest, TMarketPrices, TPlayerStocks,
           TPlayerStocksRequest, TDefenceDamage, TGamePause, TWorldSeed, TStartWait, TPlayerSnapshot, TPlayerSnapshotRequest,
           THarbourDealRequest, THarbourDealMade, TMarketOfferRequest, TTradeRefused, TTrainingRequest,
           TTrainingCancelRequest>(record);
  // A refused chat record gives no text and passes; a text of exactly ChatTextLimit passes too,
  // and one longer aborts.
  if (const auto text = DecodeChat(record); text && text->size() > ChatTextLimit) std::abort();
  (void)platform::DecodeSysCreatePlayer(record);
  (void)platform::SysMessagePlayerId(record);
  return 0;
}
