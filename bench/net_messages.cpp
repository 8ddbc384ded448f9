// The receive side of the network game: a record through the dispatcher on a
// client (the checked decode and the apply of a money change and of a whole offer
// board), the player snapshot written and read, and the hash of the state every
// machine must hold alike (taken at every check of the convergence test).
#include <benchmark/benchmark.h>

#include "multiplayer/Lockstep.h"
#include "multiplayer/MoneyMessages.h"
#include "multiplayer/NetDispatch.h"
#include "multiplayer/NetState.h"
#include "multiplayer/PlayerSnapshotMessage.h"
#include "multiplayer/SharedStateHash.h"
#include "multiplayer/TradeTableMessages.h"
#include "world/GameFlags.h"

namespace {

struct TClient {
  TClient() {
    NetworkGame = 1;
    IsHost = 0;
    PlayerIds = {1, 2, 0, 0};
    ResetLockstepQueue();
    NetWorldStarted();
  }
  ~TClient() {
    NetworkGame = 0;
    PlayerIds = {0, 0, 0, 0};
  }
};

void BM_DispatchMoneyChange(benchmark::State& state) {
  TClient client;
  const auto record = EncodeMessage(TCredit{1, 1});
  for (auto _ : state) ReceiveNetMessage(1, record);
}
BENCHMARK(BM_DispatchMoneyChange);

void BM_DispatchOfferBoard(benchmark::State& state) {
  TClient client;
  const auto record = EncodeMessage(TOfferBoardTable{});
  for (auto _ : state) ReceiveNetMessage(1, record);
}
BENCHMARK(BM_DispatchOfferBoard);

void BM_PlayerSnapshotRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    const auto record = EncodeMessage(TPlayerSnapshot::Current(1));
    benchmark::DoNotOptimize(DecodeMessage<TPlayerSnapshot>(record));
  }
}
BENCHMARK(BM_PlayerSnapshotRoundTrip);

void BM_SharedStateHash(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SharedStateHash());
}
BENCHMARK(BM_SharedStateHash)->Unit(benchmark::kMicrosecond);

}  // namespace
