#include "multiplayer/SetupMessages.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "multiplayer/NetStartup.h"
#include "multiplayer/NetState.h"
#include "multiplayer/NetTransport.h"
#include "multiplayer/SessionOutcalls.h"
#include "platform/Keyboard.h"
#include "platform/Messages.h"
#include "platform/Text1252.h"
#include "world/GameFlags.h"
#include "world/WorldData.h"

uint64_t HostSeed = 0;
uint8_t HostSeedKnown = 0;
// Long enough for a slower machine to load the game a while after the host, short
// enough that one silent seat does not keep the others from playing for long.
std::chrono::milliseconds StartReadyDeadline{30000};
TStartWaitHeard StartWaitHeard;
std::string SetupNote;

namespace {

// The host's deadline as a client hears it comes a moment late: a seat that left
// this close to it was put out by it.
constexpr std::chrono::milliseconds HeardDeadlineSlack{2000};

uint8_t SeatBit(size_t number) { return static_cast<uint8_t>(1u << number); }

// The host: the seats holding a number whose OK has not come.
uint8_t UnreadyMask() {
  uint8_t mask = 0;
  for (size_t i = 1; i < 4; ++i)
    if (PlayerIds[i] != 0 && (ReadyMask & SeatBit(i)) == 0) mask |= SeatBit(i);
  return mask;
}

// Often enough for a countdown in seconds to look steady.
constexpr std::chrono::milliseconds ReadyWaitShowEvery{250};

// The record holds the name in Windows-1252, as every text on the wire.
std::array<uint8_t, 17> ShortName(const std::string& utf8) {
  const std::string name = platform::ToCp1252(utf8);
  std::array<uint8_t, 17> out{};
  const size_t n = std::min<size_t>(name.size(), 16);
  out[0] = static_cast<uint8_t>(n);
  std::copy_n(name.begin(), n, out.begin() + 1);
  return out;
}

std::string NameOf(const std::array<uint8_t, 17>& field) {
  const size_t n = std::min<size_t>(field[0], 16);
  return platform::PrintableText(std::string_view(reinterpret_cast<const char*>(field.data()) + 1, n), 16);
}

// The host: every seat holding a number said it is ready, and none put out is
// still waiting for its leaving to be heard here.
bool EverySeatReady() {
  for (size_t i = 1; i < 4; ++i) {
    const uint8_t bit = static_cast<uint8_t>(1u << i);
    if (PlayerIds[i] != 0 && ((ReadyMask & bit) == 0 || (PutOutMask & bit) != 0)) return false;
  }
  return true;
}

// The host: a seat silent past the deadline leaves the session; every machine,
// this one too, then hears that it left, as when it goes itself.
void PutOutUnreadySeats() {
  for (size_t i = 1; i < 4; ++i) {
    const uint8_t bit = static_cast<uint8_t>(1u << i);
    if (PlayerIds[i] == 0 || (ReadyMask & bit) != 0 || (PutOutMask & bit) != 0) continue;
    PutOutMask |= bit;
    if (TNetTransport* transport = NetTransport())
      transport->DropPlayer(PlayerIds[i], "nicht bereit binnen " + std::to_string(StartReadyDeadline.count()) + " ms");
  }
}

}  // namespace

TGameSetup TGameSetup::Current() {
  TGameSetup m;
  m.ScenarioField = std::max(SelectedScenario + 20, 20);
  m.Players = NumPlayers;
  m.RemotePlayers = NumRemotePlayers;
  m.Level = GameLevel;
  m.Ids = PlayerIds;
  for (size_t i = 0; i < 4; ++i) m.Entries[i] = {ShortName(NetPlayers[i].Name), NetPlayers[i].SlotState};
  m.Speed = GameSpeed;
  return m;
}

bool TGameSetup::Check() const {
  return ScenarioField >= 20 && ScenarioField <= 20 + 20 && Players >= 1 && Players <= 4 && RemotePlayers >= 0 &&
         RemotePlayers <= 3 && Level >= 0 && Level <= 2 && Speed >= 0 && Speed <= 5 &&
         std::all_of(Ids.begin(), Ids.end(), [](int32_t id) { return id >= 0; });
}

void TGameSetup::Apply() const {
  SelectedScenario = ScenarioField - 20;
  NumPlayers = Players;
  NumRemotePlayers = RemotePlayers;
  GameState.LastPlayerIndex = Players - 1;
  GameSpeed = Speed;
  GameLevel = Level;
  for (size_t i = 0; i < 4; ++i) {
    NetPlayers[i].Name = NameOf(Entries[i].Name);
    NetPlayers[i].SlotState = Entries[i].SlotState == NetSlotTaken ? NetSlotTaken : NetSlotLeft;
    PlayerIds[i] = Ids[i];
  }
  // The host gave this player another name than it asked for: it is told which.
  const auto own = static_cast<size_t>(NetPlayerIndex);
  if (own >= 1 && own < 4 && NetPlayers[own].SlotState == NetSlotTaken && NetPlayers[own].Name != PlayerName)
    SetupNote = "Der Name " + PlayerName + " war schon vergeben: Sie spielen als " + NetPlayers[own].Name + ".";
  SessionOutcalls.SetupChanged();
}

void TStartWait::Apply() const {
  StartWaitHeard = {true, std::chrono::steady_clock::now() + std::chrono::milliseconds(MsLeft),
                    static_cast<uint8_t>(Unready)};
  SessionOutcalls.SetupChanged();
}

int32_t SecondsLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  return left <= 0 ? 0 : static_cast<int32_t>((left + 999) / 1000);
}

