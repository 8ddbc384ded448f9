// Work for the computer players' figures: founding, wandering, claiming sectors,
// trading and attacking the local player.
#include <algorithm>

#include "simulation/ComputerOpponent.h"
#include "world/FigureOrders.h"
#include "world/Figures.h"
#include "world/FoundedBuildings.h"
#include "world/GameFlags.h"
#include "world/MapHelpers.h"
#include "world/MapLayers.h"
#include "world/Placement.h"
#include "world/Random.h"
#include "world/WorldData.h"

namespace {

// Figures 1..400 and building slots 1..511: every used entry can be drawn.
int32_t RandomFigure() { return ComputerRandom(FigureSlots - 1) + 1; }
int32_t RandomBuildingSlot() { return ComputerRandom(BuildingSlots - 1) + 1; }

// Idle: at its target, or with a route that takes it no further (a search that
// did not arrive leaves a short route, and the figure would wait there for ever).
bool Idle(int32_t f) {
  const auto& fig = Figures[f];
  if (fig.X == fig.TargetX && fig.Y == fig.TargetY) return true;
  const auto& route = GameState.FigureRoute[f];
  const int32_t w = route.WalkIndex;
  return w < 0 || w >= RouteLength || route.X[w] == 0 || route.Y[w] == 0;
}

// A tile near the player's base: each coordinate moves by the difference of two draws.
void TileNearBase(int32_t owner, int32_t& x, int32_t& y) {
  // The base comes from saved games too: kept on the map, the sums cannot overflow.
  const int32_t baseX = std::clamp(GameState.ComputerBase[owner].X, 0, MapSize - 1);
  const int32_t baseY = std::clamp(GameState.ComputerBase[owner].Y, 0, MapSize - 1);
  const int32_t dx = ComputerRandom(223);
  const int32_t ex = ComputerRandom(223);
  x = baseX + dx - ex;
  const int32_t dy = ComputerRandom(223);
  const int32_t ey = ComputerRandom(223);
  y = baseY + dy - ey;
}

bool InsideBand(int32_t x, int32_t y, int32_t low, int32_t high) {
  return x >= low && x <= high && y >= low && y <= high;
}

// The first tile of the building in column-major order, as the map lists it.
bool FirstBuildingTile(int32_t slot, int32_t& x, int32_t& y) {
  const auto& b = Buildings[slot];
  for (int32_t cx = b.X - 1; cx <= b.X + 9; ++cx)
    for (int32_t cy = b.Y - 6; cy <= b.Y + 5; ++cy)
      if (InsideMap(cx, cy) && GetMapBuilding(cx, cy) == slot) {
        x = cx;
        y = cy;
        return true;
      }
  return false;
}

void ResetOrders(int32_t f) {
  auto& fig = Figures[f];
  fig.TargetX = fig.X;
  fig.TargetY = fig.Y;
  fig.OrderX = 0;
  fig.OrderY = 0;
  fig.WorkingFlag = fig.FightingFlag = fig.HeadingForBuildingFlag = fig.HeadingForFigureFlag = 0;
  fig.TargetBuilding = 0;
  fig.TargetFigure = 0;
  GameState.FigureRoute[f].WalkIndex = RouteFinished;
}

// A founder founds its building where it stands (and, when asked, wanders off
// when that fails). False for the other types.
bool FounderWork(int32_t f, bool wanderOnFailure) {
  const int32_t founds = ComputerFoundedType(Figures[f].Type);
  if (founds < 0) return false;
  if (!FoundAtFigure(f, founds) && wanderOnFailure) WanderFigure(f);
  return true;
}

void GiveNewWork(int32_t f) {
  if (FounderWork(f, true)) return;
  switch (Figures[f].Type) {
    case ftKundschafter:
    case ftSchmuggler:
      WanderFigure(f);
      break;
    case ftSicherheitsposten:
    case ftEroberer:
    case ftWachmann:
    case ftSaboteur:
      SendComputerAttacker(f);
      break;
    case ftGouverneur:
    case ftPriester:
      SendFounder(f);
      break;
    case ftHaendler:
      SendTrader(f);
      break;
    default:
      break;
  }
}

void WanderOrAttack(int32_t f, int32_t odds) {
  if (ComputerRandom(odds) == 0)
    SendComputerAttacker(f);
  else
    WanderFigure(f);
}

// False when it certainly changed nothing but the random stream (most idle figures
// get no work, or only now and then); true when it may have changed figures.
bool WorkForIdle(int32_t f) {
  if (FounderWork(f, true)) return true;
  switch (Figures[f].Type) {
    case ftKundschafter:
      WanderFigure(f);
      return true;
    case ftSicherheitsposten:
      if (ComputerRandom(12) != 0) return false;
      WanderFigure(f);
      return true;
    case ftGouverneur:
    case ftPriester:
      SendFounder(f);
      return true;
    case ftEroberer:
      WanderOrAttack(f, 8);
      return true;
    case ftHaendler:
      SendTrader(f);
      return true;
    case ftSchmuggler:
      if (ComputerRandom(10) != 0) return false;
      WanderFigure(f);
      return true;
    case ftWachmann:
      WanderOrAttack(f, 10);
      return true;
    case ftSaboteur:
      if (ComputerRandom(10) != 0) return false;
      SendComputerAttacker(f);
      return true;
    default:
      return false;
  }
}

void WorkForAny(int32_t f) {
  if (FounderWork(f, false)) return;
  switch (Figures[f].Type) {
    case ftKundschafter:
    case ftSicherheitsposten:
    case ftEroberer:
    case ftSaboteur:
      SendComputerAttacker(f);
      break;
    case ftGouverneur:
      FoundAtFigure(f, btBuergerhaus);
      break;
    case ftPriester:
      FoundAtFigure(f, btKirche);
      break;
    case ftHaendler:
      SendTrader(f);
      break;
    case ftWachmann:
      WanderOrAttack(f, 10);
      break;
    default:
      break;
  }
}

// A retask draws up to this many figures for an idle one of the player's.
constexpr int32_t RetaskDraws = 451;

void RetaskFromAnyStream(int32_t player) {
  for (int32_t i = 0; i < RetaskDraws; ++i) {
    const int32_t f = RandomFigure();
    const auto& fig = Figures[f];
    if (fig.Owner != player || !Idle(f)) continue;
    WorkForIdle(f);
    return;
  }
}

// Which of the figures a retask drew are idle, found out once each and kept until
// work given may have changed a figure: nothing else changes while it draws.
class TIdleFigures {
 public:
  bool IsIdle(int32_t f) {
    const uint64_t bit = uint64_t{1} << (f & 63);
    if ((known_[f >> 6] & bit) == 0) {
      known_[f >> 6] |= bit;
      if (Idle(f)) idle_[f >> 6] |= bit;
    }
    return (idle_[f >> 6] & bit) != 0;
  }
  bool AnyOf(int32_t player) {
    for (int32_t f = 1; f < FigureSlots; ++f)
      if (Figures[f].Owner == player && IsIdle(f)) return true;
    return false;
  }

