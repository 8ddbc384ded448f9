#pragma once
// The network start-up: the player component and the session object, the search
// for sessions, joining one and creating one. Failures come back as results with
// a text (the set-up dialog shows it and stays open) instead of ending the program.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "multiplayer/NetTransport.h"
#include "platform/DPlaySession.h"

// The one fixed id of the game's sessions; hosts put it into the session and the
// search asks only for it.
extern const platform::TGuid ZavranaApplication;
// The most seats a session offers; a host's offers as many as its game is set up
// for (2..4).
constexpr uint32_t SessionCapacity = 4;

// The player's network name ("Ihr_Name" until the player gives one).
extern std::string PlayerName;

// One session found: its name and instance id.
struct TSessionEntry {
  std::string Name;
  platform::TGuid Instance{};
  uint32_t Players = 0, MaxPlayers = 0;
};
extern std::vector<TSessionEntry> SessionList;

// The address a host text gives: "" searches the discovery address, "host" or
// "host:port" asks that machine. Nothing for a bad port.
std::optional<platform::TDPAddress> CreateTcpIpAddress(const std::string& host);

// Creates DPlayer (owned by this unit) with the dispatcher and the
// system-message handler bound, the session object with a connection to `host`,
// and routes the game's records through DPlayer. False (and a text) when the
// connection cannot be made: the dialog stays usable without a network.
bool CreateNetworkObjects(const std::string& host, std::string* error);
// Takes the network down again: the transport, DPlayer and the session.
void ReleaseNetworkObjects();
bool NetworkObjectsReady();

// The session search: six passes spread over the session layer's time-out, each
// asking anew and reporting what answered. Driven by the dialog's timer.
class TSessionEnumerator {
 public:
  // Refused with a text when there is no session object.
  bool Start(std::string* error);
  // Runs the passes that are due after `elapsedMs` more milliseconds; true when
  // the list changed.
  bool Advance(uint32_t elapsedMs);
  // One pass now; false (and the list unchanged) when the search failed.
  bool Pass(std::string* error);
  void Stop();
  bool Running() const { return running_; }
  bool Finished() const { return remaining_ < 0; }

 private:
  bool running_ = false;
  int32_t remaining_ = -1;
  uint32_t interval_ = 200, waited_ = 0;
};
extern TSessionEnumerator SessionEnumerator;

// Joins the listed session as a client (IsHost cleared). False with a text when
// the index is out of the list, the session is full or gone, or joining failed.
bool JoinSession(size_t index, std::string* error);
// Hosts a session of that name with NumPlayers seats (2..4); this machine is player 0.
bool CreateSession(const std::string& name, std::string* error);
// The host's session offers as many seats as the game is set up for (2..4): the
// session list of those who search shows them.
void LimitSessionSeats(int32_t seats);

// Sends the game's records through DPlayer.
class TDPlayerTransport : public TNetTransport {
 public:
  void Send(int32_t to, uint32_t flags, std::vector<uint8_t> record) override;
  void DropPlayer(int32_t id, const std::string& reason) override;
  void CloseToNewcomers() override;
};
