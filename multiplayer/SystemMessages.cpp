#include "multiplayer/SystemMessages.h"

#include "multiplayer/Lockstep.h"
#include "multiplayer/NetState.h"
#include "multiplayer/NetTransport.h"
#include "multiplayer/SessionOutcalls.h"
#include "multiplayer/SetupMessages.h"
#include "platform/DPlayTypes.h"
#include "platform/Text1252.h"
#include "world/GameFlags.h"

namespace {

using namespace platform;

void ShowStartButton() { SessionOutcalls.ShowStartButton(StartAllowed()); }

void PlayerJoined(std::span<const uint8_t> message) {
  if (!IsHost || !SessionOutcalls.StartingUp() || SeatsClosed) return;  // no seat in a starting or running game
  const auto joined = DecodeSysCreatePlayer(message);
  if (!joined || joined->Id == 0 || PlayerNumberOfId(static_cast<int32_t>(joined->Id)) >= 0) return;
  int32_t number = -1;
  for (int32_t i = 1; i < 4 && number < 0; ++i)
    if (PlayerIds[static_cast<size_t>(i)] == 0) number = i;
  if (number < 0) return;  // a fifth player gets no number and no messages
  const auto id = static_cast<int32_t>(joined->Id);
  PlayerIds[static_cast<size_t>(number)] = id;
  NetPlayers[static_cast<size_t>(number)] = {platform::PrintableText(joined->ShortName, 16), NetSlotTaken};
  NumRemotePlayers = TakenRemoteSlots();
  SessionOutcalls.SetupChanged();
  // The newcomer learns the number it really has; every client the new table.
  SendPlayerCount(id, number);
  SendGameSetup(0);
  ShowStartButton();
}

void SessionEnds() {
  SessionEnded = 1;
  if (SessionOutcalls.StartingUp())
    SessionOutcalls.SetupAborted();
  else
    SessionOutcalls.NetworkLost();
}

void PlayerLeft(std::span<const uint8_t> message) {
  const auto id = static_cast<int32_t>(SysMessagePlayerId(message));
  const int32_t number = PlayerNumberOfId(id);
  if (number == 0) {  // the host went: the session with it
    SessionEnds();
    return;
  }
  std::string name;
  if (number > 0) {
    name = NetPlayers[static_cast<size_t>(number)].Name;
    PlayerIds[static_cast<size_t>(number)] = 0;
    NetPlayers[static_cast<size_t>(number)] = {"", NetSlotLeft};
    NumRemotePlayers = TakenRemoteSlots();
  }
  if (SessionOutcalls.StartingUp()) {
    if (!IsHost) return;  // the host's 1003 brings the new table
    // One who leaves without a seat (a fifth player had none) frees none and leaves
    // the count as it is; every client still gets the table again, and the start
    // is weighed anew.
    SessionOutcalls.SetupChanged();
    SendGameSetup(0);
    ShowStartButton();
    return;
  }
  if (number < 0) return;
  SessionOutcalls.AddChatLine(name + " hat das Spiel verlassen");
  if (IsHost) RecountLockstepAcks();
}

}  // namespace

bool StartAllowed() { return NumRemotePlayers + 1 == NumPlayers && SelectedScenario != -1; }

void CloseSeats() {
  if (!IsHost) return;
  SeatsClosed = 1;
  // Nobody joins a game already running: not even as a listener without a seat.
  if (TNetTransport* transport = NetTransport()) transport->CloseToNewcomers();
  bool moved = false;
  for (size_t seat = 1, next = 1; seat < PlayerIds.size(); ++seat) {
    if (PlayerIds[seat] == 0) continue;
    if (seat != next) {
      PlayerIds[next] = PlayerIds[seat];
      NetPlayers[next] = NetPlayers[seat];
      PlayerIds[seat] = 0;
      NetPlayers[seat] = {"", NetSlotLeft};
      SendPlayerCount(PlayerIds[next], static_cast<int32_t>(next));
      moved = true;
    }
    ++next;
  }
  if (moved) SendGameSetup(0);
}

void ReceiveSystemMessage(std::span<const uint8_t> message) {
  switch (SysMessageType(message)) {
    case DPSYS_CREATEPLAYERORGROUP:
      PlayerJoined(message);
      return;
    case DPSYS_DESTROYPLAYERORGROUP:
      PlayerLeft(message);
      return;
    case DPSYS_SESSIONLOST:
    case DPSYS_HOST:
      SessionEnds();
      return;
    default:
      return;
  }
}