 private:
  uint64_t known_[(FigureSlots + 63) / 64] = {}, idle_[(FigureSlots + 63) / 64] = {};
};

// RetaskFromAnyStream when the computer draws from the world stream, the stream's
// state kept at hand while it draws. True when a figure was found; `changed` then
// tells whether its work may have changed figures.
bool RetaskFromWorldStream(int32_t player, TIdleFigures& idle, bool& changed) {
  uint64_t state = WorldRandom.State();
  for (int32_t i = 0; i < RetaskDraws; ++i) {
    const int32_t f = TRandomStream::ValueOf(state, FigureSlots - 1) + 1;
    state = TRandomStream::After(state);
    if (Figures[f].Owner != player || !idle.IsIdle(f)) continue;
    WorldRandom.SetState(state);
    changed = WorkForIdle(f);
    return true;
  }
  WorldRandom.SetState(state);
  return false;
}

}  // namespace

int32_t ComputerFoundedType(int32_t figureType) {
  // Computer players raise citizen houses, churches and their Haupthaus from the build order instead.
  const int32_t type = FoundedBuildingType(figureType);
  return type == btBuergerhaus || type == btKirche || type == btHaupthaus ? -1 : type;
}

bool FoundAtFigure(int32_t figure, int32_t type) {
  if (!IsFigureSlot(figure)) return false;
  const auto& fig = Figures[figure];
  if (!IsPlayerIndex(fig.Owner)) return false;
  // The founder stands on its own site: it is the builder, so it does not block it.
  const int32_t builder = GameState.BuilderFigure;
  GameState.BuilderFigure = figure;
  const bool placed = PlaceBuilding(fig.X, fig.Y, fig.Owner, 1, type);
  GameState.BuilderFigure = builder;
  if (placed) RemoveFigure(figure);
  return placed;
}

void RetaskIdleComputerFigure(int32_t player) { RetaskIdleComputerFigures(player, 1); }

