#include "multiplayer/Lockstep.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "multiplayer/Defeats.h"
#include "multiplayer/NetDispatch.h"
#include "multiplayer/NetRole.h"
#include "multiplayer/NetState.h"
#include "multiplayer/NetTransport.h"
#include "multiplayer/PelkNet.h"
#include "multiplayer/PlayerSnapshotMessage.h"
#include "multiplayer/SenderRules.h"
#include "multiplayer/SessionOutcalls.h"
#include "platform/ByteStream.h"
#include "platform/DPlaySettings.h"
#include "world/GameFlags.h"

int64_t LockstepSteps = 0;
void (*LockstepBoundary)(int64_t stepsDone) = nullptr;
std::chrono::milliseconds LockstepAnswerDeadline{10000};
std::chrono::milliseconds LockstepWaitWindow{30000};
std::chrono::milliseconds LockstepWaitShare{15000};
std::chrono::steady_clock::time_point (*LockstepClock)() = std::chrono::steady_clock::now;

namespace {

struct THeld {
  int32_t Sender;
  std::vector<uint8_t> Record;
};
std::deque<THeld> Held;
size_t HeldBytes = 0;
uint8_t AckMask = 0;
uint8_t DroppedMask = 0;  // seats put out for silence since the last tick
std::chrono::steady_clock::time_point TickSent;
bool WorldReady = false;
bool HoldOverflowed = false;
// The host: records each member sent before every machine ran its world. A seat's
// start sends a few (its stocks, its standing); a client loading meanwhile holds
// what the host passes on.
std::map<int32_t, int32_t> EarlyRecords;
constexpr int32_t EarlyRecordLimit = 64;

using TTime = std::chrono::steady_clock::time_point;
// The host: since when it has wanted the next step and been refused it (none
// while it has not yet wanted it), and per seat's player the spans it waited
// for that seat's answer within the window.
std::optional<TTime> WaitingSince;
struct TSpan {
  TTime From, To;
};
std::map<int32_t, std::deque<TSpan>> Waited;

// What `player`, who has not answered yet, has kept the host waiting within the
// window ending now, the wait still open included.
std::chrono::nanoseconds WaitedFor(int32_t player, TTime now) {
  const TTime windowStart = now - LockstepWaitWindow;
  std::chrono::nanoseconds sum{0};
  auto& spans = Waited[player];
  while (!spans.empty() && spans.front().To <= windowStart) spans.pop_front();
  for (const TSpan& s : spans) sum += s.To - std::max(s.From, windowStart);
  if (WaitingSince) sum += now - std::max(*WaitingSince, windowStart);
  return sum;
}

bool SetupCode(int32_t code) {
  return code == NetChat || (code >= NetStartGame && code <= NetPlayerCount) || code == NetWorldSeed ||
         code == NetStartWait;
}
constexpr size_t HeldLimit = 1 << 16;
constexpr size_t HeldBytesLimit = 8u << 20;

// Every remote player holding a number has answered (none: at once).
bool AllAcked() {
  for (size_t i = 1; i < 4; ++i)
    if (PlayerIds[i] != 0 && (AckMask & (1u << i)) == 0) return false;
  return true;
}

// The host: every seat still silent at the deadline leaves the session. The
// session tells every machine, this one too, that the player left; until that
// notice is taken the host waits as before, so every machine sees the same steps.
void DropSilentSeats() {
  if (LockstepSteps == 0) return;
  const TTime now = LockstepClock();
  if (!WaitingSince) WaitingSince = now;
  const bool late = now - TickSent >= LockstepAnswerDeadline;
  for (size_t i = 1; i < 4; ++i) {
    const uint8_t bit = static_cast<uint8_t>(1u << i);
    if (PlayerIds[i] == 0 || (AckMask & bit) != 0 || (DroppedMask & bit) != 0) continue;
    std::string reason;
    if (late)
      reason = "keine Antwort auf Schritt " + std::to_string(LockstepSteps) + " binnen " +
               std::to_string(LockstepAnswerDeadline.count()) + " ms";
    else if (const auto waited = WaitedFor(PlayerIds[i], now); waited > LockstepWaitShare)
      reason = "ließ die anderen " +
               std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()) +
               " ms der letzten " + std::to_string(LockstepWaitWindow.count()) + " ms warten";
    else
      continue;
    DroppedMask |= bit;
    if (TNetTransport* transport = NetTransport()) transport->DropPlayer(PlayerIds[i], reason);
  }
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
    if (!HostGo && !AllAcked()) {
      DropSilentSeats();
      return false;
    }
    if (LockstepBoundary) LockstepBoundary(LockstepSteps);
    HostGo = 0;
    AckMask = 0;
    DroppedMask = 0;
    AckCount = 0;
    WaitingSince.reset();
    TickSent = LockstepClock();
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
  if (IsHost) return RetestWinClaims();
  SendLockstepAckToHost();
  DrainHeld();
}

