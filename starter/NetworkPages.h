#pragma once
// The starter's network pages ("MultiPlayer" for the host, "MultiPlayerClient"
// for a player who joined): their buttons' rules. The network choice of the start
// menu hands over to the game's own dialog, so the starter itself never opens
// them; they stand ready for a session the network layer reports.
#include <cstdint>
#include <string>

namespace starter {

// A seat of the session as the pages show it (cells of the NetPlayer strip).
enum TNetSlotState : int32_t { NetSlotFree = 0, NetSlotHuman = 1, NetSlotComputer = 2 };
struct TNetSlot {
  TNetSlotState State = NetSlotFree;
  std::string Name;
};

// What the pages ask of the network layer. Unbound: no session, only this
// machine's player in seat 1, and the pages say that the network game is not
// available here.
struct TStarterNetOutcalls {
  std::string (*SessionText)() = nullptr;  // one line on the state of the session
  bool (*SessionReady)() = nullptr;        // every player is there: the game may start
  TNetSlot (*Slot)(int32_t seat) = nullptr;
};
extern TStarterNetOutcalls StarterNetOutcalls;

inline constexpr const char* NetworkNotAvailable = "Netzwerkspiel nicht verfügbar";

std::string NetworkSessionText();
bool NetworkSessionReady();
TNetSlot NetworkSlot(int32_t seat);  // seat 0..3

// Whether NetOk5 (the start of a network game) may show: a ready session, and on
// the host's page a chosen scenario.
extern bool NetOkVisible;
bool NetStartVisible(bool host);

// Opening a page: the network choice, the free scenarios on the host's page.
void OpenNetworkPage(bool host);
// Back from the host's page: click 2, the page ends.
void MultiZurueckImageClick();
// Back from a joined player's page: click 2, NetOk5 hidden, the page ends.
void ZurueckImageClientClick();
// The network game starts through the game's dialog.
void NetOk5Click();
// The session was lost or closed: NetOk5 hidden, no network choice, and the page
// ends unless this machine is the host.
void NetworkSessionLost(bool host);

}  // namespace starter
