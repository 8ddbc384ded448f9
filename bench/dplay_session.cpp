// A host and one client on loopback: the round trip of a small message (host to
// client and back, the lock-step tick and its answer) and the throughput of
// client-to-host messages of a lock-step size and of a whole offer board. Both
// ends and the relay are other threads, so the times are wall-clock times.
#include <benchmark/benchmark.h>

#include "tests/fixtures/LoopbackSession.h"

using namespace platform;

namespace {

// The layer's own capacity: no bound on what a member sends (a game keeps the defaults).
TDPlaySettings Unbounded() {
  TDPlaySettings s = loopback::Settings();
  s.MemberFramesPerSecond = s.MemberBytesPerSecond = 0;
  return s;
}

struct TPair {
  TDPlaySettings settings = Unbounded();
  TDirectPlay host{settings};
  TDirectPlay client{settings};
  DPID hostId = 0;
  DPID clientId = 0;
  std::vector<uint8_t> buffer = std::vector<uint8_t>(DPMaxMessageSize);
  TPair() {
    hostId = loopback::Host(host, 2);
    clientId = loopback::Join(client, host.HostPort(), "Bench");
    while (loopback::Next(host, 100)) {}
  }
  // Spins until a message is there (the measured path has no sleep in it).
  void Take(TDirectPlay& dp) {
    DPID from = 0, to = 0;
    for (;;) {
      uint32_t size = static_cast<uint32_t>(buffer.size());
      if (dp.Receive(from, to, DPRECEIVE_ALL, buffer.data(), size) == DP_OK) return;
    }
  }
};

void BM_RoundTrip(benchmark::State& state) {
  TPair pair;
  const uint8_t tick[12] = {110};
  for (auto _ : state) {
    pair.host.SendEx(pair.hostId, pair.clientId, DPSEND_GUARANTEED, tick, sizeof tick, 0, 0, 0, nullptr);
    pair.Take(pair.client);
    pair.client.SendEx(pair.clientId, pair.hostId, DPSEND_GUARANTEED, tick, sizeof tick, 0, 0, 0, nullptr);
    pair.Take(pair.host);
  }
}
BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MessagesPerSecond(benchmark::State& state) {
  TPair pair;
  const std::vector<uint8_t> message(static_cast<size_t>(state.range(0)), 1);
  constexpr int Batch = 1000;
  for (auto _ : state) {
    for (int i = 0; i < Batch; ++i)
      pair.client.SendEx(pair.clientId, pair.hostId, DPSEND_GUARANTEED | DPSEND_ASYNC, message.data(),
                         static_cast<uint32_t>(message.size()), 0, 0, 0, nullptr);
    for (int i = 0; i < Batch; ++i) pair.Take(pair.host);
  }
  state.SetItemsProcessed(state.iterations() * Batch);
  state.SetBytesProcessed(state.iterations() * Batch * static_cast<int64_t>(message.size()));
}
BENCHMARK(BM_MessagesPerSecond)->Arg(12)->Arg(4828)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