void RetaskIdleComputerFigures(int32_t player, int32_t times) {
  if (ComputerRandom != Random) {
    for (int32_t t = 0; t < times; ++t) RetaskFromAnyStream(player);
    return;
  }
  // From the world stream the same draws go faster: inline, each figure looked
  // at once, and once a retask found no idle figure while none is, the others
  // only move the stream on.
  TIdleFigures idle;
  for (int32_t t = 0; t < times; ++t) {
    bool changed = false;
    if (RetaskFromWorldStream(player, idle, changed)) {
      if (changed) idle = TIdleFigures{};
    } else if (!idle.AnyOf(player)) {
      WorldRandom.Skip(static_cast<uint64_t>(RetaskDraws) * static_cast<uint64_t>(times - t - 1));
      return;
    }
  }
}

void RetaskRandomComputerFigure(int32_t player) {
  for (int32_t i = 0; i < 25; ++i) {
    const int32_t f = RandomFigure();
    if (Figures[f].Owner != player) continue;
    WorkForAny(f);
    return;
  }
}

void ReassignComputerFigures(int32_t figure) {
  if (NetworkGame == 1 || !IsFigureSlot(figure)) return;
  const int32_t owner = Figures[figure].Owner;
  if (!IsComputerPlayer(owner)) return;
  const int32_t target = Figures[figure].TargetFigure;
  if (target == 0) {
    // A destroyed building: no target figure names the others that fought it.
    ResetOrders(figure);
    GiveNewWork(figure);
    return;
  }
  for (int32_t f = 1; f < FigureSlots; ++f) {
    if (Figures[f].Owner != owner || Figures[f].TargetFigure != target) continue;
    ResetOrders(f);
    GiveNewWork(f);
  }
}

void WanderFigure(int32_t figure) {
  const auto& fig = Figures[figure];
  const int32_t ax = ComputerRandom(32);
  const int32_t bx = ComputerRandom(32);
  const int32_t x = fig.X + ax - bx;
  const int32_t ay = ComputerRandom(32);
  const int32_t by = ComputerRandom(32);
  const int32_t y = fig.Y + ay - by;
  if (InsideBand(x, y, 1, 222)) SetFigureDestination(figure, x, y);
}

void SendComputerAttacker(int32_t figure) {
  if (GameFrameCounter <= 2250) return;
  if (ComputerRandom(3) != 1) return;
  const int32_t local = GameState.LocalPlayer;
  // A seat the computer plays for the local player (a test hook) attacks nobody.
  if (Figures[figure].Owner == local) return;
  const int32_t level = ComputerDifficulty();
  const int32_t draws = level * 5 + 1;
  if (ComputerRandom((4 - level) * 12) != 1) {
    for (int32_t i = 0; i < draws; ++i) {
      const int32_t t = RandomFigure();
      const auto& target = Figures[t];
      if (target.Owner != local || target.Type > LastPersonType) continue;
      SetFigureTargetFigure(figure, target.X, target.Y);
      return;
    }
  } else {
    for (int32_t i = 0; i < draws; ++i) {
      const int32_t slot = RandomBuildingSlot();
      if (Buildings[slot].Owner != local) continue;
      int32_t x = 0, y = 0;
      if (FirstBuildingTile(slot, x, y)) SetFigureTargetBuilding(figure, x, y);
      return;
    }
  }
}

void SendFounder(int32_t figure) {
  const auto& fig = Figures[figure];
  const int32_t owner = fig.Owner;
  if (!IsPlayerIndex(owner)) return;
  const int32_t home = GameState.HomeSector[owner];
  const int32_t here = GetMapSector(fig.X, fig.Y);
  if (here != home && here >= 128 && FoundAtFigure(figure, btBuergerhaus)) return;
  int32_t x = 0, y = 0;
  TileNearBase(owner, x, y);
  if (!InsideBand(x, y, 4, 219)) return;
  const int32_t sector = GetMapSector(x, y);
  if (sector != home && sector >= 128) SetFigureDestination(figure, x, y);
}

void SendTrader(int32_t figure) {
  const auto& fig = Figures[figure];
  const int32_t owner = fig.Owner;
  if (!IsPlayerIndex(owner)) return;
  const int32_t home = GameState.HomeSector[owner];
  const int32_t here = GetMapSector(fig.X, fig.Y);
  if (here >= 3 && here != home) return;
  int32_t x = 0, y = 0;
  TileNearBase(owner, x, y);
  if (!InsideBand(x, y, 4, 219)) return;
  const int32_t sector = GetMapSector(x, y);
  if (sector >= 3 && sector != home) SetFigureDestination(figure, x, y);
}
