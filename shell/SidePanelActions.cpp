/*
 * Carries out side panel actions and works out what the panel shows: the special levy, the build
 * group under a click, gauge places, the selected unit's page and the founding ghost. The gauge
 * functions only compute a TGaugePlace; PlaceGaugeControl puts one on a control of the main form.
 * Unit page, buildable type and ghost all start from SingleSelectedFigure, so they need exactly
 * one selected figure.
 */
#include "shell/SidePanelActions.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/Drawing.h"
#include "graphics/MapClick.h"
#include "graphics/MapView.h"
#include "graphics/SpriteTables.h"
#include "shell/MainForm.h"
#include "shell/UnitPage.h"
#include "simulation/Population.h"
#include "world/MapLayers.h"
#include "world/NetOutcalls.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/SoundOutcalls.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t FigurePage = 8;

TGaugePlace Gauge(int32_t x, int32_t y, int32_t height) { return {x, y, std::clamp(height, 0, GaugeHeight + 1), 0}; }

}  // namespace

bool RaiseSpecialLevy() {
  TGameState& g = GameState;
  if (g.SpecialLevyCountdown >= 1) {
    SetStatusText(NoLevyText);
    return false;
  }
  SoundOutcalls.PlaySoundEffect(LevySound);
  const int32_t local = g.LocalPlayer & 3;
  // The level is the picture the control shows now, so it must be read before that cell is set
  // back to 0 below.
  const TLevyLevel& level = LevyLevels[std::clamp(GetImageCell("gv04sonderabgabe"), 0, 2)];
  // The draws are the local player's own: only this machine makes them.
  for (int32_t i = 0; i < level.Losses; ++i) DeclinePopulation(PlayerRandomInt(local, level.LossTries));
  g.SpecialLevyCountdown = level.Cooldown;
  TPlayerRecord& p = Players[local];
  if (p.Standing > level.StandingCut) p.Standing -= PlayerRandomInt(local, level.StandingCut);
  SetImageCell("gv04sonderabgabe", 0);
  SetImageCell("gv04sonderabgabeerheben", 1);
  // Multiplied in 64 bits before dividing, then capped to 32: 1003 inhabitants at PerFive 2 give
  // 2006 / 5 = 401. A negative count pays nothing.
  const int64_t amount = int64_t{std::max(p.Inhabitants, 0)} * level.PerFive / 5;
  NetOutcalls.NetCreditMoney(local, static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX)));
  return true;
}

TBuildGroupChoice BuildGroupAt(int32_t x) {
  static constexpr TBuildGroupChoice Bands[5] = {{2, 0}, {4, 1}, {3, 2}, {0, 3}, {1, 4}};
  if (x < 0 || x > 200) return Bands[0];
  // Each band includes its right edge: 40 is still band 0, 41 to 80 are band 1, and 200 gives 199
  // / 40 = 4, the last.
  return Bands[x <= 40 ? 0 : (x - 1) / 40];
}

// Fills from the bottom, which stays at y + full, and shows a negative value by its size. With y =
// 100, full = 50 and value = -20 the height is 20, the top 130 and the last field 30. Widening
// first keeps the lowest int32_t from overflowing.
TGaugePlace FillingGaugePlace(int32_t x, int32_t y, int32_t value, int32_t full) {
  const int32_t h = std::min<int64_t>(std::llabs(int64_t{value}), full);
  return {x, y + full - h, h, full - h};
}

TGaugePlace MarketGaugePlace(int32_t x, int32_t y, int32_t value) { return FillingGaugePlace(x, y, value, GaugeHeight); }

// Here the top stays and the height shrinks as the value grows: 0 gives GaugeHeight, a full value
// gives 0.
TGaugePlace PlaceMarketGaugeAt(int32_t x, int32_t y, int32_t value) {
  return Gauge(x, y, GaugeHeight - std::clamp(value, 0, GaugeHeight));
}

