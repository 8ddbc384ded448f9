#include "shell/MainLoop.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "graphics/DSSTREAM.h"
#include "graphics/Drawing.h"
#include "graphics/FrameState.h"
#include "graphics/MapView.h"
#include "graphics/MiniMapPicture.h"
#include "platform/Messages.h"
#include "shell/AmbientSounds.h"
#include "shell/DebugText.h"
#include "shell/GameTick.h"
#include "shell/HelpPictures.h"
#include "shell/IniManage.h"
#include "shell/MapPanelPictures.h"
#include "shell/ResourceLoaders.h"
#include "shell/Settings.h"
#include "shell/ShellOutcalls.h"
#include "shell/ShellState.h"
#include "shell/Support.h"
#include "shell/TypedCommands.h"
#include "simulation/Calendar.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t LastCampaignScenario = 19;
constexpr int32_t LostSessionWaitMs = 2000;

void ReloadGroundSet() {
  // A set outside 1..4 (from a saved game, say) has no sheet: take the month's.
  if (ViewState.GroundSet < 1 || ViewState.GroundSet > 4) ViewState.GroundSet = MonthGroundSet(GameState.Month);
  if (ViewState.GroundSet == ViewState.LoadedGroundSet) return;
  ViewState.LoadedGroundSet = ViewState.GroundSet;
  GroundSetChanged = 1;
  LoadGroundTileSet(ViewState.GroundSet);
}

}  // namespace

void EndLostSession() {
  ShowNetPauseHelp();
  DelayMs(LostSessionWaitMs);
  QuitGame = 1;
}

namespace {

void DrawStatusText() {
  if (!ShowStatusText) return;
  const int32_t x = static_cast<int32_t>(std::lround(ScreenWidth - 8.0 * static_cast<double>(EndMessage.size())));
  DrawTextOnBuffer(x, ScreenHeight - 18, EndMessage, 0xFFFFFF, 12);
  ShellOutcalls.PlayAmbientSounds();
}

// What the mini map draws besides the map: a small picture renewed on request and the
// debug lists the typed commands switch on; and the map's own typed display switches.
void PrepareMapPanel() {
  if (MiniMap.RedrawRequest) {
    MiniMap.RedrawRequest = 0;
    RenewMiniMapSmallPicture();
  }
  MiniMap.DebugTextList = ShowAllInOne != 0;
  MiniMap.DebugBuildingList = ShowHouseList != 0;
  ViewSwitches.ObjectNumbers = ShowSixtyNine != 0;  // the marks "sixtynine" sets, by their age
  ViewSwitches.AttackAlert = ShowAlarm != 0;
  ViewSwitches.CannonRanges = ShowShips != 0;
  ViewSwitches.CdLine = ShowInfos != 0;
  if (MiniMap.DebugTextList) FillDebugText();
}

// The frame a tick asked for; false when the pause picture stands instead.
bool ComposeFrame() {
  FrameDue = 0;
  ResetFrameCounters();
  ResetAmbientCounters();
  PumpMessages(9);
  ++FrameCounter;
  if (HelpMode) {
    ShowContextHelp();
  } else if (GamePaused && NetConnectionLost) {
    if (!QuitGame) EndLostSession();  // the pass's first test may have waited already
  } else if (GamePaused) {
    ShowPauseHelp();
    return false;
  } else {
    PrepareMapPanel();
    if (MiniMap.OverviewOpen)
      ShellOutcalls.DrawOverviewMaps();
    else
      DrawMapViewFrame();
  }
  return true;
}

void Present() {
  PresentMapView();
  PumpMessages(9);
  ++FramesPresented;
  MainLoopFramePresented();
}

void EndGame() {
  if (GameResult == 1 || GameResult == 2) ShellOutcalls.ShowEndSequence(GameState.GoalReached);
  if (GameResult == 1 && ScenarioSelected < LastCampaignScenario) RaiseScenarioPosition();
  QuitGame = 1;
}

}  // namespace

int32_t FrameEvery = 1;

namespace {

int32_t FramesAsked = 0;

bool LeaveFrameOut() { return FrameEvery > 1 && ++FramesAsked % FrameEvery != 0; }

}  // namespace

// The game timer posts every 20 ms, the pace at which the player's input is taken
// too: its posts end the wait without a round trip through the display server.
void WaitForGameMessages() { platform::WaitPostedMessage(20); }

void (*MainLoopIdle)() = WaitForGameMessages;
void (*MainLoopFramePresented)() = [] {};
int32_t FramesPresented = 0;

bool RaiseScenarioPosition() {
  ++ScenarioSelected;
  bool failed = false;
  // A failing write must not end the program without a word: report it and go on.
  TIniHaltHandler previous = SetIniHaltHandler([&failed](const std::string& message) {
    std::fprintf(stderr, "QEN.INI: %s\n", message.c_str());
    failed = true;
  });
  if (OpenIniFile(SettingsFilePath()) != nullptr && SetIniSection("Szenario")) {
    const int32_t stored = ReadIniInteger("Position");
    if (ScenarioSelected + 1 > stored) WriteIniInteger("Position", ScenarioSelected + 1);
  } else {
    failed = true;
  }
  CloseIniFile();
  SetIniHaltHandler(previous);
  return !failed;
}

void MainLoopPass() {
  ReloadGroundSet();
  UpdateViewOrigin();
  if (!GamePaused) PauseHelpShown = 0;
  bool present = false;
  if (GamePaused && NetConnectionLost) {
    EndLostSession();
  } else if (GamePaused) {
    ShowPauseHelp();
    present = true;
  } else if (HelpMode) {
    // The help picture stands in the frame as the pause picture does.
    ShowContextHelp();
    present = true;
  }
  if (!present) {
    if (!FrameDue) {
      PumpMessages(9);
      if (!FrameDue && !QuitGame && GameResult == 0) MainLoopIdle();
    } else if (LeaveFrameOut()) {
      FrameDue = 0;
      MainLoopIdle();
    } else {
      if (ComposeFrame()) DrawStatusText();
      present = true;
    }
  }
  if (present) {
    Present();
    // A pause or the help presents on every pass; it waits between passes as a frame would.
    if ((GamePaused || HelpMode) && !QuitGame) MainLoopIdle();
  }
  if (GameResult > 0) EndGame();
}

void RunMainLoop() {
  while (!QuitGame) MainLoopPass();
  FadeOutChannel(40, 0);
}
