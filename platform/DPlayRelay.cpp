// Connections, players and the protocol of a session: what the host and a
// client do with each frame, and how the host relays a message.
#include "platform/DPlaySessionState.h"
#include "platform/SystemErrors.h"
#include "platform/Text1252.h"

namespace platform {

// Conns owns each connection through a unique_ptr, so the returned reference stays valid while
// other entries come and go, until Reap erases this one. The signal makes the worker take the new
// socket into account.
TConn& TDirectPlay::TImpl::AddConn(TRole role, TSocket socket, const TNetAddress& peer) {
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

TConn* TDirectPlay::TImpl::FindConn(uint32_t id) {
  const auto it = Conns.find(id);
  return it == Conns.end() ? nullptr : it->second.get();
}

// Only marks the connection; Reap removes it later. That is why loops over Conns, such as
// ToMembers and Route, may call Append although it can end here. The first reason is kept, and
// quiet suppresses only the log line Reap writes.
void TDirectPlay::TImpl::Drop(TConn& conn, const std::string& reason, bool quiet) {
  if (conn.Dead) return;
  conn.Dead = true;
  conn.Reason = reason;
  conn.Quiet = quiet;
}

// Sends until the socket takes no more or nothing is left. Out is the wire line and OutStart the
// part of it already sent; RelayOut holds relayed frames that are refilled into Out only once it
// has run empty. While the connection is still being set up nothing is sent and the frames wait.
void TDirectPlay::TImpl::Flush(TConn& conn) {
  if (conn.Dead || conn.Connecting) return;
  for (;;) {
    if (conn.OutStart == conn.Out.size()) {
      conn.Out.clear();
      conn.OutStart = 0;
      // The wire line is empty: the next relays take their turn, a chunk at a
      // time, so that a frame of the host's own waits behind one chunk at most.
      while (!conn.RelayOut.empty() && conn.Out.size() < RelayChunk) {
        // Frames move whole, so the last one may carry Out past RelayChunk; a frame is never split
        // between the two lines.
        TConn::TRelayed& next = conn.RelayOut.front();
        conn.Out.insert(conn.Out.end(), next.Frame.begin(), next.Frame.end());
        conn.Appended += next.Frame.size();
        // Appended and Written count bytes over the whole life of the connection. With Appended at
        // 100, a frame of 40 bytes gets End 140 and is given back to its sender once Written
        // reaches 140.
        conn.Relays.push_back({conn.Appended, next.Sender, next.Frame.size()});
        conn.RelayOutBytes -= next.Frame.size();
        conn.RelayOut.pop_front();
      }
      if (conn.Out.empty()) break;
    }
    const long n = SendSome(conn.Socket, std::span(conn.Out).subspan(conn.OutStart));
    if (n < 0) return Drop(conn, "Senden fehlgeschlagen: " + SystemErrorText(errno));
    if (n == 0) break;
    conn.OutStart += static_cast<size_t>(n);
    conn.Written += static_cast<uint64_t>(n);
  }
  // After a partial send, this frees the budget of the relays that have gone out completely.
  ReleaseRelays(conn, false);
  if (conn.Backlog() == 0) {
    if (conn.CloseAfterFlush) Drop(conn, "beantwortet", true);
  } else {
    // Drops the sent part only when it exceeds 1 MiB and half the buffer, so that bytes are not
    // moved on every send. With 3 MiB in Out and 1.6 MiB sent, 1.4 MiB remain. Relay ends are
    // unaffected, since they compare with Written and not with positions in Out.
    if (conn.OutStart > (1u << 20) && conn.OutStart * 2 > conn.Out.size()) {
      conn.Out.erase(conn.Out.begin(), conn.Out.begin() + static_cast<long>(conn.OutStart));
      conn.OutStart = 0;
    }
    Wake.Signal();  // the worker waits for room to send the rest
  }
}

// Queues a frame and tries to send it at once. relayedFrom names the connection whose message is
// passed on, and 0 means a frame of the host's own. Two limits apply: a sender with too many bytes
// waiting at all receivers together is dropped itself, while a receiver whose own backlog grows
// too large is the one dropped.
void TDirectPlay::TImpl::Append(TConn& conn, const std::vector<uint8_t>& frame, uint32_t relayedFrom) {
  if (conn.Dead) return;
  TConn* sender = relayedFrom != 0 ? FindConn(relayedFrom) : nullptr;
  if (sender) {
    if (sender->Dead) return;
    // A message relayed to three members counts three times: 100 bytes raise RelayWaiting by 300
    // until the copies go out.
    if (sender->RelayWaiting + frame.size() > MaxRelayWaiting)
      return Drop(*sender, "sendet den anderen mehr, als sie annehmen");
  }
  if (conn.Backlog() + frame.size() > MaxBacklog) return Drop(conn, "liest seine Nachrichten nicht");
  if (sender) {
    // Charged before Flush, which may send the frame and release it immediately. Charged
    // afterwards, the bytes would stay on the sender's account for good.
    sender->RelayWaiting += frame.size();
    conn.RelayOut.push_back({frame, relayedFrom});
    conn.RelayOutBytes += frame.size();
  } else {
    // A frame of the host's own joins the wire line, ahead of the relays waiting.
    conn.Out.insert(conn.Out.end(), frame.begin(), frame.end());
    conn.Appended += frame.size();
  }
  conn.LastSent = Clock::now();
  Flush(conn);
}

// Gives senders back the bytes they had waiting at this connection. Without all, only frames
// written completely count, and the search stops at the first unfinished one because Relays is in
// order of End. With all, used when the connection goes away, the frames still in RelayOut are
// released too.
void TDirectPlay::TImpl::ReleaseRelays(TConn& conn, bool all) {
  const auto release = [&](uint32_t from, size_t size) {
    // The sender may have been reaped already; the minimum keeps the unsigned counter from
    // wrapping below zero.
    if (TConn* sender = FindConn(from)) sender->RelayWaiting -= std::min(sender->RelayWaiting, size);
  };
  while (!conn.Relays.empty() && (all || conn.Relays.front().End <= conn.Written)) {
    release(conn.Relays.front().Sender, conn.Relays.front().Size);
    conn.Relays.pop_front();
  }
  if (!all) return;
  for (const TConn::TRelayed& r : conn.RelayOut) release(r.Sender, r.Frame.size());
  conn.RelayOut.clear();
  conn.RelayOutBytes = 0;
}

// Only the reason is the key, not the detail: after a report about "Spieler 7", the same reason
// with "Spieler 8" stays silent. Each connection has its own set, and a source that is not in
// Conns shares SaidLocally.
void TDirectPlay::TImpl::SayOnce(uint32_t conn, const std::string& reason, const std::string& detail) {
  TConn* source = FindConn(conn);
  std::set<std::string>& said = source ? source->Said : SaidLocally;
  if (!said.insert(reason).second) return;
  const std::string who = source ? AddressText(source->Peer) + ": " : std::string();
  DPlayLog(who + reason + (detail.empty() ? "" : " (" + detail + ")") + "; weitere werden nicht gemeldet");
}

void TDirectPlay::TImpl::QueueMessage(DPID from, DPID to, std::vector<uint8_t> bytes, uint32_t conn) {
  if (TConn* source = FindConn(conn)) {
    if (source->Dead) return;
    // Tested before the new message is counted, so the message that fills the queue still gets in
    // and the next one drops the member. The link to the host is counted but not dropped for this.
    if (source->Role == TRole::Member && source->QueueFull())
      return Drop(*source, "sendet mehr, als das Programm annehmen kann");
    source->QueuedBytes += bytes.size();
    source->QueuedRecords += 1;
  }
  Queue.Push(TQueued{from, to, std::move(bytes), conn});
  if (LocalEvent) LocalEvent->Set();
}

// The counterpart of QueueMessage: each message taken from the queue must pass through here, or
// its source keeps looking full. The worker is woken only on the step from full to not full.
void TDirectPlay::TImpl::Dequeued(const TQueued& msg) {
  if (TConn* source = FindConn(msg.Conn)) {
    const bool wasFull = source->QueueFull();
    source->QueuedBytes -= std::min(source->QueuedBytes, msg.Bytes.size());
    source->QueuedRecords -= std::min<size_t>(source->QueuedRecords, 1);
    if (wasFull && !source->QueueFull()) Wake.Signal();  // read from it again
  }
}

// Notices carry no source connection, so they enter the queue's line for this machine and count
// against no member. An idle object queues none.
void TDirectPlay::TImpl::QueueSystem(std::vector<uint8_t> bytes) {
  if (Mode == TMode::Idle) return;
  QueueMessage(DPID_SYSMSG, LocalPlayer, std::move(bytes));
}

std::vector<TWirePlayer> TDirectPlay::TImpl::PlayerList() const {
  std::vector<TWirePlayer> list;
  for (const auto& [id, p] : Players) list.push_back(TWirePlayer{id, p.Name});
  return list;
}

// The player count is taken from Players at each call; the one stored in Session is not relied on.
TDPSessionDesc TDirectPlay::TImpl::CurrentSession() const {
  TDPSessionDesc s = Session;
  s.dwCurrentPlayers = static_cast<uint32_t>(Players.size());
  return s;
}

// These frames go out as the host's own, ahead of waiting relays. An except of 0 leaves nobody
// out.
void TDirectPlay::TImpl::ToMembers(const std::vector<uint8_t>& frame, uint32_t except) {
  for (auto& [id, conn] : Conns)
    if (id != except && conn->Role == TRole::Member) Append(*conn, frame);
}

// Delivers one message to the local player, to members, or both. conn is the connection it came
// from, 0 for this machine, whose messages skip the filter. A message the filter rejects still
// reaches the local player, but no other member.
void TDirectPlay::TImpl::Route(DPID from, DPID to, const std::vector<uint8_t>& bytes, uint32_t conn) {
  // A member speaks to the host; what it may say to the others the filter decides,
  // and that (chat) no faster than a person types: the rest is heard by nobody.
  const bool filtered = conn != 0 && RelayFilter;
  const bool relayed = !filtered || RelayFilter(bytes);
  if (filtered && relayed)
    if (TConn* source = FindConn(conn);
        source && !source->Relayed.Take(Clock::now(), 1, Settings.RelayedPerSecond, Settings.RelayedBurst))
      return SayOnce(conn, "Chat schneller, als ein Mensch tippt, verworfen");
  if (to == DPID_ALLPLAYERS) {
    // If this fills the queue and drops the sender, Append finds it dead and relays nothing to the
    // others.
    if (LocalPlayer != 0 && LocalPlayer != from) QueueMessage(from, LocalPlayer, bytes, conn);
    if (!relayed) return;
    const auto frame = EncodeFrame(TUserMessage{from, DPID_ALLPLAYERS, bytes});
    // The frame is encoded once for all receivers. Members that have no player yet are passed
    // over, and so is the connection that owns the sending player.
    for (auto& [id, receiver] : Conns)
      if (receiver->Role == TRole::Member && !receiver->Players.empty() &&
          std::find(receiver->Players.begin(), receiver->Players.end(), from) == receiver->Players.end())
        Append(*receiver, frame, conn);
    return;
  }
  const auto it = Players.find(to);
  if (it == Players.end()) {
    // A message to a player who has just left is normal, since it may have crossed the notice; it
    // is discarded without a report. Only an id that was never seen to leave is reported.
    if (!Departed.count(to)) SayOnce(conn, "Nachricht an einen unbekannten Spieler verworfen", "Spieler " + std::to_string(to));
    return;
  }
  if (it->second.Conn == 0) return QueueMessage(from, to, bytes, conn);
  if (!relayed) return;
  if (TConn* receiver = FindConn(it->second.Conn))
    Append(*receiver, EncodeFrame(TUserMessage{from, to, bytes}), conn);
}

// An id that is not in Players ends here, so a second call gives no second notice. The count is
// taken after the erase: with four players, the notice says 3. A client also comes here, but only
// a host passes the news on.
void TDirectPlay::TImpl::RemovePlayer(DPID id) {
  if (Players.erase(id) == 0) return;
  Departed.insert(id);
  const auto current = static_cast<uint32_t>(Players.size());
  QueueSystem(EncodeSysDestroyPlayer(id, current));
  if (Mode == TMode::Host) ToMembers(EncodeFrame(TPlayerLeft{id, current}), 0);
}

// Removes dead connections one at a time and starts over after each, because telling the members
// that a player left can make Append mark further connections dead, also ones already passed. It
// ends when a full pass finds none.
void TDirectPlay::TImpl::Reap() {
  for (bool again = true; again;) {
    again = false;
    for (auto it = Conns.begin(); it != Conns.end(); ++it) {
      if (!it->second->Dead) continue;
      // Must come before the erase: frames stuck here would otherwise burden their senders for
      // ever.
      ReleaseRelays(*it->second, true);
      // Moved out of the map first, so that RemovePlayer's notices no longer reach it while its
      // reason and players can still be read.
      std::unique_ptr<TConn> conn = std::move(it->second);
      Conns.erase(it);
      if (!conn->Quiet) DPlayLog(AddressText(conn->Peer) + ": Verbindung geschlossen: " + conn->Reason);
      if (conn->Role == TRole::Member) {
        // What it said that has not gone out yet would reach the others after
        // the notice of its leaving, from a player they no longer know.
        for (auto& entry : Conns) {
          // A client drops its host link on a message from an unknown player, so these leftovers
          // would cost the receiver its session. Frames already in Out stay, since they may be
          // half sent, and they precede the notice anyway.
          TConn& receiver = *entry.second;
          std::erase_if(receiver.RelayOut, [&](const TConn::TRelayed& r) {
            if (r.Sender != conn->Id) return false;
            receiver.RelayOutBytes -= r.Frame.size();
            return true;
          });
        }
        for (DPID id : conn->Players) RemovePlayer(id);
      }
      if (conn->Role == TRole::HostLink && Mode == TMode::Client && !SessionLost) {
        SessionLost = true;
        QueueSystem(EncodeSysSessionLost());
      }
      // Only a join that has no answer yet gets this result; a refusal stored by OnWelcome is
      // kept.
      if (conn->Role == TRole::Joining && conn->Id == JoinConn && !JoinResult) {
        JoinResult = DPERR_NOCONNECTION;
        Replied.notify_all();
      }
      // Wakes a caller waiting for its player although no reply came; it has to notice the lost
      // link itself.
      if (conn->Role == TRole::HostLink && !CreateReply) Replied.notify_all();
      again = true;
      break;
    }
  }
}

// The role decides which kinds are allowed, and any other kind ends the connection. A Hello turns
// Pending into Member, a Welcome turns Joining into HostLink. An empty body has kind 0, which
// matches none.
void TDirectPlay::TImpl::OnFrame(TConn& conn, const std::vector<uint8_t>& body) {
  const auto kind = static_cast<TFrameKind>(FrameKindOf(body));
  switch (conn.Role) {
    case TRole::Pending:
      if (kind == TFrameKind::EnumQuery) return OnEnumQueryTcp(conn, body);
      if (kind == TFrameKind::Hello) return OnHello(conn, body);
      return Drop(conn, "unerwarteter Rahmen vor der Anmeldung");
    case TRole::Member:
      if (kind == TFrameKind::Heartbeat) return;
      if (kind == TFrameKind::UserMessage) return OnMemberMessage(conn, body);
      if (kind == TFrameKind::CreatePlayer) return OnCreatePlayerRequest(conn, body);
      return Drop(conn, "unerwarteter Rahmen von einem Mitglied");
    case TRole::Joining:
      if (kind == TFrameKind::Welcome) return OnWelcome(conn, body);
      return Drop(conn, "unerwarteter Rahmen vor der Begrüßung");
    case TRole::HostLink:
      return OnHostFrame(conn, kind, body);
    case TRole::Probe:
      if (kind == TFrameKind::EnumReply) {
        // The address is the one the probe connected to, with the port from the reply. The probe
        // has done its work after one reply, readable or not.
        if (const auto reply = DecodeEnumReply(body)) NoteFound(*reply, conn.Peer.Ip);
        return Drop(conn, "beantwortet", true);
      }
      return Drop(conn, "unerwarteter Rahmen von einem abgefragten Gastgeber");
  }
}

bool TDirectPlay::TImpl::AnswersQuery(const TEnumQuery& query) const {
  return Mode == TMode::Host && (IsZero(query.Application) || query.Application == Session.guidApplication);
}

std::vector<uint8_t> TDirectPlay::TImpl::EnumReplyFrame() const {
  return EncodeFrame(TEnumReply{CurrentSession(), LocalAddress(Listener).Port});
}

void TDirectPlay::TImpl::OnEnumQueryTcp(TConn& conn, const std::vector<uint8_t>& body) {
  const auto query = DecodeEnumQuery(body);
  if (!query) return Drop(conn, "fehlerhafte Sitzungsabfrage");
  if (!AnswersQuery(*query)) return Drop(conn, "Abfrage für ein anderes Programm", true);
  // Set before Append, whose Flush may send everything at once and checks the flag then. Set
  // afterwards, the connection would stay open with nothing left to send.
  conn.CloseAfterFlush = true;
  Append(conn, EnumReplyFrame());
}

// The refusal carries only the result; session and player list stay at their defaults. The
// connection closes once the answer is out.
void TDirectPlay::TImpl::Refuse(TConn& conn, HRESULT result) {
  DPlayLog(AddressText(conn.Peer) + ": Beitritt abgewiesen: " + DirectPlayErrorText(result));
  TWelcome welcome;
  welcome.Result = result;
  conn.CloseAfterFlush = true;
  Append(conn, EncodeFrame(welcome));
}

void TDirectPlay::TImpl::OnHello(TConn& conn, const std::vector<uint8_t>& body) {
  const auto hello = DecodeHello(body);
  if (!hello) return Drop(conn, "fehlerhafte Anmeldung");
  if (hello->Application != Session.guidApplication) return Refuse(conn, DPERR_WRONGAPPLICATION);
  if (!IsZero(hello->Instance) && hello->Instance != Session.guidInstance) return Refuse(conn, DPERR_NOSESSIONS);
  if (hello->Password != Session.Password) return Refuse(conn, DPERR_INVALIDPASSWORD);
  if (Session.dwFlags & DPSESSION_JOINDISABLED) return Refuse(conn, DPERR_NONEWPLAYERS);
  // A member without a player holds a seat too, so that several joining at once cannot overfill
  // the session. With a limit of 4, a local player, one member with a player and two without give
  // 1+1+1+1 = 4, and the next is refused although only two players exist.
  size_t seats = (LocalPlayer != 0 ? 1 : 0);
  for (const auto& [id, other] : Conns)
    if (other->Role == TRole::Member) seats += std::max<size_t>(1, other->Players.size());
  if (Session.dwMaxPlayers != 0 && seats >= Session.dwMaxPlayers) return Refuse(conn, DPERR_NONEWPLAYERS);
  // As a member from here on, it receives every later join and leave, which continue from the
  // player list in this Welcome.
  conn.Role = TRole::Member;
  conn.StageBegun = Clock::now();
  Append(conn, EncodeFrame(TWelcome{DP_OK, CurrentSession(), PlayerList()}));
}

void TDirectPlay::TImpl::OnCreatePlayerRequest(TConn& conn, const std::vector<uint8_t>& body) {
  const auto request = DecodeCreatePlayer(body);
  if (!request) return Drop(conn, "fehlerhafte Spieleranfrage");
  // One player per connection. This and the refusals below answer the request but keep the member
  // connected.
  if (!conn.Players.empty()) return Append(conn, EncodeFrame(TPlayerCreated{DPERR_CANTCREATEPLAYER, 0}));
  if (Session.dwFlags & (DPSESSION_NEWPLAYERSDISABLED | DPSESSION_JOINDISABLED))
    return Append(conn, EncodeFrame(TPlayerCreated{DPERR_NONEWPLAYERS, 0}));
  // A limit of 0 means no limit, as in OnHello.
  if (Session.dwMaxPlayers != 0 && Players.size() >= Session.dwMaxPlayers)
    return Append(conn, EncodeFrame(TPlayerCreated{DPERR_NONEWPLAYERS, 0}));
  const DPID id = NextId++;
  // Every machine shows the name: a line of its own, nothing that could start another.
  const std::string name = PrintableText(request->Name, DPMaxNameLength);
  Players[id] = TPlayer{name, conn.Id};
  conn.Players.push_back(id);
  const auto current = static_cast<uint32_t>(Players.size());
  // Everyone learns of the player before the player itself can send anything.
  QueueSystem(EncodeSysCreatePlayer(TDPSysCreatePlayer{id, current, name, request->Data}));
  // The creator is left out: it learns its id from the reply, and a second announcement of the
  // same id would make it drop the host link.
  ToMembers(EncodeFrame(TPlayerJoined{TWirePlayer{id, name}, current, request->Data}), conn.Id);
  Append(conn, EncodeFrame(TPlayerCreated{DP_OK, id}));
}

void TDirectPlay::TImpl::OnMemberMessage(TConn& conn, const std::vector<uint8_t>& body) {
  auto msg = DecodeUserMessage(body);
  if (!msg) return Drop(conn, "fehlerhafter Nachrichtenrahmen");
  // A member may speak only for its own players, so one that has not created a player cannot send
  // at all.
  if (std::find(conn.Players.begin(), conn.Players.end(), msg->From) == conn.Players.end())
    return Drop(conn, "Nachricht mit einem fremden Absender");
  Route(msg->From, msg->To, msg->Bytes, conn.Id);
}

// A malformed Welcome leaves JoinResult empty, and Reap then reports DPERR_NOCONNECTION to the
// waiting caller. A refusal stores the host's reason before the drop.
void TDirectPlay::TImpl::OnWelcome(TConn& conn, const std::vector<uint8_t>& body) {
  const auto welcome = DecodeWelcome(body);
  if (!welcome) {
    Drop(conn, "fehlerhafte Begrüßung");
    return;
  }
  if (welcome->Result != DP_OK) {
    JoinResult = welcome->Result;
    Replied.notify_all();
    return Drop(conn, "abgewiesen", true);
  }
  conn.Role = TRole::HostLink;
  Mode = TMode::Client;
  Session = welcome->Session;
  Players.clear();
  // Known players get the host link as their connection, which marks them as remote; only the
  // local player has 0.
  for (const auto& p : welcome->Players)
    if (p.Id != 0) Players[p.Id] = TPlayer{p.Name, conn.Id};
  JoinResult = DP_OK;
  Replied.notify_all();
}

void TDirectPlay::TImpl::OnHostFrame(TConn& conn, TFrameKind kind, const std::vector<uint8_t>& body) {
  switch (kind) {
    case TFrameKind::Heartbeat:
      return;
    case TFrameKind::PlayerCreated: {
      const auto reply = DecodePlayerCreated(body);
      if (!reply) return Drop(conn, "fehlerhafte Spielerantwort");
      // Connection 0 marks the player as local. A refusal changes no player but is still stored,
      // so that the waiting caller gets its result.
      if (reply->Result == DP_OK) {
        if (reply->Id == 0 || Players.count(reply->Id)) return Drop(conn, "Spielerantwort mit ungültiger Nummer");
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
        return Drop(conn, "fehlerhafte Spielermeldung");
      Players[joined->Player.Id] = TPlayer{joined->Player.Name, conn.Id};
      QueueSystem(EncodeSysCreatePlayer(
          TDPSysCreatePlayer{joined->Player.Id, joined->CurrentPlayers, joined->Player.Name, joined->Data}));
      return;
    }
    case TFrameKind::PlayerLeft: {
      const auto left = DecodePlayerLeft(body);
      if (!left) return Drop(conn, "fehlerhafte Spielermeldung");
      // The host cannot remove the local player this way. The count in the resulting notice comes
      // from the local Players map, not from the frame.
      if (left->Id != LocalPlayer) RemovePlayer(left->Id);
      return;
    }
    case TFrameKind::UserMessage: {
      auto msg = DecodeUserMessage(body);
      if (!msg) return Drop(conn, "fehlerhafter Nachrichtenrahmen");
      const auto from = Players.find(msg->From);
      // A message that claims to come from the local player is refused too, since the host sends
      // no player its own broadcast.
      if (from == Players.end() || from->second.Conn == 0) return Drop(conn, "Nachricht von einem unbekannten Spieler");
      if (msg->To != DPID_ALLPLAYERS && msg->To != LocalPlayer) return;  // not ours
      // A message to all is queued as addressed to the local player, so the receiver cannot tell
      // the two apart by its target.
      QueueMessage(msg->From, LocalPlayer, std::move(msg->Bytes), conn.Id);
      return;
    }
    default:
      return Drop(conn, "unerwarteter Rahmen vom Gastgeber");
  }
}

// One entry per session instance: a repeated reply replaces the earlier one and renews its time.
void TDirectPlay::TImpl::NoteFound(const TEnumReply& reply, uint32_t ip) {
  Found[reply.Session.guidInstance] = TFound{reply.Session, TNetAddress{ip, reply.Port}, Clock::now()};
}

}  // namespace platform
