#pragma once
// Picture collections: named pictures, each cut into equal patterns (animation
// frames or tiles), turned into DirectDraw surfaces whenever the display
// component is initialised or restored. The pictures stay in memory, so a lost
// display can be rebuilt. Collections are read from .dxg component streams
// (DXPictureStream.h).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/dx/DIB.h"
#include "graphics/dx/DXClass.h"
#include "graphics/dx/DXPatternLayout.h"
#include "platform/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/Stream.h"

class TCustomDXDraw;
class TDirectDrawSurface;
class TPictureCollection;

class EPictureCollectionError : public Exception {
  using Exception::Exception;
};

struct TPictureCollectionItemPattern {
  platform::RECT Rect;                    // within Surface
  TDirectDrawSurface* Surface = nullptr;  // one of the item's surfaces
};

class TPictureCollectionItem : public THashCollectionItem {
 public:
  explicit TPictureCollectionItem(TPictureCollection* collection);
  ~TPictureCollectionItem() override;

  TPictureCollection* PictureCollection() const;
  TPicture& Picture() { return picture_; }
  // Takes over a copy of the picture.
  void SetPicture(const TGraphic* graphic);

  // Below 1 they read as the picture's width and height.
  int32_t PatternWidth() const;
  int32_t PatternHeight() const;
  void SetPatternWidth(int32_t value) { patternWidth_ = value; }
  void SetPatternHeight(int32_t value) { patternHeight_ = value; }
  int32_t SkipWidth = 0, SkipHeight = 0;
  bool SystemMemory = false;
  bool Transparent = true;
  TColor TransparentColor() const { return transparentColor_; }
  // Gives every surface the new colour key (a surface that refuses keeps its old one).
  void SetTransparentColor(TColor value);

  bool Initialized() const { return initialized_; }
  void Initialize();
  void Finalize();
  // Makes the surfaces and patterns from the picture (see DXPatternLayout.h).
  void Restore();

  int32_t PatternCount() const { return int32_t(patterns_.size()); }
  const TPictureCollectionItemPattern& Patterns(int32_t index) const { return patterns_.at(size_t(index)); }
  int32_t SurfaceCount() const { return int32_t(surfaces_.size()); }
  TDirectDrawSurface* Surfaces(int32_t index) const { return surfaces_.at(size_t(index)); }

  // Draws sourceRect (in picture coordinates) blended onto dest. The rectangle is
  // taken from the block that holds its top-left corner and cut to that block.
  void DrawAlphaRect(TDirectDrawSurface* dest, const platform::RECT& destRect, const platform::RECT& sourceRect,
                     int32_t alpha);

 private:
  void ClearSurfaces();
  TDirectDrawSurface* MakeSurface(const TLayoutRect& rect);

  TPicture picture_;
  bool initialized_ = false;
  int32_t patternWidth_ = 0, patternHeight_ = 0;
  TColor transparentColor_ = 0;
  std::vector<TPictureCollectionItemPattern> patterns_;
  std::vector<TDirectDrawSurface*> surfaces_;  // owned
  TPatternLayout layout_;
};

// The most pixels all pictures of one collection hold together (four pictures of
// the largest size a picture file may have; the game's collections hold far less).
constexpr int64_t MaxCollectionPixels = 4 * MaxPicturePixels;

class TPictureCollection : public THashCollection {
 public:
  TPictureCollection() = default;
  ~TPictureCollection() override;

  TPictureCollectionItem* Items(int32_t index) const {
    return static_cast<TPictureCollectionItem*>(TCollection::Items(index));
  }
  TPictureCollectionItem* Add() { return new TPictureCollectionItem(this); }

  TCustomDXDraw* DXDraw() const { return dxDraw_; }
  // A display component is linked and initialised.
  bool Initialized() const;
  // Raises EPictureCollectionError "TPictureCollection cannot be initialized" when
  // the display component is missing or not initialised.
  void Initialize(TCustomDXDraw* dxDraw);
  void Finalize();
  void Restore();

  // Replaces the items with those of a .dxg file (a Windows-style or native path).
  // A stream the reader refuses raises EReadError naming the file; the collection
  // is empty then.
  void LoadFromFile(const std::string& fileName);
  void LoadFromStream(TStream& stream, const std::string& name = "stream");

  // Kept with the collection, applied to no palette.
  std::array<uint8_t, 1024> ColorTable{};

 private:
  TCustomDXDraw* dxDraw_ = nullptr;
};
