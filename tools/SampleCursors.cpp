/*
 * Draws two 32 by 32 mouse cursors from polygons and hands them to the sample output as cursor
 * files. Each picture function lists its shapes from bottom to top, each with a fill that computes
 * a colour from the point. Render takes sixteen samples per pixel, and SampleColour asks the
 * shapes from the top down for the first that claims the sample. Coordinates are in pixels, with y
 * growing downwards.
 */
#include "tools/SampleCursors.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace tools {

namespace {

constexpr int32_t Side = 32;
constexpr double OutlineWidth = 1.1;
constexpr int Samples = 4;  // per pixel side: the edges are smoothed by coverage
constexpr uint32_t Outline = Rgb(0x24, 0x16, 0x0C);

struct TPoint {
  double x, y;
};

// A filled shape with a dark outline along its edges; the fill may vary with the
// point.
struct TShape {
  std::vector<TPoint> Corners;
  std::function<uint32_t(double, double)> Fill;
};

// Even-odd test: a ray from the point towards larger x flips the answer at each edge it crosses,
// so an odd count means inside.
bool Inside(const std::vector<TPoint>& poly, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const TPoint a = poly[i], b = poly[j];
    // One strict and one non-strict end let a shared corner count once and skip level edges, so
    // the division never meets a zero height.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

double EdgeDistance(const std::vector<TPoint>& poly, double x, double y) {
  double best = 1e9;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const TPoint a = poly[j], b = poly[i];
    // Here len is the squared length, which turns the dot product below into a fraction of the
    // edge. Clamping it keeps the nearest point between the two corners, and a repeated corner
    // (len 0) counts as a point.
    const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    const double t = len > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len, 0.0, 1.0) : 0.0;
    best = std::min(best, std::hypot(x - a.x - t * dx, y - a.y - t * dy));
  }
  return best;
}

// The colour of one sample: the topmost shape that covers it (its outline near its
// edge); -1 where no shape is.
int64_t SampleColour(const std::vector<TShape>& shapes, double x, double y) {
  for (auto s = shapes.rbegin(); s != shapes.rend(); ++s) {
    const double edge = EdgeDistance(s->Corners, x, y);
    const bool in = Inside(s->Corners, x, y);
    // The outline reaches 0.55 pixels outside the edge but 1.1 inside it, so it mostly eats into
    // the fill.
    if (edge < OutlineWidth / 2 + (in ? OutlineWidth / 2 : 0)) return Outline;
    if (in) return s->Fill(x, y);
  }
  return -1;
}

CursorImage Render(const std::vector<TShape>& shapes) {
  CursorImage image;
  image.width = image.height = Side;
  image.hotX = image.hotY = 1;
  image.pixels.resize(Side * Side);
  for (int32_t py = 0; py < Side; ++py)
    for (int32_t px = 0; px < Side; ++px) {
      int covered = 0;
      uint32_t r = 0, g = 0, b = 0;
      for (int sy = 0; sy < Samples; ++sy)
        for (int sx = 0; sx < Samples; ++sx) {
          // Samples sit at the middle of their subcells: offsets 0.125, 0.375, 0.625 and 0.875
          // within the pixel.
          const int64_t c = SampleColour(shapes, px + (sx + 0.5) / Samples, py + (sy + 0.5) / Samples);
          if (c < 0) continue;
          ++covered;
          r += uint32_t(c) >> 16 & 0xFF, g += uint32_t(c) >> 8 & 0xFF, b += uint32_t(c) & 0xFF;
        }
      if (covered == 0) continue;
      // Coverage goes into alpha alone: 4 of 16 samples give 63. The colour is averaged over the
      // covered samples only, so empty ones do not darken the rim.
      const uint32_t alpha = uint32_t(255 * covered / (Samples * Samples));
      image.pixels[size_t(py) * Side + size_t(px)] = alpha << 24 | Rgb(r / covered, g / covered, b / covered);
    }
  return image;
}

uint32_t Blend(uint32_t a, uint32_t b, double t) {
  const int w = int(std::clamp(t, 0.0, 1.0) * 256);
  return Mix(a, b, w, 256);
}

