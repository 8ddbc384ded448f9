#include "simulation/Weather.h"

#include <string_view>

#include "simulation/SeasonOutcalls.h"
#include "world/GameFlags.h"
#include "world/NetOutcalls.h"
#include "world/Random.h"
#include "world/ViewOutcalls.h"
#include "world/WorldData.h"

namespace {

enum : uint8_t { Dry = 0, Snow = 1, Rain = 2 };

bool WeatherSent = false;
std::string_view LoadedArrow;

// Only the authority decides the weather, so its draws must not move the world
// stream the clients draw alike: they come from the authority's own stream.
int32_t WeatherRandom(int32_t n) { return AuthorityRandomInt(n); }

void SnowSpell(int32_t n) {
  auto& g = GameState;
  if (g.Day >= 1) {
    const int32_t r = WeatherRandom(n);
    g.RainCountdown = 300 - r;
    Weather = Snow;
  } else if (g.RainCountdown == 0) {
    if (WeatherRandom(n) == 4) {
      const int32_t r = WeatherRandom(n);
      g.RainCountdown = 260 - r;
      Weather = Snow;
    } else {
      Weather = Dry;
    }
  }
}

void FebruaryRain() {
  auto& g = GameState;
  if (g.Day >= 1) {
    const int32_t r = WeatherRandom(35);
    g.RainCountdown = 25 + r;
    Weather = Rain;
  } else if (g.RainCountdown == 0) {
    if (WeatherRandom(350) == 4) {
      g.RainCountdown = 38;
      Weather = Rain;
    } else {
      Weather = Dry;
    }
  }
}

void RainChance() {
  auto& g = GameState;
  if (g.RainCountdown != 0) return;
  if (WeatherRandom(400) == 4) {
    const int32_t r = WeatherRandom(28);
    g.RainCountdown = 10 + r;
    Weather = Rain;
  } else {
    Weather = Dry;
  }
}

// The picture is loaded once when the arrow changes, not on every step of the day.
void ShowWindArrow(std::string_view file) {
  if (GameState.Day > 1 || file == LoadedArrow) return;
  LoadedArrow = file;
  SeasonOutcalls.LoadWindArrow(file.data());
}

void Sprinkle() {
  // Without sheets no block is copied, but the stream moves on all the same.
  if (!SeasonOutcalls.HasSeasonSheets()) {
    PresentationRandom.Skip(uint64_t{2} * SeasonBlocksPerStep);
    return;
  }
  // The block is 2 pixels wide and high, so its corner stays one short of each edge.
  for (int32_t i = 0; i < SeasonBlocksPerStep; ++i) {
    const int32_t x = PresentationRandomInt(GroundSheetPixelsX - 1);
    const int32_t y = PresentationRandomInt(GroundSheetPixelsY - 21);
    SeasonOutcalls.CopySeasonBlock(x, y);
  }
}

bool CopyWholeSheetOnce() {
  auto& g = GameState;
  if (g.SeasonSheetCopied != 0) return false;
  SeasonOutcalls.CopySeasonSheet();
  g.SeasonSheetCopied = 1;
  return true;
}

}  // namespace

void ResetWeatherMemory() {
  WeatherSent = false;
  LoadedArrow = {};
}

void UpdateWeather() {
  if (!NetOutcalls.HasWorldAuthority()) return;
  auto& g = GameState;
  // Before this pass every client holds the weather and the countdown the host
  // holds: each counts the countdown down alike and takes every change the host
  // sends. So a message whenever the pass changes either keeps them in step at
  // every step; the snow and the February rain redraw the countdown every step.
  const uint8_t weatherBefore = Weather;
  const int32_t countdownBefore = g.RainCountdown;
  const int32_t month = g.Month;
  g.DragFrameGrey = (month == 0 || month == 11) ? 0 : 255;
  switch (month) {
    case 0:
      SnowSpell(80);
      ShowWindArrow("view\\zpfeil1.bmp");
      break;
    case 1:
      FebruaryRain();
      ShowWindArrow("view\\zpfeil.bmp");
      break;
    case 2:
      RainChance();
      ShowWindArrow("view\\zpfeil.bmp");
      break;
    case 3:
    case 9:
    case 10:
      RainChance();
      break;
    case 11:
      SnowSpell(120);
      ShowWindArrow("view\\zpfeil1.bmp");
      break;
    default:
      break;
  }
  if (NetworkGame != 1) return;
  if (WeatherSent && Weather == weatherBefore && g.RainCountdown == countdownBefore) return;
  WeatherSent = true;
  SeasonOutcalls.SendWeather(Weather, g.RainCountdown);
}

int32_t SeasonMoveDelayOf(int32_t month) {
  switch (month) {
    case 0:
    case 11:
      return 2;
    case 1:
    case 2:
    case 9:
    case 10:
      return 1;
    default:
      return 0;
  }
}

void SetSeasonMoveDelay() { GameState.SeasonMoveDelay = SeasonMoveDelayOf(GameState.Month); }

void DrawSeasonPass() {
  const auto& g = GameState;
  switch (g.Month) {
    case 4:
    case 5:
    case 7:
    case 9:
      Sprinkle();
      break;
    case 6:
    case 8:
    case 10:
      Sprinkle();
      if (g.Day > 25) CopyWholeSheetOnce();
      break;
    case 1:
    case 11:
      // Redrawing the whole mini map is costly: only once, with the copy.
      if (Weather == (g.Month == 1 ? Rain : Snow) && CopyWholeSheetOnce())
        ViewOutcalls.UpdateMiniMapArea(0, 0, MapSize - 1, MapSize - 1);
      break;
    default:
      break;
  }
}
