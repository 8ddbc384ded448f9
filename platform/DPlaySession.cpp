#include "platform/DPlaySession.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "platform/DPlayFrame.h"
#include "platform/NetSocket.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// A peer that does not read its messages is dropped once this much waits for it.
constexpr size_t MaxBacklog = 32u << 20;
// Connections accepted but not yet through the handshake; more are refused.
constexpr long MaxPending = 32;
// Answers of a session search count as current for this long.
constexpr auto FoundLifetime = std::chrono::milliseconds(3000);

enum class TRole {
  Pending,   // host: accepted, no handshake yet
  Member,    // host: a joined client
  Joining,   // client: connecting to the host, waiting for its welcome
  HostLink,  // client: the joined session
  Probe,     // finder: asking a host directly which session it runs
};

struct TConn {
  uint32_t Id = 0;
  TRole Role = TRole::Pending;
  TSocket Socket;
  TNetAddress Peer;
  TFrameDecoder Decoder;
  std::vector<uint8_t> Out;
  size_t OutStart = 0;
  bool Connecting = false;
  bool CloseAfterFlush = false;
  bool Dead = false;
  bool Quiet = false;  // close without a log line
  std::string Reason;
  Clock::time_point LastHeard = Clock::now();
  Clock::time_point LastSent = Clock::now();
  std::vector<DPID> Players;
  size_t Backlog() const { return Out.size() - OutStart; }
};

struct TFound {
  TDPSessionDesc Session;
  TNetAddress Address;
  Clock::time_point Seen;
};

struct TQueued {
  DPID From = 0;
  DPID To = 0;
  std::vector<uint8_t> Bytes;
};

struct TPlayer {
  std::string Name;
  uint32_t Conn = 0;  // host: the connection that owns it; 0 = this machine
};

enum class TMode { Idle, Host, Client };

bool IsZero(const TGuid& g) {
  for (uint8_t b : g)
    if (b) return false;
  return true;
}

}  // namespace

struct TDirectPlay::TImpl {
  TDPlaySettings Settings;
  mutable std::mutex Lock;
  std::condition_variable Replied;
  TMode Mode = TMode::Idle;
  bool Initialized = false;
  TDPAddress Address;
  TGuid EnumApplication{};
  TDPSessionDesc Session;
  std::map<DPID, TPlayer> Players;
  std::set<DPID> Departed;
  DPID LocalPlayer = 0;
  HEVENT LocalEvent;
  DPID NextId = 0x100;
  std::deque<TQueued> Queue;
  std::map<uint32_t, std::unique_ptr<TConn>> Conns;
  uint32_t NextConn = 1;
  TSocket Listener, Responder, Finder;
  std::map<TGuid, TFound> Found;
  bool SessionLost = false;
  std::optional<HRESULT> JoinResult;
  uint32_t JoinConn = 0;
  std::optional<TPlayerCreated> CreateReply;
  uint32_t NextMessageId = 1;
  TWakeup Wake;
  std::atomic<bool> Stop{false};
  std::thread Worker;

  explicit TImpl(TDPlaySettings settings) : Settings(std::move(settings)) {
    Worker = std::thread([this] { Run(); });
  }

  ~TImpl() {
    {
      std::lock_guard guard(Lock);
      CloseSession();
    }
    Stop = true;
    Wake.Signal();
    Worker.join();
  }

  // --- connections (all under Lock) ---

  TConn& AddConn(TRole role, TSocket socket, const TNetAddress& peer) {
    auto conn = std::make_unique<TConn>();
    conn->Id = NextConn++;
    conn->Role = role;
    conn->Socket = std::move(socket);
    conn->Peer = peer;
    TConn& ref = *conn;
    Conns[ref.Id] = std::move(conn);
    Wake.Signal();
    return ref;
  }

  TConn* FindConn(uint32_t id) {
    const auto it = Conns.find(id);
    return it == Conns.end() ? nullptr : it->second.get();
  }

  void Drop(TConn& conn, const std::string& reason, bool quiet = false) {
    if (conn.Dead) return;
    conn.Dead = true;
    conn.Reason = reason;
    conn.Quiet = quiet;
  }

