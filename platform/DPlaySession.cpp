/*
 * Carries out the public calls of a session object: searching, hosting or joining, making players,
 * and passing messages. The calls change the shared TImpl under Lock and leave frames with the
 * connections for the worker, while joining and a client's player creation wait on Replied until
 * an answer is stored or the time is up. To join, a program calls InitializeConnection, then
 * EnumSessions, which fills the Found list that Open looks the session up in. CreatePlayer
 * follows, and SendEx takes only that player as sender. Close returns the object to Idle.
 */
#include "platform/DPlaySession.h"

#include "platform/DPlaySessionState.h"

namespace platform {

// The caller holds Lock. Initialized, Address, Found and NextId are kept, so a new search or Open
// can follow at once and player ids go on counting instead of starting again at 0x100.
void TDirectPlay::TImpl::CloseSession() {
  Conns.clear();
  Listener.Close();
  Responder.Close();
  Mode = TMode::Idle;
  Players.clear();
  Departed.clear();
  LocalPlayer = 0;
  LocalEvent.reset();
  Queue.Clear();
  Queue.SetFair(false);
  SaidLocally.clear();
  SaidByAddress.clear();
  GaveWayByAddress.clear();
  SessionLost = false;
  Session = TDPSessionDesc{};
  Wake.Signal();
}

TConn* TDirectPlay::TImpl::HostLink() {
  for (auto& [id, conn] : Conns)
    if (conn->Role == TRole::HostLink && !conn->Dead) return conn.get();
  return nullptr;
}

HRESULT TDirectPlay::TImpl::SendQuery(const TGuid& application) {
  const auto query = EncodeFrame(TEnumQuery{application});
  if (Address.Host.empty()) {
    std::string error;
    if (!Finder.Valid()) Finder = OpenUdp(TNetAddress{0, 0}, true, error);
    const auto ip = ResolveHost(Settings.DiscoveryAddress);
    if (!Finder.Valid() || !ip) return DPERR_NOCONNECTION;
    SendDatagram(Finder, TNetAddress{*ip, Settings.DiscoveryPort}, query);
    Wake.Signal();
    return DP_OK;
  }
  const auto ip = ResolveHost(Address.Host);
  if (!ip) return DPERR_INVALIDADDRESS;
  const TNetAddress host{*ip, Address.Port != 0 ? Address.Port : Settings.SessionPort};
  // One question at a time: a search that asks again while the host is slow to
  // answer would otherwise heap up connections the host counts against this
  // address. An unanswered probe is dropped when the reply time is up.
  for (const auto& [id, conn] : Conns)
    if (conn->Role == TRole::Probe && !conn->Dead && conn->Peer == host) return DP_OK;
  std::string error;
  TSocket s = ConnectTcp(host, error);
  if (!s.Valid()) return DPERR_NOCONNECTION;
  TConn& probe = AddConn(TRole::Probe, std::move(s), host);
  probe.Connecting = true;
  Append(probe, query);
  return DP_OK;
}

// Also clears out old answers: an entry is erased once it is more than 3000 ms old, whatever the
// filter, so repeated searches do not go on listing hosts that have stopped answering.
std::vector<TDPSessionDesc> TDirectPlay::TImpl::FoundSessions(const TDPSessionDesc& filter, uint32_t flags) {
  std::vector<TDPSessionDesc> out;
  const auto now = Clock::now();
  for (auto it = Found.begin(); it != Found.end();) {
    if (now - it->second.Seen > FoundLifetime) {
      it = Found.erase(it);
      continue;
    }
    const TDPSessionDesc& s = it->second.Session;
    const bool app = IsZero(filter.guidApplication) || s.guidApplication == filter.guidApplication;
    // A limit of 0 means no limit. With a limit of 4, a session of 3 players is listed and one of
    // 4 is left out, but only when the caller asked for available sessions.
    const bool room = !(flags & DPENUMSESSIONS_AVAILABLE) || s.dwMaxPlayers == 0 || s.dwCurrentPlayers < s.dwMaxPlayers;
    if (app && room) out.push_back(s);
    ++it;
  }
  return out;
}

TDirectPlay::TDirectPlay(TDPlaySettings settings) : impl_(std::make_unique<TImpl>(std::move(settings))) {}
TDirectPlay::~TDirectPlay() = default;

HRESULT TDirectPlay::InitializeConnection(const TDPAddress& address, uint32_t) {
  std::lock_guard guard(impl_->Lock);
  if (impl_->Mode != TMode::Idle) return DPERR_ALREADYINITIALIZED;
  impl_->Address = address;
  impl_->Initialized = true;
  return DP_OK;
}

HRESULT TDirectPlay::GetCaps(TDPCaps& caps, uint32_t) {
  caps = TDPCaps{};
  return DP_OK;
}

HRESULT TDirectPlay::EnumSessions(const TDPSessionDesc& filter, uint32_t timeoutMs,
                                  const TEnumSessionsCallback& callback, uint32_t flags) {
  if (flags & DPENUMSESSIONS_STOPASYNC) return DP_OK;
  std::vector<TDPSessionDesc> sessions;
  {
    std::lock_guard guard(impl_->Lock);
    if (!impl_->Initialized) return DPERR_UNINITIALIZED;
    impl_->EnumApplication = filter.guidApplication;
    // A waiting search starts from an empty list; an asynchronous one keeps Found, since its
    // report consists of answers to earlier calls.
    if (!(flags & DPENUMSESSIONS_ASYNC)) impl_->Found.clear();
    if (const HRESULT r = impl_->SendQuery(filter.guidApplication); r != DP_OK) return r;
  }
  // Lock is free during the wait, or the worker could not take in the answers.
  if (!(flags & DPENUMSESSIONS_ASYNC))
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs != 0 ? timeoutMs : TDPCaps{}.dwTimeout));
  {
    std::lock_guard guard(impl_->Lock);
    sessions = impl_->FoundSessions(filter, flags);
  }
  uint32_t timeout = timeoutMs;
  // The callbacks run on a copy and without Lock, so they may call back into this object. One that
  // returns false ends the report, and the closing call with a null session is then left out.
  for (const auto& s : sessions)
    if (!callback(&s, timeout, 0)) return DP_OK;
  callback(nullptr, timeout, DPESC_TIMEDOUT);
  return DP_OK;
}

