/*
 * A lookup indexed by figure type: 4 gives btBuergerhaus and 23 btHaupthaus, while types outside
 * 0..23 give -1 like the persons without a house, so callers need only one test.
 */
#include "world/FoundedBuildings.h"

#include "world/WorldTypes.h"

namespace {

constexpr int32_t FoundedTypes[LastPersonType + 1] = {
    btBauernhof,
    btPelzjaegerhuette,
    -1,
    -1,
    btBuergerhaus,
    btHolzfaellerhuette,
    btErzbergwerk,
    btZinnbergwerk,
    btSteinbruch,
    btKirche,
    btGoldschuerfanlage,
    -1,
    -1,
    -1,
    -1,
    btFischerhuette,
    -1,
    btKohlebergwerk,
    btTongrube,
    btWeingut,
    btSeidenplantage,
    -1,
    -1,
    btHaupthaus,
};

}  // namespace

int32_t FoundedBuildingType(int32_t figureType) {
  return figureType >= 0 && figureType <= LastPersonType ? FoundedTypes[figureType] : -1;
}