  void Flush(TConn& conn) {
    if (conn.Dead || conn.Connecting) return;
    while (conn.Backlog() > 0) {
      const long n = SendSome(conn.Socket, std::span(conn.Out).subspan(conn.OutStart));
      if (n < 0) return Drop(conn, std::string("send failed: ") + std::strerror(errno));
      if (n == 0) break;
      conn.OutStart += static_cast<size_t>(n);
    }
    if (conn.Backlog() == 0) {
      conn.Out.clear();
      conn.OutStart = 0;
      if (conn.CloseAfterFlush) Drop(conn, "answered", true);
    } else {
      if (conn.OutStart > (1u << 20) && conn.OutStart * 2 > conn.Out.size()) {
        conn.Out.erase(conn.Out.begin(), conn.Out.begin() + static_cast<long>(conn.OutStart));
        conn.OutStart = 0;
      }
      Wake.Signal();  // the worker waits for room to send the rest
    }
  }

  void Append(TConn& conn, const std::vector<uint8_t>& frame) {
    if (conn.Dead) return;
    if (conn.Backlog() + frame.size() > MaxBacklog) return Drop(conn, "does not read its messages");
    conn.Out.insert(conn.Out.end(), frame.begin(), frame.end());
    conn.LastSent = Clock::now();
    Flush(conn);
  }

  void QueueMessage(DPID from, DPID to, std::vector<uint8_t> bytes) {
    Queue.push_back(TQueued{from, to, std::move(bytes)});
    if (LocalEvent) LocalEvent->Set();
  }

  void QueueSystem(std::vector<uint8_t> bytes) {
    if (Mode == TMode::Idle) return;
    QueueMessage(DPID_SYSMSG, LocalPlayer, std::move(bytes));
  }

  std::vector<TWirePlayer> PlayerList() const {
    std::vector<TWirePlayer> list;
    for (const auto& [id, p] : Players) list.push_back(TWirePlayer{id, p.Name});
    return list;
  }

  TDPSessionDesc CurrentSession() const {
    TDPSessionDesc s = Session;
    s.dwCurrentPlayers = static_cast<uint32_t>(Players.size());
    return s;
  }

  // Host: every joined connection except `except` hears the frame.
  void ToMembers(const std::vector<uint8_t>& frame, uint32_t except) {
    for (auto& [id, conn] : Conns)
      if (id != except && conn->Role == TRole::Member) Append(*conn, frame);
  }

  // Host: delivers a player's message to its receivers.
  void Route(DPID from, DPID to, const std::vector<uint8_t>& bytes) {
    if (to == DPID_ALLPLAYERS) {
      if (LocalPlayer != 0 && LocalPlayer != from) QueueMessage(from, LocalPlayer, bytes);
      const auto frame = EncodeFrame(TUserMessage{from, DPID_ALLPLAYERS, bytes});
      for (auto& [id, conn] : Conns)
        if (conn->Role == TRole::Member && !conn->Players.empty() &&
            std::find(conn->Players.begin(), conn->Players.end(), from) == conn->Players.end())
          Append(*conn, frame);
      return;
    }
    const auto it = Players.find(to);
    if (it == Players.end()) {
      if (!Departed.count(to)) DPlayLog("message to unknown player " + std::to_string(to) + " dropped");
      return;
    }
    if (it->second.Conn == 0) return QueueMessage(from, to, bytes);
    if (TConn* conn = FindConn(it->second.Conn)) Append(*conn, EncodeFrame(TUserMessage{from, to, bytes}));
  }

  void RemovePlayer(DPID id) {
    if (Players.erase(id) == 0) return;
    Departed.insert(id);
    const auto current = static_cast<uint32_t>(Players.size());
    QueueSystem(EncodeSysDestroyPlayer(id, current));
    if (Mode == TMode::Host) ToMembers(EncodeFrame(TPlayerLeft{id, current}), 0);
  }

