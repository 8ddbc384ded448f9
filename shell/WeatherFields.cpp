#include "shell/WeatherFields.h"

#include <algorithm>

#include "graphics/FrameRandom.h"
#include "graphics/SpriteTables.h"
#include "graphics/ViewSprites.h"
#include "shell/Support.h"
#include "world/ViewState.h"

TWeatherField SnowField;
TWeatherField RainField;
TRainSplash RainSplashes[RainSplashCount];

namespace {

int32_t Draw(int32_t n) { return FrameRandomInt(n); }

// The view covers x 200..800 and y 48..600; a particle leaving it on one side comes
// back on the other.
constexpr int32_t ViewRight = 794, ViewWidth = 600, FieldBottom = 594, FieldTop = 48, ViewHeight = 552;

int32_t LastIndex(int32_t n) { return std::clamp(n, -1, WeatherFieldSide - 1); }

void DrawParticle(const TWeatherParticle& p, int32_t column, int32_t row, int32_t firstSprite) {
  int32_t x = p.X + 200 + 14 * row + ShiftRandomA(4);
  x += Draw(4);
  int32_t y = p.Y + 48 + 14 * column + Draw(4);
  y += ShiftRandomB(4);
  if (x >= 801)
    x -= 600;
  else if (x < 200)
    x += 600;
  if (y >= 601)
    y -= 552;
  else if (y < 48)
    y += 552;
  if (p.Kind < 3) DrawSpriteFrame(SpriteTable[firstSprite + p.Kind], p.Frame, x, y);
}

uint16_t NewKind() { return static_cast<uint16_t>(Draw(3)); }

// A scroll jump longer than the view is folded in at once: wrapped one view width a
// move, the particles would stay off the view for several frames and leave it empty.
void FoldLongJump(TWeatherParticle& p, int32_t& value, int32_t low, int32_t width) {
  if (value >= low + 2 * width || value < low - width) {
    value = low + PositiveMod(value - low, width);
    p.Kind = NewKind();
  }
}

void DriftAcross(TWeatherParticle& p, int32_t dx) {
  p.X += p.Drift + dx;
  FoldLongJump(p, p.X, 200, ViewWidth);
  if (p.X >= ViewRight) {
    p.X -= Draw(16) + 600;
    p.Kind = NewKind();
  } else if (p.X < 200) {
    p.X += ViewWidth;
    p.Kind = NewKind();
  }
}

// The scroll since the last move: particles move against the view, so they stay on the ground.
void ScrollSince(TWeatherField& field, int32_t& dx, int32_t& dy) {
  dx = field.LastScrollX - ViewState.ScrollX;
  dy = field.LastScrollY - ViewState.ScrollY;
  field.LastScrollX = ViewState.ScrollX;
  field.LastScrollY = ViewState.ScrollY;
}

// A flake that falls out at the bottom starts again at the top, and one scrolled
// above the top comes in at the bottom. The two sides may hand a flake back and
// forth; a few passes settle it, and a long scroll jump is folded in at once.
void WrapFlakeHeight(TWeatherParticle& p) {
  if (p.Y >= FieldBottom + 600 || p.Y < -600) p.Y = PositiveMod(p.Y, FieldBottom);
  for (int32_t pass = 0; pass < 8; ++pass) {
    if (p.Y >= FieldBottom) {
      p.Y -= 600 + Draw(8);
    } else if (p.Y < 0) {
      p.Y += 600 + Draw(8);
    } else {
      return;
    }
    p.Kind = NewKind();
  }
  p.Y = PositiveMod(p.Y, FieldBottom);
}

int32_t LandingRow(int32_t mask) {
  const int32_t a = Draw(129);
  const int32_t b = Draw(129);
  return (a + b) & mask;
}

}  // namespace

void InitSnowField() {
  SnowField = TWeatherField{};
  SnowField.LastScrollX = ViewState.ScrollX;
  SnowField.LastScrollY = ViewState.ScrollY;
  for (int32_t c = 0; c < WeatherFieldSide; ++c)
    for (int32_t r = 0; r < WeatherFieldSide; ++r) {
      TWeatherParticle& p = SnowField.Cells[c][r];
      const int32_t place = c * r;
      p.X = ((Draw(64) % 31) + place) * 12 + Draw(10);
      p.X += Draw(6);
      p.Y = ((Draw(12) % 31) + place) * 12 + Draw(2);
      p.Y += Draw(6);
      p.Fall = Draw(2) + 2;
      p.Drift = Draw(2) + 1;
      p.Kind = NewKind();
      p.Frame = static_cast<uint16_t>(Draw(4));
    }
}

