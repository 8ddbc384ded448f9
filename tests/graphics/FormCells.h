#pragma once
// Main-window cells the map view reads, set from the tests (kept in a unit of its
// own, away from the display headers).
#include <cstdint>

void SetFormImageCell(const char* image, int32_t cell);
