/*
 * Brings boats in at the map's edge, steers them step by step and takes them away again. Spawning
 * picks a usable entry point, creates a figure and ties it to a record in ViewState; moving then
 * walks the records, first checking that each still matches its figure. A record's index gives its
 * owner and its kind of boat, so the two must not be separated. Detours, waits and returns are all
 * expressed by changing the figure's target and the record's counters. The draws come from several
 * streams, and both their source and their order matter for machines that must stay alike.
 */
#include "simulation/EdgeFigures.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "simulation/BoatOutcalls.h"
#include "simulation/BoatSteps.h"
#include "world/Figures.h"
#include "world/GameFlags.h"
#include "world/HarbourTrade.h"
#include "world/MapLayers.h"
#include "world/Random.h"
#include "world/SoundOutcalls.h"
#include "world/ViewOutcalls.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

// Unusable entries stay in place with zero coordinates, so an index keeps its meaning as a side of
// the map.
TEdgeEntryPoint EdgeEntryPoints[EdgeEntryPointCount];

namespace {

// Set after the first choice, so the points are drawn once until ResetEdgeFigures clears it.
bool EntryPointsChosen = false;
int32_t AnimationCounter = 0;
int32_t MovementCounter = 0;

constexpr int32_t HarbourArrivalSound = 56;

TEdgeFigureRecord& Record(int32_t r) { return ViewState.EdgeFigures[r]; }

// Record 6 belongs to player 2 when there are four players: the trade and fishing records repeat
// the same order of owners.
int32_t OwnerOfRecord(int32_t r) { return r % MaxPlayers; }

// Counts over the 3 x 3 block whose top left cell is (x0, y0); only the exact open water ground
// counts.
int32_t CountWater(int32_t x0, int32_t y0) {
  int32_t count = 0;
  for (int32_t x = x0; x < x0 + 3; ++x)
    for (int32_t y = y0; y < y0 + 3; ++y)
      if (GetMapGround(x, y) == OpenWaterGround) ++count;
  return count;
}

void LowerCount() {
  if (ViewState.EdgeFigureCount > 0) --ViewState.EdgeFigureCount;
}

// A record whose boat is gone (sunk, or a saved game that does not fit) lets go of it.
bool BoatStillThere(const TEdgeFigureRecord& rec, int32_t r) {
  // The slot number is checked before it is used as an index. Owner and type are compared too,
  // because a freed slot may by now hold a different figure.
  if (!IsFigureSlot(rec.Figure)) return false;
  const auto& fig = Figures[rec.Figure];
  return fig.Owner == OwnerOfRecord(r) && fig.Type == rec.Type;
}

// Unlike RemoveEdgeFigure this leaves the figure slot alone, since it may belong to someone else,
// and sets no new countdown.
void Release(TEdgeFigureRecord& rec) {
  rec.Active = 0;
  rec.InUse = 0;
  rec.Figure = 0;
  rec.Type = 0;
  LowerCount();
}

// Resets the travelling state for a new voyage. Goal, fishing spot and countdown are not touched,
// so the callers look after those.
void StartRecord(TEdgeFigureRecord& rec, int32_t figure, int32_t type, int32_t entryX, int32_t entryY) {
  rec.Figure = figure;
  rec.Type = type;
  rec.InUse = 1;
  rec.Active = 1;
  rec.Facing = 1;
  rec.Tries = 0;
  rec.Returning = 0;
  rec.Wait = 0;
  rec.EntryX = entryX;
  rec.EntryY = entryY;
  rec.LastX = entryX;
  rec.LastY = entryY;
  Figures[figure].Direction = 1;
}

void SetTarget(int32_t figure, int32_t x, int32_t y) {
  Figures[figure].TargetX = x;
  Figures[figure].TargetY = y;
}

// The record must already name its figure, as the target is worked out from that figure's
// position.
void WanderFrom(TEdgeFigureRecord& rec, int32_t (*draw)(int32_t)) {
  const auto& fig = Figures[rec.Figure];
  int32_t tx = 0, ty = 0;
  PickWanderTarget(rec, fig.X, fig.Y, draw, tx, ty);
  SetTarget(rec.Figure, tx, ty);
}

void SpawnTradeBoat(int32_t p) {
  auto& rec = Record(p);
  // The countdown runs even while the player has no harbour, so a boat can be due as soon as one
  // is built.
  if (rec.SpawnCountdown > 0) --rec.SpawnCountdown;
  const auto& harbour = GameState.HarbourPositions[p];
  // A zero in either coordinate means no harbour is known, and an active record means the boat is
  // still under way.
  if (rec.SpawnCountdown != 0 || harbour.X == 0 || harbour.Y == 0 || rec.Active) return;
  if (Players[p].BuildingCounts[btHafen] <= 0) return;
  int32_t ex = 0, ey = 0;
  if (!NearestEdgeEntryPoint(harbour.X, harbour.Y, ex, ey)) return;
  const int32_t f = CreateFigure(ex, ey, p, ftHandelsboot);
  // No free figure leaves the record and the boat count as they were, so the next call tries
  // again.
  if (f == 0) return;
  BoatOutcalls.AddEdgeSpawn(ex, ey, p, ftHandelsboot);
  ++ViewState.EdgeFigureCount;
  StartRecord(rec, f, ftHandelsboot, ex, ey);
  SetTarget(f, harbour.X, harbour.Y);
  rec.GoalX = harbour.X;
  rec.GoalY = harbour.Y;
  ViewOutcalls.UpdateMiniMapArea(ex, ey, 0, 0);
}

void SpawnFishingBoat(int32_t p) {
  const auto& water = GameState.FishingWater[p];
  // Fishing records follow the trade records, one block of MaxPlayers further on.
  auto& rec = Record(p + MaxPlayers);
  if (water.BoatFlag == 0 || rec.Active || Players[p].BuildingCounts[btFischerhuette] <= 0) return;
  int32_t ex = 0, ey = 0;
  if (!NearestEdgeEntryPoint(water.X, water.Y, ex, ey)) return;
  const int32_t f = CreateFigure(ex, ey, p, ftFischerboot);
  if (f == 0) return;
  BoatOutcalls.AddEdgeSpawn(ex, ey, p, ftFischerboot);
  rec.SpotX = water.X;
  rec.SpotY = water.Y;
  StartRecord(rec, f, ftFischerboot, ex, ey);
  ++ViewState.EdgeFigureCount;
  // Only this machine spawns: its draws come from the authority's stream.
  WanderFrom(rec, AuthorityRandomInt);
  // Picking the wander target has just turned the boat; both copies of the direction go back to
  // the starting value.
  Figures[f].Direction = 1;
  rec.Facing = 1;
  rec.GoalX = Figures[f].TargetX;
  rec.GoalY = Figures[f].TargetY;
  ViewOutcalls.UpdateMiniMapArea(ex, ey, 0, 0);
}

// Advances the frames on every fifth call: fishing boats run through 0..5, trade boats through
// 0..4. Waiting boats keep their frame.
void Animate() {
  if (++AnimationCounter < 5) return;
  AnimationCounter = 0;
  if (ViewState.EdgeFigureCount <= 0) return;
  for (int32_t r = 0; r < BoatRecordsUsed; ++r) {
    const auto& rec = Record(r);
    if (!rec.Active || rec.Wait != 0 || !BoatStillThere(rec, r)) continue;
    auto& fig = Figures[rec.Figure];
    const int32_t frames = fig.Type == ftFischerboot ? 6 : 5;
    if (++fig.AnimationFrame > frames - 1) fig.AnimationFrame = 0;
  }
}

bool AtTile(const TFigureRecord& fig, int32_t x, int32_t y) { return fig.X == x && fig.Y == y; }

// After eight failures the boat heads for `x, y` again; before, it tries a detour.
void FailedTry(TEdgeFigureRecord& rec, int32_t x, int32_t y) {
  // Tries 1 to 7 lead to a detour; the eighth clears the count and restores the real destination.
  if (++rec.Tries > 7) {
    rec.Tries = 0;
    SetTarget(rec.Figure, x, y);
  } else {
    WanderFrom(rec, Random);
  }
}

// Alternates between wandering and resting at the fishing spot. Reaching a wander target counts as
// a try just as a refused step does, so after the eighth the boat turns back to its spot.
void MoveFishingBoat(TEdgeFigureRecord& rec) {
  const auto& fig = Figures[rec.Figure];
  const int32_t m = DirectionToTarget(fig.X, fig.Y, fig.TargetX, fig.TargetY);
  if (m == 0) {
    if (AtTile(fig, rec.SpotX, rec.SpotY)) {
      rec.Tries = 0;
      // The wait is counted down once per call of MoveEdgeFigures; the next target is already set
      // for when it ends.
      rec.Wait = 150;
      WanderFrom(rec, Random);
    } else {
      FailedTry(rec, rec.SpotX, rec.SpotY);
    }
    return;
  }
  TBoatReport report;
  if (StepEdgeFigure(rec, m, report)) return;
  if (++rec.Tries > 7) {
    rec.Tries = 0;
    SetTarget(rec.Figure, rec.SpotX, rec.SpotY);
    return;
  }
  WanderFrom(rec, Random);
  // (-1, -1) means no wander target could be picked. fig is a reference, so it shows the target
  // just written.
  if (fig.TargetX == -1 && fig.TargetY == -1) {
    rec.Tries = 0;
    SetTarget(rec.Figure, rec.SpotX, rec.SpotY);
  }
}

// Trades, then turns the boat round towards its entry point. Only the page and the sound depend on
// the local player; the draw for the wait is made for every owner, which keeps the shared stream
// in step.
void ArriveAtHarbour(TEdgeFigureRecord& rec) {
  const int32_t owner = Figures[rec.Figure].Owner;
  // Every player's boat trades, whoever watches: the authority fills the tables.
  TradeBoatArrived(owner);
  if (owner == GameState.LocalPlayer) {
    BoatOutcalls.ShowHarbourBuyPage();
    SoundOutcalls.PlaySoundEffect(HarbourArrivalSound);
  }
  rec.Returning = 1;
  rec.Tries = 0;
  SetTarget(rec.Figure, rec.EntryX, rec.EntryY);
  const int32_t wait = Random(30);
  // Gives 600 to 1470 steps: a draw of 10 makes (10 + 20) * 30 = 900.
  rec.Wait = (wait + 20) * 30;
}

// Sails to the goal, and after the harbour visit back to the entry point. The step's report is
// looked at before its result, because touching the harbour or leaving the map ends the voyage leg
// although no step was made.
void MoveTradeBoat(TEdgeFigureRecord& rec) {
  const auto& fig = Figures[rec.Figure];
  const int32_t m = DirectionToTarget(fig.X, fig.Y, fig.TargetX, fig.TargetY);
  if (m == 0) {
    if (rec.Returning && AtTile(fig, rec.EntryX, rec.EntryY))
      RemoveEdgeFigure(rec, rec.Figure);
    else if (rec.Returning)
      FailedTry(rec, rec.EntryX, rec.EntryY);
    else
      FailedTry(rec, rec.GoalX, rec.GoalY);
    return;
  }
  TBoatReport report;
  const bool moved = StepEdgeFigure(rec, m, report);
  // Only a refused step can touch the harbour: a step is allowed only over free water.
  if (report.OwnBuilding && !rec.Returning) {
    ArriveAtHarbour(rec);
    return;
  }
  // Entry points on the right and bottom edges lie where no footprint fits: a boat
  // on its way out that would leave the map has left it.
  if (report.LeftMap && rec.Returning) {
    RemoveEdgeFigure(rec, rec.Figure);
    return;
  }
  if (moved) return;
  // The eighth refused step gives up the detours and aims at the end of the current leg again.
  if (++rec.Tries > 7) {
    rec.Tries = 0;
    // A boat on its way out heads for its entry point, not back to the harbour.
    if (rec.Returning)
      SetTarget(rec.Figure, rec.EntryX, rec.EntryY);
    else
      SetTarget(rec.Figure, rec.GoalX, rec.GoalY);
    rec.Wait = 0;
  } else {
    WanderFrom(rec, Random);
  }
}

}  // namespace

