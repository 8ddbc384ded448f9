#include "shell/GameBindings.h"

#include "graphics/GraphicsBindings.h"
#include "graphics/MapClick.h"
#include "graphics/MapViewOutcalls.h"
#include "graphics/MiniMapPicture.h"
#include "graphics/Overview.h"
#include "shell/AdvisorVideo.h"
#include "shell/BuildMenu.h"
#include "shell/GameCursors.h"
#include "shell/GameTick.h"
#include "shell/InfoPages.h"
#include "shell/MainForm.h"
#include "shell/MapLifeBindings.h"
#include "shell/MapPanelInput.h"
#include "shell/MapPanelPictures.h"
#include "shell/NetworkGame.h"
#include "shell/PanelBindings.h"
#include "shell/SeasonBindings.h"
#include "shell/ShellOutcalls.h"
#include "shell/SoundBindings.h"
#include "shell/Support.h"
#include "shell/TrainingPanel.h"
#include "simulation/GameTimerOutcalls.h"
#include "simulation/PanelState.h"
#include "world/BuildingDialogs.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/SoundOutcalls.h"
#include "world/ViewOutcalls.h"
#include "world/WorldData.h"
#include "world/WorldTypes.h"

namespace {
// The mini map, the overview, the advisor's video in their panel, the side panel's
// start page and what hangs on the local player's view of the map.
void BindMapPanel() {
  MapViewOutcalls.TrackDragEnd = SetDragEnd;
  MapViewOutcalls.HideMouseCursor = HideMapCursor;
  ShellOutcalls.DrawOverviewMaps = [] { ComposeFrameAndMaps(OverviewFrameX, OverviewFrameY); };
  ShellOutcalls.UpdateMapOverlayFlag = UpdateMapOverlayFlag;
  ShellOutcalls.SetBuildMenuGroup = [](int32_t group) {
    if (MainForm != nullptr) SetBuildMenuGroup(*MainForm, group);
  };
  // A type became available while the menu is open: the last group-bar click again.
  PlayerEconomyOutcalls.RefreshBuildMenu = [] {
    if (MainForm != nullptr) SelectBuildingGroup(*MainForm, GameState.GroupBarClickX, GameState.GroupBarClickY);
  };
  ShellOutcalls.PlayAdvisorVideo = PlayAdvisorVideo;
  // A remark shows the advisor's video in the panel besides the speech.
  SoundOutcalls.PlayAdvisorSpeech = [](int32_t speechId, int32_t video) { PlayAdvisorVideo(video, speechId); };
  MapViewOutcalls.DrawVideoFrame = DrawVideoFrame;
  ShellOutcalls.ShowStartView = ShowStartView;
  // A finished Holzfällerhütte marks the trees around it; the tick ages the marks.
  ViewOutcalls.MarkNearbyObjects = MarkNearbyObjects;
  ShellOutcalls.LocalPlayerChanged = [] {
    UpdateMiniMapArea(0, 0, MapSize - 1, MapSize - 1);
    RenewMiniMapSmallPicture();
    ApplyStateToPanelImages();
    RestoreTrainingPanel();
  };
}
}  // namespace

void BindGameOutcalls() {
  BindGraphicsOutcalls();
  BindPanelLinks();
  BindSoundServices();
  BindSeasonSheets();
  BindNetworkOutcalls();
  BindMapLife();
  BindInfoPages();
  MapViewOutcalls.PumpMessages = PumpMessages;
  BindMapPanel();
  GameTimerOutcalls.IsEnabled = [] { return MainForm != nullptr && MainForm->UiGameTimer->Enabled(); };
  GameTimerOutcalls.SetEnabled = [](bool enabled) {
    if (MainForm != nullptr) MainForm->UiGameTimer->SetEnabled(enabled);
  };
}
