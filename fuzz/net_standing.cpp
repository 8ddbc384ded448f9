// A player's standing and church settings as a network record brings them (1024 to
// the host, 1025 to the others): a record is taken whole or not at all, never
// leaves a value out of its range, and touches nothing but the player it names
// (of a client's own player, only the church settings the host sends back).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/WorldState.h"
#include "multiplayer/CommandReceiver.h"
#include "multiplayer/StandingMessages.h"
#include "world/GameFlags.h"

namespace {

// The input: byte 0 chooses the machine (even: host) and the code, the rest is
// the record after its code.
std::vector<uint8_t> Record(std::span<const uint8_t> input) {
  const int32_t code = input[0] & 2 ? NetPlayerStanding : NetPlayerStandingToHost;
  std::vector<uint8_t> record(4);
  std::memcpy(record.data(), &code, 4);
  record.insert(record.end(), input.begin() + 1, input.end());
  return record;
}

void Fail(const char* what) {
  std::fprintf(stderr, "standing record: %s\n", what);
  std::abort();
}

TRecordingTransport& Transport() {
  static TRecordingTransport transport;
  return transport;
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  auto seed = [&](uint8_t selector, const std::vector<uint8_t>& record) {
    std::vector<uint8_t> input = {selector};
    input.insert(input.end(), record.begin() + 4, record.end());
    seeds.Add("standing" + std::to_string(seeds.Count()), input);
  };
  seed(0, EncodeMessage(TPlayerStandingRequest{1, 30, {0, 1, 2, 3}}));
  seed(3, EncodeMessage(TPlayerStanding{2, 46, {3, 3, 0, 1}}));
  seed(2, EncodeMessage(TPlayerStanding{0, 12, {}}));  // the local player's own
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TWorldState world = [] {
    SetNetTransport(&Transport());
    PlayerIds = {1, 2, 3, 4};
    for (int32_t p = 0; p < MaxPlayers; ++p) Players[p].Standing = 24;
    return TWorldState();
  }();
  if (size == 0) return 0;
  world.Restore();
  Transport().Sent.clear();
  NetworkGame = 1;
  IsHost = (data[0] & 1) == 0;
  const auto record = Record(std::span<const uint8_t>(data, size));
  const TPlayerRecord before[MaxPlayers] = {Players[0], Players[1], Players[2], Players[3]};
  ReceiveCommandRecord(PlayerIds[IsHost ? 1 : 0], record);  // seat 1, or the host

  int32_t changed = 0;
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    const TPlayerRecord& now = Players[p];
    if (std::memcmp(&now, &before[p], sizeof now) == 0) continue;
    ++changed;
    if (p == GameState.LocalPlayer) {
      // A client takes its own church settings back from the host, never its
      // standing, and nothing of its own comes from a member on the host.
      TPlayerRecord kept = now;
      if (!IsHost) std::copy(std::begin(before[p].ChurchSettings), std::end(before[p].ChurchSettings),
                             std::begin(kept.ChurchSettings));
      if (std::memcmp(&kept, &before[p], sizeof kept) != 0) Fail("the local player's own values were overwritten");
    }
    if (now.Standing < 0 || now.Standing > 46) Fail("standing out of range");
    for (int32_t c : now.ChurchSettings)
      if (c < 0 || c > 3) Fail("church setting out of range");
  }
  if (changed > 1) Fail("more than one player changed");
  if (Transport().Sent.size() > 1) Fail("more than one record sent on");
  if (!Transport().Sent.empty()) {
    const auto sent = DecodeMessage<TPlayerStanding>(Transport().Sent[0].Bytes);
    if (!IsHost || !sent || !sent->Check() || sent->Player == GameState.LocalPlayer)
      Fail("a record sent on that no machine should take");
  }
  world.Restore();
  if (!world.Unchanged()) Fail("the world did not come back");
  return 0;
}
