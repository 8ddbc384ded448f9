/*
 * Separate map helpers that work on the state in GameState and Figures. The range frame is
 * computed from the mouse position that the cursor setters store. Deposits, and the money side of
 * a cancelled training job, go through NetOutcalls, while a figure's new destination is written
 * directly.
 */
#include "world/MapHelpers.h"

#include "world/NetOutcalls.h"
#include "world/PanelLinks.h"
#include "world/RouteSearch.h"
#include "world/Training.h"
#include "world/WorldData.h"

// Filled once at start-up; a type not named here keeps 0, which BuildingRangeFrameRect reads as no
// frame.
const std::array<int32_t, BuildingTypeCount> BuildingRangeTable = [] {
  std::array<int32_t, BuildingTypeCount> t{};
  t[btPelzjaegerhuette] = 12;
  t[btBauernhof] = 10;
  t[btHolzfaellerhuette] = 14;
  t[btErzbergwerk] = 10;
  t[btSteinbruch] = 8;
  t[btZinnbergwerk] = 12;
  t[btGoldschuerfanlage] = 10;
  t[btWeingut] = 12;
  t[btSeidenplantage] = 12;
  t[btKohlebergwerk] = 10;
  t[btTongrube] = 12;
  return t;
}();

bool BuildingRangeFrameRect(int32_t type, TScreenRect& rect) {
  if (!IsBuildingType(type) || BuildingRangeTable[type] == 0) return false;
  const int32_t r = BuildingRangeTable[type];
  // Division drops the position within the tile, so the frame moves in whole tiles. With range 8
  // and the cursor in column 20 it runs from the left edge of column 12 to that of column 28; near
  // the map's edge the values can be negative.
  const int32_t cx = GameState.MouseX / TileWidth;
  const int32_t cy = GameState.MouseY / TileHeight;
  rect = {(cx - r) * TileWidth, (cy - r) * TileHeight, (cx + r) * TileWidth, (cy + r) * TileHeight};
  return true;
}

void DrawBuildingRangeFrame(int32_t type, const std::function<void(const TScreenRect&)>& outline) {
  TScreenRect rect;
  if (BuildingRangeFrameRect(type, rect) && outline) outline(rect);
}

void PlaceObjectAtSelectedFigure(int32_t kind) {
  int32_t selected = 0, figure = 0;
  // Runs through all slots to count; the remembered figure is meaningful only when the count is
  // exactly 1.
  for (int32_t f = 1; f < FigureSlots; ++f) {
    if (Figures[f].Selected != 1) continue;
    ++selected;
    figure = f;
  }
  if (selected != 1 || kind > 7) return;
  const auto& fig = Figures[figure];
  if (GetMapObject(fig.X, fig.Y) != 0) return;
  if (kind < 2) return;
  // The marker is part of the shared map: it goes through the host.
  NetOutcalls.NetMarkDeposit(figure, kind);
}

void SetFigureDestination(int32_t figure, int32_t x, int32_t y) {
  if (x < 2 || x > 221 || y < 2 || y > 221) return;
  if (!IsFigureSlot(figure) || Figures[figure].Owner == NoOwner) return;
  auto& fig = Figures[figure];
  // Clears the earlier order first, so no old building or figure target remains beside the new
  // tile. FindRoute gets only the figure's number, so the target must be stored before the call.
  fig.WorkingFlag = fig.FightingFlag = fig.HeadingForBuildingFlag = fig.HeadingForFigureFlag = 0;
  fig.TargetBuilding = 0;
  fig.Word54 = 0;
  fig.TargetFigure = 0;
  fig.OrderX = fig.OrderY = 0;
  fig.TargetX = x;
  fig.TargetY = y;
  FindRoute(figure);
}

void SetCursorXY(int32_t x, int32_t y) {
  GameState.MouseX = x;
  GameState.MouseY = y;
}
void SetCursorX(int32_t x) { GameState.MouseX = x; }
void SetCursorY(int32_t /*x*/, int32_t y) { GameState.MouseY = y; }
void SetCursorY2(int32_t /*x*/, int32_t y) { GameState.MouseY = y; }

bool CancelTrainingJob(int32_t player, int32_t type) {
  // A free job's owner is 255: never let an out-of-range player match one.
  if (!IsPlayerIndex(player) || type < 0 || type > LastPersonType) return false;
  for (int32_t j = 0; j < TrainingJobSlots; ++j) {
    auto& job = GameState.TrainingJobs[j];
    if (job.Owner != player || job.PersonType != type) continue;
    // Frees the slot but keeps BuildingSlot, which a client's request below still sends. The
    // refund halves in whole numbers: a cost of 75 returns 37.
    job.Remaining = job.X = job.Y = 0;
    job.PersonType = 0;
    job.Owner = NoOwner;
    ShowTrainingTime(type, j);
    // A client's training is in the host's books, which paid it: the host gives back.
    if (NetOutcalls.HasWorldAuthority())
      NetOutcalls.NetCreditMoney(player, GameState.TrainingCosts[type] / 2);
    else
      NetOutcalls.NetCancelTraining(player, job.BuildingSlot, type);
    return true;
  }
  return false;
}

void CancelTrainingByButton(int32_t player, int32_t type) {
  if (type < 0 || type > ftSpion || type == ftReiter) return;
  if (!IsControlVisible(TrainingLabel(type))) return;
  CancelTrainingJob(player, type);
}
