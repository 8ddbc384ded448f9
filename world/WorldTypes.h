#pragma once
// Sizes, sentinels and enumerations that every world record is indexed by.
#include <cstdint>

constexpr int32_t MapSize = 224;                 // tiles per side
constexpr int32_t MapCells = MapSize * MapSize;  // 50,176
constexpr int32_t TileWidth = 28;                // pixels
constexpr int32_t TileHeight = 20;

constexpr int32_t MaxPlayers = 4;
constexpr int32_t BuildingSlots = 512;  // slot 0 is never used
constexpr int32_t FigureSlots = 401;    // entry 0 is never used
constexpr int32_t TrainingJobSlots = 501;
constexpr int32_t OfferSlots = 201;

constexpr int32_t BuildingTypeCount = 40;
constexpr int32_t FigureTypeCount = 29;
constexpr int32_t GoodsCount = 21;        // per-player goods arrays
constexpr int32_t MarketGoodsCount = 20;  // goods 0..19 are traded

constexpr uint16_t NoOwner = 255;        // owner or seller of a free slot
constexpr uint16_t NoBuilding = 2048;    // BuildingLayer cell without a building
constexpr int32_t RouteFinished = 2048;  // walk index of a finished route
constexpr int32_t NoRoute = 5000;        // search result when the target was not reached

enum TBuildingTypeId : int32_t {
  btAusbildungshaus = 0,
  btPelzjaegerhuette,
  btBauernhof,
  btKornlager,
  btHaupthaus,
  btToepferei,
  btHolzfaellerhuette,
  btErzbergwerk,
  btSchmiede,
  btSteinbruch,
  btBuergerhaus = 10,
  btZinnbergwerk,
  btStall,
  btGasthaus,
  btKloster,
  btKirche,
  btBibliothek,
  btWaffenmeisterei,
  btTheater,
  btGoldschuerfanlage,
  btBadehaus = 20,
  btArmeehuette,
  btHandelszentrum,
  btMarkt,
  btFischerhuette,
  btKrankenhaus,
  btErfinderhuette,
  btKathedrale,
  btHafen,
  btSicherheitshaus,
  btWeingut = 30,
  btSeidenplantage,
  btSpinnerei,
  btKanonenstellung,
  btKohlebergwerk,
  btTongrube,
  btWindmuehle,
  btWasserreservoir,
  btWachturm,
  btArena,
};

enum TFigureTypeId : int32_t {
  ftBauer = 0,
  ftPelzjaeger,
  ftKundschafter,
  ftSicherheitsposten,
  ftGouverneur,
  ftHolzfaeller,
  ftErzbergarbeiter,
  ftZinnbergarbeiter,
  ftSteinbergarbeiter,
  ftPriester,
  ftGoldschuerfer = 10,
  ftEroberer,
  ftHaendler,
  ftReiter,
  ftSchmuggler,
  ftFischer,
  ftWachmann,
  ftKohlebergarbeiter,
  ftTongraeber,
  ftWeinbauer,
  ftSeidenbauer = 20,
  ftSaboteur,
  ftSpion,
  ftPrinz,
  ftFischerboot,
  ftHandelsboot,
  ftBaer,
  ftWolf,
  ftFrosch,
};

constexpr int32_t LastPersonType = ftPrinz;  // types 0..23 are trained and commanded

enum TGoods : int32_t {
  gKorn = 0,
  gGold,
  gErz,
  gZinn,
  gFisch,
  gKohle,
  gHolz,
  gStein,
  gPelze,
  gTon,
  gWein = 10,
  gBuecher,
  gTopfwaren,
  gSchmiedewaren,
  gVieh,
  gBier,
  gWaffen,
  gSanitaetswaren,
  gStoffe,
  gSeide,
  gNone20,
};

constexpr bool IsPlayerIndex(int32_t p) { return p >= 0 && p < MaxPlayers; }
constexpr bool IsBuildingType(int32_t t) { return t >= 0 && t < BuildingTypeCount; }
// A player has at most one of each of these: they leave the build menu once it stands.
constexpr int32_t SingleBuildingTypes[] = {btKathedrale, btHandelszentrum, btMarkt, btErfinderhuette, btHafen};
constexpr bool IsSingleBuilding(int32_t t) {
  for (const int32_t single : SingleBuildingTypes)
    if (t == single) return true;
  return false;
}
constexpr bool IsFigureType(int32_t t) { return t >= 0 && t < FigureTypeCount; }
constexpr bool IsBuildingSlot(int32_t s) { return s >= 1 && s < BuildingSlots; }
constexpr bool IsFigureSlot(int32_t f) { return f >= 1 && f < FigureSlots; }
// Mission goals are 1..40; 0 is none.
constexpr bool IsGoalId(int32_t g) { return g >= 0 && g <= 40; }