void ChooseEdgeEntryPoints() {
  TRandomStream stream;
  stream.Seed(GameSeed() ^ 0x45646765506F696EULL);
  for (int32_t i = 0; i < EdgeEntryPointCount; ++i) {
    // One draw is made per entry whatever its side, so the draws behind later points do not depend
    // on earlier results.
    const int32_t r = stream.Next(222);
    // Eight entries share a side: index 17 gives 17 / 8 = 2, the column at 222. The block begins
    // one cell before the fixed row or column, so the point lies in its middle line.
    const int32_t group = i / 8;
    int32_t x = 0, y = 0, blockX = 0, blockY = 0;
    switch (group) {
      case 0:
        x = r, y = 1, blockX = r, blockY = 0;
        break;
      case 1:
        x = r, y = 222, blockX = r, blockY = 221;
        break;
      case 2:
        x = 222, y = r, blockX = 221, blockY = r;
        break;
      default:
        x = 1, y = r, blockX = 0, blockY = r;
        break;
    }
    SetEdgeEntryPoint(CountWater(blockX, blockY), i, x, y);
  }
  EntryPointsChosen = true;
}

void SetEdgeEntryPoint(int32_t waterCount, int32_t index, int32_t x, int32_t y) {
  if (index < 0 || index >= EdgeEntryPointCount) return;
  // Fewer than 7 water cells also clears an entry that was usable before.
  EdgeEntryPoints[index] = waterCount >= 7 ? TEdgeEntryPoint{true, x, y} : TEdgeEntryPoint{};
}

