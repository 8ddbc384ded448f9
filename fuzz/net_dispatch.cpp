// Records from the network through the dispatcher into a running world, as the
// host or as a client, mixed with session messages and lockstep ticks: a hostile
// peer can neither crash the receiver nor reach past a list, a slot or the map.
//
// Input: frames of [flags][size, 16 bits][record]; flags bit 0 this machine hosts,
// bit 1 a session message, bits 2..3 the sender (players 1..3 or a stranger),
// bit 4 a lockstep step boundary after the frame.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/NetRecords.h"
#include "fuzz/WorldState.h"
#include "multiplayer/Lockstep.h"
#include "multiplayer/MoneyMessages.h"
#include "multiplayer/NetDispatch.h"
#include "multiplayer/NetRole.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SystemMessages.h"
#include "shell/GameBindings.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"
#include "world/GameFlags.h"
#include "world/NewGame.h"
#include "world/ViewState.h"

namespace {

TRecordingTransport Transport;

struct TRun {
  TWorldState World;
  TViewState View = ViewState;
};

const TRun& Start() {
  static const TRun* run = [] {
    const std::string home = FuzzScratchFolder();
    std::filesystem::create_directories(home + "/MAP");
    setenv("ZAV_HOME", home.c_str(), 1);
    setenv("ZAV_WINDIR", home.c_str(), 1);
    BindGameOutcalls();
    ResetPanelLinks();
    if (!WriteScenarioMap(home + "/MAP/World21.map", *GenerateSampleMap(21), nullptr)) std::abort();
    TNewGameSetup setup;
    setup.LastPlayerIndex = 3;
    setup.MapName = "World21";
    setup.Seed = 99;
    if (!StartNewGame(setup)) std::abort();
    SetNetTransport(&Transport);
    return new TRun;
  }();
  return *run;
}

void ResetNetwork(bool host) {
  ResetNetSetupState();
  ResetLockstepQueue();
  ResetMoneyTransfers();
  NetworkGame = 1;
  IsHost = host ? 1 : 0;
  GamePaused = 0;
  GameSpeed = 3;
  PlayerIds = {1, 2, 3, 4};
  NumRemotePlayers = 3;
  Transport.Sent.clear();
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  std::vector<uint8_t> all;
  auto add = [&](uint8_t flags, const std::vector<uint8_t>& record) {
    all.push_back(flags);
    all.push_back(static_cast<uint8_t>(record.size()));
    all.push_back(static_cast<uint8_t>(record.size() >> 8));
    all.insert(all.end(), record.begin(), record.end());
  };
  int32_t n = 0;
  for (const auto& record : EveryNetRecord()) {
    for (uint8_t flags : {0x04, 0x05}) {
      std::vector<uint8_t> one;
      one.push_back(flags);
      one.push_back(static_cast<uint8_t>(record.size()));
      one.push_back(static_cast<uint8_t>(record.size() >> 8));
      one.insert(one.end(), record.begin(), record.end());
      seeds.Add("record" + std::to_string(n++), one);
    }
    add(0x14, record);
  }
  for (const auto& message : EverySystemMessage()) add(0x03, message);
  seeds.Add("all", all);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TRun& run = Start();
  run.World.Restore();
  ViewState = run.View;
  ResetNetwork(size > 0 && (data[0] & 1) != 0);
  NetWorldStarted();
  static constexpr int32_t Senders[4] = {1, 2, 3, 999};
  size_t at = 0;
  while (at + 3 <= size) {
    const uint8_t flags = data[at];
    const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
    const std::span<const uint8_t> record(data + at + 3, length);
    at += 3 + length;
    IsHost = (flags & 1) != 0;
    if (flags & 2)
      ReceiveSystemMessage(record);
    else
      ReceiveNetMessage(Senders[(flags >> 2) & 3], record);
    if ((flags & 0x10) && TakeLockstepTick()) FinishLockstepTick();
  }
  EndHostStep();
  NetworkGame = 0;
  IsHost = 0;
  return 0;
}
