#include "simulation/SectorInfluence.h"

#include <algorithm>
#include <array>

#include "simulation/EventOutcalls.h"
#include "world/NetOutcalls.h"
#include "world/WorldData.h"

namespace {

struct TLevelRow {
  int32_t Limit;  // level 0: above it the influence drops
  int32_t Drop;
  std::array<int32_t, 3> Gain;  // levels 1..3
  std::array<int32_t, 3> Fee;
};

// Teaching, help, mission and care, in the order the church page shows them.
constexpr std::array<TLevelRow, 4> ChurchRows = {{
    {500, 150, {35, 55, 75}, {75, 125, 200}},
    {100, 120, {45, 60, 80}, {50, 100, 150}},
    {200, 200, {30, 60, 120}, {50, 100, 200}},
    {50, 230, {10, 20, 40}, {60, 80, 100}},
}};
constexpr TLevelRow CitizenHouseRow = {50, 50, {30, 40, 60}, {50, 100, 200}};

TInfluenceChange Apply(const TLevelRow& row, int32_t influence, int32_t level) {
  if (level == 0) {
    if (influence > row.Limit) influence = std::max(influence - row.Drop, 0);
    return {influence, 0};
  }
  if (level < 1 || level > 3) return {influence, 0};
  const auto i = static_cast<size_t>(level - 1);
  return {influence + row.Gain[i], row.Fee[i]};
}

void Spread(int32_t slot) {
  const auto& b = Buildings[slot];
  const int32_t owner = b.Owner;
  const int32_t s = GetMapSector(b.X, b.Y);
  // Sector values beyond the table are not unowned sectors this table knows.
  if (s < FirstUnownedSector || s >= FirstUnownedSector + InfluenceSectors) return;
  int32_t& influence = GameState.SectorInfluence[owner][s - FirstUnownedSector];
  const bool authority = NetOutcalls.HasWorldAuthority();
  auto take = [&](TInfluenceChange c) {
    influence = c.Influence;
    if (c.Fee > 0 && authority) NetOutcalls.NetChargeMoney(owner, c.Fee);
  };
  if (b.Type == btBuergerhaus) {
    take(CitizenHouseInfluence(influence, b.State));
  } else {
    for (int32_t setting = 0; setting < 4; ++setting)
      take(ChurchInfluence(influence, setting, Players[owner].ChurchSettings[setting]));
  }
  // The annex names the player whose home sector takes the tiles; after the map
  // is read a player's home sector carries the player's own number.
  if (influence > GameState.AnnexThreshold && s != GameState.HomeSector[owner] && s > 3)
    EventOutcalls.AnnexSector(s, owner);
}

}  // namespace

TInfluenceChange CitizenHouseInfluence(int32_t influence, int32_t state) {
  return Apply(CitizenHouseRow, influence, state);
}

TInfluenceChange ChurchInfluence(int32_t influence, int32_t setting, int32_t level) {
  if (setting < 0 || setting >= static_cast<int32_t>(ChurchRows.size())) return {influence, 0};
  return Apply(ChurchRows[static_cast<size_t>(setting)], influence, level);
}

void RunSectorInfluence() {
  for (int32_t type : {btBuergerhaus, btKirche})
    for (int32_t slot = 1; slot < BuildingSlots; ++slot)
      if (IsPlayerIndex(Buildings[slot].Owner) && Buildings[slot].Type == type) Spread(slot);
}
