#include "multiplayer/Lockstep.h"

#include <deque>
#include <vector>

#include "multiplayer/NetDispatch.h"
#include "multiplayer/NetRole.h"
#include "multiplayer/NetState.h"
#include "multiplayer/PelkNet.h"
#include "multiplayer/PlayerSnapshotMessage.h"
#include "platform/ByteStream.h"
#include "world/GameFlags.h"

int64_t LockstepSteps = 0;
void (*LockstepBoundary)(int64_t stepsDone) = nullptr;

namespace {

struct THeld {
  int32_t Sender;
  std::vector<uint8_t> Record;
};
std::deque<THeld> Held;
size_t HeldBytes = 0;
uint8_t AckMask = 0;
bool WorldReady = false;

bool SetupCode(int32_t code) {
  return code == NetChat || (code >= NetStartGame && code <= NetPlayerCount) || code == NetWorldSeed;
}
constexpr size_t HeldLimit = 1 << 16;
constexpr size_t HeldBytesLimit = 8u << 20;

// Every remote player holding a number has answered (none: at once).
bool AllAcked() {
  for (size_t i = 1; i < 4; ++i)
    if (PlayerIds[i] != 0 && (AckMask & (1u << i)) == 0) return false;
  return true;
}

void DrainHeld() {
  while (!Held.empty() && ClientGo == 0) {
    const THeld next = std::move(Held.front());
    Held.pop_front();
    HeldBytes -= next.Record.size();
    TakeNetMessage(next.Sender, next.Record);
  }
}

}  // namespace

bool TakeLockstepTick() {
  if (IsHost) {
    if (!HostGo && !AllAcked()) return false;
    if (LockstepBoundary) LockstepBoundary(LockstepSteps);
    HostGo = 0;
    AckMask = 0;
    AckCount = 0;
    SendLockstepTick();
    ++LockstepSteps;
    BeginHostStep();
    return true;
  }
  if (ClientGo == 0) return false;
  if (LockstepBoundary) LockstepBoundary(LockstepSteps);
  --ClientGo;
  ++LockstepSteps;
  return true;
}

bool LockstepStepReady() { return IsHost ? HostGo || AllAcked() : ClientGo > 0; }

void FinishLockstepTick() {
  EndHostStep();
  SendPlayerSnapshotOnRhythm(LockstepSteps);
  if (IsHost) return;
  SendLockstepAckToHost();
  DrainHeld();
}

void ReceiveLockstepTick() { ++ClientGo; }

void ReceiveLockstepAck(int32_t senderId) {
  const int32_t number = PlayerNumberOfId(senderId);
  if (number < 1) return;
  AckMask |= static_cast<uint8_t>(1u << number);
  RecountLockstepAcks();
}

void RecountLockstepAcks() {
  AckCount = __builtin_popcount(AckMask);
  if (AllAcked()) HostGo = 1;
}

bool HoldWhileStepDue(int32_t senderId, std::span<const uint8_t> record) {
  if (IsHost) return false;
  platform::TByteReader in(record);
  const int32_t code = in.I32();
  const bool waitsForWorld = !WorldReady && in.Ok() && !SetupCode(code);
  if (ClientGo == 0 && !waitsForWorld) return false;
  // A host that floods a stalled client loses messages, not the client's memory.
  if (Held.size() >= HeldLimit || HeldBytes + record.size() > HeldBytesLimit) return true;
  HeldBytes += record.size();
  Held.push_back({senderId, std::vector<uint8_t>(record.begin(), record.end())});
  return true;
}

void ResetLockstepQueue() {
  Held.clear();
  HeldBytes = 0;
  WorldReady = false;
  AckMask = 0;
  LockstepSteps = 0;
  ResetLockstep();
}

void NetWorldStarted() {
  WorldReady = true;
  DrainHeld();
}
