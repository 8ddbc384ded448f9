#pragma once
// World operations and records the network wrappers use whose own units are not
// written yet. Each does nothing here; a unit that takes over a name removes it
// from this file.
#include <cstdint>

// Counts calls of the two operations below, so that callers can be checked.
extern int32_t PendingOperationCalls;

void SetFigureTargetBuilding(int32_t figure, int32_t x, int32_t y);
void SetFigureTargetFigure(int32_t figure, int32_t x, int32_t y);

// The edge figures (13 records of 15 dwords) and their count.
constexpr int32_t EdgeFigureRecords = 13;
constexpr int32_t EdgeFigureFields = 15;
extern int32_t EdgeFigureTable[EdgeFigureRecords][EdgeFigureFields];
extern int32_t EdgeFigureCount;
