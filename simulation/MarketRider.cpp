/*
 * Makes one pass over the players, taking one of three branches for each: bind a rider, drop a
 * binding that no longer fits, or send the rider on. A rider bound in one call is therefore first
 * sent on in the next, and a dropped one is replaced in the next at the earliest.
 */
#include "simulation/MarketRider.h"

#include <array>
#include <vector>

#include "world/NetOutcalls.h"
#include "world/Random.h"
#include "world/WorldData.h"

namespace {

constexpr std::array<int32_t, 20> TargetTypes = {
    btStall,       btPelzjaegerhuette, btBauernhof,         btToepferei,     btHolzfaellerhuette,
    btErzbergwerk, btSchmiede,         btSteinbruch,        btZinnbergwerk,  btKloster,
    btBibliothek,  btWaffenmeisterei,  btGoldschuerfanlage, btFischerhuette, btKrankenhaus,
    btWeingut,     btSeidenplantage,   btSpinnerei,         btKohlebergwerk, btTongrube,
};

bool IsRiderOf(int32_t figure, int32_t player) {
  if (figure < 1 || figure >= FigureSlots) return false;
  return Figures[figure].Owner == player && Figures[figure].Type == ftReiter;
}

// A player without a rider takes its Reiter in the highest slot. The players
// without one are looked up in a single pass over the figures, made when the
// first of them needs it: sending the others' riders on in between changes no
// figure's owner or type.
class TFreeRiders {
 public:
  int32_t Of(int32_t player) {
    if (!found_) Find();
    return rider_[player];
  }

 private:
  void Find() {
    found_ = true;
    // Runs downwards and fills only empty entries, so the highest slot wins. Slot 0 is not
    // scanned, which leaves 0 free to mean no rider.
    for (int32_t f = FigureSlots - 1; f >= 1; --f) {
      const int32_t owner = Figures[f].Owner;
      if (IsPlayerIndex(owner) && rider_[owner] == 0 && Figures[f].Type == ftReiter) rider_[owner] = f;
    }
  }
  bool found_ = false;
  int32_t rider_[MaxPlayers] = {};
};

void BindRider(int32_t player, TFreeRiders& riders) {
  const int32_t f = riders.Of(player);
  if (f == 0) return;
  GameState.MarktFigure[player] = f;
  GameState.MarktFlag[player] = 1;
}

void Release(int32_t player) {
  GameState.MarktFigure[player] = 0;
  GameState.MarktFlag[player] = 0;
}

void SendOn(int32_t player) {
  const int32_t rider = GameState.MarktFigure[player];
  const auto& f = Figures[rider];
  if (f.X != f.TargetX || f.Y != f.TargetY) return;
  const int32_t type = PickMarketRiderTarget(player);
  if (type == NoRiderTarget) return;
  const int32_t slot = PickRandomBuildingOfType(player, type);
  // A repeated slot ends this attempt, and the next pass draws again. Release keeps
  // MarktRouteIndex, so a newly bound rider also avoids the last slot.
  if (slot == 0 || slot == GameState.MarktRouteIndex[player]) return;
  // Stored on every machine, not just the one that sends the order, because the repeat test above
  // must decide alike everywhere.
  GameState.MarktRouteIndex[player] = slot;
  for (int32_t x = 0; x < MapSize; ++x)
    for (int32_t y = 0; y < MapSize; ++y)
      if (GetMapBuilding(x, y) == slot) {
        if (NetOutcalls.HasWorldAuthority()) NetOutcalls.NetSetFigureTargetBuilding(rider, x, y);
        return;
      }
}

}  // namespace

int32_t PickMarketRiderTarget(int32_t player) {
  const int32_t r = Random(25);
  // Draws 0 to 19 index the table and 20 to 24 give btMarkt, so btMarkt comes up 5 times in 25 and
  // each table type once.
  const int32_t type = r < static_cast<int32_t>(TargetTypes.size()) ? TargetTypes[static_cast<size_t>(r)] : btMarkt;
  if (!IsPlayerIndex(player) || Players[player].BuildingCounts[type] <= 0) return NoRiderTarget;
  return type;
}

int32_t PickRandomBuildingOfType(int32_t player, int32_t type) {
  std::vector<int32_t> slots;
  for (int32_t s = 1; s < BuildingSlots; ++s)
    if (Buildings[s].Owner == player && Buildings[s].Type == type) slots.push_back(s);
  // Leaves before the draw, so an empty list takes nothing from the random stream.
  if (slots.empty()) return 0;
  return slots[static_cast<size_t>(Random(static_cast<int32_t>(slots.size())))];
}

void SendMarketRiders() {
  TFreeRiders riders;
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    if (!GameState.MarktFlag[p]) {
      BindRider(p, riders);
      continue;
    }
    // Must come before SendOn, which indexes Figures with the stored slot unchecked.
    if (!IsRiderOf(GameState.MarktFigure[p], p)) {
      Release(p);
      continue;
    }
    SendOn(p);
  }
}
