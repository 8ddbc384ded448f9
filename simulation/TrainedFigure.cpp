#include "simulation/TrainedFigure.h"

#include <optional>
#include <utility>

#include "world/NetOutcalls.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/Random.h"
#include "world/ViewOutcalls.h"
#include "world/WalkableTiles.h"
#include "world/WorldData.h"

namespace {

// Wide arithmetic: a job tile read from a saved game may lie anywhere.
bool FreeForFigure(int64_t x, int64_t y) {
  if (x < 0 || x >= MapSize || y < 0 || y >= MapSize) return false;
  return IsWalkableTerrain(static_cast<int32_t>(x), static_cast<int32_t>(y)) &&
         GetMapFigure(static_cast<int32_t>(x), static_cast<int32_t>(y)) == 0;
}

// The machine that runs the owner's economy asks for the figure (a client through
// the host). The Markt's free riders of a new game are counted down on every
// machine: the others leave them to the owner's.
void Create(int64_t x, int64_t y, int32_t owner, int32_t type) {
  if (PlayerEconomyOutcalls.OwnsPlayer(owner))
    NetOutcalls.CreateFigureNetAware(static_cast<int32_t>(x), static_cast<int32_t>(y), owner, type);
}

}  // namespace

void PlaceTrainedFigure(int32_t job) {
  if (job < 0 || job >= TrainingJobSlots) return;
  const TTrainingJob& j = GameState.TrainingJobs[job];
  const int32_t owner = j.Owner;
  const int32_t type = j.PersonType;
  if (!IsPlayerIndex(owner) || !IsFigureType(type)) return;
  // The local player's new figure must come out where it is seen and can be
  // clicked: a house founded in front of the door hides the door tile, and a
  // figure there would stand behind it. A free tile out of sight serves only when
  // the search finds no other.
  const bool mustBeSeen = owner == GameState.LocalPlayer;
  const auto seen = [mustBeSeen](int64_t x, int64_t y) {
    return !mustBeSeen || !ViewOutcalls.TileHiddenFromView(static_cast<int32_t>(x), static_cast<int32_t>(y));
  };
  std::optional<std::pair<int64_t, int64_t>> hidden;
  if (FreeForFigure(j.X, j.Y)) {
    if (seen(j.X, j.Y)) {
      Create(j.X, j.Y, owner, type);
      return;
    }
    hidden.emplace(j.X, j.Y);
  }
  // Only the machine that runs the owner's training gets here: its search must
  // not move the world stream the others draw from alike.
  for (int32_t k = 2; k <= 20; ++k) {
    int64_t x = j.X;
    x += PlayerRandomInt(owner, k);
    x -= PlayerRandomInt(owner, k);
    int64_t y = j.Y;
    y += PlayerRandomInt(owner, k);
    y -= PlayerRandomInt(owner, k);
    if (!FreeForFigure(x, y)) continue;
    if (seen(x, y)) {
      Create(x, y, owner, type);
      return;
    }
    if (!hidden) hidden.emplace(x, y);
  }
  if (hidden) Create(hidden->first, hidden->second, owner, type);
}
