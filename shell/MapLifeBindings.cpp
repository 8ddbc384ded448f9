/*
 * Connects the function tables that other parts of the game call through to the routines that do
 * the work. BindMapLife only stores pointers and runs none of them, so it has to come before the
 * first call that relies on these entries. Routines are stored directly where they fit; lambdas
 * and ScrollBy fill in where an argument is dropped, a counter is raised or two calls are joined.
 */
#include "shell/MapLifeBindings.h"

#include "graphics/FrameState.h"
#include "graphics/MapViewOutcalls.h"
#include "shell/AmbientSounds.h"
#include "shell/CannonShots.h"
#include "shell/EndSequence.h"
#include "shell/InfoPages.h"
#include "shell/MapLifeOutcalls.h"
#include "shell/MapPopulation.h"
#include "shell/Settings.h"
#include "shell/ShellOutcalls.h"
#include "shell/SidePanelActions.h"
#include "shell/WeatherFields.h"
#include "simulation/BoatOutcalls.h"
#include "simulation/EdgeFigures.h"
#include "world/HarbourTrade.h"
#include "world/PageOutcalls.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/ViewState.h"

namespace {

// The view scrolls by n pixels unless it is locked; the view's limits hold.
template <int32_t X, int32_t Y>
void ScrollBy(int32_t n) {
  // The direction is a template argument, so each direction is a function of its own: ScrollBy<0,
  // -1>(8) at ScrollY 100 asks for 92 and leaves ScrollX alone.
  if (!ScrollLocked) SetViewScroll(ViewState.ScrollX + X * n, ViewState.ScrollY + Y * n);
}

void StartMapLife() {
  InitSnowField();
  InitRainField();
  ResetCannonShots();
  // A LoadGamePos of -1 makes this a new game, which also gets wild animals; with any other value
  // PopulateMap skips them.
  PopulateMap(LoadGamePos == -1);
}

}  // namespace

void BindMapLife() {
  // A trade boat at the local player's harbour: its consignments on the buy page.
  BoatOutcalls.ShowHarbourBuyPage = ShowHarbourBuyPage;
  TMapViewOutcalls& v = MapViewOutcalls;
  v.CountAmbientSource = CountAmbientSource;
  v.RaiseCountExtraB = [] { ++AmbientCounters.CountExtraB; };
  v.RaiseCountExtraC = [] { ++AmbientCounters.CountExtraC; };
  v.CountVisibleCellTerrain = CountVisibleCellTerrain;
  v.MoveSnow = MoveSnow;
  v.DrawSnow = DrawSnow;
  v.MoveRain = MoveRain;
  v.DrawRain = DrawRain;
  v.UpdateCannonShots = [](int32_t slot) { UpdateCannonShots(slot); };
  v.DrawCannonExplosions = [](int32_t slot) { DrawCannonExplosions(slot); };
  v.IdleCannonSlot = ClearCannonSlot;
  v.AimCannonShot = AimCannonAt;
  v.DrawGhostAtSelectedFigure = DrawGhostAtSelectedFigure;
  v.ScrollViewRight = ScrollBy<1, 0>;
  v.ScrollViewLeft = ScrollBy<-1, 0>;
  v.ScrollViewUp = ScrollBy<0, -1>;
  v.ScrollViewDown = ScrollBy<0, 1>;
  ShellOutcalls.PlayAmbientSounds = PlayAmbientSounds;
  // The main loop passes GameState.GoalReached; it is dropped here because ShowEndSequence takes
  // no argument.
  ShellOutcalls.ShowEndSequence = [](int32_t) { ShowEndSequence(); };
  ShellOutcalls.PopulateMap = StartMapLife;
  MapLifeOutcalls.ChooseEdgeEntryPoints = ChooseEdgeEntryPoints;
  PageOutcalls.ShowSelectedFigureInfo = ShowSelectedFigureInfo;
  PageOutcalls.PlaceInfoGauge = [](int32_t x, int32_t y, int32_t value, const char* control) {
    PlaceGaugeControl(control, PlaceInfoGaugeAt(x, y, value));
  };
  PlayerEconomyOutcalls.DrawMarketGauge = DrawMarketGauge;
}
