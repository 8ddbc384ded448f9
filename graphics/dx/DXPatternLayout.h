#pragma once
// How a picture of a collection is cut into patterns and surfaces. A pattern is
// one animation frame or tile; the surfaces hold whole patterns.
//
// A picture in system memory (or holding one pattern) becomes one surface. Any
// other picture is cut into blocks of whole patterns, each block the smaller of
// the first multiple of the pattern pitch that reaches 512 pixels and the width
// (height) the whole patterns cover.
#include <cstdint>
#include <string>
#include <vector>

struct TLayoutRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  friend bool operator==(const TLayoutRect&, const TLayoutRect&) = default;
};

struct TPatternPlace {
  int32_t Block = 0;  // index into TPatternLayout::Blocks
  TLayoutRect Rect;   // within that block's surface
};

struct TPatternLayout {
  std::vector<TLayoutRect> Blocks;  // rectangles of the picture, row-major
  int32_t BlockWidth = 0, BlockHeight = 0, BlocksAcross = 0;
  std::vector<TPatternPlace> Patterns;  // row-major
};

struct TPatternGeometry {
  int32_t PictureWidth = 0, PictureHeight = 0;
  int32_t PatternWidth = 0, PatternHeight = 0;  // below 1: the picture's size
  int32_t SkipWidth = 0, SkipHeight = 0;
  bool SystemMemory = false;
};

// The most patterns one picture is cut into (the game's strips hold a few dozen);
// a tiny pattern on a large picture would make millions of them.
constexpr int64_t MaxPatterns = 16384;

// Why the geometry cannot be cut ("" when it can): an empty picture, a negative
// gap, a pattern larger than its picture, which would leave no whole pattern, or
// more than MaxPatterns patterns.
std::string CheckPatternGeometry(const TPatternGeometry& g);

// The blocks and patterns; empty for a geometry CheckPatternGeometry refuses.
TPatternLayout ComputePatternLayout(const TPatternGeometry& g);