  // Removes dead connections with what hangs on them; dropping one may kill
  // others (a failed relay), so this runs until none is left.
  void Reap() {
    for (bool again = true; again;) {
      again = false;
      for (auto it = Conns.begin(); it != Conns.end(); ++it) {
        if (!it->second->Dead) continue;
        std::unique_ptr<TConn> conn = std::move(it->second);
        Conns.erase(it);
        if (!conn->Quiet) DPlayLog(AddressText(conn->Peer) + ": connection closed: " + conn->Reason);
        if (conn->Role == TRole::Member)
          for (DPID id : conn->Players) RemovePlayer(id);
        if (conn->Role == TRole::HostLink && Mode == TMode::Client && !SessionLost) {
          SessionLost = true;
          QueueSystem(EncodeSysSessionLost());
        }
        if (conn->Role == TRole::Joining && conn->Id == JoinConn && !JoinResult) {
          JoinResult = DPERR_NOCONNECTION;
          Replied.notify_all();
        }
        if (conn->Role == TRole::HostLink && !CreateReply) Replied.notify_all();
        again = true;
        break;
      }
    }
  }

  // --- frames ---

  void OnFrame(TConn& conn, const std::vector<uint8_t>& body) {
    const auto kind = static_cast<TFrameKind>(FrameKindOf(body));
    switch (conn.Role) {
      case TRole::Pending:
        if (kind == TFrameKind::EnumQuery) return OnEnumQueryTcp(conn, body);
        if (kind == TFrameKind::Hello) return OnHello(conn, body);
        return Drop(conn, "unexpected frame before the handshake");
      case TRole::Member:
        if (kind == TFrameKind::Heartbeat) return;
        if (kind == TFrameKind::UserMessage) return OnMemberMessage(conn, body);
        if (kind == TFrameKind::CreatePlayer) return OnCreatePlayerRequest(conn, body);
        return Drop(conn, "unexpected frame from a member");
      case TRole::Joining:
        if (kind == TFrameKind::Welcome) return OnWelcome(conn, body);
        return Drop(conn, "unexpected frame before the welcome");
      case TRole::HostLink:
        return OnHostFrame(conn, kind, body);
      case TRole::Probe:
        if (kind == TFrameKind::EnumReply) {
          if (const auto reply = DecodeEnumReply(body)) NoteFound(*reply, conn.Peer.Ip);
          return Drop(conn, "answered", true);
        }
        return Drop(conn, "unexpected frame from a probed host");
    }
  }

  bool AnswersQuery(const TEnumQuery& query) const {
    return Mode == TMode::Host && (IsZero(query.Application) || query.Application == Session.guidApplication);
  }

  std::vector<uint8_t> EnumReplyFrame() const {
    return EncodeFrame(TEnumReply{CurrentSession(), LocalAddress(Listener).Port});
  }

  void OnEnumQueryTcp(TConn& conn, const std::vector<uint8_t>& body) {
    const auto query = DecodeEnumQuery(body);
    if (!query) return Drop(conn, "malformed session query");
    if (!AnswersQuery(*query)) return Drop(conn, "query for another application", true);
    conn.CloseAfterFlush = true;
    Append(conn, EnumReplyFrame());
  }

  void Refuse(TConn& conn, HRESULT result) {
    DPlayLog(AddressText(conn.Peer) + ": join refused: " + DirectPlayErrorText(result));
    TWelcome welcome;
    welcome.Result = result;
    conn.CloseAfterFlush = true;
    Append(conn, EncodeFrame(welcome));
  }

  void OnHello(TConn& conn, const std::vector<uint8_t>& body) {
    const auto hello = DecodeHello(body);
    if (!hello) return Drop(conn, "malformed handshake");
    if (hello->Application != Session.guidApplication) return Refuse(conn, DPERR_WRONGAPPLICATION);
    if (!IsZero(hello->Instance) && hello->Instance != Session.guidInstance) return Refuse(conn, DPERR_NOSESSIONS);
    if (hello->Password != Session.Password) return Refuse(conn, DPERR_INVALIDPASSWORD);
    size_t seats = (LocalPlayer != 0 ? 1 : 0);
    for (const auto& [id, other] : Conns)
      if (other->Role == TRole::Member) seats += std::max<size_t>(1, other->Players.size());
    if (Session.dwMaxPlayers != 0 && seats >= Session.dwMaxPlayers) return Refuse(conn, DPERR_NONEWPLAYERS);
    conn.Role = TRole::Member;
    Append(conn, EncodeFrame(TWelcome{DP_OK, CurrentSession(), PlayerList()}));
  }

