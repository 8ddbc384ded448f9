#pragma once
// The state of a network game that the senders, the dispatcher, the start-up and
// the set-up dialog share. One program takes part in one network game at most, so
// it is process-wide; ResetNetSetupState gives a fresh set-up.
#include <array>
#include <cstdint>
#include <string>

constexpr uint16_t NetSlotTaken = 0;
constexpr uint16_t NetSlotLeft = 65535;

struct TNetPlayerSlot {
  std::string Name;                  // at most 16 characters
  uint16_t SlotState = NetSlotLeft;  // NetSlotTaken or NetSlotLeft
};

extern int32_t NumRemotePlayers;  // players joined besides the host
extern int32_t NumPlayers;        // the players the game is set up for
extern int32_t SelectedScenario;  // network scenario 1..20; -1 none chosen
extern int32_t GameLevel;         // the difficulty chosen in the set-up
extern int32_t NetPlayerIndex;    // this machine's player number in the game
extern std::array<TNetPlayerSlot, 4> NetPlayers;

// The start handshake.
extern uint8_t AllReady;
extern int32_t ReadyCount;  // the host's count of players that said they are ready
extern uint8_t ReadyMask;   // bit i: player i said so (each counts once)
// The host: bit i, player i did not say it in time and was put out of the
// session; the notice of its leaving is on its way to every machine.
extern uint8_t PutOutMask;
// The session ended (lost, or the host left); cleared only by a new set-up.
extern uint8_t SessionEnded;
// The host started the game: a player who joins now gets no seat.
extern uint8_t SeatsClosed;

// The lockstep: the host steps when HostGo is set (every client answered the last
// tick); a client steps once per tick that arrived (ClientGo counts them).
extern uint8_t HostGo;
extern uint8_t ClientGo;
extern int32_t AckCount;

// The set-up dialog's opening state: no players joined, two wanted, no scenario,
// this machine player 0 named "Ihr_Name", the other names free, the session new.
void ResetNetSetupState();
// The lockstep's starting state: the host's first tick goes out at once.
void ResetLockstep();

// The number of a session id among PlayerIds (1..3 for a client, 0 the host); -1
// for an id that holds no number (and for 0).
int32_t PlayerNumberOfId(int32_t id);
// The number of remote players holding a number.
int32_t TakenRemoteSlots();
