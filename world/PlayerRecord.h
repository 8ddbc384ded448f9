#pragma once
// One player's record: 317 signed 32-bit words, saved raw. Word n lies at byte 4n;
// the field comments give the word numbers the rules speak of.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/WorldTypes.h"

struct TPlayerRecord {
  int32_t ArenaVisitors;      // 0
  int32_t HospitalCare;       // 1: care level 0..3
  int32_t ChurchSettings[4];  // 2..5: 0..3 each
  int32_t Word6;              // 6
  int32_t TheatreStock;       // 7
  int32_t TheatreVisitors;    // 8
  int32_t BathVisitors;       // 9
  int32_t Word10;             // 10
  int32_t InventorProgress;   // 11: the local player's starts at 14
  int32_t AlcoholTaxLevel;    // 12: 0..3
  int32_t AlcoholTaxRate;     // 13
  int32_t Word14;             // 14: alcohol tax applies only while positive
  int32_t Word15;             // 15
  int32_t RandomStart[2];     // 16, 17: Random(36) each at start
  int32_t Word18;             // 18
  uint8_t HasBuilt;           // 19 (first byte): 1 after the first building
  uint8_t Reserved77[3];
  int32_t ScenarioValue;  // 20
  int32_t Money;          // 21: signed, may be negative
  int32_t Inhabitants;    // 22
  int32_t Word23;         // 23
  uint8_t Name[17];       // 24..28: length byte + up to 16 Windows-1252 characters
  uint8_t Reserved113[3];
  int32_t PlayerNumber;  // 29: 0..3
  uint16_t PlayerType;   // 30 (first 16 bits): above 0 = computer-run
  uint16_t Reserved122;
  int32_t Word31;                             // 31: -1 at start
  int32_t Words32[3];                         // 32..34
  int32_t Standing;                           // 35: 24 at start, kept within 0..46
  int32_t BuildingCounts[BuildingTypeCount];  // 36..75
  int32_t FigureCounts[FigureTypeCount];      // 76..104
  int32_t ViewX[BuildingTypeCount];           // 105..144: ScrollX when a type was last opened
  int32_t ViewY[BuildingTypeCount];           // 145..184
  int32_t Stocks[GoodsCount];                 // 185..205
  int32_t GoodValues[GoodsCount];             // 206..226: 4 at start
  int32_t StorageCapacity[GoodsCount];        // 227..247
  int32_t StockGauge[GoodsCount];             // 248..268
  int32_t Balance[GoodsCount];                // 269..289: + surplus, - shortage
  uint8_t GoodFlags[GoodsCount];              // 290..295 (bytes 1,160..1,180)
  uint8_t Reserved1181[3];
  int32_t Production[GoodsCount];  // 296..316
};

static_assert(sizeof(TPlayerRecord) == 1268);
static_assert(offsetof(TPlayerRecord, HospitalCare) == 4 * 1);
static_assert(offsetof(TPlayerRecord, AlcoholTaxLevel) == 4 * 12);
static_assert(offsetof(TPlayerRecord, HasBuilt) == 4 * 19);
static_assert(offsetof(TPlayerRecord, Money) == 4 * 21);
static_assert(offsetof(TPlayerRecord, Inhabitants) == 4 * 22);
static_assert(offsetof(TPlayerRecord, Name) == 96);
static_assert(offsetof(TPlayerRecord, PlayerNumber) == 4 * 29);
static_assert(offsetof(TPlayerRecord, PlayerType) == 120);
static_assert(offsetof(TPlayerRecord, Standing) == 4 * 35);
constexpr int32_t MaxStanding = 46;
static_assert(offsetof(TPlayerRecord, BuildingCounts) == 4 * 36);
static_assert(offsetof(TPlayerRecord, FigureCounts) == 4 * 76);
static_assert(offsetof(TPlayerRecord, ViewX) == 4 * 105);
static_assert(offsetof(TPlayerRecord, ViewY) == 4 * 145);
static_assert(offsetof(TPlayerRecord, Stocks) == 4 * 185);
static_assert(offsetof(TPlayerRecord, GoodValues) == 4 * 206);
static_assert(offsetof(TPlayerRecord, StorageCapacity) == 4 * 227);
static_assert(offsetof(TPlayerRecord, StockGauge) == 4 * 248);
static_assert(offsetof(TPlayerRecord, Balance) == 4 * 269);
static_assert(offsetof(TPlayerRecord, GoodFlags) == 1160);
static_assert(offsetof(TPlayerRecord, Production) == 4 * 296);

constexpr int32_t PlayerNameLength = 16;

// The name as UTF-8; a length byte above 16 is read as 16.
std::string GetPlayerName(const TPlayerRecord& player);
// Stores a UTF-8 name as Windows-1252, cut to 16 bytes.
void SetPlayerName(TPlayerRecord& player, std::string_view utf8);
