#pragma once
// Where the session layer searches and listens, how it keeps connections alive,
// and where it reports what it drops.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct TDPlaySettings {
  // Where a session search sends its query: loopback by default; a LAN game
  // needs the local network's broadcast address (for example 192.168.1.255).
  std::string DiscoveryAddress = "127.0.0.1";
  uint16_t DiscoveryPort = 47300;  // UDP, the hosts answer here
  uint16_t SessionPort = 47301;    // TCP, the host listens here (0: any free port)
  uint32_t HeartbeatMs = 1000;     // a quiet connection sends a heartbeat this often
  uint32_t SilenceMs = 6000;       // a connection heard nothing from this long is dropped
  uint32_t ReplyTimeoutMs = 5000;  // joining and creating a player wait this long
  // What a member may send the host, on average per second, with four seconds'
  // worth at once: fifty times what a player's game sends at full speed (an
  // answer a step, a snapshot every 25, the orders of a quick hand). A member
  // that sends more is put out. 0: no bound.
  uint32_t MemberFramesPerSecond = 2000;
  uint32_t MemberBytesPerSecond = 1u << 20;
  // What the relay filter lets on (chat) a member may send, per second and at
  // once: as fast as a person types lines. More is dropped. 0: no bound.
  uint32_t RelayedPerSecond = 5;
  uint32_t RelayedBurst = 20;
};
// Process-wide settings; start from the defaults above, changed by the test
// hooks ZAV_NET_PORT (session port), ZAV_NET_DISCOVERY_PORT and
// ZAV_NET_DISCOVERY (address), read once.
TDPlaySettings& DPlaySettings();
TDPlaySettings DefaultDPlaySettings();

// Where the layer reports dropped connections and refused peers (stderr unless set).
void SetDPlayLog(std::function<void(const std::string&)> log);
void DPlayLog(const std::string& line);

}  // namespace platform