void InitRainField() {
  RainField = TWeatherField{};
  RainField.LastScrollX = ViewState.ScrollX;
  RainField.LastScrollY = ViewState.ScrollY;
  std::fill(std::begin(RainSplashes), std::end(RainSplashes), TRainSplash{});
  for (int32_t c = 0; c < WeatherFieldSide; ++c)
    for (int32_t r = 0; r < WeatherFieldSide; ++r) {
      TWeatherParticle& p = RainField.Cells[c][r];
      const int32_t place = c * r;
      p.X = (((Draw(64) + place) % 31) + 1) * 12 + Draw(10);
      p.X += Draw(6);
      p.Y = (((Draw(12) + place) % 31) + 1) * 12 + Draw(2);
      p.Y += Draw(4);
      p.Fall = Draw(4) + 12;
      p.Drift = Draw(2) + 6;
      p.Kind = NewKind();
      p.Frame = 0;
    }
}

void DrawSnow(int32_t columns, int32_t rows) {
  const int32_t lastColumn = LastIndex(columns), lastRow = LastIndex(rows);
  for (int32_t c = 0; c <= lastColumn; ++c)
    for (int32_t r = 0; r <= lastRow; ++r) DrawParticle(SnowField.Cells[c][r], c, r, spSnow1);
}

void DrawRain(int32_t columns, int32_t rows) {
  const int32_t lastColumn = LastIndex(columns), lastRow = LastIndex(rows);
  for (int32_t i = 0; i <= lastRow; ++i) {
    TRainSplash& splash = RainSplashes[i];
    if (splash.X != -1) {
      DrawSpriteFrame(SpriteTable[spRainA], splash.Frame, splash.X, splash.Y);
      if (++splash.Frame > LastSplashFrame) splash = TRainSplash{};
    }
    for (int32_t c = 0; c <= lastColumn; ++c) DrawParticle(RainField.Cells[c][i], c, i, spRain1);
  }
}

void MoveSnow() {
  TWeatherField& field = SnowField;
  const bool nextFrame = ++field.FrameDivider > 8;
  if (nextFrame) field.FrameDivider = 0;
  int32_t dx = 0, dy = 0;
  ScrollSince(field, dx, dy);
  for (int32_t c = 0; c < WeatherFieldSide; ++c) {
    // Now and then no row lands: the mask reaches past the 32 rows.
    const int32_t landing = LandingRow(47);
    for (int32_t r = 0; r < WeatherFieldSide; ++r) {
      TWeatherParticle& p = field.Cells[c][r];
      DriftAcross(p, dx);
      if (r == landing)
        p.Y = 600;
      else
        p.Y += p.Fall + dy;
      WrapFlakeHeight(p);
      if (nextFrame) p.Frame = static_cast<uint16_t>((p.Frame + 1) % 4);
    }
  }
}

void MoveRain() {
  TWeatherField& field = RainField;
  int32_t dx = 0, dy = 0;
  ScrollSince(field, dx, dy);
  for (int32_t c = 0; c < WeatherFieldSide; ++c) {
    const int32_t landing = LandingRow(31);
    for (int32_t r = 0; r < WeatherFieldSide; ++r) {
      TWeatherParticle& p = field.Cells[c][r];
      DriftAcross(p, dx);
      if (r == landing) {
        RainSplashes[c] = TRainSplash{p.X, p.Y, 0};
        p.Y = 600;
      } else {
        p.Y += p.Fall + dy;
      }
      FoldLongJump(p, p.Y, FieldTop, ViewHeight);
      if (p.Y >= FieldBottom) {
        p.Y -= Draw(8) + ViewHeight;
        p.Kind = NewKind();
      } else if (p.Y < FieldTop) {
        p.Y += ViewHeight;
        p.Kind = NewKind();
      }
    }
  }
}
