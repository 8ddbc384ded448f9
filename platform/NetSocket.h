#pragma once
// Thin wrappers over POSIX sockets for the session layer: an owning descriptor,
// TCP listen/accept/connect and UDP datagrams, all IPv4 and non-blocking.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

class TSocket {
 public:
  TSocket() = default;
  explicit TSocket(int fd) : fd_(fd) {}
  TSocket(TSocket&& other) noexcept : fd_(other.Release()) {}
  TSocket& operator=(TSocket&& other) noexcept;
  TSocket(const TSocket&) = delete;
  TSocket& operator=(const TSocket&) = delete;
  ~TSocket() { Close(); }

  int Fd() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Close();

 private:
  int fd_ = -1;
};

struct TNetAddress {
  uint32_t Ip = 0;  // host byte order
  uint16_t Port = 0;
  friend bool operator==(const TNetAddress&, const TNetAddress&) = default;
};
inline constexpr uint32_t LoopbackIp = 0x7F000001;
bool IsLoopback(uint32_t ip);
std::string AddressText(const TNetAddress& address);
// A dotted number or a host name (resolved to its first IPv4 address).
std::optional<uint32_t> ResolveHost(const std::string& host);

// A listening TCP socket on the address (port 0: any free port).
TSocket ListenTcp(const TNetAddress& address, std::string& error);
// A started connection; ConnectResult tells when it is through.
TSocket ConnectTcp(const TNetAddress& address, std::string& error);
// 0 when the connection stands, else the errno of its failure.
int ConnectResult(const TSocket& socket);
TSocket AcceptTcp(const TSocket& listener);
// A UDP socket bound to the address; broadcast allowed when asked for.
TSocket OpenUdp(const TNetAddress& address, bool broadcast, std::string& error);
// The address a socket is bound to.
TNetAddress LocalAddress(const TSocket& socket);
// The address of the other end of a connection.
TNetAddress PeerAddress(const TSocket& socket);

// Sends what the socket takes now: bytes sent, 0 when it would block, -1 on error.
long SendSome(const TSocket& socket, std::span<const uint8_t> bytes);
// Reads what is there: bytes read, 0 at the end of the stream, -1 on error,
// -2 when nothing is there yet.
long ReceiveSome(const TSocket& socket, std::span<uint8_t> buffer);
bool SendDatagram(const TSocket& socket, const TNetAddress& to, std::span<const uint8_t> bytes);
// Bytes read into buffer and the sender; -1 when nothing is there.
long ReceiveDatagram(const TSocket& socket, std::span<uint8_t> buffer, TNetAddress& from);

// A descriptor that wakes a poll from another thread.
class TWakeup {
 public:
  TWakeup();
  int Fd() const { return socket_.Fd(); }
  void Signal();
  void Drain();

 private:
  TSocket socket_;
};

}  // namespace platform