bool PutOutForMissingOk(int32_t number) {
  if (number < 1 || number > 3) return false;
  const uint8_t bit = SeatBit(static_cast<size_t>(number));
  if (IsHost) return (PutOutMask & bit) != 0;
  return StartWaitHeard.Known && (StartWaitHeard.Unready & bit) != 0 &&
         std::chrono::steady_clock::now() + HeardDeadlineSlack >= StartWaitHeard.Deadline;
}

std::string SessionEndText() { return PutOutForMissingOk(NetPlayerIndex) ? PutOutText : ConnectionLostText; }

void TPlayerCount::Apply() const {
  NetPlayerIndex = Number;
  SessionOutcalls.SetupChanged();
}

void SendStartGame() { SendToAll(TStartGame{}); }
void SendAllReady() { SendToAll(TAllReady{}); }
void SendReadyToHost() { SendToHost(TReadyToHost{}); }
void SendGameSetup(int32_t to) { SendTo(to, TGameSetup::Current()); }
void SendPlayerCount(int32_t to, int32_t number) { SendTo(to, TPlayerCount{number}); }
void SendWorldSeed(uint64_t seed) { SendToAll(TWorldSeed::Of(seed)); }

void ReceiveStartGame() { SessionOutcalls.StartOffered(); }
void ReceiveAllReady() { AllReady = 1; }

void ReceiveReadyOnHost(int32_t senderId) {
  const int32_t number = PlayerNumberOfId(senderId);
  if (number < 1) return;
  const uint8_t bit = static_cast<uint8_t>(1u << number);
  if ((ReadyMask & bit) == 0) {
    ReadyMask |= bit;
    ++ReadyCount;
  }
  if (EverySeatReady()) AllReady = 1;
}

namespace {

// The seats holding a number whose word has not come, as "A hat", "A und B haben",
// "A, B und C haben"; on a client those the host last named ("" before its word).
std::string UnreadySeats() {
  const uint8_t mask = IsHost ? UnreadyMask() : StartWaitHeard.Known ? StartWaitHeard.Unready : 0;
  std::vector<std::string> names;
  for (size_t i = 1; i < 4; ++i)
    if ((mask & SeatBit(i)) != 0) names.push_back(NetPlayers[i].Name);
  if (names.empty()) return "";
  std::string list = names[0];
  for (size_t i = 1; i < names.size(); ++i) list += (i + 1 == names.size() ? " und " : ", ") + names[i];
  return list + (names.size() == 1 ? " hat" : " haben");
}

std::string WhyNotReady() {
  const std::string seats = UnreadySeats();
  return "Das Netzwerkspiel kam nicht zustande: " +
         (seats.empty() ? std::string("die Mitspieler waren nicht rechtzeitig bereit.")
                        : seats + " nicht rechtzeitig OK gedrückt.");
}

}  // namespace

std::string AwaitedText() {
  const std::string seats = UnreadySeats();
  if (!seats.empty()) return "Warte auf Mitspieler: " + seats + " noch nicht OK gedrückt ...";
  // Until the host's word the host is still loading the game.
  return IsHost || StartWaitHeard.Known ? "Warte auf die Mitspieler ..." : "Warte auf den Gastgeber ...";
}

bool WaitForAllPlayersReady(uint32_t timeoutMs, bool sayReady) {
  TReadyWait wait;
  wait.SayReady = sayReady;
  return WaitForAllPlayersReady(timeoutMs, wait);
}

namespace {

// The end of the wait that really applies: while the host waits for someone's
// OK, the moment it starts without them (as the host said it, on a client);
// else the wait's own limit.
std::chrono::steady_clock::time_point WaitEnds(std::chrono::steady_clock::time_point putOutAt,
                                               std::chrono::steady_clock::time_point deadline) {
  if (IsHost) return UnreadyMask() & ~PutOutMask ? std::min(putOutAt, deadline) : deadline;
  return StartWaitHeard.Known && StartWaitHeard.Unready != 0 ? std::min(StartWaitHeard.Deadline, deadline) : deadline;
}

}  // namespace

bool WaitForAllPlayersReady(uint32_t timeoutMs, TReadyWait& wait) {
  const bool host = IsHost != 0;
  if (!host && wait.SayReady) SendReadyToHost();
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::milliseconds(timeoutMs);
  const auto putOutAt = start + StartReadyDeadline;
  auto shown = start - ReadyWaitShowEvery;
  int32_t told = -1;  // the unready seats the clients were last told of
  // The host waits for its own notice of a seat's leaving too: the session sends
  // the others theirs before the 1001 below, so every machine starts with the
  // same players.
  while (!AllReady && !(host && EverySeatReady())) {
    const auto now = std::chrono::steady_clock::now();
    if (SessionEnded) {
      wait.Why = SessionEndText();
      return false;
    }
    if (now >= deadline) {
      wait.Why = WhyNotReady();
      return false;
    }
    if (host && now >= putOutAt) PutOutUnreadySeats();
    if (host && UnreadyMask() != told) {
      told = UnreadyMask();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(std::max(putOutAt - now, std::chrono::steady_clock::duration::zero()));
      SendToAll(TStartWait{static_cast<int32_t>(left.count()), told});
    }
    if (platform::GetAsyncKeyState(platform::VK_ESCAPE) & 0x8000) {
      platform::WaitMessage(50);
      platform::ProcessMessages();
      wait.Why.clear();  // the player's own choice needs no word
      return false;
    }
    if (wait.Show && now - shown >= ReadyWaitShowEvery) {
      shown = now;
      const auto left = std::max(WaitEnds(putOutAt, deadline) - now, std::chrono::steady_clock::duration::zero());
      wait.Show(AwaitedText(),
                static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
    }
    platform::WaitMessage(10);
    platform::ProcessMessages();
  }
  AllReady = 1;
  if (host) SendAllReady();
  return true;
}
