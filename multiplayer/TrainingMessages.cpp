#include "multiplayer/TrainingMessages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "multiplayer/MoneyMessages.h"
#include "multiplayer/NetRole.h"
#include "multiplayer/SenderRules.h"
#include "world/GameFlags.h"
#include "world/Training.h"
#include "world/TrainingBuildings.h"
#include "world/WorldData.h"

namespace {

struct TKeptTraining {
  int32_t Type, BuildingSlot;
  int32_t Taken;  // the step count when the host took it
};
// Oldest first. A member runs at most as many jobs as a machine has job slots: a
// training kept past that many newer ones was cancelled on the member's machine.
std::vector<TKeptTraining> Kept[MaxPlayers];

// A finished training's figure stands on the job's tile, five rows below the
// building, or on the first free tile of a search up to 19 tiles off it.
constexpr int32_t JobRowsBelow = 5;
constexpr int32_t SearchReach = 20;

bool WithinReach(const TBauSpritesInfoIndex& b, int32_t x, int32_t y) {
  const int32_t jobY = std::min(b.Y + JobRowsBelow, MapSize - 1);
  return std::abs(x - b.X) <= SearchReach && std::abs(y - jobY) <= SearchReach;
}

// A job's figure comes at its last countdown, the first of which falls at least
// one step after the start; the host took the training at most one step after the
// member started it.
bool Ended(const TKeptTraining& t) {
  return int64_t{GameFrameCounter} - t.Taken >= int64_t{TrainingTime(t.Type) - 1} * TrainingTickSteps;
}

// Each finished Markt of the player sends out one rider, free: no more Reiter than
// that, standing or kept in training.
bool RiderDue(int32_t seat, const std::vector<TKeptTraining>& kept) {
  int32_t markts = 0;
  for (int32_t slot = 1; slot < BuildingSlots; ++slot) {
    const TBauSpritesInfoIndex& b = Buildings[slot];
    markts += b.Owner == seat && b.Type == btMarkt && b.ConstructionStage == 0 ? 1 : 0;
  }
  const auto waiting =
      std::count_if(kept.begin(), kept.end(), [](const TKeptTraining& t) { return t.Type == ftReiter; });
  return waiting + Players[seat].FigureCounts[ftReiter] < markts;
}

}  // namespace

bool TTrainingRequest::Check() const {
  if (!IsPlayerIndex(Player) || !IsBuildingSlot(BuildingSlot) || Type < 0 || Type > LastPersonType) return false;
  const TBauSpritesInfoIndex& b = Buildings[BuildingSlot];
  // Only what the building's page offers (or the free Reiter of a Markt): a type no
  // page trains has no cost and no time to hold it back.
  return b.Owner == Player && b.ConstructionStage == 0 && TrainsAt(b.Type, Type);
}

void NetBeginTraining(int32_t player, int32_t buildingSlot, int32_t figureType) {
  if (CurrentNetRole() == TNetRole::Client && player == GameState.LocalPlayer)
    SendToHost(TTrainingRequest{player, buildingSlot, figureType});
}

void ReceiveTrainingOnHost(int32_t senderId, const TTrainingRequest& request) {
  const int32_t seat = RequestSeat(senderId);
  if (seat < 0 || request.Player != seat || !request.Check()) return RefuseRecord(senderId, TTrainingRequest::Code);
  const int32_t cost = GameState.TrainingCosts[request.Type];
  std::vector<TKeptTraining>& kept = Kept[seat];
  // The free Reiter of a Markt costs nothing; any other training needs its cost.
  if (request.Type == ftReiter ? !RiderDue(seat, kept) : cost > Players[seat].Money) return;
  ApplyAndBroadcast(TCharge{seat, cost});
  if (kept.size() >= static_cast<size_t>(TrainingJobSlots)) kept.erase(kept.begin());
  kept.push_back({request.Type, request.BuildingSlot, GameFrameCounter});
}

void NetCancelTraining(int32_t player, int32_t buildingSlot, int32_t figureType) {
  if (CurrentNetRole() == TNetRole::Client && player == GameState.LocalPlayer)
    SendToHost(TTrainingCancelRequest{player, buildingSlot, figureType});
}

void ReceiveTrainingCancelOnHost(int32_t senderId, const TTrainingCancelRequest& request) {
  const int32_t seat = RequestSeat(senderId);
  if (seat < 0 || request.Player != seat) return RefuseRecord(senderId, TTrainingCancelRequest::Code);
  std::vector<TKeptTraining>& kept = Kept[seat];
  // The newest: an older one of the same kind was left over by a figure never asked for.
  const auto training = std::find_if(kept.rbegin(), kept.rend(), [&](const TKeptTraining& t) {
    return t.Type == request.Type && t.BuildingSlot == request.BuildingSlot && Buildings[t.BuildingSlot].Owner == seat;
  });
  if (training == kept.rend()) return;
  const int32_t type = training->Type;
  kept.erase(std::next(training).base());
  ApplyAndBroadcast(TCredit{seat, GameState.TrainingCosts[type] / 2});
}

bool ReceiveTrainedFigureOnHost(int32_t seat, const TCreateFigureRequest& request) {
  if (seat < 0 || !request.SentBy(seat)) return false;
  if (!request.Check()) return true;
  std::vector<TKeptTraining>& kept = Kept[seat];
  const auto training = std::find_if(kept.begin(), kept.end(), [&](const TKeptTraining& t) {
    const TBauSpritesInfoIndex& b = Buildings[t.BuildingSlot];
    return t.Type == request.Type && b.Owner == seat && WithinReach(b, request.X, request.Y) && Ended(t);
  });
  if (training == kept.end()) return false;
  kept.erase(training);
  ReceiveRequestOnHost(request);
  return true;
}

void ResetTrainings() {
  for (auto& kept : Kept) kept.clear();
}
