#pragma once
// The program's one session endpoint: it owns the session object, creates the
// local player, sends, and receives on a thread of its own that hands every
// message to the main thread. Handlers read the current message in place during
// their call and copy what they keep.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "components/Classes.h"
#include "platform/DPlaySession.h"
#include "platform/Thread.h"

class TDPlayer;

// Runs on its own thread from the component's creation to its destruction:
// waits for the receive event, takes every queued message and dispatches it on
// the main thread, which must keep pumping messages.
class TDPReceiveThread {
 public:
  explicit TDPReceiveThread(TDPlayer& owner);
  ~TDPReceiveThread();  // stops and joins
  TDPReceiveThread(const TDPReceiveThread&) = delete;
  TDPReceiveThread& operator=(const TDPReceiveThread&) = delete;

 private:
  void Execute();
  void ReceivePass();

  TDPlayer& owner_;
  std::thread thread_;
};

class TDPlayer : public TComponent {
 public:
  // Only one may exist at a time ("Nur eine TDPlayer-Komponente pro Anwendung!").
  explicit TDPlayer(TComponent* owner = nullptr);
  ~TDPlayer() override;

  // The session object; the network start-up sets it once the object is made.
  void SetDirectPlay(std::shared_ptr<platform::TDirectPlay> directPlay);
  std::shared_ptr<platform::TDirectPlay> DirectPlay() const;

  // The session's result code; on success the session description is copied and
  // Connected set. Raises "TDPlayer: already connected" when called twice.
  platform::HRESULT CreatePlayer(const std::string& name, const void* data, uint32_t dataSize, uint32_t flags);
  // Returns the message id. A failure other than a pending asynchronous send
  // ends the program through CheckResult, except a send after the session was
  // lost, which is dropped: the loss reaches the game as a system message.
  uint32_t SendEx(platform::DPID to, uint32_t flags, const void* data, uint32_t size);

  TNotifyEvent OnUserMsg;
  TNotifyEvent OnSystemMsg;
  std::function<void(void* connInfo, bool& changed)> OnModifyConnInfo;  // not used by the game
  uint16_t SendPriority = 0;
  uint32_t SendTimeout = 0;

  bool Connected() const { return connected_; }
  platform::DPID PlayerId() const { return playerId_; }
  const std::string& PlayerName() const { return playerName_; }
  const platform::TDPSessionDesc& SessionDesc() const { return sessionDesc_; }
  // The current message (valid during one handler call).
  platform::DPID SenderId() const { return senderId_; }
  platform::DPID ReceiverId() const { return receiverId_; }
  std::span<const uint8_t> Message() const { return std::span(buffer_).first(size_); }
  uint32_t ReceiveTime() const { return receiveTime_; }

 private:
  friend class TDPReceiveThread;
  void Dispatch();

  platform::DPID playerId_ = 0;
  platform::HEVENT receiveEvent_;
  bool connected_ = false;
  platform::DPID senderId_ = 0;
  platform::DPID receiverId_ = 0;
  std::vector<uint8_t> buffer_;
  uint32_t size_ = 0;
  uint32_t receiveTime_ = 0;
  std::string playerName_;
  platform::TDPSessionDesc sessionDesc_;
  mutable std::mutex directPlayLock_;  // the thread reads the pointer the main thread sets
  std::shared_ptr<platform::TDirectPlay> directPlay_;
  std::atomic<bool> stopping_{false};
  platform::TSyncChannel mainThread_;
  std::unique_ptr<TDPReceiveThread> thread_;
};

// True for a success code. Otherwise the session text of the code, ": " and the
// context go to the fatal network error (which ends the program); false.
bool CheckResult(platform::HRESULT result, const std::string& context);

// The one player component of the game program (null until the network start-up).
extern TDPlayer* DPlayer;
