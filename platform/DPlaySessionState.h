#pragma once
// The inside of a session object, shared by its units: connections, players and
// the protocol (DPlayRelay.cpp), the worker thread and its sockets
// (DPlayWorker.cpp), and the calls (DPlaySession.cpp). Everything is guarded by
// Lock; the worker takes it for each round, the calls for their whole length.
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/DPlayBudget.h"
#include "platform/DPlayFrame.h"
#include "platform/DPlayQueue.h"
#include "platform/DPlaySession.h"
#include "platform/NetSocket.h"

namespace platform {
namespace dplay {

using Clock = std::chrono::steady_clock;

// A peer that does not read its messages is dropped once this much waits for it.
constexpr size_t MaxBacklog = 32u << 20;
// What one connection may leave waiting in the receive queue before the program
// reads it: a member that sends more is dropped; the host's link is not read
// from meanwhile, so that the host waits for the program to catch up.
constexpr size_t MaxQueuedBytes = 8u << 20;
constexpr size_t MaxQueuedRecords = 16384;
// Connections accepted but not yet through the handshake: at most this many
// from one address (room for the three clients of a full session behind one
// address, each with its search and its join open at once), and this many in
// all, of which a newcomer from an address with fewer than FreshAddressPending
// waiting may always take one.
constexpr long MaxPendingPerAddress = 8;
constexpr long MaxPending = 32;
constexpr long FreshAddressPending = 2;
// Connections taken from the listener in one round of the worker: between two
// rounds every connection's handshake that has come in is read, so a crowd of
// newcomers cannot push a player out before its hello is heard.
constexpr int AcceptsPerRound = 8;
// What one member has sent on to others that still waits to be written to
// them: a member that sends more than its receivers take is dropped, not the
// receivers.
constexpr size_t MaxRelayWaiting = 8u << 20;
// What is passed on to a connection waits in two lines: the host's own frames
// (the lock-step's go among them) go out before what members sent on, which is
// moved to the wire this much at a time.
constexpr size_t RelayChunk = 64u << 10;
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
  bool Spoke = false;  // a whole frame has come: no connection that only holds a place
  std::string Reason;
  Clock::time_point LastHeard = Clock::now();
  Clock::time_point LastSent = Clock::now();
  // When the connection began its current stage (opened, or joined as a member):
  // the handshake and the player's creation must be done within the reply time,
  // however many bytes trickle in meanwhile.
  Clock::time_point StageBegun = Clock::now();
  size_t QueuedBytes = 0;  // its messages waiting in the receive queue
  size_t QueuedRecords = 0;
  bool QueueFull() const { return QueuedBytes >= MaxQueuedBytes || QueuedRecords >= MaxQueuedRecords; }
  std::vector<DPID> Players;
  // Waiting to be written: what is on the wire line, and the relays behind it.
  size_t Backlog() const { return Out.size() - OutStart + RelayOutBytes; }
  // Bytes ever appended to Out and ever written from it, and where in that count
  // each message another member sent on through this connection ends.
  uint64_t Appended = 0;
  uint64_t Written = 0;
  struct TRelayMark {
    uint64_t End;
    uint32_t Sender;
    size_t Size;
  };
  std::deque<TRelayMark> Relays;
  // Frames other members sent on through this connection, not yet on the wire line.
  struct TRelayed {
    std::vector<uint8_t> Frame;
    uint32_t Sender;
  };
  std::deque<TRelayed> RelayOut;
  size_t RelayOutBytes = 0;
  size_t RelayWaiting = 0;  // what this member sent on that waits at others
  TBudget Frames, Bytes;    // what this member sends the host
  TBudget Relayed;          // what it has passed on to the others
  std::set<std::string> Said;  // the refusals already reported for this sender
};

struct TFound {
  TDPSessionDesc Session;
  TNetAddress Address;
  Clock::time_point Seen;
};

struct TPlayer {
  std::string Name;
  uint32_t Conn = 0;  // host: the connection that owns it; 0 = this machine
};

enum class TMode { Idle, Host, Client };

inline bool IsZero(const TGuid& g) {
  for (uint8_t b : g)
    if (b) return false;
  return true;
}

}  // namespace dplay

