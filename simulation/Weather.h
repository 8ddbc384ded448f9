#pragma once
// The calendar made felt: the weather by month (snow in winter, rain in spring and
// autumn), the season's movement delay and the gradual repainting of the ground
// with the next season's picture.
#include <cstdint>

// Every step. Decided only where the world's authority is (single game, host);
// in a network game the host sends the weather and the rain countdown whenever
// the pass changes either.
void UpdateWeather();
// At each month end: 2 in deep winter, 1 in its shoulders, 0 from April to September.
void SetSeasonMoveDelay();
int32_t SeasonMoveDelayOf(int32_t month);
// Every step: sprinkles the next season's ground sheet onto the live one.
void DrawSeasonPass();

// A new game: its first pass sends its weather whatever it is, and the wind
// arrow is loaded afresh.
void ResetWeatherMemory();

constexpr int32_t GroundSheetPixelsX = 560;
constexpr int32_t GroundSheetPixelsY = 1800;
constexpr int32_t SeasonBlocksPerStep = 1001;
