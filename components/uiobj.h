#pragma once
// Image strips, the cell image control and the panel.
//
// A strip is one picture cut into Rows x Columns equal cells, numbered row by
// row. Until the picture itself is loaded a strip can be given its size alone,
// so that a window built without pictures (headless runs, tests) still knows
// how many cells each image has.
#include <cstdint>
#include <string>

#include "components/Controls.h"

class TUiClip : public TUiObject {
 public:
  int32_t BitmapWidth() const { return width_; }
  int32_t BitmapHeight() const { return height_; }
  uint16_t Rows() const { return rows_; }
  uint16_t Columns() const { return columns_; }
  // Sets picture size and grid together; a grid that does not divide the picture
  // (or an empty picture) leaves the strip empty. False when it was refused.
  bool SetStrip(int32_t width, int32_t height, uint16_t rows, uint16_t columns);
  bool Empty() const { return rows_ == 0 || columns_ == 0; }
  uint16_t CellCount() const { return static_cast<uint16_t>(rows_ * columns_); }
  int32_t CellWidth() const { return columns_ == 0 ? 0 : width_ / columns_; }
  int32_t CellHeight() const { return rows_ == 0 ? 0 : height_ / rows_; }

 private:
  int32_t width_ = 0, height_ = 0;
  uint16_t rows_ = 0, columns_ = 0;
};

// A strip held once on a form and shared by many images.
class TUiPicClip : public TUiComponent {
 public:
  explicit TUiPicClip(TComponent* owner = nullptr);
  TUiClip Clip;
};

enum TUiBitmapStyle : uint8_t { sbNone = 0, sbAutosize = 1, sbCenter = 2, sbStretch = 3, sbTile = 4 };

class TUiImage : public TControl {
 public:
  explicit TUiImage(TComponent* owner = nullptr);

  // Every write asks for a repaint, also when the value is the same; a cell the
  // strip does not have (or any cell of an empty strip) becomes 0.
  uint16_t Cell() const { return cell_; }
  void SetCell(uint16_t cell);

  TUiClip Clip;
  TUiPicClip* ClipControl() const { return clipControl_; }
  void SetClipControl(TUiPicClip* clip);
  const TUiClip& ActiveClip() const { return clipControl_ != nullptr ? clipControl_->Clip : Clip; }
  TUiBitmapStyle Style = sbNone;

  void Invalidate() override;

 private:
  uint16_t cell_ = 0;
  TUiPicClip* clipControl_ = nullptr;
};

class TUiPanel : public TWinControl {
 public:
  using TWinControl::TWinControl;
};