// Distance is the sum of the column and row differences. An equal sum does not replace the earlier
// entry: after 6 + 10 = 16, a later 8 + 8 = 16 is passed over.
bool NearestEdgeEntryPoint(int32_t x, int32_t y, int32_t& entryX, int32_t& entryY) {
  int32_t bestDx = 999, bestDy = 999, bestSum = 999, best = -1;
  for (int32_t e = 0; e < EdgeEntryPointCount; ++e) {
    const auto& point = EdgeEntryPoints[e];
    if (!point.Usable) continue;
    const int32_t dx = std::abs(point.X - x);
    const int32_t dy = std::abs(point.Y - y);
    if (dx >= bestDx && dy >= bestDy) continue;
    if (dx + dy >= bestSum || dx < 5) continue;
    bestDx = dx;
    bestDy = dy;
    bestSum = dx + dy;
    best = e;
  }
  // Without a match both outputs become -1, so callers must go by the returned value.
  entryX = best < 0 ? -1 : EdgeEntryPoints[best].X;
  entryY = best < 0 ? -1 : EdgeEntryPoints[best].Y;
  return best >= 0;
}

// The boat records themselves live in ViewState and are not cleared here.
void ResetEdgeFigures() {
  for (auto& point : EdgeEntryPoints) point = TEdgeEntryPoint{};
  EntryPointsChosen = false;
  AnimationCounter = 0;
  MovementCounter = 0;
}

