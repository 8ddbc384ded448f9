#pragma once
// Where the game's network records go. The session layer installs a transport
// for a network game; without one (a single game) nothing is sent. Tests install
// a TRecordingTransport and look at what would have gone out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t RouteAll = 0;  // every other machine
constexpr uint32_t SendGuaranteed = 1;
constexpr uint32_t SendGuaranteedAsync = 513;

// Session id per player number; index 0 is the host; 0 = free.
extern std::array<int32_t, 4> PlayerIds;

class TNetTransport {
 public:
  virtual ~TNetTransport() = default;
  // `to` is RouteAll or a player's session id.
  virtual void Send(int32_t to, uint32_t flags, std::vector<uint8_t> record) = 0;
  // The host: a remote player is put out of the session; everyone, the host's
  // program too, then hears that it left, as when it goes itself.
  virtual void DropPlayer(int32_t id, const std::string& reason) = 0;
  // The host: the session takes no new connection and no new player.
  virtual void CloseToNewcomers() = 0;
};

// nullptr: nothing is sent. The transport must outlive its use.
void SetNetTransport(TNetTransport* transport);
TNetTransport* NetTransport();
void SendRecord(int32_t to, uint32_t flags, std::vector<uint8_t> record);

class TRecordingTransport : public TNetTransport {
 public:
  struct TSent {
    int32_t To;
    uint32_t Flags;
    std::vector<uint8_t> Bytes;
    int32_t Code() const { return Int32At(0); }
    // The 32-bit field at a byte offset (0 when the record is shorter).
    int32_t Int32At(size_t offset) const;
    uint16_t UInt16At(size_t offset) const;
  };
  void Send(int32_t to, uint32_t flags, std::vector<uint8_t> record) override {
    Sent.push_back(TSent{to, flags, std::move(record)});
  }
  void DropPlayer(int32_t id, const std::string& reason) override {
    Dropped.push_back(id);
    DropReasons.push_back(reason);
  }
  void CloseToNewcomers() override { Closed = true; }
  std::vector<TSent> Sent;
  std::vector<int32_t> Dropped;
  std::vector<std::string> DropReasons;
  bool Closed = false;
};
