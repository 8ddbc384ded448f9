/*
 * Holds the process-wide state of one network game and puts it back to its starting values. The
 * seat lookups work on PlayerIds, where 0 marks a free seat.
 */
#include "multiplayer/NetState.h"

#include "multiplayer/NetTransport.h"
#include "multiplayer/SetupMessages.h"

int32_t NumRemotePlayers = 0;
int32_t NumPlayers = 2;
int32_t SelectedScenario = -1;
int32_t GameLevel = 0;
int32_t NetPlayerIndex = 0;
std::array<TNetPlayerSlot, 4> NetPlayers;
uint8_t AllReady = 0;
uint8_t ReadyMask = 0;
uint8_t PutOutMask = 0;
uint8_t SessionEnded = 0;
uint8_t SeatsClosed = 0;
int32_t ReadyCount = 0;
uint8_t HostGo = 1;
uint8_t ClientGo = 0;
int32_t AckCount = 0;

void ResetNetSetupState() {
  NumRemotePlayers = 0;
  ReadyCount = 0;
  ReadyMask = 0;
  PutOutMask = 0;
  AllReady = 0;
  SessionEnded = 0;
  SeatsClosed = 0;
  NumPlayers = 2;
  NetPlayerIndex = 0;
  GameLevel = 0;
  SelectedScenario = -1;
  PlayerIds = {0, 0, 0, 0};
  // Empties every name and marks all four seats as left; the next line then takes seat 0 for this
  // machine.
  NetPlayers = {};
  NetPlayers[0] = {"Ihr_Name", NetSlotTaken};
  StartWaitHeard = {};
  SetupNote.clear();
  ResetLockstep();
}

void ResetLockstep() {
  HostGo = 1;
  ClientGo = 0;
  AckCount = 0;
}

int32_t PlayerNumberOfId(int32_t id) {
  // Without this test 0 would match the first free seat: with ids {7, 0, 9, 0}, 9 gives 2, but 0
  // would give 1.
  if (id == 0) return -1;
  for (int32_t i = 0; i < 4; ++i)
    if (PlayerIds[static_cast<size_t>(i)] == id) return i;
  return -1;
}

int32_t TakenRemoteSlots() {
  int32_t n = 0;
  for (size_t i = 1; i < 4; ++i) n += PlayerIds[i] != 0 ? 1 : 0;
  return n;
}