// One row taller than the market gauge at value 0, which is why Gauge clamps to GaugeHeight + 1.
TGaugePlace PlaceInfoGaugeAt(int32_t x, int32_t y, int32_t value) {
  return Gauge(x, y, GaugeHeight + 1 - std::clamp(value, 0, GaugeHeight + 1));
}

void PlaceGaugeControl(const char* control, const TGaugePlace& place) {
  if (MainForm == nullptr) return;
  TUiImage* image = MainForm->FindImage(control);
  if (image == nullptr) return;
  image->SetBounds(place.Left, place.Top, image->Width(), place.Height);
  image->Repaint();
}

int32_t BuildingOfFigureType(int32_t figureType) {
  const int32_t building = FoundedBuildingType(figureType);
  return building < 0 ? NoBuildType : building;
}

// Slot 0 is not searched, so 0 can mean none or several: with 5 and 9 selected, found ends at 9
// but the count of 2 rejects it.
int32_t SingleSelectedFigure() {
  int32_t found = 0, count = 0;
  for (int32_t f = 1; f < FigureSlots; ++f)
    if (Figures[f].Owner != NoOwner && Figures[f].Selected == 1) found = f, ++count;
  return count == 1 ? found : 0;
}

int32_t BuildableByFigure() {
  const int32_t f = SingleSelectedFigure();
  // The map cell must also name this figure; ShowSelectedFigureInfo does not ask that, so its
  // button can show while this answers NoBuildType.
  if (f == 0 || GetMapFigure(Figures[f].X, Figures[f].Y) != f) return NoBuildType;
  return BuildingOfFigureType(Figures[f].Type);
}

void ShowSelectedFigureInfo() {
  // A button armed for the unit shown before must not act on this one.
  DisarmUnitPage();
  SetImageCell("UiImage1", 0);
  SetNotebookPage("AABauObjPanel", FigurePage);
  const int32_t f = SingleSelectedFigure();
  // Both stay false without a single selected figure, so the calls at the end hide what an earlier
  // unit left visible.
  bool button = false, picture = false;
  if (f != 0) {
    const int32_t type = Figures[f].Type;
    if (IsFigureType(type)) SetLabelText("Spielfigurenlabel", FigureTypes[type].Name);
    const int32_t building = BuildingOfFigureType(type);
    if (building != NoBuildType) {
      button = picture = true;
      SetImageCell("mvbaubutton", 0);
      SetImageCell("UiImage3", building);
    } else if (type == 2 || type == 21) {
      button = true;
      SetImageCell("mvbaubutton", type == 2 ? 1 : 2);
    }
  }
  SetControlVisible("mvbaubutton", button);
  SetControlVisible("UiImage3", picture);
}

// Writes ghost only when it returns true. The type check also keeps the caller's BuildingPictures
// index in range.
bool FoundingGhost(TFoundingGhost& ghost) {
  const int32_t type = GameState.MoveBuildingType;
  const int32_t f = SingleSelectedFigure();
  if (GameState.MovingBuilding != 1 || f == 0 || !IsBuildingType(type)) return false;
  ghost.Type = type;
  ghost.Place = FoundingGhostPlace(Figures[f].X, Figures[f].Y);
  return true;
}

void DrawGhostAtSelectedFigure() {
  TFoundingGhost ghost;
  if (!FoundingGhost(ghost)) return;
  const TBuildingPictures& pictures = BuildingPictures[ghost.Type];
  TDirectDrawSurface* picture = BuildingSurface(ghost.Type);
  if (picture == nullptr || pictures.FrameWidth <= 0 || pictures.FrameHeight <= 0) return;
  // On the site the founding builds on, so the house appears where its ghost stood;
  // fainter than the placement ghost: the person has not founded it yet.
  const int32_t left = ghost.Place.Left, bottom = ghost.Place.Bottom;
  // Anchored at the bottom left, so a taller picture grows upwards; the source is the frame at the
  // picture's top left corner.
  DrawFaintBlendedRect({left, bottom - pictures.FrameHeight, left + pictures.FrameWidth, bottom},
                       {0, 0, pictures.FrameWidth, pictures.FrameHeight}, picture);
}
