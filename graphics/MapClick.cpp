#include "graphics/MapClick.h"

#include <algorithm>
#include <string>

#include "graphics/Drawing.h"
#include "graphics/FigurePlace.h"
#include "graphics/FrameState.h"
#include "graphics/MapViewOutcalls.h"
#include "graphics/ScreenGeometry.h"
#include "multiplayer/NetCommands.h"
#include "multiplayer/NetFigureOrders.h"
#include "simulation/WorkStatus.h"
#include "world/BuildingNames.h"
#include "world/GameFlags.h"
#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/Placement.h"
#include "world/PlayerCommands.h"
#include "world/SoundOutcalls.h"
#include "world/TextTables.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t BuildingPage = 6;
constexpr int32_t FigurePage = 8;
constexpr int32_t UnderConstructionPage = 40;
constexpr int32_t ForeignBuildingPage = 41;
constexpr int32_t OrderMarkerKind = 11;

bool PlacingBuilding() { return GameState.PlacementType < BuildingTypeCount; }

int32_t LocalPlayer() { return GameState.LocalPlayer; }

// The building on a tile, 0 for none or outside the map.
int32_t BuildingAt(int32_t x, int32_t y) {
  if (!InsideMap(x, y)) return 0;
  const int32_t b = GetMapBuilding(x, y);
  return IsBuildingSlot(b) && Buildings[b].Owner != NoOwner ? b : 0;
}

bool Commandable(const TFigureRecord& f) { return f.Type <= LastPersonType && f.Type != ftReiter; }

void ClearSelections() {
  for (auto& f : Figures) f.Selected = 0;
}

bool AnySelected() {
  return std::any_of(std::begin(Figures), std::end(Figures), [](const TFigureRecord& f) { return f.Selected != 0; });
}

void SetOrderMarker(int32_t (&marker)[5], int32_t x, int32_t y) {
  marker[0] = OrderMarkerKind;
  marker[1] = x;
  marker[2] = y;
  marker[3] = ViewState.ScrollX;
  marker[4] = ViewState.ScrollY;
}

bool SelectedByLocalPlayer(int32_t f) { return Figures[f].Selected == 1 && Figures[f].Owner == LocalPlayer(); }

// Calls order(figure) for every figure the local player has selected.
template <typename F>
void OrderSelected(F order) {
  for (int32_t f = 1; f < FigureSlots; ++f)
    if (SelectedByLocalPlayer(f)) order(f);
}

// The first of them, 0 for none.
int32_t FirstSelected() {
  for (int32_t f = 1; f < FigureSlots; ++f)
    if (SelectedByLocalPlayer(f)) return f;
  return 0;
}

void RememberViewOfType(int32_t type) {
  if (!IsBuildingType(type) || !IsPlayerIndex(LocalPlayer())) return;
  Players[LocalPlayer()].ViewX[type] = ViewState.ScrollX;
  Players[LocalPlayer()].ViewY[type] = ViewState.ScrollY;
}

void ShowBuilding(int32_t slot, int32_t type) {
  auto& g = GameState;
  const auto& b = Buildings[slot];
  // The record holds the anchor; the object layer may have been drawn over.
  g.SelectedBuilding = slot;
  g.SelectedBuildingX = b.X;
  g.SelectedBuildingY = b.Y;
  g.ClickedBuildingType = type;
  SetNotebookPage("AABauObjPanel", BuildingPage);
  const bool own = b.Owner == LocalPlayer();
  if (!own) {
    SetNotebookPage("AAGebaeudeNoteBook", ForeignBuildingPage);
  } else if (b.ConstructionStage != 0) {
    SetNotebookPage("AAGebaeudeNoteBook", UnderConstructionPage);
    RememberViewOfType(type);
  } else {
    SetNotebookPage("AAGebaeudeNoteBook", type);
    PageOutcalls.UpdateBuildingInfoPanel(type);
    PlayBuildingClickSound(type);
    RememberViewOfType(type);
    // Why it makes nothing (the "!" over it), or that the next cut takes some of its
    // good; an empty line for a house that works, not the word of the house before.
    SetStatusText(ProducerStatusText(slot));
  }
  SetImageCell("GebaeudeImage", type);
  const std::string typeName = IsBuildingType(type) ? std::string(BuildingTypeNames[static_cast<size_t>(type)]) : "";
  SetLabelText("NameLabel", GetBuildingName(slot) + " " + typeName);
  SetControlWidth("EffiktivitaetImage", b.Efficiency);
  SetControlWidth("Zustandimage", b.Condition / 10);
}

}  // namespace

