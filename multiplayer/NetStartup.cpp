/*
 * Brings the game's network up and down and opens its sessions. CreateNetworkObjects has to
 * succeed first: it makes the connection and the player component, binds incoming messages to
 * their handlers and installs the transport; until then searching, joining and creating are
 * refused. The enumerator then fills SessionList pass by pass for JoinSession to pick from, while
 * CreateSession opens a session of its own, and both finish by creating the local player. Failures
 * come back as false with a text for the player.
 */
#include "multiplayer/NetStartup.h"

#include <algorithm>
#include <cstdio>

#include "multiplayer/DXPlayAS.h"
#include "multiplayer/NetDispatch.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SenderRules.h"
#include "multiplayer/SessionResultText.h"
#include "multiplayer/SystemMessages.h"
#include "platform/DPlayResults.h"
#include "world/GameFlags.h"

using namespace platform;

// The search filter, the join and the hosted session all carry this same value, so programs built
// with different bytes here do not find each other's games.
const TGuid ZavranaApplication = {0x5A, 0x61, 0x76, 0x72, 0x61, 0x6E, 0x61, 0x2D,
                                  0x4E, 0x65, 0x74, 0x7A, 0x00, 0x01, 0x02, 0x03};
std::string PlayerName = "Ihr_Name";
// Pass replaces the whole list, so an index into it holds only until the next pass; the dialog
// stops the search before it joins by index.
std::vector<TSessionEntry> SessionList;
TSessionEnumerator SessionEnumerator;

namespace {

// Owns the object that DPlayer points to. The two are set and cleared together, since DPlayer
// itself frees nothing.
std::unique_ptr<TDPlayer> OwnedPlayer;
TDPlayerTransport Transport;

// Returns false in every case so that callers can report and leave in one statement. A null error
// is allowed: the timed passes have nobody to hand a text to.
bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

// The player reads what happened in German; the layer's own words go to stderr.
bool Failed(HRESULT result, const std::string& context, std::string* error) {
  std::fprintf(stderr, "Zavrana: %s: %s\n", DirectPlayErrorText(result).c_str(), context.c_str());
  return Fail(error, SessionResultText(result));
}

// The local player of a freshly opened session.
bool CreateLocalPlayer(std::string* error) {
  if (DPlayer->Connected()) return true;
  const HRESULT result = DPlayer->CreatePlayer(PlayerName, nullptr, 0, 0);
  if (!DPSucceeded(result)) return Failed(result, "Create Player..", error);
  return true;
}

// The seats a host's session offers for a game of that many players.
uint32_t SeatsFor(int32_t players) { return static_cast<uint32_t>(std::clamp<int32_t>(players, 2, SessionCapacity)); }

}  // namespace

std::optional<TDPAddress> CreateTcpIpAddress(const std::string& host) {
  if (host.empty()) return TDPAddress{};
  return ParseHostAddress(host);
}

bool CreateNetworkObjects(const std::string& host, std::string* error) {
  // The old network goes first, so a bad address or a failed connection below leaves DPlayer null
  // and NetworkObjectsReady false.
  ReleaseNetworkObjects();
  const auto address = CreateTcpIpAddress(host);
  if (!address) return Fail(error, "Ungültige Adresse: " + host);
  auto directPlay = std::make_shared<TDirectPlay>();
  directPlay->SetRelayFilter(MemberMayRelay);
  const HRESULT result = directPlay->InitializeConnection(*address, 0);
  if (!DPSucceeded(result)) return Failed(result, "InitializeConnection", error);
  OwnedPlayer = std::make_unique<TDPlayer>();
  TDPlayer* player = OwnedPlayer.get();
  DPlayer = player;
  // The handlers capture the plain pointer, which stays valid because ReleaseNetworkObjects
  // unbinds them before it destroys the player. They are bound before the session object is
  // attached, so that no message finds them empty.
  player->OnUserMsg = [player](TObject*) {
    ReceiveNetMessage(static_cast<int32_t>(player->SenderId()), player->Message());
  };
  player->OnSystemMsg = [player](TObject*) { ReceiveSystemMessage(player->Message()); };
  player->SetDirectPlay(std::move(directPlay));
  SessionList.clear();
  SetNetTransport(&Transport);
  return true;
}

void ReleaseNetworkObjects() {
  // Must come before DPlayer is cleared, because stopping a running search still needs the session
  // object.
  SessionEnumerator.Stop();
  // Only this unit's own transport is taken out; another one, such as a recording transport, stays
  // installed.
  if (NetTransport() == &Transport) SetNetTransport(nullptr);
  if (DPlayer != nullptr) {
    if (const auto directPlay = DPlayer->DirectPlay()) directPlay->Close();
    DPlayer->OnUserMsg = nullptr;
    DPlayer->OnSystemMsg = nullptr;
  }
  if (OwnedPlayer) OwnedPlayer.reset();
  DPlayer = nullptr;
}

bool NetworkObjectsReady() { return DPlayer != nullptr && DPlayer->DirectPlay() != nullptr; }

bool TSessionEnumerator::Start(std::string* error) {
  if (!NetworkObjectsReady()) return Fail(error, "Keine Netzwerkverbindung");
  TDPCaps caps;
  DPlayer->DirectPlay()->GetCaps(caps, 0);
  // Six passes have five gaps between them: a time-out of 1000 ms gives one pass at once and
  // another every 200 ms. The lower bound of 1 matters for a tiny time-out, as an interval of 0
  // would let one Advance use up the remaining passes.
  interval_ = std::max<uint32_t>(caps.dwTimeout / 5, 1);
  remaining_ = 5;
  waited_ = 0;
  running_ = true;
  return Pass(error);
}

