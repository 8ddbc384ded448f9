#pragma once
// The players' home sectors after a scenario map is read, annexing a sector, and the
// Haupthaus rule.
#include <cstdint>

// Gives the home sector of every player 0..LastPlayerIndex the player's number:
// the map's number of player p (0 = not given, read as 255) becomes p on every
// tile, all in one pass through a table, so a player's new number can never be
// taken for a later player's old one. A sector that is no player's home but
// carries a number a player now has moves to a number unused on the map, so it
// is not merged into that player's sector. Afterwards HomeSector holds 0, 1, 2, 3.
void RenumberSectors();

// The new number of every sector value for the given home sectors and layer
// contents; RenumberSectors applies it. Exposed for tests.
void BuildSectorRenumbering(const int32_t (&homeSectors)[4], int32_t lastPlayerIndex, const bool (&present)[256],
                            uint8_t (&table)[256]);

// The Haupthaus may be founded outside the own sector: its sector-test byte
// := 255. The type table is not saved, so this runs for new and loaded games.
void AllowHeadquartersAnywhere();

// The sectors each player annexed since the game began, counted by every machine
// for every player (the world's own count keeps the local player's only). Kept for
// the run: a network game, which reads them, is never saved.
extern int32_t SectorsAnnexed[4];
void ResetSectorsAnnexed();

// Every tile of `sector` becomes the player's home sector and shows in the local
// player's view, whoever annexes. For the local player it also counts the sector,
// lets the advisor remark on it and plays a fanfare; the mini map is redrawn
// whole. A player number outside 0..3 changes nothing.
void AnnexSector(int32_t sector, int32_t player);
