/*
 * Turns clicks on the unit page into orders for the selected units. Founding and dismissal each
 * take two clicks, and what the first click armed is kept in GameState between them. A click in
 * the deposit view acts at once, on the area DepositKindAt finds, and the same lookup feeds the
 * hover text. DisarmUnitPage undoes both armed states, also when the panel changes to another
 * page.
 */
#include "shell/UnitPage.h"

#include "graphics/MapClick.h"
#include "shell/SidePanelActions.h"
#include "simulation/WorkStatus.h"
#include "world/MapHelpers.h"
#include "world/PanelLinks.h"
#include "world/SidePanel.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t NotArmed = 255;

struct TDepositArea {
  int32_t Left, Right, Top, Bottom, Kind;
};
constexpr TDepositArea DepositAreas[] = {
    {31, 64, 14, 54, 5},  {81, 114, 14, 54, 2},  {136, 169, 14, 54, 3},
    {31, 64, 68, 107, 7}, {81, 114, 68, 107, 6}, {136, 169, 68, 107, 4},
};
constexpr const char* DepositNames[] = {"Gold", "Erz", "Zinn", "Kohle", "Stein", "Ton"};  // kinds 2..7

// The button's work may pump messages (sounds, the network); a click arriving in
// the meantime is dropped. Kept out of the saved world, so that no saved game
// can leave the button locked.
bool Busy = false;

// Holds Busy for one click and clears it on every way out of the scope, exceptions included.
// Copying is deleted because a copy's destructor would clear the flag while the first click still
// runs.
class TBusy {
 public:
  TBusy() { Busy = true; }
  ~TBusy() { Busy = false; }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;
};

void FoundBuilding() {
  auto& g = GameState;
  // The flag decides, not the stored type: a first click that finds no building type still stores
  // it but leaves the flag at 0, so the next click asks again.
  if (g.MovingBuilding != 0) {
    BuildWithSelectedPerson(g.MouseX, g.MouseY, g.MoveBuildingType);
    g.MoveBuildingType = NotArmed;
    g.MovingBuilding = 0;
    return;
  }
  const int32_t type = BuildableByFigure();
  g.MoveBuildingType = type;
  if (!IsBuildingType(type)) return;
  g.MovingBuilding = 1;
  // The house is not built yet: a mine with nothing in reach can still be left unfounded.
  const TFigureRecord& founder = Figures[SingleSelectedFigure()];
  if (const std::string warning = FoundingWarningText(type, founder.X, founder.Y); !warning.empty())
    SetStatusText(warning);
}

}  // namespace

int32_t DepositKindAt(int32_t x, int32_t y) {
  // Bounds are inclusive: (64, 14) gives 5, while (65, 14) lies in a gap and gives 0.
  for (const TDepositArea& a : DepositAreas)
    if (x >= a.Left && x <= a.Right && y >= a.Top && y <= a.Bottom) return a.Kind;
  return 0;
}

const char* DepositName(int32_t kind) { return kind >= 2 && kind <= 7 ? DepositNames[kind - 2] : ""; }

void UnitButtonMouseDown(int32_t x, int32_t y) {
  // Must come before the guard is made, or a rejected nested click would clear the outer click's
  // flag on return.
  if (Busy) return;
  const TBusy busy;
  switch (GetImageCell("mvbaubutton")) {
    case FoundBuildingView:
      FoundBuilding();
      break;
    case DepositView:
      if (const int32_t kind = DepositKindAt(x, y); kind != 0) PlaceObjectAtSelectedFigure(kind);
      break;
    default:
      break;
  }
}

void UnitButtonMouseMove(int32_t x, int32_t y, int32_t formX) {
  SetCursorX(formX);
  if (GetImageCell("mvbaubutton") != DepositView) return;
  if (const int32_t kind = DepositKindAt(x, y); kind != 0) SetHoverText(DepositName(kind));
}

void DismissButtonMouseDown() {
  auto& armed = GameState.DismissArmed;
  if (armed == 0) {
    // Cell 1 shows while armed, 2 during the dismissal and 0 afterwards.
    SetImageCell("UiImage1", 1);
    armed = 1;
    return;
  }
  SetImageCell("UiImage1", 2);
  DismissSelectedFigures();
  SetImageCell("UiImage1", 0);
  armed = 0;
}

void DisarmUnitPage() {
  auto& g = GameState;
  g.MovingBuilding = 0;
  g.MoveBuildingType = NotArmed;
  if (g.DismissArmed != 0) {
    g.DismissArmed = 0;
    SetImageCell("UiImage1", 0);
  }
}

void UnitPagePanelChanged(int32_t page) {
  if (page != UnitPage) DisarmUnitPage();
}

void CloseUnitPageWithoutUnit() {
  if (GetNotebookPage("AABauObjPanel") != UnitPage) return;
  for (int32_t f = 1; f < FigureSlots; ++f)
    if (Figures[f].Owner != NoOwner && Figures[f].Selected == 1) return;
  SetNotebookPage("AABauObjPanel", BuildMenuPage);
}
