/*
 * Answers what the network pages show and turns their buttons into the flags that end a page or
 * start a game. Questions go to the bound StarterNetOutcalls, with a fallback for each one left
 * unbound. OpenNetworkPage sets the flags up, and both back buttons leave through
 * LeaveNetworkPage.
 */
#include "starter/NetworkPages.h"

#include "shell/Settings.h"
#include "starter/SinglePlayerPage.h"
#include "starter/StarterState.h"

namespace starter {

TStarterNetOutcalls StarterNetOutcalls;
bool NetOkVisible = false;

std::string NetworkSessionText() {
  return StarterNetOutcalls.SessionText ? StarterNetOutcalls.SessionText() : NetworkNotAvailable;
}

bool NetworkSessionReady() { return StarterNetOutcalls.SessionReady && StarterNetOutcalls.SessionReady(); }

TNetSlot NetworkSlot(int32_t seat) {
  if (StarterNetOutcalls.Slot) return StarterNetOutcalls.Slot(seat);
  if (seat != 0) return {};
  return {NetSlotHuman, NetWorkPlayername};
}

bool NetStartVisible(bool host) {
  return NetOkVisible && NetworkSessionReady() && (!host || Choice.SelectedNetwork >= 1);
}

namespace {
// Set by OpenNetworkPage for NetOk5Click, which is not told whose page is open.
bool hostPage = false;

void LeaveNetworkPage() {
  NetworkChoice = 0;
  Choice.ShowFinished = 1;  // the single-player page opens on the campaign again
  Choice.SelectedNetwork = -1;
}
}  // namespace

void OpenNetworkPage(bool host) {
  hostPage = host;
  PageDone = 0;
  StartAllowed = 0;
  NetworkChoice = 1;
  if (host) {
    Choice.ShowFinished = 0;
    Choice.SelectedSingle = -1;
  }
  // NetStartVisible asks for readiness again, so a true value kept from here does not show the
  // button once the session is no longer ready.
  NetOkVisible = NetworkSessionReady();
}

void MultiZurueckImageClick() {
  PlayStarterClick(2);
  LeaveNetworkPage();
  PageDone = 1;
}

void ZurueckImageClientClick() {
  PlayStarterClick(2);
  NetOkVisible = false;
  LeaveNetworkPage();
  PageDone = 1;
}

void NetOk5Click() {
  // A start needs a session every player has joined (and on the host a scenario).
  if (!NetStartVisible(hostPage)) return;
  NetworkChoice = 1;
  PageDone = 1;
  StartFlag = 1;
  SkipEnabled = 1;
}

void NetworkSessionLost(bool host) {
  NetOkVisible = false;
  NetworkChoice = 0;
  if (!host) PageDone = 1;
}

}  // namespace starter