void ReceiveLockstepTick() { ++ClientGo; }

void ReceiveLockstepAck(int32_t senderId) {
  const int32_t number = PlayerNumberOfId(senderId);
  if (number < 1) return;
  const uint8_t bit = static_cast<uint8_t>(1u << number);
  if (IsHost && WaitingSince && (AckMask & bit) == 0) Waited[senderId].push_back({*WaitingSince, LockstepClock()});
  AckMask |= bit;
  RecountLockstepAcks();
}

void RecountLockstepAcks() {
  AckCount = __builtin_popcount(AckMask);
  if (AllAcked()) HostGo = 1;
}

bool HoldWhileStepDue(int32_t senderId, std::span<const uint8_t> record) {
  platform::TByteReader in(record);
  const int32_t code = in.I32();
  // Chat changes nothing the steps run on: it is read at once, and a flood of it
  // never fills the hold that the host's records need.
  if (!in.Ok() || code == NetChat) return false;
  if (IsHost && !AllReady && !SetupCode(code) && ++EarlyRecords[senderId] > EarlyRecordLimit) {
    // What the host takes before every machine runs its world goes on to clients
    // still loading, which must hold it: a seat flooding then would fill their hold.
    RefuseRecord(senderId, code);
    return true;
  }
  // A machine still building its world would apply an early record to the world
  // its start then replaces (and a host, while the clients it passed it on to
  // keep it).
  const bool waitsForWorld = !WorldReady && !SetupCode(code);
  if ((IsHost || ClientGo == 0) && !waitsForWorld) return false;
  if (HoldOverflowed) return true;  // the game ends here: see below
  const bool full = Held.size() >= HeldLimit || HeldBytes + record.size() > HeldBytesLimit;
  if (full && IsHost) {
    RefuseRecord(senderId, code);  // a member's, before the start: its own loss
    return true;
  }
  if (full) {
    // Each of the host's records belongs to the game: one left out would part this
    // machine from the others for good, unseen. A host that sends more than this
    // machine can keep until its step has run costs it the game, said as such,
    // not its memory.
    HoldOverflowed = true;
    Held.clear();
    HeldBytes = 0;
    const std::string why = "Der Gastgeber sendet zu viel auf einmal. Das Spiel endet.";
    platform::DPlayLog(why);
    SessionOutcalls.NetworkLost(why);
    return true;
  }
  HeldBytes += record.size();
  Held.push_back({senderId, std::vector<uint8_t>(record.begin(), record.end())});
  return true;
}

void ResetLockstepQueue() {
  Held.clear();
  HeldBytes = 0;
  HoldOverflowed = false;
  EarlyRecords.clear();
  WorldReady = false;
  AckMask = 0;
  DroppedMask = 0;
  WaitingSince.reset();
  Waited.clear();
  LockstepSteps = 0;
  ForgetWinClaims();
  ResetLockstep();
}

void NetWorldStarted() {
  WorldReady = true;
  DrainHeld();
}