  void OnCreatePlayerRequest(TConn& conn, const std::vector<uint8_t>& body) {
    const auto request = DecodeCreatePlayer(body);
    if (!request) return Drop(conn, "malformed player request");
    if (!conn.Players.empty()) return Append(conn, EncodeFrame(TPlayerCreated{DPERR_CANTCREATEPLAYER, 0}));
    if (Session.dwMaxPlayers != 0 && Players.size() >= Session.dwMaxPlayers)
      return Append(conn, EncodeFrame(TPlayerCreated{DPERR_NONEWPLAYERS, 0}));
    const DPID id = NextId++;
    Players[id] = TPlayer{request->Name, conn.Id};
    conn.Players.push_back(id);
    const auto current = static_cast<uint32_t>(Players.size());
    // Everyone learns of the player before the player itself can send anything.
    QueueSystem(EncodeSysCreatePlayer(TDPSysCreatePlayer{id, current, request->Name, request->Data}));
    ToMembers(EncodeFrame(TPlayerJoined{TWirePlayer{id, request->Name}, current, request->Data}), conn.Id);
    Append(conn, EncodeFrame(TPlayerCreated{DP_OK, id}));
  }

  void OnMemberMessage(TConn& conn, const std::vector<uint8_t>& body) {
    auto msg = DecodeUserMessage(body);
    if (!msg) return Drop(conn, "malformed message frame");
    if (std::find(conn.Players.begin(), conn.Players.end(), msg->From) == conn.Players.end())
      return Drop(conn, "message with a sender it does not own");
    Route(msg->From, msg->To, msg->Bytes);
  }

  void OnWelcome(TConn& conn, const std::vector<uint8_t>& body) {
    const auto welcome = DecodeWelcome(body);
    if (!welcome) {
      Drop(conn, "malformed welcome");
      return;
    }
    if (welcome->Result != DP_OK) {
      JoinResult = welcome->Result;
      Replied.notify_all();
      return Drop(conn, "refused", true);
    }
    conn.Role = TRole::HostLink;
    Mode = TMode::Client;
    Session = welcome->Session;
    Players.clear();
    for (const auto& p : welcome->Players)
      if (p.Id != 0) Players[p.Id] = TPlayer{p.Name, conn.Id};
    JoinResult = DP_OK;
    Replied.notify_all();
  }

  void OnHostFrame(TConn& conn, TFrameKind kind, const std::vector<uint8_t>& body) {
    switch (kind) {
      case TFrameKind::Heartbeat:
        return;
      case TFrameKind::PlayerCreated: {
        const auto reply = DecodePlayerCreated(body);
        if (!reply) return Drop(conn, "malformed player answer");
        if (reply->Result == DP_OK) {
          if (reply->Id == 0 || Players.count(reply->Id)) return Drop(conn, "player answer with a bad id");
          Players[reply->Id] = TPlayer{PendingName, 0};
          LocalPlayer = reply->Id;
          LocalEvent = PendingEvent;
        }
        CreateReply = reply;
        Replied.notify_all();
        return;
      }
      case TFrameKind::PlayerJoined: {
        const auto joined = DecodePlayerJoined(body);
        if (!joined || joined->Player.Id == 0 || Players.count(joined->Player.Id))
          return Drop(conn, "malformed player notice");
        Players[joined->Player.Id] = TPlayer{joined->Player.Name, conn.Id};
        QueueSystem(EncodeSysCreatePlayer(
            TDPSysCreatePlayer{joined->Player.Id, joined->CurrentPlayers, joined->Player.Name, joined->Data}));
        return;
      }
      case TFrameKind::PlayerLeft: {
        const auto left = DecodePlayerLeft(body);
        if (!left) return Drop(conn, "malformed player notice");
        if (left->Id != LocalPlayer) RemovePlayer(left->Id);
        return;
      }
      case TFrameKind::UserMessage: {
        auto msg = DecodeUserMessage(body);
        if (!msg) return Drop(conn, "malformed message frame");
        const auto from = Players.find(msg->From);
        if (from == Players.end() || from->second.Conn == 0) return Drop(conn, "message from an unknown player");
        if (msg->To != DPID_ALLPLAYERS && msg->To != LocalPlayer) return;  // not ours
        QueueMessage(msg->From, LocalPlayer, std::move(msg->Bytes));
        return;
      }
      default:
        return Drop(conn, "unexpected frame from the host");
    }
  }

