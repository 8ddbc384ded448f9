#pragma once
// Placing and removing buildings: the site rules with their German refusals, the
// slot, the footprint on the map layers and the closing updates.
#include <cstdint>

constexpr uint8_t FreeGround = 255;  // TerrainLayer
constexpr uint8_t Water = 128;

enum class TSiteFault { None, Money, Blocked, NeedsWater, ForeignSector };

// Runs every test of a placement in order and returns the last one that failed.
// builder 0 means no figure founds the building, so figures on the site do not matter.
TSiteFault TestBuildingSite(int32_t x, int32_t y, int32_t player, int32_t money, int32_t builder, int32_t type);
// The refusal text the local player sees for a fault ("" for None).
const char* SiteFaultText(TSiteFault fault);

// True when a building was placed. Pay flag 0 places without tests or charge,
// already built (the scenario's start buildings).
bool PlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t payFlag, int32_t type);
void RemoveBuilding(int32_t slot);
// The output rate a removal leaves in the slot: the least a slot starts a new game with.
constexpr int32_t FreedSlotOutputRate = 1;

// Takes a slot and stamps the building on the map, going up over the construction
// time when `underConstruction`, else complete. Player, type and the anchor must
// be valid. Returns the slot, 0 when the table is full.
int32_t EstablishBuilding(int32_t x, int32_t y, int32_t player, int32_t type, bool underConstruction);
// The updates after every placement attempt.
void FinishPlacement(int32_t x, int32_t y, int32_t player);

// A footprint's grid: columns from the anchor, rows from FootprintRise above it.
constexpr int32_t FootprintColumns = 8;
constexpr int32_t FootprintRows = 10;
constexpr int32_t FootprintRise = 5;  // the footprint reaches 5 rows above the anchor

// True when the type's footprint covers that column 0..7 and row 0..9.
bool FootprintCovers(int32_t type, int32_t column, int32_t row);
// The types that may be built outside the own sector ("Bürgerhaus", "Kirche" and
// the "Hafen", which stands on water).
bool BuildsOutsideOwnSector(int32_t type);

void PlaceFishingWater(int32_t player, int32_t x, int32_t y);
