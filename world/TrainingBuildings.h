#pragma once
// Which building trains which person: the building pages carry a person type's
// training button on the page of the one building type that trains it, and the
// host takes a member's training only where that page would have offered it.
#include <cstdint>

#include "world/WorldTypes.h"

// The building type whose page carries the person type's training button; -1 for
// a type no page trains (13, 23..28).
constexpr int32_t TrainingBuildingOf(int32_t figureType) {
  switch (figureType) {
    case ftBauer:
    case ftPelzjaeger:
    case ftHolzfaeller:
    case ftErzbergarbeiter:
    case ftZinnbergarbeiter:
    case ftKohlebergarbeiter:
    case ftSteinbergarbeiter:
    case ftTongraeber:
    case ftGoldschuerfer:
    case ftWeinbauer:
    case ftSeidenbauer:
    case ftFischer:
      return btAusbildungshaus;
    case ftGouverneur:
      return btHaupthaus;
    case ftPriester:
      return btKloster;
    case ftKundschafter:
    case ftSicherheitsposten:
    case ftWachmann:
    case ftEroberer:
      return btArmeehuette;
    case ftHaendler:
    case ftSchmuggler:
      return btMarkt;
    case ftSpion:
    case ftSaboteur:
      return btSicherheitshaus;
    default:
      return -1;
  }
}

// True when a building of the type trains the person type: its page's button, or
// the free Reiter that a finished Markt sends out.
constexpr bool TrainsAt(int32_t buildingType, int32_t figureType) {
  if (figureType == ftReiter) return buildingType == btMarkt;
  return TrainingBuildingOf(figureType) >= 0 && TrainingBuildingOf(figureType) == buildingType;
}