  void NoteFound(const TEnumReply& reply, uint32_t ip) {
    Found[reply.Session.guidInstance] = TFound{reply.Session, TNetAddress{ip, reply.Port}, Clock::now()};
  }

  // --- the worker ---

  void OnReadable(TConn& conn) {
    uint8_t buffer[64 * 1024];
    // A bounded number of reads per round, so that a flooding peer cannot keep
    // the others (and the callers waiting for the lock) out.
    for (int reads = 0; reads < 16; ++reads) {
      const long n = ReceiveSome(conn.Socket, buffer);
      if (n == -2) break;
      if (n == 0) return Drop(conn, "closed by the peer", conn.Role == TRole::Probe);
      if (n < 0) return Drop(conn, std::string("receive failed: ") + std::strerror(errno));
      conn.LastHeard = Clock::now();
      conn.Decoder.Feed(std::span(buffer, static_cast<size_t>(n)));
      std::vector<uint8_t> body;
      for (;;) {
        const auto status = conn.Decoder.Next(body);
        if (status == TFrameDecoder::TStatus::NeedMore) break;
        if (status == TFrameDecoder::TStatus::Bad) return Drop(conn, "malformed stream: " + conn.Decoder.Error());
        OnFrame(conn, body);
        if (conn.Dead) return;
      }
    }
  }

  void OnWritable(TConn& conn) {
    if (conn.Connecting) {
      if (const int err = ConnectResult(conn.Socket); err != 0)
        return Drop(conn, std::string("connect failed: ") + std::strerror(err), conn.Role == TRole::Probe);
      conn.Connecting = false;
    }
    Flush(conn);
  }

  void OnDatagram(const TSocket& socket) {
    uint8_t buffer[2048];
    TNetAddress from;
    for (;;) {
      const long n = ReceiveDatagram(socket, buffer, from);
      if (n < 0) return;
      if (static_cast<size_t>(n) > sizeof buffer) continue;  // cut off: not one of ours
      const auto body = DecodeDatagram(std::span(buffer, static_cast<size_t>(n)));
      if (!body) continue;
      const auto kind = static_cast<TFrameKind>(FrameKindOf(*body));
      if (kind == TFrameKind::EnumQuery && &socket == &Responder) {
        const auto query = DecodeEnumQuery(*body);
        if (query && AnswersQuery(*query)) SendDatagram(socket, from, EnumReplyFrame());
      } else if (kind == TFrameKind::EnumReply && &socket == &Finder) {
        if (const auto reply = DecodeEnumReply(*body)) NoteFound(*reply, from.Ip);
      }
    }
  }

  void OnTick() {
    const auto now = Clock::now();
    const auto silence = std::chrono::milliseconds(Settings.SilenceMs);
    const auto handshake = std::chrono::milliseconds(Settings.ReplyTimeoutMs);
    const auto heartbeat = std::chrono::milliseconds(Settings.HeartbeatMs);
    for (auto& [id, conn] : Conns) {
      if (conn->Dead) continue;
      const bool joined = conn->Role == TRole::Member || conn->Role == TRole::HostLink;
      if (now - conn->LastHeard > (joined ? silence : handshake)) {
        Drop(*conn, "silent for " + std::to_string(Settings.SilenceMs) + " ms");
        continue;
      }
      if (joined && now - conn->LastSent >= heartbeat) Append(*conn, EncodeHeartbeat());
    }
  }