HRESULT TDirectPlay::Open(const TDPSessionDesc& session, uint32_t flags) {
  std::unique_lock guard(impl_->Lock);
  TImpl& d = *impl_;
  if (d.Mode != TMode::Idle) return DPERR_ALREADYINITIALIZED;
  if (flags & DPOPEN_CREATE) {
    const auto discovery = ResolveHost(d.Settings.DiscoveryAddress);
    // A loopback search means a game on this machine: nothing listens beyond it.
    const uint32_t bindIp = (discovery && IsLoopback(*discovery)) ? LoopbackIp : 0;
    std::string error;
    d.Listener = ListenTcp(TNetAddress{bindIp, d.Settings.SessionPort}, error);
    if (!d.Listener.Valid()) {
      DPlayLog("kann kein Spiel eröffnen: " + error);
      return DPERR_CANNOTCREATESERVER;
    }
    d.Responder = OpenUdp(TNetAddress{bindIp, d.Settings.DiscoveryPort}, false, error);
    if (!d.Responder.Valid()) DPlayLog("die Spielsuche findet diesen Gastgeber nicht: " + error);
    d.Session = session;
    d.Session.guidInstance = NewGuid();
    d.Session.dwCurrentPlayers = 0;
    // Set only after the listener stands, so a failed attempt leaves the object Idle and Open can
    // be tried again.
    d.Mode = TMode::Host;
    d.Queue.SetFair(true);  // each member's messages in turn with the others'
    d.SessionLost = false;
    d.Wake.Signal();
    return DP_OK;
  }
  if (!(flags & DPOPEN_JOIN)) return DPERR_INVALIDFLAGS;
  const auto found = d.Found.find(session.guidInstance);
  if (found == d.Found.end()) return DPERR_NOSESSIONS;
  std::string error;
  TSocket s = ConnectTcp(found->second.Address, error);
  if (!s.Valid()) return DPERR_NOCONNECTION;
  TConn& conn = d.AddConn(TRole::Joining, std::move(s), found->second.Address);
  conn.Connecting = true;
  THello hello;
  hello.Application = IsZero(session.guidApplication) ? d.EnumApplication : session.guidApplication;
  hello.Instance = session.guidInstance;
  hello.Password = session.Password;
  // Cleared before the wait, or the result of an earlier attempt would end it at once.
  d.JoinResult.reset();
  d.JoinConn = conn.Id;
  d.Append(conn, EncodeFrame(hello));
  // Waiting releases Lock so that the worker can send the hello and store the answer. The
  // condition is tested again at each wake, as Replied also serves CreatePlayer.
  if (!d.Replied.wait_for(guard, std::chrono::milliseconds(d.Settings.ReplyTimeoutMs),
                          [&] { return d.JoinResult.has_value(); })) {
    // Looked up again by id: the connection may have been removed while Lock was free, leaving
    // `conn` dangling.
    if (TConn* c = d.FindConn(d.JoinConn)) d.Drop(*c, "nicht rechtzeitig begrüßt");
    d.Reap();
    return DPERR_TIMEOUT;
  }
  return *d.JoinResult;
}

