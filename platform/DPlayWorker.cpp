// The worker thread of a session object: one poll over every socket, the
// reads and writes, the session search answers, heartbeats and silence.
#include "platform/DPlaySessionState.h"
#include "platform/SystemErrors.h"

#include <sys/ioctl.h>

namespace platform {

TDirectPlay::TImpl::TImpl(TDPlaySettings settings) : Settings(std::move(settings)) {
  Worker = std::thread([this] { Run(); });
}

TDirectPlay::TImpl::~TImpl() {
  {
    std::lock_guard guard(Lock);
    CloseSession();
  }
  Stop = true;
  Wake.Signal();
  Worker.join();
}

void TDirectPlay::TImpl::OnReadable(TConn& conn) {
  uint8_t buffer[64 * 1024];
  // A bounded number of reads per round, so that a flooding peer cannot keep
  // the others (and the callers waiting for the lock) out.
  for (int reads = 0; reads < 16; ++reads) {
    const long n = ReceiveSome(conn.Socket, buffer);
    if (n == -2) break;
    if (n == 0) return Drop(conn, "von der Gegenseite geschlossen", conn.Role == TRole::Probe);
    if (n < 0) return Drop(conn, "Empfang fehlgeschlagen: " + SystemErrorText(errno));
    conn.LastHeard = Clock::now();
    conn.Decoder.Feed(std::span(buffer, static_cast<size_t>(n)));
    std::vector<uint8_t> body;
    for (;;) {
      const auto status = conn.Decoder.Next(body);
      if (status == TFrameDecoder::TStatus::NeedMore) break;
      if (status == TFrameDecoder::TStatus::Bad) return Drop(conn, "fehlerhafter Datenstrom: " + conn.Decoder.Error());
      // Every frame counts, those the program never sees (heartbeats, messages
      // to nobody) too: each costs the host its time.
      if (!WithinBudget(conn, body.size() + 4)) return Drop(conn, "sendet mehr als ein Spieler");
      conn.Spoke = true;
      OnFrame(conn, body);
      if (conn.Dead) return;
    }
  }
}

bool TDirectPlay::TImpl::WithinBudget(TConn& conn, size_t bytes) {
  if (conn.Role != TRole::Member) return true;
  const auto now = Clock::now();
  constexpr double BurstSeconds = 4;
  return conn.Frames.Take(now, 1, Settings.MemberFramesPerSecond, BurstSeconds * Settings.MemberFramesPerSecond) &&
         conn.Bytes.Take(now, static_cast<double>(bytes), Settings.MemberBytesPerSecond,
                         BurstSeconds * Settings.MemberBytesPerSecond);
}

void TDirectPlay::TImpl::OnWritable(TConn& conn) {
  if (conn.Connecting) {
    if (const int err = ConnectResult(conn.Socket); err != 0)
      return Drop(conn, "Verbindung fehlgeschlagen: " + SystemErrorText(err), conn.Role == TRole::Probe);
    conn.Connecting = false;
  }
  Flush(conn);
}

void TDirectPlay::TImpl::OnDatagram(const TSocket& socket) {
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

void TDirectPlay::TImpl::OnTick() {
  const auto now = Clock::now();
  const auto silence = std::chrono::milliseconds(Settings.SilenceMs);
  const auto handshake = std::chrono::milliseconds(Settings.ReplyTimeoutMs);
  const auto heartbeat = std::chrono::milliseconds(Settings.HeartbeatMs);
  for (auto& [id, conn] : Conns) {
    if (conn->Dead) continue;
    const bool joined = conn->Role == TRole::Member || conn->Role == TRole::HostLink;
    // The host's link is not read while our own game leaves its queue full: what the
    // host sent meanwhile waits unread, which is no silence of the host's.
    if (conn->Role == TRole::HostLink && conn->QueueFull()) conn->LastHeard = now;
    if (joined && now - conn->LastHeard > silence) {
      Drop(*conn, "seit " + std::to_string(Settings.SilenceMs) + " ms stumm");
      continue;
    }
    // A seat is held by a member with a player; one that only said hello gives it
    // back when the reply time is up, as does a handshake that never completes.
    const bool waiting = !joined || (conn->Role == TRole::Member && conn->Players.empty());
    if (waiting && now - conn->StageBegun > handshake) {
      if (joined) {
        Drop(*conn, "hat nicht rechtzeitig einen Spieler angelegt");
      } else {
        Drop(*conn, "nicht rechtzeitig angemeldet", true);
        SayForAddress(conn->Peer, "Verbindung geschlossen: nicht rechtzeitig angemeldet");
      }
      continue;
    }
    if (joined && now - conn->LastSent >= heartbeat) Append(*conn, EncodeHeartbeat());
  }
}

void TDirectPlay::TImpl::Run() {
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
      for (const auto& [id, conn] : Conns) {
        if (conn->Dead) continue;
        // A member over its bound is dropped when it sends; the host's link waits.
        const bool read = conn->Role == TRole::Member || !conn->QueueFull();
        add(conn->Socket.Fd(),
            static_cast<short>((read ? POLLIN : 0) | (conn->Connecting || conn->Backlog() > 0 ? POLLOUT : 0)), id);
      }
    }
    ::poll(fds.data(), fds.size(), 50);
    std::lock_guard guard(Lock);
    bool accept = false;  // after the connections: a newcomer's hello that came in is read first
    for (size_t i = 0; i < fds.size(); ++i) {
      const short ev = fds[i].revents;
      if (ev == 0) continue;
      const uint32_t id = ids[i];
      if (id == WakeId) {
        Wake.Drain();
      } else if (id == ListenerId) {
        accept = Listener.Valid() && Listener.Fd() == fds[i].fd;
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
    if (accept) AcceptAll();
    OnTick();
    Reap();
  }
}

void TDirectPlay::TImpl::AcceptAll() {
  for (int accepted = 0; accepted < AcceptsPerRound; ++accepted) {
    TSocket s = AcceptTcp(Listener);
    if (!s.Valid()) return;
    const TNetAddress peer = PeerAddress(s);
    std::map<uint32_t, long> byAddress;  // connections waiting for a handshake, per address
    long pending = 0;
    for (const auto& [id, conn] : Conns)
      if (conn->Role == TRole::Pending && !conn->Dead) ++byAddress[conn->Peer.Ip], ++pending;
    const long fromPeer = byAddress.count(peer.Ip) ? byAddress[peer.Ip] : 0;
    if (fromPeer >= MaxPendingPerAddress) {
      SayForAddress(peer, "abgewiesen: zu viele Verbindungen ohne Anmeldung von dieser Adresse");
      continue;
    }
    if (pending >= MaxPending) {
      if (fromPeer >= FreshAddressPending) {
        SayForAddress(peer, "abgewiesen: zu viele Verbindungen ohne Anmeldung");
        continue;
      }
      // A newcomer from an address with hardly any waiting (a player's search
      // and its join) takes the place of a connection of another address. One
      // that has not said a word goes first (its bytes may wait unread: a player
      // says hello at once), of those one whose address has given way most
      // often, then the oldest: a crowd that reopens what it loses piles up its
      // record, while a player has none, however young the crowd's are.
      const auto quiet = [](const TConn& c) {
        int waiting = 0;
        return !c.Spoke && (::ioctl(c.Socket.Fd(), FIONREAD, &waiting) != 0 || waiting == 0);
      };
      const auto gaveWay = [this](uint32_t ip) {
        const auto it = GaveWayByAddress.find(ip);
        return it == GaveWayByAddress.end() ? 0u : it->second;
      };
      TConn* victim = nullptr;
      std::tuple<bool, uint32_t> victimKey{};
      for (auto& [id, conn] : Conns) {
        if (conn->Role != TRole::Pending || conn->Dead || conn->Peer.Ip == peer.Ip) continue;
        const std::tuple<bool, uint32_t> key{quiet(*conn), gaveWay(conn->Peer.Ip)};
        if (!victim || key > victimKey || (key == victimKey && conn->StageBegun < victim->StageBegun))
          victim = conn.get(), victimKey = key;
      }
      if (victim) {
        // Bounded like the record of what was said: forgotten when it grows large.
        if (GaveWayByAddress.size() > 4096) GaveWayByAddress.clear();
        ++GaveWayByAddress[victim->Peer.Ip];
        Drop(*victim, "hat einer Verbindung von einer anderen Adresse Platz gemacht", true);
        SayForAddress(victim->Peer, "Verbindung geschlossen: hat einer Verbindung von einer anderen Adresse Platz gemacht");
      }
    }
    AddConn(TRole::Pending, std::move(s), peer);
  }
}

void TDirectPlay::TImpl::SayForAddress(const TNetAddress& peer, const std::string& reason) {
  // Said once per address and reason, so that a stream of connections does not
  // become a stream of lines; the record is forgotten when it grows large.
  if (SaidByAddress.size() > 1024) SaidByAddress.clear();
  if (SaidByAddress[peer.Ip].insert(reason).second)
    DPlayLog(AddressText(TNetAddress{peer.Ip, 0}) + ": " + reason + "; weitere werden nicht gemeldet");
}

}  // namespace platform
