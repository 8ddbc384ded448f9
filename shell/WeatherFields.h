#pragma once
// Snowfall and rain over the map view: two fields of 32 x 32 particles that drift
// with the weather and stay fixed to the ground while the view scrolls, and 32
// splashes where raindrops land. The frame composer moves and draws them while it
// snows or rains, passing how far the weather has faded in as the columns and rows
// to draw. Only this machine sees them: every draw comes from the presentation
// stream and the shift registers.
#include <cstdint>

struct TWeatherParticle {
  int32_t X = 0, Y = 0;  // offsets; the drawing adds the particle's place in the field
  int32_t Fall = 0;      // snow 2..3, rain 12..15 pixels a move
  int32_t Drift = 0;     // snow 1..2, rain 6..7
  uint16_t Frame = 0;    // snow 0..3, rain 0
  uint16_t Kind = 0;     // 0..2: the sprite Snow1..3 or Rain1..3
};

struct TRainSplash {
  int32_t X = -1, Y = -1;  // free while X is -1
  int32_t Frame = 0;
};

constexpr int32_t WeatherFieldSide = 32;
constexpr int32_t RainSplashCount = 32;
constexpr int32_t LastSplashFrame = 4;

struct TWeatherField {
  TWeatherParticle Cells[WeatherFieldSide][WeatherFieldSide];  // [column][row]
  int32_t LastScrollX = 0, LastScrollY = 0;
  int32_t FrameDivider = 0;  // snow: the flakes' frames move on every ninth move
};
extern TWeatherField SnowField;
extern TWeatherField RainField;
extern TRainSplash RainSplashes[RainSplashCount];

void InitSnowField();
void InitRainField();
// Draw columns 0..columns and rows 0..rows (each cut to the field's 32).
void DrawSnow(int32_t columns, int32_t rows);
void DrawRain(int32_t columns, int32_t rows);
void MoveSnow();
void MoveRain();