HRESULT TDirectPlay::Close() {
  std::lock_guard guard(impl_->Lock);
  impl_->CloseSession();
  return DP_OK;
}

// A host creates its player on the spot; a client asks the host and waits for the id. An object
// that already has a local player is refused a second one.
HRESULT TDirectPlay::CreatePlayer(DPID& id, const TDPName* name, HEVENT event, const void* data, uint32_t dataSize,
                                  uint32_t) {
  std::unique_lock guard(impl_->Lock);
  TImpl& d = *impl_;
  if (dataSize > DPMaxMessageSize || (dataSize > 0 && !data)) return DPERR_INVALIDPARAMS;
  if (d.Mode == TMode::Idle) return DPERR_INVALIDOBJECT;
  if (d.LocalPlayer != 0) return DPERR_CANTCREATEPLAYER;
  if (d.SessionLost) return DPERR_SESSIONLOST;
  const std::string shortName = name ? name->ShortName.substr(0, DPMaxNameLength) : std::string();
  const auto* bytes = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> payload(bytes, bytes + dataSize);
  if (d.Mode == TMode::Host) {
    // Checked before the insert: with a limit of 4, the call passes at 3 players and is refused at
    // 4.
    if (d.Session.dwMaxPlayers != 0 && d.Players.size() >= d.Session.dwMaxPlayers) return DPERR_NONEWPLAYERS;
    id = d.NextId++;
    d.Players[id] = TPlayer{shortName, 0};
    d.LocalPlayer = id;
    d.LocalEvent = std::move(event);
    const auto current = static_cast<uint32_t>(d.Players.size());
    // Connection ids start at 1, so the exception 0 skips nobody. The count already includes the
    // new player.
    d.ToMembers(EncodeFrame(TPlayerJoined{TWirePlayer{id, shortName}, current, payload}), 0);
    return DP_OK;
  }
  TConn* link = d.HostLink();
  if (!link) return DPERR_SESSIONLOST;
  // Name and event are put down before the request goes out, so they are in place whenever the
  // worker handles the reply.
  d.PendingName = shortName;
  d.PendingEvent = std::move(event);
  d.CreateReply.reset();
  d.Append(*link, EncodeFrame(TCreatePlayerRequest{shortName, payload}));
  if (!d.Replied.wait_for(guard, std::chrono::milliseconds(d.Settings.ReplyTimeoutMs),
                          [&] { return d.CreateReply.has_value() || d.SessionLost; }))
    return DPERR_TIMEOUT;
  if (!d.CreateReply) return DPERR_SESSIONLOST;
  if (d.CreateReply->Result == DP_OK) id = d.CreateReply->Id;
  return d.CreateReply->Result;
}

HRESULT TDirectPlay::GetSessionDesc(TDPSessionDesc& session) {
  std::lock_guard guard(impl_->Lock);
  if (impl_->Mode == TMode::Idle) return DPERR_NOCONNECTION;
  session = impl_->CurrentSession();
  return DP_OK;
}

HRESULT TDirectPlay::SetSessionDesc(const TDPSessionDesc& session, uint32_t) {
  std::lock_guard guard(impl_->Lock);
  TImpl& d = *impl_;
  if (d.Mode != TMode::Host) return d.Mode == TMode::Idle ? DPERR_NOCONNECTION : DPERR_ACCESSDENIED;
  d.Session.dwFlags = session.dwFlags;
  d.Session.dwMaxPlayers = session.dwMaxPlayers;
  d.Session.SessionName = session.SessionName;
  d.Session.Password = session.Password;
  return DP_OK;
}

HRESULT TDirectPlay::DestroyPlayer(DPID id, const std::string& reason) {
  std::lock_guard guard(impl_->Lock);
  TImpl& d = *impl_;
  if (d.Mode != TMode::Host) return d.Mode == TMode::Idle ? DPERR_NOCONNECTION : DPERR_ACCESSDENIED;
  const auto it = d.Players.find(id);
  // Connection 0 marks the host's own player, which cannot be put out this way.
  if (it == d.Players.end() || it->second.Conn == 0) return DPERR_INVALIDPLAYER;
  if (TConn* conn = d.FindConn(it->second.Conn)) d.Drop(*conn, reason);
  d.Reap();
  return DP_OK;
}

