#include "simulation/Combat.h"

#include <algorithm>
#include <cstdlib>

#include "simulation/ComputerOutcalls.h"
#include "world/AdvisorOutcalls.h"
#include "world/NetOutcalls.h"
#include "world/Random.h"
#include "world/SoundOutcalls.h"
#include "world/ViewOutcalls.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t AlertMark = 10;

bool HasAuthority() { return NetOutcalls.HasWorldAuthority(); }

// A figure without hit points is dying: its release may still be on its way from
// the machine with authority, and it deals no more blows meanwhile.
bool DealsBlows(const TFigureRecord& fig) { return fig.Type != ftReiter && fig.Type < ftPrinz && fig.HitPoints > 0; }

// A slot that still holds a figure with hit points left.
bool IsLivingFigure(int32_t f) { return IsFigureSlot(f) && Figures[f].Owner != NoOwner && Figures[f].HitPoints > 0; }

void ClearModeFlags(TFigureRecord& fig) {
  fig.WorkingFlag = fig.FightingFlag = fig.HeadingForBuildingFlag = fig.HeadingForFigureFlag = 0;
}

void StopWorking(TFigureRecord& fig) { fig.WorkingFlag = fig.HeadingForBuildingFlag = 0; }

// A figure works from a tile beside its building; a slot that was freed and taken
// by a building elsewhere is not the one it was sent to.
bool StandsNextTo(const TFigureRecord& fig, int32_t slot) {
  for (int32_t dx = -1; dx <= 1; ++dx)
    for (int32_t dy = -1; dy <= 1; ++dy)
      if (InsideMap(fig.X + dx, fig.Y + dy) && GetMapBuilding(fig.X + dx, fig.Y + dy) == slot) return true;
  return false;
}

bool TargetBuildingGone(const TFigureRecord& fig) {
  const int32_t b = fig.TargetBuilding;
  return Buildings[b].Condition < 1 || !StandsNextTo(fig, b);
}

void LetComputerReassign(int32_t figure) {
  if (Figures[figure].Owner != GameState.LocalPlayer) ComputerOutcalls.ReassignComputerFigures(figure);
}

// Advisor remark and fight music only concern the machine whose building is hit,
// so they draw from the presentation stream.
void AlarmLocalOwner(const TBauSpritesInfoIndex& building, bool withMusic) {
  if (building.Owner != GameState.LocalPlayer) return;
  ViewOutcalls.SetViewMarkIfEmpty(building.X, building.Y, AlertMark);
  int32_t track = 0;
  if (withMusic) track = PresentationRandomInt(3) == 1 ? 14 : 3;
  const int32_t remark = PresentationRandomInt(2) + 1;
  AdvisorOutcalls.SayAdvisorS(remark, 1);
  // Played when the current track ends.
  if (withMusic) SoundOutcalls.RequestMusicTrack(track, 0);
}

// A saboteur wrecks a building once per order: it is left at 30..129, never
// raised by the visit.
void Sabotage(int32_t figure, TBauSpritesInfoIndex& building) {
  TFigureRecord& fig = Figures[figure];
  const int32_t wrecked = Random(100) + 30;
  building.Condition = std::min(building.Condition, wrecked);
  StopWorking(fig);
  SoundOutcalls.PlayAttackSound(fig.X, fig.Y);
  AlarmLocalOwner(building, false);
}

void Damage(int32_t figure, int32_t slot) {
  TFigureRecord& fig = Figures[figure];
  TBauSpritesInfoIndex& building = Buildings[slot];
  building.Condition -= AttackStrength[fig.Type] * 4;
  SoundOutcalls.PlayAttackSound(fig.X, fig.Y);
  AlarmLocalOwner(building, true);
  if (building.Condition > 0) return;
  building.Condition = 0;
  if (HasAuthority()) NetOutcalls.NetDemolishBuilding(slot);
  ClearModeFlags(fig);
  LetComputerReassign(figure);
}

struct TFacing {
  int32_t attacker, target, side;
};

// Facing codes for the attacker and its target by where the attacker stands.
TFacing FacingFor(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  if (x > tx && y == ty) return {11, 9, 1};
  if (x > tx && y > ty) return {11, 9, 2};
  if (x > tx && y < ty) return {12, 10, 3};
  if (x == tx && y > ty) return {10, 12, 4};
  if (x == tx && y < ty) return {12, 10, 5};
  if (x < tx && y > ty) return {10, 12, 6};
  if (x < tx && y < ty) return {9, 11, 7};
  if (x < tx && y == ty) return {9, 11, 8};
  return {0, 0, 0};
}

