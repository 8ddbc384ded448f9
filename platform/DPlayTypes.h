#pragma once
// The plain types and flag values of the session layer: ids, GUIDs, the session
// description, capabilities, connection addresses and the layouts of the system
// messages that the layer queues for a player (sender id DPID_SYSMSG).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

using DPID = uint32_t;
inline constexpr DPID DPID_SYSMSG = 0;
inline constexpr DPID DPID_ALLPLAYERS = 0;

// Open
inline constexpr uint32_t DPOPEN_JOIN = 0x1;
inline constexpr uint32_t DPOPEN_CREATE = 0x2;
// Session flags
inline constexpr uint32_t DPSESSION_NEWPLAYERSDISABLED = 0x1;  // the session takes no new player
inline constexpr uint32_t DPSESSION_MIGRATEHOST = 0x4;
inline constexpr uint32_t DPSESSION_JOINDISABLED = 0x20;  // and no new connection
inline constexpr uint32_t DPSESSION_KEEPALIVE = 0x40;
inline constexpr uint32_t DPSESSION_DIRECTPLAYPROTOCOL = 0x2000;
// EnumSessions
inline constexpr uint32_t DPENUMSESSIONS_AVAILABLE = 0x1;
inline constexpr uint32_t DPENUMSESSIONS_ALL = 0x2;
inline constexpr uint32_t DPENUMSESSIONS_ASYNC = 0x10;
inline constexpr uint32_t DPENUMSESSIONS_STOPASYNC = 0x20;
inline constexpr uint32_t DPENUMSESSIONS_PASSWORDREQUIRED = 0x40;
// Callback flag of the last enumeration call
inline constexpr uint32_t DPESC_TIMEDOUT = 0x1;
// SendEx (every send is guaranteed and in order here; the flags are accepted)
inline constexpr uint32_t DPSEND_GUARANTEED = 0x1;
inline constexpr uint32_t DPSEND_ASYNC = 0x200;
// Receive
inline constexpr uint32_t DPRECEIVE_ALL = 0x1;
// System message types (first 32 bits of a system message)
inline constexpr uint32_t DPSYS_CREATEPLAYERORGROUP = 3;
inline constexpr uint32_t DPSYS_DESTROYPLAYERORGROUP = 5;
inline constexpr uint32_t DPSYS_SESSIONLOST = 49;
inline constexpr uint32_t DPSYS_HOST = 257;
inline constexpr uint32_t DPPLAYERTYPE_PLAYER = 1;

// The largest message a player may send; frames are checked against it before
// anything is allocated.
inline constexpr uint32_t DPMaxMessageSize = 64 * 1024;
// The longest player or session name carried on the wire.
inline constexpr uint32_t DPMaxNameLength = 255;

using TGuid = std::array<uint8_t, 16>;
// A fresh random GUID (session instances).
TGuid NewGuid();

struct TDPSessionDesc {
  uint32_t dwSize = 80;
  uint32_t dwFlags = 0;
  TGuid guidInstance{};
  TGuid guidApplication{};
  uint32_t dwMaxPlayers = 0;
  uint32_t dwCurrentPlayers = 0;
  std::string SessionName;
  std::string Password;
};

struct TDPName {
  uint32_t dwSize = 16;
  uint32_t dwFlags = 0;
  std::string ShortName;
  std::string LongName;
};

struct TDPCaps {
  uint32_t dwSize = 40;
  uint32_t dwFlags = 0;
  uint32_t dwMaxBufferSize = DPMaxMessageSize;
  uint32_t dwMaxQueueSize = 0;
  uint32_t dwMaxPlayers = 4;
  uint32_t dwHundredBaud = 0;
  uint32_t dwLatency = 1;
  uint32_t dwMaxLocalPlayers = 1;
  uint32_t dwHeaderLength = 0;
  uint32_t dwTimeout = 1000;  // ms; the enumerator spreads its passes over it
};

// A TCP/IP connection address: an empty host searches the discovery address;
// a host name or number asks that machine directly (port 0: the default port).
struct TDPAddress {
  std::string Host;
  uint16_t Port = 0;
};
// "host" or "host:port" as the settings hold it; nullopt for a bad port.
std::optional<TDPAddress> ParseHostAddress(const std::string& text);

// System messages. Layout (little-endian 32-bit fields): type, player type,
// player id, current players, data size, then for create-player the name
// structure (size 16, flags, short name length) and the short name bytes, then
// the player's data.
struct TDPSysCreatePlayer {
  DPID Id = 0;
  uint32_t CurrentPlayers = 0;
  std::string ShortName;
  std::vector<uint8_t> Data;
};
std::vector<uint8_t> EncodeSysCreatePlayer(const TDPSysCreatePlayer& msg);
std::vector<uint8_t> EncodeSysDestroyPlayer(DPID id, uint32_t currentPlayers);
std::vector<uint8_t> EncodeSysSessionLost();
// The type of a system message (0 when shorter than 4 bytes).
uint32_t SysMessageType(std::span<const uint8_t> msg);
std::optional<TDPSysCreatePlayer> DecodeSysCreatePlayer(std::span<const uint8_t> msg);
// The player id field (third 32-bit field) of a create or destroy message.
DPID SysMessagePlayerId(std::span<const uint8_t> msg);

}  // namespace platform