  void Run() {
    constexpr uint32_t WakeId = 0, ListenerId = UINT32_MAX, ResponderId = UINT32_MAX - 1, FinderId = UINT32_MAX - 2;
    std::vector<pollfd> fds;
    std::vector<uint32_t> ids;
    while (!Stop) {
      fds.clear();
      ids.clear();
      auto add = [&](int fd, short events, uint32_t id) {
        fds.push_back(pollfd{fd, events, 0});
        ids.push_back(id);
      };
      {
        std::lock_guard guard(Lock);
        add(Wake.Fd(), POLLIN, WakeId);
        if (Listener.Valid()) add(Listener.Fd(), POLLIN, ListenerId);
        if (Responder.Valid()) add(Responder.Fd(), POLLIN, ResponderId);
        if (Finder.Valid()) add(Finder.Fd(), POLLIN, FinderId);
        for (const auto& [id, conn] : Conns)
          if (!conn->Dead)
            add(conn->Socket.Fd(), static_cast<short>(POLLIN | (conn->Connecting || conn->Backlog() > 0 ? POLLOUT : 0)),
                id);
      }
      ::poll(fds.data(), fds.size(), 50);
      std::lock_guard guard(Lock);
      for (size_t i = 0; i < fds.size(); ++i) {
        const short ev = fds[i].revents;
        if (ev == 0) continue;
        const uint32_t id = ids[i];
        if (id == WakeId) {
          Wake.Drain();
        } else if (id == ListenerId) {
          if (Listener.Valid() && Listener.Fd() == fds[i].fd) AcceptAll();
        } else if (id == ResponderId) {
          if (Responder.Valid() && Responder.Fd() == fds[i].fd) OnDatagram(Responder);
        } else if (id == FinderId) {
          if (Finder.Valid() && Finder.Fd() == fds[i].fd) OnDatagram(Finder);
        } else if (TConn* conn = FindConn(id); conn && !conn->Dead) {
          if (ev & POLLOUT) OnWritable(*conn);
          if (!conn->Dead && (ev & (POLLIN | POLLHUP | POLLERR))) {
            if (conn->Connecting)
              OnWritable(*conn);
            else
              OnReadable(*conn);
          }
        }
      }
      OnTick();
      Reap();
    }
  }

  void AcceptAll() {
    for (;;) {
      TSocket s = AcceptTcp(Listener);
      if (!s.Valid()) return;
      const TNetAddress peer = PeerAddress(s);
      const auto pending =
          std::count_if(Conns.begin(), Conns.end(), [](const auto& c) { return c.second->Role == TRole::Pending; });
      if (pending >= MaxPending) {
        DPlayLog(AddressText(peer) + ": refused: too many connections without a handshake");
        continue;
      }
      AddConn(TRole::Pending, std::move(s), peer);
    }
  }

  // --- session operations (under Lock) ---

  std::string PendingName;
  HEVENT PendingEvent;

  void CloseSession() {
    Conns.clear();
    Listener.Close();
    Responder.Close();
    Mode = TMode::Idle;
    Players.clear();
    Departed.clear();
    LocalPlayer = 0;
    LocalEvent.reset();
    Queue.clear();
    SessionLost = false;
    Session = TDPSessionDesc{};
    Wake.Signal();
  }

  TConn* HostLink() {
    for (auto& [id, conn] : Conns)
      if (conn->Role == TRole::HostLink && !conn->Dead) return conn.get();
    return nullptr;
  }

  HRESULT SendQuery(const TGuid& application) {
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
    std::string error;
    TSocket s = ConnectTcp(host, error);
    if (!s.Valid()) return DPERR_NOCONNECTION;
    TConn& probe = AddConn(TRole::Probe, std::move(s), host);
    probe.Connecting = true;
    Append(probe, query);
    return DP_OK;
  }

