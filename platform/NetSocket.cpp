/*
 * Opens IPv4 sockets and moves bytes through them without blocking. Openers hand back an owning
 * TSocket; on failure it is invalid, and those that take an error string fill it. Addresses stay
 * in host byte order outside the two sockaddr converters. A TCP client calls ConnectTcp, polls
 * until the socket is writable, then asks ConnectResult before it sends.
 */
#include "platform/NetSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/SystemErrors.h"

namespace platform {
namespace {

sockaddr_in ToSockaddr(const TNetAddress& address) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(address.Ip);
  sa.sin_port = htons(address.Port);
  return sa;
}

TNetAddress FromSockaddr(const sockaddr_in& sa) { return TNetAddress{ntohl(sa.sin_addr.s_addr), ntohs(sa.sin_port)}; }

TSocket NewSocket(int type, std::string& error) {
  TSocket s(::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!s.Valid()) error = SystemErrorText(errno);
  return s;
}

// Closes the socket on failure. Address reuse lets a restarted listener bind while old connections
// on the port are still timing out.
bool Bind(TSocket& s, const TNetAddress& address, std::string& error) {
  const int on = 1;
  ::setsockopt(s.Fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const sockaddr_in sa = ToSockaddr(address);
  if (::bind(s.Fd(), reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
    // The text is built before Close, which may overwrite errno.
    error = "Binden an " + AddressText(address) + ": " + SystemErrorText(errno);
    s.Close();
    return false;
  }
  return true;
}

}  // namespace

TSocket& TSocket::operator=(TSocket&& other) noexcept {
  // Without this test a self-move would close the descriptor it is meant to keep.
  if (this != &other) {
    Close();
    fd_ = other.Release();
  }
  return *this;
}

void TSocket::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Makes a second Close harmless; the system may already have given the old number to another
  // file.
  fd_ = -1;
}

// Takes in the whole 127 block, not just LoopbackIp: 0x7F000001 >> 24 is 127.
bool IsLoopback(uint32_t ip) { return (ip >> 24) == 127; }

std::string AddressText(const TNetAddress& address) {
  return std::to_string(address.Ip >> 24) + "." + std::to_string((address.Ip >> 16) & 255) + "." +
         std::to_string((address.Ip >> 8) & 255) + "." + std::to_string(address.Ip & 255) + ":" +
         std::to_string(address.Port);
}

std::optional<uint32_t> ResolveHost(const std::string& host) {
  in_addr a{};
  // A dotted number is answered here; a name goes to the system resolver, which may block.
  if (::inet_pton(AF_INET, host.c_str(), &a) == 1) return ntohl(a.s_addr);
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  const uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
  ::freeaddrinfo(found);
  return ip;
}

TSocket ListenTcp(const TNetAddress& address, std::string& error) {
  TSocket s = NewSocket(SOCK_STREAM, error);
  if (!s.Valid() || !Bind(s, address, error)) return TSocket();
  if (::listen(s.Fd(), 64) != 0) {
    error = SystemErrorText(errno);
    return TSocket();
  }
  return s;
}

TSocket ConnectTcp(const TNetAddress& address, std::string& error) {
  TSocket s = NewSocket(SOCK_STREAM, error);
  if (!s.Valid()) return s;
  const int on = 1;
  ::setsockopt(s.Fd(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  const sockaddr_in sa = ToSockaddr(address);
  // A non-blocking connect normally reports EINPROGRESS, which counts as started.
  if (::connect(s.Fd(), reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 && errno != EINPROGRESS) {
    error = "Verbindung zu " + AddressText(address) + ": " + SystemErrorText(errno);
    return TSocket();
  }
  return s;
}

int ConnectResult(const TSocket& socket) {
  int err = 0;
  socklen_t len = sizeof err;
  // Reading SO_ERROR also clears it, so a failure is reported once. It is 0 while the attempt is
  // still running too, hence the wait for writability.
  if (::getsockopt(socket.Fd(), SOL_SOCKET, SO_ERROR, &err, &len) != 0) return errno;
  return err;
}

TSocket AcceptTcp(const TSocket& listener) {
  // The flags are given again because an accepted socket does not inherit them from the listener
  // on Linux. An invalid result can mean simply that nobody is waiting.
  TSocket s(::accept4(listener.Fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
  if (s.Valid()) {
    const int on = 1;
    ::setsockopt(s.Fd(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  return s;
}

TSocket OpenUdp(const TNetAddress& address, bool broadcast, std::string& error) {
  TSocket s = NewSocket(SOCK_DGRAM, error);
  if (!s.Valid()) return s;
  if (broadcast) {
    // Without this option the system refuses to send to a broadcast address.
    const int on = 1;
    ::setsockopt(s.Fd(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  }
  if (!Bind(s, address, error)) return TSocket();
  return s;
}

TNetAddress LocalAddress(const TSocket& socket) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  ::getsockname(socket.Fd(), reinterpret_cast<sockaddr*>(&sa), &len);
  return FromSockaddr(sa);
}

TNetAddress PeerAddress(const TSocket& socket) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  ::getpeername(socket.Fd(), reinterpret_cast<sockaddr*>(&sa), &len);
  return FromSockaddr(sa);
}

long SendSome(const TSocket& socket, std::span<const uint8_t> bytes) {
  // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
  // would end the process. The count may be short: if 600 of 1000 bytes are taken, the caller must
  // send the other 400 later.
  const ssize_t n = ::send(socket.Fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
  if (n >= 0) return n;
  return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
}

long ReceiveSome(const TSocket& socket, std::span<uint8_t> buffer) {
  const ssize_t n = ::recv(socket.Fd(), buffer.data(), buffer.size(), 0);
  if (n >= 0) return n;
  // "Nothing yet" needs its own value because 0 marks the end of the stream. An empty buffer would
  // also give 0.
  return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? -2 : -1;
}

bool SendDatagram(const TSocket& socket, const TNetAddress& to, std::span<const uint8_t> bytes) {
  const sockaddr_in sa = ToSockaddr(to);
  return ::sendto(socket.Fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sa),
                  sizeof sa) == static_cast<ssize_t>(bytes.size());
}

long ReceiveDatagram(const TSocket& socket, std::span<uint8_t> buffer, TNetAddress& from) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  // MSG_TRUNC returns the datagram's full length: 1500 bytes arriving in a 512-byte buffer give
  // 1500 with 512 stored, so compare the result with the buffer size.
  const ssize_t n =
      ::recvfrom(socket.Fd(), buffer.data(), buffer.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&sa), &len);
  if (n < 0) return -1;
  from = FromSockaddr(sa);
  return n;
}

TWakeup::TWakeup() : socket_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

// Adds one to the eventfd counter, which keeps the descriptor readable until Drain; several
// signals before that merge into one wake.
void TWakeup::Signal() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(socket_.Fd(), &one, sizeof one);
}

void TWakeup::Drain() {
  uint64_t value = 0;
  // One read resets the counter to zero however many signals came; with none pending it returns at
  // once.
  [[maybe_unused]] const ssize_t n = ::read(socket_.Fd(), &value, sizeof value);
}

}  // namespace platform