void ClickMap(int32_t x, int32_t y) {
  auto& g = GameState;
  if (!PlacingBuilding()) {
    g.DraggingFlag = 1;
    g.DragRect[0] = g.DragRect[2] = x;
    g.DragRect[1] = g.DragRect[3] = y;
    ClickMapTile(x, y);
    return;
  }
  // A placing press starts no drag: its release must neither select nor order.
  g.DraggingFlag = 0;
  const TPlacementSite site = PlacementSiteAt(x, y);
  if (NetPlaceBuilding(site.X, site.Y, LocalPlayer(), 1, g.PlacementType)) g.PlacementType = 255;
}

void ClickMapTile(int32_t x, int32_t y) {
  // A selection the panel no longer shows (another page opened since, or a game
  // loaded with it) is one the player cannot see: it gives way to the click, which
  // then opens the building under it instead of ordering figures nobody sees.
  if (GetNotebookPage("AABauObjPanel") != FigurePage) ClearSelections();
  const bool selectedBefore = AnySelected();
  // The figure is met where it is seen: the frontmost of the local player's figures
  // drawn under the pointer that takes orders; one that takes none is marked.
  bool selected = false;
  for (const int32_t f : FiguresDrawnAt(x, y)) {
    if (Figures[f].Owner != LocalPlayer()) continue;
    ClearSelections();
    if (Commandable(Figures[f])) {
      Figures[f].Selected = 1;
      PageOutcalls.ShowSelectedFigureInfo();
      selected = true;
      break;
    }
    Figures[f].Selected = 2;
  }
  if (selected) return;
  const int32_t column = x / TileWidth + ViewState.OriginX - 7;
  const int32_t buildingRow = y / TileHeight + ViewState.OriginY - 2;
  const int32_t slot = BuildingAt(column, buildingRow);
  const int32_t terrain = GetMapTerrain(column, buildingRow);
  if (slot != 0 && terrain < 41 && !selectedBefore) ShowBuilding(slot, terrain);
}

int32_t ForeignFigureDrawnAt(int32_t x, int32_t y) {
  for (const int32_t f : FiguresDrawnAt(x, y))
    if (Figures[f].Owner != LocalPlayer()) return f;
  return 0;
}

TDragBox DragBox() {
  const auto& g = GameState;
  return {std::min(g.DragRect[0], g.DragRect[2]), std::min(g.DragRect[1], g.DragRect[3]),
          std::max(g.DragRect[0], g.DragRect[2]), std::max(g.DragRect[1], g.DragRect[3])};
}

bool TDragBox::IsBox() const { return Left + 4 < Right && Top + 4 < Bottom; }

