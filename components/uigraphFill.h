#pragma once
// Transparency settings of an image, and how an area is filled: a brush pattern, a
// brush, a bitmap (placed, centred, stretched or tiled), a bitmap from a list, or a
// gradient. TUiFillObject performs the fill.
#include <cstdint>

#include "components/uiclass.h"
#include "components/uigraphGradient.h"
#include "components/uigraphTypes.h"
#include "platform/Graphics.h"

class TUiTransparent : public TUiObject {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  TUiTransparentMode Mode() const { return mode_; }
  void SetMode(TUiTransparentMode value);
  void Assign(const TUiTransparent& source);

 private:
  TColor color_ = clBtnFace;
  TUiTransparentMode mode_ = tpNone;
};

class TUiShapeFill : public TUiObject {
 public:
  TUiShapeFill();
  ~TUiShapeFill() override;
  TUiShapeFill(const TUiShapeFill&) = delete;
  TUiShapeFill& operator=(const TUiShapeFill&) = delete;

  // Changes of the owned bitmaps and of the gradient notify the owner.
  TBitmap& Bitmap() { return bitmap_; }
  void SetBitmap(const TBitmap* value) { bitmap_.Assign(value); }
  TBitmap& ListBitmap() { return listBitmap_; }
  void SetListBitmap(const TBitmap* value) { listBitmap_.Assign(value); }
  TUiGradient& Gradient() { return gradient_; }
  const TUiGradient& Gradient() const { return gradient_; }
  void SetGradient(const TUiGradient& value) { gradient_.Assign(value); }
  TUiFillStyle Style() const { return style_; }
  void SetStyle(TUiFillStyle value);
  TUiTileMode TileMode() const { return tileMode_; }
  void SetTileMode(TUiTileMode value);

  // Whether a fill would draw nothing of its own: sfNone, or a bitmap style without
  // its picture.
  bool IsEmpty() const;
  void Assign(const TUiShapeFill& source);

 protected:
  // The picture of sfBitmap or sfBitmapList.
  TBitmap* Picture() { return style_ == sfBitmapList ? &listBitmap_ : &bitmap_; }

 private:
  TBitmap bitmap_;
  TBitmap listBitmap_;
  TUiGradient gradient_;
  TUiFillStyle style_ = sfBrush;
  TUiTileMode tileMode_ = tmTile;
};

class TUiFillObject : public TUiShapeFill {
 public:
  TUiFillObject();

  // Alignment and offsets place an unscaled bitmap; they notify only where they
  // matter (a bitmap style with tmNone).
  TUiAlignment Alignment() const { return alignment_; }
  void SetAlignment(TUiAlignment value);
  int32_t OffsetX() const { return offset_[0]; }
  int32_t OffsetY() const { return offset_[1]; }
  void SetOffset(int index, int32_t value);
  void SetOffsetX(int32_t value) { SetOffset(0, value); }
  void SetOffsetY(int32_t value) { SetOffset(1, value); }
  const TBrush& Brush() const { return brush_; }
  void SetBrush(const TBrush& value);
  TUiFillOptions Options() const { return options_; }  // bit (1 << TUiFillOption)
  void SetOptions(TUiFillOptions value);

  // Copies everything, alignment and offsets included, with one notification.
  void Assign(const TUiFillObject& source);

  // Fills R; Color is the inner-area and background colour. False when nothing of the
  // fill's own was drawn (sfNone, or a bitmap style without its picture).
  bool Fill(TCanvas* canvas, const platform::RECT& r, TColor color);

 private:
  bool Placed() const { return (Style() == sfBitmap || Style() == sfBitmapList) && TileMode() == tmNone; }
  void FillInner(TCanvas* canvas, const platform::RECT& r, TColor color) const;

  TUiAlignment alignment_ = agTopLeft;
  int32_t offset_[2] = {0, 0};
  TBrush brush_;
  TUiFillOptions options_ = 0x07;
};
