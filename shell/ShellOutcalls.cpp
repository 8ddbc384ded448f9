/*
 * Gives every entry of the shell's table a harmless default, so callers can call through it
 * without a null check before the real functions are bound.
 */
#include "shell/ShellOutcalls.h"

namespace {
void NoVideo(int32_t, int32_t) {}
void Nothing() {}
void NoTrack(int32_t) {}
// Answering true lets a caller carry on as after an accepted dialog.
bool Agreed() { return true; }
}  // namespace

TShellOutcalls UnboundShellOutcalls() {
  return TShellOutcalls{
      .PlayAdvisorVideo = NoVideo,
      .LocalPlayerChanged = Nothing,
      .PlayAmbientSounds = Nothing,
      .DrawOverviewMaps = Nothing,
      .ShowEndSequence = NoTrack,
      .PopulateMap = Nothing,
      .SetBuildMenuGroup = NoTrack,
      .ShowStartView = Nothing,
      .UpdateMapOverlayFlag = Nothing,
      .RunNetworkDialog = Agreed,
      .SendStartFigures = Nothing,
      .WaitForAllPlayersReady = Agreed,
  };
}

TShellOutcalls ShellOutcalls = UnboundShellOutcalls();