void SelectOrOrderFigures(int32_t x, int32_t y) {
  auto& g = GameState;
  g.DragRect[2] = x;
  g.DragRect[3] = y;
  // Only a release that ends a press on the map selects or orders: the press that
  // placed a building, one on a panel, or one a right click ended left the start
  // corner of an earlier drag, and that corner would select whoever stands between.
  if (!g.DraggingFlag) return;
  // A box drawn in any direction takes the figures seen inside it.
  if (const TDragBox box = DragBox(); box.IsBox()) {
    ClearSelections();
    for (int32_t f = 1; f < FigureSlots; ++f) {
      if (!FigureDrawnInside(f, box.Left, box.Top, box.Right, box.Bottom)) continue;
      if (Figures[f].Owner == LocalPlayer() && Commandable(Figures[f])) {
        Figures[f].Selected = 1;
        PageOutcalls.ShowSelectedFigureInfo();
      } else {
        Figures[f].Selected = 2;
      }
    }
    g.DraggingFlag = 0;
    return;
  }
  // A walk ends where the figure, standing, is seen with its feet on the click (the
  // first one selected stands for all).
  const int32_t walker = FirstSelected();
  int32_t tx = 0, ty = 0;
  StandTileAt(x, y, walker != 0 ? Figures[walker].Type : 0, tx, ty);
  const int32_t bx = x / TileWidth + ViewState.OriginX - 6;
  const int32_t by = y / TileHeight + ViewState.OriginY - 1;
  const int32_t foreign = ForeignFigureDrawnAt(x, y);
  const int32_t building = BuildingAt(bx, by);
  if (foreign != 0) {
    SetOrderMarker(g.TargetOrderMarker, x, y);
    const auto& target = Figures[foreign];
    OrderSelected([&](int32_t f) { NetSetFigureTargetFigure(f, target.X, target.Y); });
  } else if (InsideMap(tx, ty) && GetMapFigure(tx, ty) == 0 && GetMapTerrain(tx, ty) == 255) {
    OrderSelected([&](int32_t f) { NetSetFigureDestination(f, tx, ty); });
    SetOrderMarker(g.MoveOrderMarker, x, y);
  } else if (InsideMap(bx, by) && GetMapTerrain(bx, by) < 40 && building != 0 &&
             Buildings[building].Owner != LocalPlayer()) {
    OrderSelected([&](int32_t f) { NetSetFigureTargetBuilding(f, bx, by); });
    SetOrderMarker(g.TargetOrderMarker, x, y);
  } else if (walker != 0 && building == 0 && (!InsideMap(tx, ty) || GetMapFigure(tx, ty) == 0)) {
    // Rock, water, the map's edge: the order is not given, and the player is told.
    SetStatusText(NoWalkText);
  }
  g.DraggingFlag = 0;
}

void BuildWithSelectedPerson(int32_t, int32_t, int32_t movingBuildingType) {
  if (movingBuildingType == 255) return;
  int32_t person = 0;
  int32_t selected = 0;
  // Figures marked 2 by a click or a drag (other players' among them) are not selected.
  for (int32_t f = 1; f < FigureSlots; ++f)
    if (Figures[f].Owner != NoOwner && Figures[f].Selected == 1) {
      person = f;
      ++selected;
    }
  if (selected != 1) return;
  const auto& f = Figures[person];
  if (!InsideMap(f.X, f.Y) || GetMapFigure(f.X, f.Y) != person) return;
  const int32_t type = FoundedBuildingType(f.Type);
  if (type < 0 || !IsPlayerIndex(LocalPlayer())) return;
  // A refusal tells why, in the words the build menu's placement uses.
  if (GetMapObject(f.X, f.Y) != 0) {
    SetStatusText(SiteFaultText(TSiteFault::Blocked));
    return;
  }
  const int32_t owner = f.Owner;
  const TPlacementSite site = FoundingSiteOf(f.X, f.Y);
  const int32_t x = site.X;
  const int32_t y = site.Y;
  const int32_t money = Players[LocalPlayer()].Money;
  if (!CanPlaceBuilding(x, y, owner, money, person, type)) {
    const TSiteFault fault = TestBuildingSite(x, y, owner, money, person, type);
    SetStatusText(SiteFaultText(fault == TSiteFault::None ? TSiteFault::Blocked : fault));
    return;
  }
  // The person may stand on the site it founds, for this placement only.
  GameState.BuilderFigure = person;
  const bool placed = NetPlaceBuilding(x, y, owner, 1, type);
  GameState.BuilderFigure = 0;
  // A refused placement keeps its person. A client cannot know yet: its request
  // names the person as builder, and the host releases it when the building stands.
  if (placed && HoldsWorldAuthority()) NetReleaseFigure(person);
}