  std::vector<TDPSessionDesc> FoundSessions(const TDPSessionDesc& filter, uint32_t flags) {
    std::vector<TDPSessionDesc> out;
    const auto now = Clock::now();
    for (auto it = Found.begin(); it != Found.end();) {
      if (now - it->second.Seen > FoundLifetime) {
        it = Found.erase(it);
        continue;
      }
      const TDPSessionDesc& s = it->second.Session;
      const bool app = IsZero(filter.guidApplication) || s.guidApplication == filter.guidApplication;
      const bool room =
          !(flags & DPENUMSESSIONS_AVAILABLE) || s.dwMaxPlayers == 0 || s.dwCurrentPlayers < s.dwMaxPlayers;
      if (app && room) out.push_back(s);
      ++it;
    }
    return out;
  }
};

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
    if (!(flags & DPENUMSESSIONS_ASYNC)) impl_->Found.clear();
    if (const HRESULT r = impl_->SendQuery(filter.guidApplication); r != DP_OK) return r;
  }
  if (!(flags & DPENUMSESSIONS_ASYNC))
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs != 0 ? timeoutMs : TDPCaps{}.dwTimeout));
  {
    std::lock_guard guard(impl_->Lock);
    sessions = impl_->FoundSessions(filter, flags);
  }
  uint32_t timeout = timeoutMs;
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
      DPlayLog("cannot host: " + error);
      return DPERR_CANNOTCREATESERVER;
    }
    d.Responder = OpenUdp(TNetAddress{bindIp, d.Settings.DiscoveryPort}, false, error);
    if (!d.Responder.Valid()) DPlayLog("session search will not find this host: " + error);
    d.Session = session;
    d.Session.guidInstance = NewGuid();
    d.Session.dwCurrentPlayers = 0;
    d.Mode = TMode::Host;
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
  d.JoinResult.reset();
  d.JoinConn = conn.Id;
  d.Append(conn, EncodeFrame(hello));
  if (!d.Replied.wait_for(guard, std::chrono::milliseconds(d.Settings.ReplyTimeoutMs),
                          [&] { return d.JoinResult.has_value(); })) {
    if (TConn* c = d.FindConn(d.JoinConn)) d.Drop(*c, "no welcome in time");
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
    if (d.Session.dwMaxPlayers != 0 && d.Players.size() >= d.Session.dwMaxPlayers) return DPERR_NONEWPLAYERS;
    id = d.NextId++;
    d.Players[id] = TPlayer{shortName, 0};
    d.LocalPlayer = id;
    d.LocalEvent = std::move(event);
    const auto current = static_cast<uint32_t>(d.Players.size());
    d.ToMembers(EncodeFrame(TPlayerJoined{TWirePlayer{id, shortName}, current, payload}), 0);
    return DP_OK;
  }
  TConn* link = d.HostLink();
  if (!link) return DPERR_SESSIONLOST;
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
  if (from == 0 || from != d.LocalPlayer) return DPERR_INVALIDPLAYER;
  if (d.SessionLost) return DPERR_SESSIONLOST;
  const bool departed = d.Departed.count(to) != 0;
  if (to != DPID_ALLPLAYERS && !departed && !d.Players.count(to)) return DPERR_INVALIDPLAYER;
  if (messageId) *messageId = d.NextMessageId++;
  const HRESULT ok = (flags & DPSEND_ASYNC) ? DPERR_PENDING : DP_OK;
  if (departed) return ok;  // the player has left: nothing to deliver
  const auto* bytes = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> payload(bytes, bytes + size);
  if (d.Mode == TMode::Host) {
    d.Route(from, to, payload);
  } else if (TConn* link = d.HostLink()) {
    d.Append(*link, EncodeFrame(TUserMessage{from, to, payload}));
  }
  d.Reap();
  return ok;
}

HRESULT TDirectPlay::Receive(DPID& from, DPID& to, uint32_t, void* data, uint32_t& size) {
  std::lock_guard guard(impl_->Lock);
  auto& queue = impl_->Queue;
  if (queue.empty()) return DPERR_NOMESSAGES;
  const TQueued& msg = queue.front();
  const auto needed = static_cast<uint32_t>(msg.Bytes.size());
  if (size < needed || (!data && needed > 0)) {
    size = needed;
    return DPERR_BUFFERTOOSMALL;
  }
  if (needed > 0) std::memcpy(data, msg.Bytes.data(), needed);
  size = needed;
  from = msg.From;
  to = msg.To;
  queue.pop_front();
  return DP_OK;
}

uint16_t TDirectPlay::HostPort() const {
  std::lock_guard guard(impl_->Lock);
  return impl_->Listener.Valid() ? LocalAddress(impl_->Listener).Port : 0;
}

std::string TDirectPlay::HostAddressText() const {
  std::lock_guard guard(impl_->Lock);
  return impl_->Listener.Valid() ? AddressText(LocalAddress(impl_->Listener)) : std::string();
}

size_t TDirectPlay::QueuedMessages() const {
  std::lock_guard guard(impl_->Lock);
  return impl_->Queue.size();
}

}  // namespace platform