TBoatCounters BoatCounters() { return {AnimationCounter, MovementCounter}; }

void SetBoatCounters(TBoatCounters counters) {
  AnimationCounter = counters.Animation >= 0 && counters.Animation < 5 ? counters.Animation : 0;
  MovementCounter = counters.Movement == 1 ? 1 : 0;
}

void SpawnEdgeFigures() {
  if (GamePaused) return;
  if (ViewState.EdgeFigureCount >= BoatRecordsUsed) return;
  // The list is emptied before the host test, so a client drops old entries too.
  BoatOutcalls.ClearEdgeSpawnList();
  if (NetworkGame == 1 && !IsHost) return;
  if (!EntryPointsChosen) ChooseEdgeEntryPoints();
  const int32_t last = std::clamp(GameState.LastPlayerIndex, 0, MaxPlayers - 1);
  for (int32_t p = 0; p <= last; ++p) SpawnTradeBoat(p);
  // One draw in 256 opens the chance for all players' fishing boats at once; trade boats go by
  // their own countdowns instead.
  if (AuthorityRandomInt(256) == 0)
    for (int32_t p = 0; p <= last; ++p) SpawnFishingBoat(p);
  // Sent after both loops, so one call covers the trade and the fishing boats.
  if (NetworkGame == 1) BoatOutcalls.SendEdgeSpawns();
}

