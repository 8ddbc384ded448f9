/*
 * Builds folder strings, trims text and computes rectangles and extremes, without keeping any
 * state between calls. PrefixFolder picks one of the folder functions and then settles the final
 * separator through AddBackslash or RemoveBackslash. Empty strings, rectangles and arrays are
 * caught before an operation that would be undefined for them.
 */
#include "components/uiutils.h"

#include <algorithm>
#include <cmath>

#include "platform/Paths.h"

bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

std::string TrimText(const std::string& s) {
  // The cast matters where char is signed: bytes above 127, such as umlauts, would be negative and
  // be trimmed as blanks.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t first = 0, last = s.size();
  while (first < last && blank(s[first])) ++first;
  while (last > first && blank(s[last - 1])) --last;
  return s.substr(first, last - first);
}

std::string AddBackslash(const std::string& s) {
  // IsBlank comes first because back() is undefined on an empty string. An empty s therefore
  // becomes a single "\".
  if (!IsBlank(s) && s.back() == '\\') return s;
  return s + "\\";
}

std::string RemoveBackslash(const std::string& s) {
  if (!IsBlank(s) && s.back() == '\\') return s.substr(0, s.size() - 1);
  return s;
}

std::string ProgramFolder() { return AddBackslash(platform::ProgramFolder()); }
std::string SystemFolder() { return platform::WindowsFolder(); }
std::string WindowsFolder() { return platform::WindowsFolder(); }

std::string PrefixFolder(TUiPathPrefix prefix, bool withSlash) {
  std::string folder;
  switch (prefix) {
    case ppWindows:
      folder = ::WindowsFolder();
      break;
    case ppSystem:
      folder = SystemFolder();
      break;
    case ppProgram:
      folder = ::ProgramFolder();
      break;
    default:
      // Returning here skips the separator step; otherwise AddBackslash would turn the empty
      // folder into "\".
      return "";
  }
  return withSlash ? AddBackslash(folder) : RemoveBackslash(folder);
}

void RectSize(const platform::RECT& r, int32_t& width, int32_t& height) {
  width = r.right - r.left;
  height = r.bottom - r.top;
}

namespace {
bool PtInRect(const platform::RECT& r, int32_t x, int32_t y) {
  // The edges are half-open: with left 0 and right 10, x = 9 is inside and x = 10 is not.
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
}  // namespace

bool RectInRect(const platform::RECT& inner, const platform::RECT& outer) {
  return PtInRect(outer, inner.left, inner.top) && PtInRect(outer, inner.right, inner.bottom);
}

platform::RECT FitRect(const platform::RECT& source, const platform::RECT& target) {
  const int32_t tw = target.right - target.left, th = target.bottom - target.top;
  if (tw <= 0 || th <= 0) return target;
  // The smaller ratio keeps the result within Source both ways. A 100 x 50 source and a 40 x 40
  // target give 2.5 and 1.25, so the result is 50 x 50.
  const double scale = std::min(double(source.right - source.left) / tw, double(source.bottom - source.top) / th);
  const auto w = static_cast<int32_t>(std::lround(tw * scale));
  const auto h = static_cast<int32_t>(std::lround(th * scale));
  return platform::RECT{target.left, target.top, target.left + w, target.top + h};
}

platform::RECT RotatedBounds(const platform::RECT& r, int32_t degrees) {
  if (degrees == 0) return r;
  const double radians = degrees * 0.017453292519943295;
  const double s = std::sin(radians), c = std::cos(radians);
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double xs[4] = {double(r.left), double(r.right), double(r.right), double(r.left)};
  const double ys[4] = {double(r.top), double(r.top), double(r.bottom), double(r.bottom)};
  long minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    const long x = std::lround(cx + (xs[i] - cx) * c - (ys[i] - cy) * s);
    const long y = std::lround(cy + (xs[i] - cx) * s + (ys[i] - cy) * c);
    // The first corner seeds the limits, as the initial zeros would otherwise count as a point.
    // For 0, 0, 4, 2 turned by 90 degrees, x runs from 1 to 3 and y from -1 to 3, which gives 0,
    // 0, 2, 4.
    minX = i == 0 ? x : std::min(minX, x);
    maxX = i == 0 ? x : std::max(maxX, x);
    minY = i == 0 ? y : std::min(minY, y);
    maxY = i == 0 ? y : std::max(maxY, y);
  }
  return platform::RECT{0, 0, static_cast<int32_t>(maxX - minX), static_cast<int32_t>(maxY - minY)};
}

int32_t MaxOf(std::span<const int32_t> values) {
  // For an empty span max_element returns end(), which must not be dereferenced.
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

int32_t MinOf(std::span<const int32_t> values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

long double MinOfExtended(std::span<const long double> values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}
