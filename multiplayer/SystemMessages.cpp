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

bool NameTaken(const std::string& name, size_t seat) {
  for (size_t i = 0; i < 4; ++i)
    if (i != seat && NetPlayers[i].SlotState == NetSlotTaken && NetPlayers[i].Name == name) return true;
  return false;
}

// Two players of one name could not tell who is who, in the chat nor in the
// sector list: a repeated name gets the first free number after it, within the
// sixteen characters a name may have.
std::string UniqueSeatName(const std::string& name, size_t seat) {
  if (!NameTaken(name, seat)) return name;
  const std::string base = platform::ToCp1252(name);
  for (int32_t n = 2;; ++n) {
    const std::string suffix = " " + std::to_string(n);
    const std::string candidate = platform::FromCp1252(base.substr(0, 16 - suffix.size()) + suffix);
    if (!NameTaken(candidate, seat)) return candidate;
  }
}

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
  const std::string asked = platform::PrintableText(joined->ShortName, 16);
  const std::string name = UniqueSeatName(asked, static_cast<size_t>(number));
  NetPlayers[static_cast<size_t>(number)] = {name, NetSlotTaken};
  if (name != asked) SetupNote = "Der Name " + asked + " war schon vergeben: der neue Mitspieler heißt " + name + ".";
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
    SessionOutcalls.NetworkLost("");
}

void PlayerLeft(std::span<const uint8_t> message) {
  const auto id = static_cast<int32_t>(SysMessagePlayerId(message));
  const int32_t number = PlayerNumberOfId(id);
  if (number == 0) {  // the host went: the session with it
    SessionEnds();
    return;
  }
  std::string name;
  const bool putOut = PutOutForMissingOk(number);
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
  SessionOutcalls.AddChatLine(name + (putOut ? " hat nicht rechtzeitig OK gedrückt und spielt nicht mit"
                                             : " hat das Spiel verlassen"));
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
