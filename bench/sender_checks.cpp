// What the host's and the clients' checks of a record's sender cost beside the
// step they guard: one step of a busy four-seat game, and the checks of a step's
// records (each client's requests on the host, the host's broadcasts on a client,
// the relay's filter). The counter `checkShare` is the checks' time as a share
// of the step's, in percent, measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/BusyWorld.h"
#include "multiplayer/BuildingMessages.h"
#include "multiplayer/FigureMessages.h"
#include "multiplayer/LevelMessages.h"
#include "multiplayer/NetRole.h"
#include "multiplayer/SenderRules.h"
#include "multiplayer/StandingMessages.h"
#include "simulation/SimulationStep.h"
#include "world/GameFlags.h"

namespace {

using TClock = std::chrono::steady_clock;

// A request decoded and checked against its sender, as the host's receiver does.
template <typename Request>
bool SenderMayAsk(int32_t senderId, const std::vector<uint8_t>& record) {
  const auto request = DecodeMessage<Request>(record);
  const int32_t seat = RequestSeat(senderId);
  return request && seat >= 0 && request->SentBy(seat);
}

int32_t CheckStepRecords(const std::vector<std::vector<uint8_t>>& requests,
                         const std::vector<std::vector<uint8_t>>& broadcasts) {
  int32_t taken = 0;
  for (int32_t seat = 1; seat < 4; ++seat) {
    const int32_t id = PlayerIds[static_cast<size_t>(seat)];
    taken += SenderMayAsk<TPlaceBuildingRequest>(id, requests[0]);
    taken += SenderMayAsk<TCreateFigureRequest>(id, requests[1]);
    taken += SenderMayAsk<TSetFigureDestinationRequest>(id, requests[2]);
    taken += SenderMayAsk<TReleaseFigureRequest>(id, requests[3]);
    taken += SenderMayAsk<TDemolishBuildingRequest>(id, requests[4]);
    taken += SenderMayAsk<TSetFigureTargetFigureRequest>(id, requests[5]);
    taken += SenderMayAsk<TPageLevelRequest>(id, requests[6]);
    taken += SenderMayAsk<TPlayerStandingRequest>(id, requests[7]);
    for (const auto& r : requests) taken += MemberMayRelay(r);
  }
  for (const auto& b : broadcasts) taken += SentByHost(PlayerIds[0], b);
  return taken;
}

void BM_SenderChecksBesideAFourSeatStep(benchmark::State& state) {
  BuildBusyWorld();
  NetworkGame = 0;  // the step itself as every machine runs it
  PlayerIds = {1, 2, 3, 4};
  const std::vector<std::vector<uint8_t>> requests = {
      EncodeMessage(TPlaceBuildingRequest{.X = 60, .Y = 60, .Player = 1, .Type = 1}),
      EncodeMessage(TCreateFigureRequest{0, 60, 60, 2, 1}),
      EncodeMessage(TSetFigureDestinationRequest{5, 70, 70}),
      EncodeMessage(TReleaseFigureRequest{{6}}),
      EncodeMessage(TDemolishBuildingRequest{7}),
      EncodeMessage(TSetFigureTargetFigureRequest{9, 80, 80}),
      EncodeMessage(TPageLevelRequest{0, 5, 1, 2}),
      EncodeMessage(TPlayerStandingRequest{3, 20, {}}),
  };
  const std::vector<std::vector<uint8_t>> broadcasts = {
      EncodeMessage(TDemolishBuilding{7}), EncodeMessage(TCreateFigure{5, 60, 60, 1, 1}),
      EncodeMessage(TSetFigureDestination{5, 70, 70}), EncodeMessage(TReleaseFigure{{6}})};
  TClock::duration stepTime{}, checkTime{};
  for (auto _ : state) {
    const auto a = TClock::now();
    RunSimulationTick();
    const auto b = TClock::now();
    benchmark::DoNotOptimize(CheckStepRecords(requests, broadcasts));
    const auto c = TClock::now();
    stepTime += b - a;
    checkTime += c - b;
  }
  state.counters["checkShare"] = 100.0 * std::chrono::duration<double>(checkTime).count() /
                                 std::max(std::chrono::duration<double>(stepTime).count(), 1e-12);
  PlayerIds = {0, 0, 0, 0};
}
BENCHMARK(BM_SenderChecksBesideAFourSeatStep)->Unit(benchmark::kMicrosecond);

}  // namespace
