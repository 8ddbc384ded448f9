#pragma once
// The messages of the set-up and the start of a network game, all sent guaranteed
// (not asynchronously, so they keep their order with the set-up):
//   1000 to all: the host started the game (clients show their start button);
//   1001 to all: every player is ready, the game runs;
//   1002 to the host: this client is ready;
//   1003 to one player or all: the game's settings and player table;
//   1004 to one player: the number the host gave that player;
//   1031 to all: the seed every machine's new game starts from;
//   1034 to all: how long the host still waits for the start, and for whom.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "multiplayer/NetMessage.h"

// 1000, 1001 and 1002 carry their own code again at +4.
template <int32_t MessageCode>
struct TStartSignal {
  static constexpr int32_t Code = MessageCode;
  static constexpr size_t Size = 12;
  static constexpr uint32_t Flags = SendGuaranteed;
  int32_t Repeat = MessageCode;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Repeat);
  }
};
using TStartGame = TStartSignal<NetStartGame>;
using TAllReady = TStartSignal<NetAllReady>;
using TReadyToHost = TStartSignal<NetReadyToHost>;

// A player's entry of the set-up: the name as a length byte and 16 characters,
// one unused byte, then the 16-bit slot state.
struct TSetupPlayer {
  std::array<uint8_t, 17> Name{};
  int32_t SlotState = 0;
};

// 120 bytes. The scenario travels as SelectedScenario + 20 and never below 20.
struct TGameSetup {
  static constexpr int32_t Code = NetGameSetup;
  static constexpr size_t Size = 120;
  static constexpr uint32_t Flags = SendGuaranteed;
  int32_t ScenarioField = 20, Players = 2, RemotePlayers = 0, Level = 0;
  std::array<int32_t, 4> Ids{};
  std::array<TSetupPlayer, 4> Entries{};
  int32_t Speed = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.ScenarioField);
    f.I32(m.Players);
    f.I32(m.RemotePlayers);
    f.I32(m.Level);
    for (auto& id : m.Ids) f.I32(id);
    for (auto& e : m.Entries) {
      f.Bytes(e.Name);
      f.Zeros(1);
      f.U16(e.SlotState);
    }
    f.I32(m.Speed);
  }
  // This machine's settings and player table.
  static TGameSetup Current();
  // Counts, level, speed and scenario in their ranges; ids not negative.
  bool Check() const;
  // A client takes over the settings and the table (names cut to 16 characters).
  void Apply() const;
};

// The number the host gave the receiving player: 1..3.
struct TPlayerCount {
  static constexpr int32_t Code = NetPlayerCount;
  static constexpr size_t Size = 12;
  static constexpr uint32_t Flags = SendGuaranteed;
  int32_t Number = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Number);
  }
  bool Check() const { return Number >= 1 && Number <= 3; }
  void Apply() const;
};

// The host's seed of the new game, low and high 32 bits.
struct TWorldSeed {
  static constexpr int32_t Code = NetWorldSeed;
  static constexpr size_t Size = 12;
  static constexpr uint32_t Flags = SendGuaranteed;
  int32_t Low = 0, High = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Low);
    f.I32(m.High);
  }
  uint64_t Seed() const {
    return static_cast<uint32_t>(Low) | static_cast<uint64_t>(static_cast<uint32_t>(High)) << 32;
  }
  static TWorldSeed Of(uint64_t seed) {
    return {static_cast<int32_t>(static_cast<uint32_t>(seed)), static_cast<int32_t>(static_cast<uint32_t>(seed >> 32))};
  }
};

// The host's start wait: the milliseconds until it starts without the seats whose
// OK is missing, and those seats (bit i: player i). Sent when the host begins to
// wait and whenever a seat's OK arrives.
struct TStartWait {
  static constexpr int32_t Code = NetStartWait;
  static constexpr size_t Size = 12;
  static constexpr uint32_t Flags = SendGuaranteed;
  int32_t MsLeft = 0, Unready = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.MsLeft);
    f.I32(m.Unready);
  }
  bool Check() const { return MsLeft >= 0 && MsLeft <= 600000 && (Unready & ~0xE) == 0; }
  void Apply() const;
};

// A word on the set-up beside its pages' own: a repeated name the host changed,
// said on the host's page and on the page of the one it was changed for.
extern std::string SetupNote;

// What a client last heard of the host's start wait (1034).
struct TStartWaitHeard {
  bool Known = false;
  std::chrono::steady_clock::time_point Deadline;  // the host starts without the unready seats then
  uint8_t Unready = 0;
};
extern TStartWaitHeard StartWaitHeard;

// The seconds left of a wait that ends at `deadline`, rounded up; 0 once it is over.
int32_t SecondsLeft(std::chrono::steady_clock::time_point deadline);

// A seat that left during the start: put out by the host for a missing OK (the
// host's own mark, or on a client the host's word that it was waited for and
// the time was up), rather than gone of its own accord.
bool PutOutForMissingOk(int32_t number);

// The seed a client received from its host; set by 1031.
extern uint64_t HostSeed;
extern uint8_t HostSeedKnown;

// How long the host waits, once it is ready itself, for a seat's 1002.
extern std::chrono::milliseconds StartReadyDeadline;

void SendStartGame();
void SendAllReady();
void SendReadyToHost();
// To one player's session id, or to all with 0.
void SendGameSetup(int32_t to);
void SendPlayerCount(int32_t to, int32_t number);
void SendWorldSeed(uint64_t seed);

// The receivers' parts. A host takes 1002 only from a player holding a number and
// counts each player once; clients take 1000, 1003, 1004 and 1031; all take 1001.
void ReceiveStartGame();
void ReceiveAllReady();
void ReceiveReadyOnHost(int32_t senderId);

// The start handshake: a client tells the host it is ready, then every machine
// waits until all are (the host sends 1001 once every remote player is). Pumps
// messages meanwhile. A seat that has not said so StartReadyDeadline after the
// host began to wait is put out of the session, as a player who left; the host
// starts the others once it has heard of that leaving itself. False when Esc is
// pressed, the session ended (this machine put out, too), or no answer came
// within the time-out; a host without remote players is ready at once.
// `sayReady` false keeps a client silent (a test hook: the seat that never is).
bool WaitForAllPlayersReady(uint32_t timeoutMs = 60000, bool sayReady = true);

// What the player is told when the session went down before the game began.
inline constexpr const char* ConnectionLostText = "Die Verbindung zum Netzwerkspiel ist verloren.";
// ... and when the host started without this player, whose OK it missed.
inline constexpr const char* PutOutText = "Sie haben nicht rechtzeitig OK gedrückt: das Spiel begann ohne Sie.";

// The same wait, shown to the player while it lasts and explained when it ends
// without a game.
struct TReadyWait {
  bool SayReady = true;
  // Called every quarter second or so with what is awaited, in the player's words,
  // and the milliseconds left.
  std::function<void(const std::string& awaited, uint32_t msLeft)> Show;
  // Why the wait ended without a game (set when it returns false; empty when the
  // player gave up with Esc).
  std::string Why;
};
bool WaitForAllPlayersReady(uint32_t timeoutMs, TReadyWait& wait);

// What the wait is for now: the seats whose word is missing, by name (on a client
// as the host last said).
std::string AwaitedText();
// Why the session ended under this machine during the start: put out for its
// missing OK, or the connection lost.
std::string SessionEndText();
