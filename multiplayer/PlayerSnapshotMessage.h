#pragma once
// What only the machine that runs a player's own economy computes (inhabitants,
// standing, stocks, values, balances, production, the settings of its houses, the
// player's unlocked buildings and trainings and the output rates of its
// buildings), sent by that machine at a fixed
// rhythm so that every machine shows the same: 1032 to the host, which takes it
// only from the player's own machine and sends it on as 1033 to all. Money is not
// part of it: it changes only through the authority's money messages.
//
// 2,760 bytes: the player, then the record's words 0..18, 20, 22..23, 31..35 and
// 185..316 (159 words), then 40 building and 29 training unlock bytes, 3 spare,
// then the output rate of building slots 1..511 (taken for the player's own).
// The storage capacities, the church settings and the care and alcohol tax levels
// among the words are left as the receiver holds them: every machine applies the
// placements and removals that set the capacities, takes the church settings with
// the player's standing and the levels with the host's 1051.
#include <array>
#include <cstdint>

#include "multiplayer/NetMessage.h"
#include "world/WorldTypes.h"

constexpr int32_t SnapshotWords = 159;
constexpr int32_t SnapshotBuildingTypes = 40;
constexpr int32_t SnapshotTrainingTypes = 29;
// Steps between two snapshots of a player.
constexpr int32_t SnapshotRhythm = 25;

template <int32_t MessageCode>
struct TPlayerSnapshotOf {
  static constexpr int32_t Code = MessageCode;
  static constexpr size_t Size = 2760;
  int32_t Player = 0;
  std::array<int32_t, SnapshotWords> Words{};
  std::array<uint8_t, SnapshotBuildingTypes> BuildingUnlocks{};
  std::array<uint8_t, SnapshotTrainingTypes> TrainingUnlocks{};
  std::array<int32_t, BuildingSlots - 1> Rates{};
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Player);
    for (auto& w : m.Words) f.I32(w);
    f.Bytes(m.BuildingUnlocks);
    f.Bytes(m.TrainingUnlocks);
    f.Zeros(3);
    for (auto& r : m.Rates) f.I32(r);
  }
  bool Check() const;
};

struct TPlayerSnapshot : TPlayerSnapshotOf<NetPlayerSnapshot> {
  // The player as this machine holds it.
  static TPlayerSnapshot Current(int32_t player);
  // Every machine but the owner's takes it.
  void Apply() const;
};
using TPlayerSnapshotRequest = TPlayerSnapshotOf<NetPlayerSnapshotToHost>;

// The host's part: only the player's own machine may speak for it.
void ReceivePlayerSnapshotOnHost(int32_t senderId, const TPlayerSnapshotRequest& request);

// In a network game, every SnapshotRhythm steps: the local player's snapshot to
// the others (a client through the host). Nothing in a single game.
void SendPlayerSnapshotOnRhythm(int64_t step);
// The same at once, off the rhythm.
void SendOwnSnapshot();
