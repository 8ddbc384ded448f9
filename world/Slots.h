#pragma once
// The slot rules of the fixed tables: slot 0 of Buildings and Figures is never
// taken, owner (or seller) 255 marks a free slot, and a new object takes the lowest
// free slot. The per-player counts of building and figure types always equal the
// number of used slots of that owner and type.
#include <cstdint>

#include "world/WorldData.h"

// Lowest free building slot 1..511, or 0 when the table is full.
int32_t FindFreeBuildingSlot();
// Lowest free figure entry 1..400, or 0 when the table is full.
int32_t FindFreeFigureSlot();
// Lowest free training job 0..500, or -1.
int32_t FindFreeTrainingJob();
// Lowest free board entry 0..200, or -1.
int32_t FindFreeOffer(const TOfferEntry (&board)[OfferSlots]);

// Writes 255, 255, 0, 0, 0 into the first five words of every entry; the sixth stays.
void ClearOfferBoard(TOfferEntry (&board)[OfferSlots]);

// Takes the lowest free building slot for the player and type and counts it.
// Returns the slot, or 0 when the table is full or player or type is out of range.
int32_t ClaimBuildingSlot(int32_t player, int32_t type);
// Frees a used building slot and uncounts it; a free or invalid slot is left alone.
void ReleaseBuildingSlot(int32_t slot);

// The same for figures.
int32_t ClaimFigureSlot(int32_t player, int32_t type);
// Takes the given figure entry when it is free (the network hands the number over).
// Returns false, changing nothing, when it is used or any argument is out of range.
bool ClaimFigureSlotAt(int32_t figure, int32_t player, int32_t type);
void ReleaseFigureSlot(int32_t figure);

// Counts every used slot again and writes the result into the players' count words.
// Used after a map or saved game brings slots the rules did not count themselves.
void RecountSlots();
// True when the count words equal the used slots (the invariant above).
bool SlotCountsConsistent();
