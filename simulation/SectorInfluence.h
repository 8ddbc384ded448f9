#pragma once
// Citizen houses and churches spread their owner's influence over the unowned
// sectors they stand in, at a fee; a sector whose influence runs over the annex
// threshold joins its owner.
#include <cstdint>

constexpr int32_t FirstUnownedSector = 128;  // SectorLayer values 128.. are unowned sectors
constexpr int32_t InfluenceSectors = 17;

// One step of influence: the new value of `influence` and the fee it costs.
struct TInfluenceChange {
  int32_t Influence;
  int32_t Fee;
};
// A "Bürgerhaus" at state 0..3 (any other state changes nothing).
TInfluenceChange CitizenHouseInfluence(int32_t influence, int32_t state);
// One of a church's four settings (0 teaching, 1 help, 2 mission, 3 care) at level
// 0..3 (any other level changes nothing). Influence never falls below 0.
TInfluenceChange ChurchInfluence(int32_t influence, int32_t setting, int32_t level);

// Days 9 and 21: every "Bürgerhaus", then every "Kirche", on an unowned sector.
// A church acts by its owner's own settings; only the machine with authority over
// the world charges the fees, once per owner.
void RunSectorInfluence();
