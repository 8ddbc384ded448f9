#pragma once
// The wire form of the session layer. Every TCP stream and every discovery
// datagram is a sequence of frames: a 32-bit little-endian body length, then
// the body (a kind byte and its fields). A length above DPMaxFrameBody is refused
// before anything is allocated, and every body is decoded strictly: a field that
// runs past the end, a count out of range or bytes left over make it malformed.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/DPlayTypes.h"
#include "platform/WinTypes.h"

namespace platform {

inline constexpr uint32_t DPFrameMagic = 0x4E56415A;  // "ZAVN"
inline constexpr uint16_t DPFrameVersion = 1;
inline constexpr uint32_t DPMaxFrameBody = DPMaxMessageSize + 1024;
inline constexpr uint32_t DPMaxSessionPlayers = 64;

enum class TFrameKind : uint8_t {
  Hello = 1,          // client -> host: join a session
  Welcome = 2,        // host -> client: accepted (with the players) or refused
  CreatePlayer = 3,   // client -> host: create a player of this connection
  PlayerCreated = 4,  // host -> client: the answer, with the new id
  UserMessage = 5,    // either way: from, to, the player's bytes
  PlayerJoined = 6,   // host -> client: a player was created
  PlayerLeft = 7,     // host -> client: a player was destroyed
  Heartbeat = 8,      // either way, when nothing else was sent for a while
  EnumQuery = 9,      // finder -> host (TCP or UDP): which sessions run?
  EnumReply = 10,     // host -> finder: one session
};

struct TWirePlayer {
  DPID Id = 0;
  std::string Name;
};

struct THello {
  TGuid Application{};
  TGuid Instance{};  // all zero: whatever session this host runs
  std::string Password;
};

struct TWelcome {
  HRESULT Result = 0;  // DP_OK or the reason of the refusal
  TDPSessionDesc Session;
  std::vector<TWirePlayer> Players;
};

struct TCreatePlayerRequest {
  std::string Name;
  std::vector<uint8_t> Data;
};

struct TPlayerCreated {
  HRESULT Result = 0;
  DPID Id = 0;
};

struct TUserMessage {
  DPID From = 0;
  DPID To = 0;
  std::vector<uint8_t> Bytes;
};

struct TPlayerJoined {
  TWirePlayer Player;
  uint32_t CurrentPlayers = 0;
  std::vector<uint8_t> Data;
};

struct TPlayerLeft {
  DPID Id = 0;
  uint32_t CurrentPlayers = 0;
};

struct TEnumQuery {
  TGuid Application{};  // all zero: any application
};

struct TEnumReply {
  TDPSessionDesc Session;
  uint16_t Port = 0;  // the host's session port
};

// A whole frame (length prefix included) for each kind.
std::vector<uint8_t> EncodeFrame(const THello& f);
std::vector<uint8_t> EncodeFrame(const TWelcome& f);
std::vector<uint8_t> EncodeFrame(const TCreatePlayerRequest& f);
std::vector<uint8_t> EncodeFrame(const TPlayerCreated& f);
std::vector<uint8_t> EncodeFrame(const TUserMessage& f);
std::vector<uint8_t> EncodeFrame(const TPlayerJoined& f);
std::vector<uint8_t> EncodeFrame(const TPlayerLeft& f);
std::vector<uint8_t> EncodeFrame(const TEnumQuery& f);
std::vector<uint8_t> EncodeFrame(const TEnumReply& f);
std::vector<uint8_t> EncodeHeartbeat();

// Body decoders (the body without the length prefix, kind byte first);
// nullopt when the body is not exactly a frame of that kind.
std::optional<THello> DecodeHello(std::span<const uint8_t> body);
std::optional<TWelcome> DecodeWelcome(std::span<const uint8_t> body);
std::optional<TCreatePlayerRequest> DecodeCreatePlayer(std::span<const uint8_t> body);
std::optional<TPlayerCreated> DecodePlayerCreated(std::span<const uint8_t> body);
std::optional<TUserMessage> DecodeUserMessage(std::span<const uint8_t> body);
std::optional<TPlayerJoined> DecodePlayerJoined(std::span<const uint8_t> body);
std::optional<TPlayerLeft> DecodePlayerLeft(std::span<const uint8_t> body);
std::optional<TEnumQuery> DecodeEnumQuery(std::span<const uint8_t> body);
std::optional<TEnumReply> DecodeEnumReply(std::span<const uint8_t> body);
// The kind byte of a body (0 for an empty body).
uint8_t FrameKindOf(std::span<const uint8_t> body);

// Cuts a byte stream into frame bodies.
class TFrameDecoder {
 public:
  enum class TStatus { NeedMore, Frame, Bad };
  void Feed(std::span<const uint8_t> bytes);
  // Frame: `body` holds the next body. Bad: the stream is unusable (`Error()`
  // says why) and stays bad. NeedMore: no whole frame yet.
  TStatus Next(std::vector<uint8_t>& body);
  const std::string& Error() const { return error_; }
  size_t Buffered() const { return buffer_.size() - start_; }

 private:
  std::vector<uint8_t> buffer_;
  size_t start_ = 0;
  std::string error_;
};

// A single datagram that must hold exactly one frame; its body, or nullopt.
std::optional<std::vector<uint8_t>> DecodeDatagram(std::span<const uint8_t> bytes);

}  // namespace platform
