#pragma once
// The session layer: what the game knows as its DirectPlay object, in software.
// A session is a star over TCP: the host listens, every client connects to the
// host only, and the host relays each message with its sender kept. Messages are
// reliable and in order per sender and receiver, and keep their boundaries.
// Sessions are found by a UDP query to the discovery address (loopback unless a
// player sets the LAN broadcast address) or by asking a host:port directly.
//
// Every call may come from any thread; a worker thread of the object does the
// socket work. Received messages wait in a queue per object; the local player's
// event is set whenever one arrives.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/DPlayResults.h"
#include "platform/DPlaySettings.h"
#include "platform/DPlayTypes.h"
#include "platform/Thread.h"

namespace platform {

using TEnumSessionsCallback = std::function<bool(const TDPSessionDesc* session, uint32_t& timeoutMs, uint32_t flags)>;

class TDirectPlay {
 public:
  explicit TDirectPlay(TDPlaySettings settings = DPlaySettings());
  ~TDirectPlay();
  TDirectPlay(const TDirectPlay&) = delete;
  TDirectPlay& operator=(const TDirectPlay&) = delete;

  HRESULT InitializeConnection(const TDPAddress& address, uint32_t flags);
  HRESULT GetCaps(TDPCaps& caps, uint32_t flags);
  // Without DPENUMSESSIONS_ASYNC: asks, waits timeoutMs (0: the caps' time-out),
  // then reports. With it: asks again and reports at once what answered so far.
  // The callback is called once per session and last with DPESC_TIMEDOUT and a
  // null session. DPENUMSESSIONS_STOPASYNC ends an asynchronous search.
  HRESULT EnumSessions(const TDPSessionDesc& filter, uint32_t timeoutMs, const TEnumSessionsCallback& callback,
                       uint32_t flags);
  // DPOPEN_CREATE hosts a new session; DPOPEN_JOIN joins the found session whose
  // instance GUID the description holds.
  HRESULT Open(const TDPSessionDesc& session, uint32_t flags);
  HRESULT Close();
  HRESULT CreatePlayer(DPID& id, const TDPName* name, HEVENT event, const void* data, uint32_t dataSize,
                       uint32_t flags);
  HRESULT GetSessionDesc(TDPSessionDesc& session);
  // The host: takes the session's flags, name, password and player limit (its
  // instance and application stay). DPSESSION_JOINDISABLED and
  // DPSESSION_NEWPLAYERSDISABLED close the session to newcomers.
  HRESULT SetSessionDesc(const TDPSessionDesc& session, uint32_t flags);
  // The host: a remote player is put out of the session, its connection closed
  // with `reason` in the log; everyone hears that it left, as when it goes itself.
  HRESULT DestroyPlayer(DPID id, const std::string& reason);
  HRESULT GetPlayerName(DPID id, TDPName& name);
  // To DPID_ALLPLAYERS: every other player. A send to a player who has left is
  // dropped and succeeds. Asynchronous sends answer DPERR_PENDING.
  HRESULT SendEx(DPID from, DPID to, uint32_t flags, const void* data, uint32_t size, uint32_t priority,
                 uint32_t timeoutMs, uintptr_t context, uint32_t* messageId);
  // The oldest message: DPERR_NOMESSAGES when there is none; DPERR_BUFFERTOOSMALL
  // with `size` set to its size when it does not fit (it stays queued).
  HRESULT Receive(DPID& from, DPID& to, uint32_t flags, void* data, uint32_t& size);

  // The host's session port (the one it listens on; useful with port 0).
  uint16_t HostPort() const;
  // "ip:port" the host listens on (empty when not hosting).
  std::string HostAddressText() const;
  // Messages waiting in the receive queue, and their bytes.
  size_t QueuedMessages() const;
  size_t QueuedBytes() const;
  // Host: a member's message goes on to players other than the host's own only
  // when `filter` passes its bytes (unset: every message). The host's own player
  // receives what is sent to it or to all either way.
  void SetRelayFilter(std::function<bool(std::span<const uint8_t> bytes)> filter);

  struct TImpl;

 private:
  std::unique_ptr<TImpl> impl_;
};

}  // namespace platform