bool TSessionEnumerator::Advance(uint32_t elapsedMs) {
  if (!running_) return false;
  waited_ += elapsedMs;
  bool changed = false;
  // Time left over counts towards the next pass: 450 ms at an interval of 200 runs two passes and
  // keeps 50. A pass can end the search, so running_ is tested each round.
  while (running_ && waited_ >= interval_) {
    waited_ -= interval_;
    // Pass stands left of the || so that it runs even when an earlier pass already changed the
    // list.
    changed = Pass(nullptr) || changed;
  }
  return changed;
}

bool TSessionEnumerator::Pass(std::string* error) {
  if (!running_ || !NetworkObjectsReady()) return false;
  TDPSessionDesc filter;
  filter.guidApplication = ZavranaApplication;
  std::vector<TSessionEntry> found;
  const HRESULT result = DPlayer->DirectPlay()->EnumSessions(
      filter, 0,
      [&](const TDPSessionDesc* s, uint32_t&, uint32_t flags) {
        // A call that only reports the time-out brings no session to list.
        if (s != nullptr && (flags & DPESC_TIMEDOUT) == 0)
          found.push_back({s->SessionName, s->guidInstance, s->dwCurrentPlayers, s->dwMaxPlayers});
        return true;
      },
      DPENUMSESSIONS_AVAILABLE | DPENUMSESSIONS_ASYNC);
  // Start sets 5 and runs the first pass itself, so the count goes 4, 3, 2, 1, 0, -1 and the sixth
  // pass ends the search. A pass that finds the layer still connecting uses up its turn too.
  if (--remaining_ < 0) running_ = false;
  if (!DPSucceeded(result)) {
    if (result == DPERR_CONNECTING) return false;  // still asking: not an error
    running_ = false;
    return Failed(result, "EnumSessions", error);
  }
  // Swapped in only after success, so a failed pass leaves the player the entries found before.
  SessionList = std::move(found);
  return true;
}

void TSessionEnumerator::Stop() {
  if (running_ && NetworkObjectsReady())
    DPlayer->DirectPlay()->EnumSessions(TDPSessionDesc{}, 0, nullptr, DPENUMSESSIONS_STOPASYNC);
  running_ = false;
}

bool JoinSession(size_t index, std::string* error) {
  IsHost = 0;
  if (!NetworkObjectsReady()) return Fail(error, "Keine Netzwerkverbindung");
  if (index >= SessionList.size()) return Fail(error, "Dieses Netzwerkspiel gibt es nicht mehr.");
  TDPSessionDesc session;
  session.guidApplication = ZavranaApplication;
  // The instance id picks the session; the name is not used, as two hosts may choose the same one.
  session.guidInstance = SessionList[index].Instance;
  const HRESULT result = DPlayer->DirectPlay()->Open(session, DPOPEN_JOIN);
  if (!DPSucceeded(result)) return Failed(result, "Session connect...", error);
  if (CreateLocalPlayer(error)) return true;
  DPlayer->DirectPlay()->Close();  // a full session: free to try another
  return false;
}

bool CreateSession(const std::string& name, std::string* error) {
  if (!NetworkObjectsReady()) return Fail(error, "Keine Netzwerkverbindung");
  TDPSessionDesc session;
  session.SessionName = name;
  session.guidApplication = ZavranaApplication;
  session.dwMaxPlayers = SeatsFor(NumPlayers);
  session.dwFlags = DPSESSION_MIGRATEHOST | DPSESSION_KEEPALIVE | DPSESSION_DIRECTPLAYPROTOCOL;
  // Set before the session opens and taken back if opening fails.
  IsHost = 1;
  const HRESULT result = DPlayer->DirectPlay()->Open(session, DPOPEN_CREATE);
  if (!DPSucceeded(result)) {
    IsHost = 0;
    return Failed(result, "Session create...", error);
  }
  if (!CreateLocalPlayer(error)) return false;
  PlayerIds[0] = static_cast<int32_t>(DPlayer->PlayerId());
  NetPlayers[0] = {PlayerName.substr(0, 16), NetSlotTaken};
  NumRemotePlayers = 0;
  return true;
}

void TDPlayerTransport::Send(int32_t to, uint32_t flags, std::vector<uint8_t> record) {
  if (DPlayer == nullptr || !DPlayer->Connected()) return;
  DPlayer->SendEx(static_cast<DPID>(to), flags, record.data(), static_cast<uint32_t>(record.size()));
}

void TDPlayerTransport::DropPlayer(int32_t id, const std::string& reason) {
  if (DPlayer == nullptr) return;
  if (const auto directPlay = DPlayer->DirectPlay()) directPlay->DestroyPlayer(static_cast<DPID>(id), reason);
}

void LimitSessionSeats(int32_t seats) {
  if (!NetworkObjectsReady() || IsHost == 0) return;
  const auto directPlay = DPlayer->DirectPlay();
  TDPSessionDesc session;
  // The current description is read, changed and written back, so the session keeps its name and
  // flags. SeatsFor holds the number within 2..4: a request for 5 offers 4.
  if (!directPlay || directPlay->GetSessionDesc(session) != DP_OK) return;
  session.dwMaxPlayers = SeatsFor(seats);
  directPlay->SetSessionDesc(session, 0);
}

void TDPlayerTransport::CloseToNewcomers() {
  if (DPlayer == nullptr) return;
  const auto directPlay = DPlayer->DirectPlay();
  TDPSessionDesc session;
  if (!directPlay || directPlay->GetSessionDesc(session) != DP_OK) return;
  // The flags are added to those the session was created with, not put in their place.
  session.dwFlags |= DPSESSION_JOINDISABLED | DPSESSION_NEWPLAYERSDISABLED;
  directPlay->SetSessionDesc(session, 0);
}
