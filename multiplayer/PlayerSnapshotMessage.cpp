#include "multiplayer/PlayerSnapshotMessage.h"

#include <cstddef>
#include <cstring>

#include "multiplayer/Defeats.h"
#include "multiplayer/NetRole.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SenderRules.h"
#include "world/GameFlags.h"
#include "world/PageLevels.h"
#include "world/WorldData.h"

namespace {

struct TWordRange {
  int32_t First, Last;
};
constexpr TWordRange SnapshotRanges[] = {{0, 18}, {20, 20}, {22, 23}, {31, 35}, {185, 316}};

int32_t* RecordWords(int32_t player) { return reinterpret_cast<int32_t*>(&Players[player]); }

template <typename Visit>
void ForEachWord(Visit visit) {
  size_t k = 0;
  for (const TWordRange& r : SnapshotRanges)
    for (int32_t w = r.First; w <= r.Last; ++w) visit(k++, w);
}

static_assert(sizeof(TPlayerRecord) == 317 * 4);
static_assert(offsetof(TPlayerRecord, HospitalCare) / 4 == PlayerCareField);
static_assert(offsetof(TPlayerRecord, AlcoholTaxLevel) / 4 == PlayerAlcoholTaxField);

// The request and the broadcast carry the same fields under two codes.
template <typename From, typename To>
void CopySnapshot(const From& from, To& to) {
  to.Player = from.Player;
  to.Words = from.Words;
  to.BuildingUnlocks = from.BuildingUnlocks;
  to.TrainingUnlocks = from.TrainingUnlocks;
  to.Rates = from.Rates;
}

}  // namespace

template <int32_t MessageCode>
bool TPlayerSnapshotOf<MessageCode>::Check() const {
  if (!IsPlayerIndex(Player)) return false;
  for (uint8_t b : BuildingUnlocks)
    if (b > 1) return false;
  for (uint8_t t : TrainingUnlocks)
    if (t > 1) return false;
  return true;
}
template struct TPlayerSnapshotOf<NetPlayerSnapshot>;
template struct TPlayerSnapshotOf<NetPlayerSnapshotToHost>;

TPlayerSnapshot TPlayerSnapshot::Current(int32_t player) {
  TPlayerSnapshot m;
  m.Player = player;
  if (!IsPlayerIndex(player)) return m;
  const int32_t* words = RecordWords(player);
  ForEachWord([&](size_t k, int32_t w) { m.Words[k] = words[w]; });
  for (int32_t t = 0; t < SnapshotBuildingTypes; ++t)
    m.BuildingUnlocks[t] = GameState.BuildingUnlocked[t][player] ? 1 : 0;
  for (int32_t t = 0; t < SnapshotTrainingTypes; ++t)
    m.TrainingUnlocks[t] = GameState.TrainingUnlocked[t][player] ? 1 : 0;
  for (int32_t slot = 1; slot < BuildingSlots; ++slot)
    if (Buildings[slot].Owner == player) m.Rates[static_cast<size_t>(slot - 1)] = Buildings[slot].OutputRate;
  return m;
}

void TPlayerSnapshot::Apply() const {
  // The owner's own values have moved on since it sent them.
  if (Player == GameState.LocalPlayer) return;
  int32_t* words = RecordWords(Player);
  // The storage capacities follow the placements and removals, which every machine
  // applies alike; the owner may have taken its snapshot before the host's removal
  // of one of its buildings reached it, and its older capacity would stand here
  // until its next snapshot. The church settings travel with the standing, which
  // every machine takes at the same step. The care and alcohol tax levels change
  // only by the host's 1051, which every machine, the owner too, takes at the same
  // step: an owner's snapshot taken before the host's answer reached it would put
  // the old level back here until its next one.
  constexpr int32_t FirstCapacity = offsetof(TPlayerRecord, StorageCapacity) / 4;
  constexpr int32_t FirstChurch = offsetof(TPlayerRecord, ChurchSettings) / 4;
  const auto kept = [](int32_t w) {
    return (w >= FirstCapacity && w < FirstCapacity + GoodsCount) ||
           (w >= FirstChurch && w < FirstChurch + static_cast<int32_t>(sizeof(TPlayerRecord::ChurchSettings) / 4)) ||
           w == PlayerCareField || w == PlayerAlcoholTaxField;
  };
  ForEachWord([&](size_t k, int32_t w) {
    if (!kept(w)) words[w] = Words[k];
  });
  for (int32_t t = 0; t < SnapshotBuildingTypes; ++t) GameState.BuildingUnlocked[t][Player] = BuildingUnlocks[t];
  for (int32_t t = 0; t < SnapshotTrainingTypes; ++t) GameState.TrainingUnlocked[t][Player] = TrainingUnlocks[t];
  for (int32_t slot = 1; slot < BuildingSlots; ++slot)
    if (Buildings[slot].Owner == Player) Buildings[slot].OutputRate = Rates[static_cast<size_t>(slot - 1)];
}

void ReceivePlayerSnapshotOnHost(int32_t senderId, const TPlayerSnapshotRequest& request) {
  if (!request.Check()) return;
  if (RequestSeat(senderId) != request.Player) return RefuseRecord(senderId, TPlayerSnapshotRequest::Code);
  TPlayerSnapshot change;
  CopySnapshot(request, change);
  change.Apply();
  SendToAll(change);
  RetestWinClaimOnSnapshot(request.Player);
}

void SendPlayerSnapshotOnRhythm(int64_t step) {
  if (step % SnapshotRhythm == 0) SendOwnSnapshot();
}

void SendOwnSnapshot() {
  if (CurrentNetRole() == TNetRole::Single) return;
  const TPlayerSnapshot snapshot = TPlayerSnapshot::Current(GameState.LocalPlayer);
  if (IsHost) {
    SendToAll(snapshot);
    return;
  }
  TPlayerSnapshotRequest request;
  CopySnapshot(snapshot, request);
  SendToHost(request);
}
