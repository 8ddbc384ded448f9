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
#include "multiplayer/NetDispatch.h"
#include "multiplayer/NetRole.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SystemMessages.h"
#include "multiplayer/TrainingMessages.h"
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
  ResetTrainings();
  NetworkGame = 1;
  IsHost = host ? 1 : 0;
  GamePaused = 0;
  GameSpeed = 3;
  PlayerIds = {1, 2, 3, 4};
  NumRemotePlayers = 3;
  AllReady = 1;  // the game runs on every seat: the host takes their requests
  Transport.Sent.clear();
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  const auto frame = [](std::vector<uint8_t>& out, uint8_t flags, const std::vector<uint8_t>& record) {
    out.push_back(flags);
    out.push_back(static_cast<uint8_t>(record.size()));
    out.push_back(static_cast<uint8_t>(record.size() >> 8));
    out.insert(out.end(), record.begin(), record.end());
  };
  std::vector<uint8_t> all;
  int32_t n = 0;
  for (const auto& record : EveryNetRecord()) {
    for (uint8_t flags : {0x04, 0x05}) {
      std::vector<uint8_t> one;
      frame(one, flags, record);
      seeds.Add("record" + std::to_string(n++), one);
    }
    frame(all, 0x14, record);
  }
  for (const auto& message : EverySystemMessage()) frame(all, 0x03, message);
  seeds.Add("all", all);
  // Another player's property asked for by seat 1 (its Haupthaus and first figure
  // are the host's), requests of a member without a seat, and a client hearing a
  // host's record from seat 1.
  std::vector<uint8_t> foreign;
  const auto to = [&](uint8_t flags, const std::vector<uint8_t>& record) { frame(foreign, flags, record); };
  to(0x05, EncodeMessage(TDemolishBuildingRequest{1}));
  to(0x05, EncodeMessage(TReleaseFigureRequest{{1}}));
  for (int32_t i = 0; i < 20; ++i) to(0x05, EncodeMessage(TCreateFigureRequest{0, 40 + i, 40, 0, ftEroberer}));
  to(0x0D, EncodeMessage(TDemolishBuildingRequest{1}));
  to(0x0D, EncodeMessage(TPlayerLost{3}));
  to(0x0D, EncodeMessage(TGameSpeed{0}));
  to(0x04, EncodeMessage(TDemolishBuilding{1}));
  to(0x04, EncodeMessage(TGameSetup{}));
  seeds.Add("foreign", foreign);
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