constexpr bool IsFacingCode(int32_t d) { return d >= 9 && d <= 12; }

}  // namespace

void AttackBuildingStep(int32_t figure, int32_t, int32_t, int32_t direction) {
  if (IsFacingCode(direction)) AttackBuilding(figure);
}

void AttackBuilding(int32_t figure) {
  if (!IsFigureSlot(figure)) return;
  TFigureRecord& fig = Figures[figure];
  if (!DealsBlows(fig) || fig.AnimationFrame != BlowFrame) return;
  const int32_t slot = fig.TargetBuilding;
  const bool standing = IsBuildingSlot(slot) && Buildings[slot].Owner != NoOwner;
  if (standing && Buildings[slot].Owner == fig.Owner) return;  // its own workplace
  const bool gone = !standing || TargetBuildingGone(fig);
  if (fig.Type == ftSaboteur) {
    if (gone)
      StopWorking(fig);
    else
      Sabotage(figure, Buildings[slot]);
    return;
  }
  if (gone) {
    StopWorking(fig);
    LetComputerReassign(figure);
    return;
  }
  Damage(figure, slot);
}

void FightFigureStep(int32_t figure, int32_t x, int32_t y, int32_t direction) {
  if (!IsFigureSlot(figure)) return;
  TFigureRecord& fig = Figures[figure];
  if (fig.HitPoints < 1) return;
  const int32_t t = fig.TargetFigure;
  if (!IsLivingFigure(t) || t == figure) {
    fig.FightingFlag = fig.HeadingForFigureFlag = 0;
    return;
  }
  TFigureRecord& target = Figures[t];
  // A route that did not arrive also ends in "arrival", anywhere (across water,
  // say): an enemy out of reach is neither turned, held nor hit. The figure waits
  // for the pursuit, as when its enemy walked off.
  if (std::max(std::abs(target.X - x), std::abs(target.Y - y)) > 1) {
    fig.HeadingForFigureFlag = 1;
    return;
  }
  fig.PixelX = fig.PixelY = 0;
  target.PixelX = target.PixelY = 0;
  const TFacing facing = FacingFor(x, y, target.X, target.Y);
  if (facing.side != 0) {
    fig.Direction = static_cast<uint16_t>(facing.attacker);
    target.Direction = static_cast<uint16_t>(facing.target);
    GameState.LastFightSide = facing.side;
  }
  if (IsFacingCode(direction)) HitFigure(figure, direction);
}

void HitFigure(int32_t figure, int32_t) {
  if (!IsFigureSlot(figure)) return;
  TFigureRecord& fig = Figures[figure];
  if (!DealsBlows(fig)) return;
  const int32_t t = fig.TargetFigure;
  if (!IsLivingFigure(t) || t == figure) {
    fig.FightingFlag = fig.HeadingForFigureFlag = 0;
    return;
  }
  StrikeBack(t, figure);
  if (fig.AnimationFrame != BlowFrame) return;
  TFigureRecord& target = Figures[t];
  // The enemy walked away from where it was when the order was given: stop and
  // wait for the pursuit to send this figure after it again. An enemy that moved
  // along one line only may still stand beside the figure (the fight itself needs
  // it adjacent), so the blows go on.
  if (target.X != fig.OrderX && target.Y != fig.OrderY) fig.HeadingForFigureFlag = 1;
  SoundOutcalls.PlayAttackSound(fig.X, fig.Y);
  if (target.Owner == GameState.LocalPlayer) ViewOutcalls.SetViewMarkIfEmpty(target.X, target.Y, AlertMark);
  target.HitPoints -= AttackStrength[fig.Type] * 8;
  if (target.HitPoints > 0) return;
  ViewOutcalls.UpdateMiniMapArea(fig.X - 5, fig.Y - 5, 12, 12);
  SoundOutcalls.PlayFigureDeathSound(target.X, target.Y);
  target.HitPoints = 0;
  if (HasAuthority()) NetOutcalls.NetReleaseFigure(t);
  ClearModeFlags(fig);
  LetComputerReassign(figure);
}

void StrikeBack(int32_t attacked, int32_t attacker) {
  if (!IsLivingFigure(attacked) || !IsFigureSlot(attacker) || attacked == attacker) return;
  TFigureRecord& fig = Figures[attacked];
  if (fig.HeadingForFigureFlag != 0) return;
  fig.HeadingForBuildingFlag = 0;
  fig.OrderX = Figures[attacker].X;
  fig.OrderY = Figures[attacker].Y;
  fig.TargetFigure = attacker;
  GameState.FigureRoute[attacked].WalkIndex = RouteFinished;
  fig.FightingFlag = 1;
  fig.WorkingFlag = 0;
}
