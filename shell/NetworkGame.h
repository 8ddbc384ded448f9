#pragma once
// The network game in the program: the set-up before the world is built, the
// start figures, the start handshake, and what the network's receivers reach of
// the main window (chat, speed bar, the lost session).
//
// The player works the set-up on its painted form (shell/NetworkForm.h). With
// ZAV_NET_ROLE set (or with no screen to show the form on) it runs the dialog's
// logic (multiplayer/NetSetupDialog.h) without the form, from the settings and
// the environment:
//   ZAV_NET_ROLE=host|join   (without the form and ZAV_NET_ROLE: QEN.INI NetWorkHost, 1 hosts)
//   ZAV_NET_JOIN=host[:port] where a client asks (else NetWorkHostname; "" searches)
//   ZAV_NET_PLAYERS=2..4     the players a host waits for (else NetWorkPlayers)
//   ZAV_NET_SCENARIO=1..20   the host's scenario (else Selected)
//   ZAV_NET_NAME=name        the player's name (else NetWorkPlayername)
//   ZAV_NET_WAIT_MS=n        how long the set-up waits for the others (default 120000)
//   ZAV_NET_NEVER_READY=1    a client that never says it is ready (a test hook)
// ZAV_SETUP_SCRIPT drives the painted form instead (shell/SetupScript.h).
#include <cstdint>

namespace platform {
class ScreenOutput;
}

void BindNetworkOutcalls();

// Where the set-up's form is shown (the game's window); null: no form.
extern platform::ScreenOutput* NetworkDialogOutput;

// The set-up: true when the game is to start (the settings, the player number and
// the seed are then those of the network game).
bool RunNetworkSetup();
