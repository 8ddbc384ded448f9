/*
 * Receives network messages on a separate thread and runs their handlers on the main thread. The
 * thread sleeps on the receive event, drains the session's queue into batches and passes each
 * batch through the sync channel, where every message is copied into the component's
 * current-message fields before Dispatch picks the handler. Sending and joining use the same
 * session object, shared under a lock. A session must be set before a player is created, and the
 * component's destructor must stop the thread before its members go.
 */
#include "multiplayer/DXPlayAS.h"

#include <algorithm>
#include <exception>

#include "multiplayer/DPlayerOutcalls.h"
#include "multiplayer/SessionResultText.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"

using namespace platform;

TDPlayer* DPlayer = nullptr;

namespace {

// Counts living components, so that a second one can be turned away.
std::atomic<int> LivePlayers{0};

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

bool CheckResult(HRESULT result, const std::string& context) {
  if (DPSucceeded(result)) return true;
  // Reported first, since the fatal call may not return; false reaches the caller only if it does.
  DPlayerOutcalls.ReportHandlerError(DirectPlayErrorText(result) + ": " + context);
  DPlayerOutcalls.FatalNetworkError(SessionResultText(result));
  return false;
}

// owner_ is declared before thread_, so it is already bound when the new thread enters Execute.
TDPReceiveThread::TDPReceiveThread(TDPlayer& owner) : owner_(owner), thread_([this] { Execute(); }) {}

TDPReceiveThread::~TDPReceiveThread() {
  if (thread_.joinable()) thread_.join();
}

void TDPReceiveThread::Execute() {
  while (!owner_.stopping_) {
    if (owner_.receiveEvent_->Wait() != TWaitResult::Signaled) return;
    // Tested again after the wait, because the destructor sets the same event just to wake the
    // thread.
    if (owner_.stopping_) return;
    ReceivePass();
  }
}

// Takes every queued message, up to a batch at a time, and hands each batch to
// the main thread in one call: a member sending many small messages then costs
// the main thread their handling, not a switch between the threads for each.
// The main thread sets the current message for each handler call while this
// thread waits for the call to return.
void TDPReceiveThread::ReceivePass() {
  // This copy of the shared pointer keeps the session object alive for the whole pass, even if
  // SetDirectPlay replaces it meanwhile.
  const auto directPlay = owner_.DirectPlay();
  if (!directPlay) return;
  struct TTaken {
    DPID From = 0, To = 0;
    uint32_t Time = 0;
    std::vector<uint8_t> Bytes;
  };
  constexpr size_t Batch = 64;
  std::vector<TTaken> batch(Batch);
  std::vector<uint8_t> buffer;
  while (!owner_.stopping_) {
    size_t count = 0;
    while (count < Batch && !owner_.stopping_) {
      TTaken& m = batch[count];
      // Taken per message as it leaves the queue, so a handler that runs later in the batch still
      // sees its own message's time.
      m.Time = GetTickCount();
      uint32_t size = static_cast<uint32_t>(buffer.size());
      HRESULT result = directPlay->Receive(m.From, m.To, DPRECEIVE_ALL, buffer.data(), size);
      // The buffer starts empty and grows to the size the session asks for. After a 100-byte
      // message, one of 40 bytes fits without a second call.
      while (result == DPERR_BUFFERTOOSMALL) {
        buffer.resize(size);
        result = directPlay->Receive(m.From, m.To, DPRECEIVE_ALL, buffer.data(), size);
      }
      if (!DPSucceeded(result)) break;
      // Too short to hold a four-byte code; count stays put, so the next message reuses this slot.
      if (size < 4) continue;
      m.Bytes.assign(buffer.begin(), buffer.begin() + size);
      ++count;
    }
    if (count == 0) return;
    try {
      const bool ran = owner_.mainThread_.Call([&] {
        for (size_t i = 0; i < count && !owner_.stopping_; ++i) {
          const TTaken& m = batch[i];
          owner_.senderId_ = m.From;
          owner_.receiverId_ = m.To;
          owner_.receiveTime_ = m.Time;
          // The buffer only grows; size_ marks how much of it belongs to the current message.
          if (owner_.buffer_.size() < m.Bytes.size()) owner_.buffer_.resize(m.Bytes.size());
          std::copy(m.Bytes.begin(), m.Bytes.end(), owner_.buffer_.begin());
          owner_.size_ = static_cast<uint32_t>(m.Bytes.size());
          owner_.Dispatch();
        }
      });
      if (!ran) return;
    } catch (...) {
      // Dispatch reports its handlers' errors itself; this is the last guard.
      DPlayerOutcalls.ReportHandlerError("Empfangsfehler: " + Describe(std::current_exception()));
    }
    // A batch of fewer than 64 means receiving stopped early, so the thread goes back to waiting;
    // a full one may have left more in the queue.
    if (count < Batch) return;
  }
}

TDPlayer::TDPlayer(TComponent* owner) : TComponent(owner) {
  if (LivePlayers.fetch_add(1) != 0) {
    // The count is undone here because a constructor that throws gets no destructor call.
    LivePlayers.fetch_sub(1);
    throw Exception("Nur eine TDPlayer-Komponente pro Anwendung!");
  }
  receiveEvent_ = CreateEvent(false, false);
  // Started last: the thread waits on receiveEvent_ at once.
  thread_ = std::make_unique<TDPReceiveThread>(*this);
}

// Stops the receive thread before anything it uses goes: a stop flag, a wake
// through its event, the cancelled main-thread call, then a join.
TDPlayer::~TDPlayer() {
  stopping_ = true;
  // Set after the flag; the other way round the thread could wake, find the flag clear and wait
  // again.
  receiveEvent_->Set();
  mainThread_.Cancel();
  thread_.reset();
  LivePlayers.fetch_sub(1);
}

void TDPlayer::SetDirectPlay(std::shared_ptr<TDirectPlay> directPlay) {
  std::lock_guard guard(directPlayLock_);
  directPlay_ = std::move(directPlay);
}

std::shared_ptr<TDirectPlay> TDPlayer::DirectPlay() const {
  // Held only while the pointer is copied, so session calls run outside the lock.
  std::lock_guard guard(directPlayLock_);
  return directPlay_;
}

HRESULT TDPlayer::CreatePlayer(const std::string& name, const void* data, uint32_t dataSize, uint32_t flags) {
  if (connected_) throw Exception("TDPlayer: already connected");
  const auto directPlay = DirectPlay();
  if (!directPlay) return DPERR_UNINITIALIZED;
  TDPName dpName;
  dpName.ShortName = name;
  DPID id = 0;
  const HRESULT result = directPlay->CreatePlayer(id, &dpName, receiveEvent_, data, dataSize, flags);
  // A failed attempt leaves the component unconnected, and CreatePlayer may be called again.
  if (!DPSucceeded(result)) return result;
  playerId_ = id;
  directPlay->GetSessionDesc(sessionDesc_);
  playerName_ = name;
  connected_ = true;
  return result;
}

uint32_t TDPlayer::SendEx(DPID to, uint32_t flags, const void* data, uint32_t size) {
  const auto directPlay = DirectPlay();
  uint32_t messageId = 0;
  const HRESULT result = directPlay ? directPlay->SendEx(playerId_, to, flags, data, size, SendPriority, SendTimeout,
                                                         0x11223344, &messageId)
                                    : DPERR_UNINITIALIZED;
  if (result != DPERR_PENDING && result != DPERR_SESSIONLOST) CheckResult(result, "SendEx");
  return messageId;
}

void TDPlayer::Dispatch() {
  TNotifyEvent& handler = senderId_ == DPID_SYSMSG ? OnSystemMsg : OnUserMsg;
  if (!handler) return;
  // Caught for each message, so one failing handler does not cost the rest of the batch its turn.
  try {
    handler(this);
  } catch (...) {
    DPlayerOutcalls.ReportHandlerError("Fehler bei Netzwerknachricht: " + Describe(std::current_exception()));
  }
}
