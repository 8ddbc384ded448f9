/*
 * Counts the calls of two figure-targeting operations without touching any figure, and defines a
 * zero-filled table beside them.
 */
#include "multiplayer/PendingOperations.h"

int32_t PendingOperationCalls = 0;

void SetFigureTargetBuilding(int32_t, int32_t, int32_t) { ++PendingOperationCalls; }
void SetFigureTargetFigure(int32_t, int32_t, int32_t) { ++PendingOperationCalls; }

int32_t EdgeFigureTable[EdgeFigureRecords][EdgeFigureFields] = {};
int32_t EdgeFigureCount = 0;
