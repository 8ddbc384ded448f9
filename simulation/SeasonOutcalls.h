#pragma once
// What the weather, the seasons and the end tests hand upward: the wind-arrow
// picture and the ground sheets of the drawing layer, the weather and lost-player
// messages of the network, and the advisor's W remarks. Unbound, nothing is drawn,
// sent or said.
#include <cstdint>

struct TSeasonOutcalls {
  // Loads a picture of the view folder ("view\zpfeil.bmp") as the wind arrow.
  void (*LoadWindArrow)(const char* file);
  // Whether there are ground sheets to copy between (none in a headless run).
  bool (*HasSeasonSheets)();
  // Copies the 2 x 2 block at (x, y) of the next season's ground sheet onto the live one.
  void (*CopySeasonBlock)(int32_t x, int32_t y);
  // Copies the whole next season's ground sheet onto the live one.
  void (*CopySeasonSheet)();
  void (*SendWeather)(int32_t weather, int32_t rainCountdown);
  void (*SendPlayerLost)(int32_t player, int32_t reason);
  void (*SayAdvisorW)(int32_t remark, int32_t odds);
};

extern TSeasonOutcalls SeasonOutcalls;

// The entries as they stand before any binding.
TSeasonOutcalls UnboundSeasonOutcalls();