void MoveEdgeFigures() {
  if (GamePaused) return;
  Animate();
  // Flips even when no boat is out, so the rhythm of the fishing boats does not depend on when
  // they arrived.
  MovementCounter = 1 - MovementCounter;
  if (ViewState.EdgeFigureCount <= 0) return;
  for (int32_t r = 0; r < BoatRecordsUsed; ++r) {
    auto& rec = Record(r);
    if (!rec.Active) continue;
    if (!BoatStillThere(rec, r)) {
      Release(rec);
      continue;
    }
    // A waiting boat skips all later checks, including the one for its hut.
    if (rec.Wait > 0) {
      --rec.Wait;
      continue;
    }
    if (rec.Type == ftFischerboot) {
      // A boat whose hut is gone has no spot to come back to.
      if (Players[OwnerOfRecord(r)].BuildingCounts[btFischerhuette] <= 0) {
        RemoveEdgeFigure(rec, rec.Figure);
        continue;
      }
      if (MovementCounter == 1) MoveFishingBoat(rec);
    } else if (rec.Type == ftHandelsboot) {
      MoveTradeBoat(rec);
    }
  }
}

void PickWanderTarget(TEdgeFigureRecord& record, int32_t x, int32_t y, int32_t (*draw)(int32_t), int32_t& targetX,
                      int32_t& targetY) {
  if (GetMapFigure(x, y) == 0) {
    targetX = targetY = -1;
    return;
  }
  // Positions come from saved games too: the product stays within the draw's range.
  const int64_t spread = std::min<int64_t>(std::llabs(int64_t{x} * y) * 57, INT32_MAX);
  // The remainder picks one of eight directions. On the first two rows or columns a second draw
  // replaces it, so the number of draws depends on the position.
  int32_t d = draw(static_cast<int32_t>(spread)) % 8;
  if (x <= 1 && y <= 1)
    d = draw(3) + 1;
  else if (x <= 1)
    d = draw(3) + 2;
  else if (y <= 1)
    d = draw(3) + 4;
  // Each distance is a fresh draw; x before y.
  auto r = [draw] { return draw(5); };
  // Straight directions change one coordinate, diagonals both. In case 5 from (100, 50), draws 2
  // and 3 give x = 100 + 2 + 17 = 119 and y = 50 - (3 + 15) = 32.
  int32_t tx = x, ty = y;
  uint16_t facing = 1;
  switch (d) {
    case 0:
      tx = x - (r() + 10), facing = 7;
      break;
    case 1:
      tx = x + r() + 13, facing = 3;
      break;
    case 2:
      ty = y + r() + 10, facing = 5;
      break;
    case 3:
      tx = x + r() + 15;
      ty = y + r() + 13, facing = 4;
      break;
    case 4:
      ty = y - (r() + 10), facing = 1;
      break;
    case 5:
      tx = x + r() + 17;
      ty = y - (r() + 15), facing = 2;
      break;
    case 6:
      tx = x - (r() + 11);
      ty = y - (r() + 10), facing = 8;
      break;
    default:
      tx = x - (r() + 13);
      ty = y + r() + 13, facing = 6;
      break;
  }
  // Targets beyond the left or top edge are pulled to 0: x = 6 less 12 gives -6, stored as 0. This
  // also keeps -1 free as the mark for no target.
  targetX = std::max(tx, 0);
  targetY = std::max(ty, 0);
  // The record may name no valid figure, so the slot is tested before the direction is written;
  // the record's own copy is set either way.
  if (IsFigureSlot(record.Figure)) Figures[record.Figure].Direction = facing;
  record.Facing = facing;
}

// Frees the figure and sets the pause before the record's next trade boat. The draw comes from the
// shared stream, so machines that move the boats must all get here on the same step.
void RemoveEdgeFigure(TEdgeFigureRecord& record, int32_t figure) {
  RemoveFigure(figure);
  record.InUse = 0;
  record.Figure = 0;
  record.Type = 0;
  record.Facing = 1;
  record.Tries = 0;
  record.Returning = 0;
  record.Active = 0;
  const int32_t delay = Random(20);
  // A faster speed setting gives a longer count: a draw of 7 at speed 2 makes (7 + 40) * 12 = 564
  // spawn calls.
  record.SpawnCountdown = (delay + 20 * std::clamp(GameSpeed, 0, 5)) * 12;
  LowerCount();
}