HRESULT TDirectPlay::GetPlayerName(DPID id, TDPName& name) {
  std::lock_guard guard(impl_->Lock);
  const auto it = impl_->Players.find(id);
  if (it == impl_->Players.end()) return DPERR_INVALIDPLAYER;
  name = TDPName{};
  name.ShortName = it->second.Name;
  return DP_OK;
}

HRESULT TDirectPlay::SendEx(DPID from, DPID to, uint32_t flags, const void* data, uint32_t size, uint32_t, uint32_t,
                            uintptr_t, uint32_t* messageId) {
  std::lock_guard guard(impl_->Lock);
  TImpl& d = *impl_;
  if (size > DPMaxMessageSize) return DPERR_SENDTOOBIG;
  if (size > 0 && !data) return DPERR_INVALIDPARAMS;
  if (d.Mode == TMode::Idle) return DPERR_INVALIDOBJECT;
  // LocalPlayer is 0 until a player exists, so a sender of 0 would match it without the first
  // test.
  if (from == 0 || from != d.LocalPlayer) return DPERR_INVALIDPLAYER;
  if (d.SessionLost) return DPERR_SESSIONLOST;
  const bool departed = d.Departed.count(to) != 0;
  if (to != DPID_ALLPLAYERS && !departed && !d.Players.count(to)) return DPERR_INVALIDPLAYER;
  if (messageId) *messageId = d.NextMessageId++;
  // DPERR_PENDING stands for success here; the bytes are copied below, so the caller may reuse its
  // buffer on return.
  const HRESULT ok = (flags & DPSEND_ASYNC) ? DPERR_PENDING : DP_OK;
  if (departed) return ok;  // the player has left: nothing to deliver
  const auto* bytes = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> payload(bytes, bytes + size);
  if (d.Mode == TMode::Host) {
    d.Route(from, to, payload);
  } else if (TConn* link = d.HostLink()) {
    d.Append(*link, EncodeFrame(TUserMessage{from, to, payload}));
  }
  // Route and Append can leave dead connections behind; they are removed only now that no pointer
  // to one is in use.
  d.Reap();
  return ok;
}

HRESULT TDirectPlay::Receive(DPID& from, DPID& to, uint32_t, void* data, uint32_t& size) {
  std::lock_guard guard(impl_->Lock);
  auto& queue = impl_->Queue;
  const TQueued* next = queue.Front();
  if (!next) return DPERR_NOMESSAGES;
  const TQueued& msg = *next;
  const auto needed = static_cast<uint32_t>(msg.Bytes.size());
  // For a 40-byte message and a 16-byte buffer, size becomes 40, while from and to stay untouched.
  // A caller can pass size 0 to learn how much room a message needs.
  if (size < needed || (!data && needed > 0)) {
    size = needed;
    return DPERR_BUFFERTOOSMALL;
  }
  if (needed > 0) std::memcpy(data, msg.Bytes.data(), needed);
  size = needed;
  from = msg.From;
  to = msg.To;
  // msg refers into the queue, so Dequeued has to read it before Pop removes it.
  impl_->Dequeued(msg);
  queue.Pop();
  return DP_OK;
}

uint16_t TDirectPlay::HostPort() const {
  std::lock_guard guard(impl_->Lock);
  // Asked of the socket, since a SessionPort of 0 lets the system choose the port.
  return impl_->Listener.Valid() ? LocalAddress(impl_->Listener).Port : 0;
}

std::string TDirectPlay::HostAddressText() const {
  std::lock_guard guard(impl_->Lock);
  return impl_->Listener.Valid() ? AddressText(LocalAddress(impl_->Listener)) : std::string();
}

size_t TDirectPlay::QueuedMessages() const {
  std::lock_guard guard(impl_->Lock);
  return impl_->Queue.Size();
}

size_t TDirectPlay::QueuedBytes() const {
  std::lock_guard guard(impl_->Lock);
  return impl_->Queue.Bytes();
}

void TDirectPlay::SetRelayFilter(std::function<bool(std::span<const uint8_t> bytes)> filter) {
  std::lock_guard guard(impl_->Lock);
  impl_->RelayFilter = std::move(filter);
}

}  // namespace platform