void EndMapMouse() {
  auto& g = GameState;
  if (g.MapDragFlag != 0) {
    // The release ends a drag-scroll and nothing else.
    g.MapDragFlag = 0;
    return;
  }
  g.DraggingFlag = 0;
  g.MovingBuilding = 0;
  g.RightButtonFlag = 1;
  if (!PlacingBuilding()) {
    ClearSelections();
    SetNotebookPage("AABauObjPanel", 0);
  }
  g.PlacementType = 255;
  SetImageCell("mvbaubutton", 0);
}

bool CancelPlacing() {
  auto& g = GameState;
  if (!PlacingBuilding() && g.MovingBuilding == 0) return false;
  g.MovingBuilding = 0;
  g.PlacementType = 255;
  SetImageCell("mvbaubutton", 0);
  return true;
}

void SetMapClickDone() { GameState.RightButtonFlag = 1; }

void SetDragEnd(int32_t x, int32_t y) {
  GameState.DragRect[2] = x;
  GameState.DragRect[3] = y;
}

void DrawDragFrame() {
  const auto& g = GameState;
  const int32_t x0 = g.DragRect[0], y0 = g.DragRect[1], x1 = g.DragRect[2], y1 = g.DragRect[3];
  if (!g.DraggingFlag || PlacingBuilding() || !DragBox().IsBox()) return;
  DrawFrameLine(x0, y0, x1, y0, g.DragFrameGrey);
  DrawFrameLine(x1, y0, x1, y1, g.DragFrameGrey);
  DrawFrameLine(x1, y1, x0, y1, g.DragFrameGrey);
  DrawFrameLine(x0, y1, x0, y0, g.DragFrameGrey);
}

void DragScrollMap(int32_t x, int32_t y, int32_t previousX, int32_t previousY) {
  auto& g = GameState;
  if (x < 251 || y < 76) return;
  g.LastDragScrollY = y;
  const int32_t factor = g.ScrollSpeedFactor;
  auto scrolled = [&] {
    MapViewOutcalls.HideMouseCursor();
    g.MapDragFlag = 1;
  };
  if (x > previousX + 2) {
    MapViewOutcalls.ScrollViewRight((x - previousX) * factor);
    scrolled();
  } else if (x < previousX - 2) {
    MapViewOutcalls.ScrollViewLeft((previousX - x) * factor);
    scrolled();
  }
  if (y > previousY + 2) {
    MapViewOutcalls.ScrollViewDown((y - previousY) * factor);
    scrolled();
  } else if (y < previousY - 2) {
    MapViewOutcalls.ScrollViewUp((previousY - y) * factor);
    scrolled();
  }
}

void EdgeScrollMap() {
  if (ScrollLocked) return;
  const int32_t x = GameState.MouseX;
  const int32_t y = GameState.MouseY;
  if (x >= ScreenWidth - 10)
    MapViewOutcalls.ScrollViewRight(KeyScrollStepX);
  else if (x < 10)
    MapViewOutcalls.ScrollViewLeft(KeyScrollStepX);
  if (y >= ScreenHeight - 10)
    MapViewOutcalls.ScrollViewDown(KeyScrollStepY);
  else if (y < 10)
    MapViewOutcalls.ScrollViewUp(KeyScrollStepY);
}

void PlayBuildingClickSound(int32_t type) {
  if (IsBuildingType(type)) SoundOutcalls.PlaySoundEffect(63);
}

void CenterViewOnHome() {
  const int32_t local = LocalPlayer();
  if (!IsPlayerIndex(local)) return;
  const int32_t x = std::clamp(GameState.StartTiles[local][0], 0, MapSize - 1);
  const int32_t y = std::clamp(GameState.StartTiles[local][1], 0, MapSize - 1);
  // The start tile in the middle of the view, on whole tiles: at the view's corner
  // the Haupthaus standing on it would lie under the top bar. Near the map's edge
  // the scroll limits hold the view on the map.
  const int32_t across = (ScreenWidth - ViewLeft) / TileWidth / 2;
  const int32_t down = (ScreenHeight - ViewTop) / TileHeight / 2;
  SetViewScroll((x - across) * TileWidth, (y - down) * TileHeight);
  UpdateViewOrigin();
}
