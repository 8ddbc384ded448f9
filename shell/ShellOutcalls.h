#pragma once
// What the start-up, the main loop, the tick and the typed commands reach of the
// game's parts still to come: ambient sounds, the mini and overview maps,
// the end pictures, the network set-up, the advisor videos and the refresh of the
// player-coloured pictures after the local player changed. Unbound, they do
// nothing (or answer that all went well).
#include <cstdint>

struct TShellOutcalls {
  void (*PlayAdvisorVideo)(int32_t video, int32_t speech);
  void (*LocalPlayerChanged)();
  void (*PlayAmbientSounds)();
  void (*DrawOverviewMaps)();  // the mini and overview maps over a composed frame
  void (*ShowEndSequence)(int32_t reachedGoal);
  void (*PopulateMap)();
  void (*SetBuildMenuGroup)(int32_t group);
  void (*ShowStartView)();
  void (*UpdateMapOverlayFlag)();
  bool (*RunNetworkDialog)();
  void (*SendStartFigures)();
  bool (*WaitForAllPlayersReady)();
};

extern TShellOutcalls ShellOutcalls;

TShellOutcalls UnboundShellOutcalls();