using namespace dplay;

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
  TReceiveQueue Queue;
  std::set<std::string> SaidLocally;  // refusals reported for this machine's sends
  std::map<uint32_t, std::set<std::string>> SaidByAddress;  // refusals of connections not accepted
  // Connections each address has had to give up without a handshake: an address
  // that keeps opening them gives way first, before one that has never done so.
  std::map<uint32_t, uint32_t> GaveWayByAddress;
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
  // Host: which of a member's messages go on to players other than the host's.
  std::function<bool(std::span<const uint8_t>)> RelayFilter;

  // A client's player request waiting for the host's answer.
  std::string PendingName;
  HEVENT PendingEvent;

  explicit TImpl(TDPlaySettings settings);
  ~TImpl();

  // connections and players (DPlayRelay.cpp)
  TConn& AddConn(TRole role, TSocket socket, const TNetAddress& peer);
  TConn* FindConn(uint32_t id);
  void Drop(TConn& conn, const std::string& reason, bool quiet = false);
  void Flush(TConn& conn);
  // `relayedFrom`: the member whose message the frame carries on (0: none);
  // it counts against that member until it is written.
  void Append(TConn& conn, const std::vector<uint8_t>& frame, uint32_t relayedFrom = 0);
  // What a connection has written releases the relays it carried.
  void ReleaseRelays(TConn& conn, bool all);
  // Reports a refusal once per sender (`conn`, 0 = this machine) and reason.
  void SayOnce(uint32_t conn, const std::string& reason, const std::string& detail = {});
  // `conn`: the connection the message came in on (0 = this machine); one over
  // its bound is dropped instead.
  void QueueMessage(DPID from, DPID to, std::vector<uint8_t> bytes, uint32_t conn = 0);
  // The receive queue gave up its oldest message.
  void Dequeued(const TQueued& msg);
  void QueueSystem(std::vector<uint8_t> bytes);
  std::vector<TWirePlayer> PlayerList() const;
  TDPSessionDesc CurrentSession() const;
  // Host: every joined connection except `except` hears the frame.
  void ToMembers(const std::vector<uint8_t>& frame, uint32_t except);
  // Host: delivers a player's message to its receivers; `conn` is the member's
  // connection it came in on (0 = this machine's own send).
  void Route(DPID from, DPID to, const std::vector<uint8_t>& bytes, uint32_t conn = 0);
  void RemovePlayer(DPID id);
  // Removes dead connections with what hangs on them; dropping one may kill
  // others (a failed relay), so this runs until none is left.
  void Reap();

  // the protocol (DPlayRelay.cpp)
  void OnFrame(TConn& conn, const std::vector<uint8_t>& body);
  bool AnswersQuery(const TEnumQuery& query) const;
  std::vector<uint8_t> EnumReplyFrame() const;
  void OnEnumQueryTcp(TConn& conn, const std::vector<uint8_t>& body);
  void Refuse(TConn& conn, HRESULT result);
  void OnHello(TConn& conn, const std::vector<uint8_t>& body);
  void OnCreatePlayerRequest(TConn& conn, const std::vector<uint8_t>& body);
  void OnMemberMessage(TConn& conn, const std::vector<uint8_t>& body);
  void OnWelcome(TConn& conn, const std::vector<uint8_t>& body);
  void OnHostFrame(TConn& conn, TFrameKind kind, const std::vector<uint8_t>& body);
  void NoteFound(const TEnumReply& reply, uint32_t ip);

  // the worker thread (DPlayWorker.cpp)
  void OnReadable(TConn& conn);
  void OnWritable(TConn& conn);
  void OnDatagram(const TSocket& socket);
  void OnTick();
  void Run();
  void AcceptAll();
  // Reports a refused or dropped connection once per address and reason.
  void SayForAddress(const TNetAddress& peer, const std::string& reason);
  // A member's frame counts against its budget: false when it sent more than a player does.
  bool WithinBudget(TConn& conn, size_t bytes);

  // session operations (DPlaySession.cpp)
  void CloseSession();
  TConn* HostLink();
  HRESULT SendQuery(const TGuid& application);
  std::vector<TDPSessionDesc> FoundSessions(const TDPSessionDesc& filter, uint32_t flags);
};

}  // namespace platform