// Points along a direction from an origin: `along` on the axis, `across` to its side.
struct TAxis {
  // Along and Across must be perpendicular unit vectors, or AlongOf and AcrossOf would not undo
  // At.
  TPoint Origin, Along, Across;
  TPoint At(double along, double across) const {
    return {Origin.x + Along.x * along + Across.x * across, Origin.y + Along.y * along + Across.y * across};
  }
  double AlongOf(double x, double y) const { return (x - Origin.x) * Along.x + (y - Origin.y) * Along.y; }
  double AcrossOf(double x, double y) const { return (x - Origin.x) * Across.x + (y - Origin.y) * Across.y; }
};

}  // namespace

CursorImage NormalCursorImage() {
  // Gold from light at the point to deep at the tail, a bright rim on the left.
  TShape arrow{{{1, 1}, {1, 23.5}, {6.5, 18.2}, {10.6, 27.2}, {14.2, 25.6}, {10.2, 16.8}, {17.4, 16.8}},
               [](double x, double y) {
                 // The sum x + y grows down the diagonal: 2 at the tip gives about 0.06, and
                 // beyond 34 Blend holds the deep gold.
                 const uint32_t body = Blend(Rgb(0xFB, 0xE7, 0xA1), Rgb(0xC0, 0x86, 0x2E), (x + y) / 34);
                 return x < 3.2 && y > 3 && y < 20 ? Blend(body, Rgb(0xFF, 0xF8, 0xE0), 0.6) : body;
               }};
  return Render({arrow});
}

CursorImage AttackCursorImage() {
  const double s = std::sqrt(0.5);
  // The axis runs down the diagonal from the point near the hot spot; positive across lies to the
  // lower left.
  const TAxis axis{{1.2, 1.2}, {s, s}, {-s, s}};
  constexpr double Blade = 2.6, Guard = 22, Grip = 28.5;
  TShape blade{{axis.At(0, 0), axis.At(5, -Blade), axis.At(Guard, -Blade), axis.At(Guard, Blade), axis.At(5, Blade)},
               [axis](double x, double y) {
                 // Steel: a bright ridge down the middle, darker towards the edges.
                 const double side = std::abs(axis.AcrossOf(x, y)) / Blade;
                 return Blend(Rgb(0xFA, 0xFC, 0xFF), Rgb(0x8C, 0x9A, 0xA8), side);
               }};
  TShape grip{{axis.At(Guard, -1.4), axis.At(Grip, -1.4), axis.At(Grip, 1.4), axis.At(Guard, 1.4)},
              [axis](double x, double y) {
                // Each band repeats every 2 pixels along the grip, dark for the first 0.8.
                const bool wrap = std::fmod(axis.AlongOf(x, y), 2.0) < 0.8;  // leather bands
                return wrap ? Rgb(0x3E, 0x22, 0x10) : Rgb(0x7A, 0x48, 0x22);
              }};
  TShape guard{
      {axis.At(Guard - 2, -7.4), axis.At(Guard + 1.8, -7.4), axis.At(Guard + 1.8, 7.4), axis.At(Guard - 2, 7.4)},
      [axis](double x, double y) {
        // The guard spans 20 to 23.8 along the axis, which this maps to 0 to 1.
        return Blend(Rgb(0xF0, 0x40, 0x30), Rgb(0x9A, 0x10, 0x14), (axis.AlongOf(x, y) - Guard + 2) / 3.8);
      }};
  std::vector<TPoint> round;
  for (int i = 0; i < 16; ++i) {
    const double a = i * 3.14159265358979 / 8;
    round.push_back(axis.At(Grip + 1.6 + 2.2 * std::cos(a), 2.2 * std::sin(a)));
  }
  TShape pommel{round, [axis](double x, double y) {
                  return Blend(Rgb(0xF0, 0x40, 0x30), Rgb(0x9A, 0x10, 0x14), (axis.AlongOf(x, y) - Grip) / 3.7);
                }};
  // The guard comes last so that it covers the joint where blade and grip meet at 22.
  return Render({grip, pommel, blade, guard});
}

void WriteSampleCursors(TSampleOutput& out) {
  out.SaveBytes("CURSOR\\Normal.cur", WriteCursor(NormalCursorImage()));
  out.SaveBytes("CURSOR\\Angriff.cur", WriteCursor(AttackCursorImage()));
}

}  // namespace tools
