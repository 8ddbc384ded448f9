#pragma once
// Image strips, the cell image control and the panel.
//
// A strip is one picture cut into Rows x Columns equal cells, numbered row by
// row. Until the picture itself is loaded a strip can be given its size alone
// (SetStrip), so that a window built without pictures (headless runs, tests) still
// knows how many cells each image has; such a strip draws nothing.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "components/uictrl.h"
#include "components/uigraphFill.h"
#include "components/uigraphGradient.h"

// A strip refused a grid, a cell, a rectangle or a stream.
class EUiClipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TUiClip : public TUiObject {
 public:
  TUiClip();
  ~TUiClip() override;
  TUiClip(const TUiClip&) = delete;
  TUiClip& operator=(const TUiClip&) = delete;

  // The whole picture. Any change of it (a load, an assignment) resets the grid to
  // 1 x 1 (0 x 0 for an empty picture) and notifies.
  TBitmap& Bitmap() { return *bitmap_; }
  const TBitmap& Bitmap() const { return *bitmap_; }
  void SetBitmap(const TBitmap* value);
  // The picture's size, or the size given alone.
  int32_t BitmapWidth() const { return bitmap_->Empty() ? declaredWidth_ : bitmap_->Width(); }
  int32_t BitmapHeight() const { return bitmap_->Empty() ? declaredHeight_ : bitmap_->Height(); }
  bool HasPicture() const { return !bitmap_->Empty(); }

  uint16_t Rows() const { return rows_; }
  uint16_t Columns() const { return columns_; }
  // Ignored without a picture, for 0 and for the current value; a value that does
  // not divide the picture raises EUiClipError and changes nothing.
  void SetRows(uint16_t value);
  void SetColumns(uint16_t value);
  // Sets picture size and grid together, without a picture; a grid that does not
  // divide the size (or an empty size) leaves the strip empty. False when refused.
  bool SetStrip(int32_t width, int32_t height, uint16_t rows, uint16_t columns);
  // No grid: neither a picture nor a size given alone.
  bool Empty() const { return rows_ == 0 || columns_ == 0; }
  bool IsEmpty() const { return Empty(); }
  int32_t CellCount() const { return int32_t(rows_) * int32_t(columns_); }
  int32_t CellWidth() const { return columns_ == 0 ? 0 : BitmapWidth() / columns_; }
  int32_t CellHeight() const { return rows_ == 0 ? 0 : BitmapHeight() / rows_; }

  // The cell's picture (the one work bitmap, overwritten by the next call). Raises
  // EUiClipError without a picture or for a cell outside the grid.
  TBitmap* GetCell(int32_t column, int32_t row);
  TBitmap* GetCellByIndex(int32_t index);
  TBitmap* CopyRectToCell(const platform::RECT& rect);
  // The last cell taken, null when there is none.
  TBitmap* CellBitmapOrNil();

  // Grid back to 1 x 1 (0 x 0 without a picture); the cell picture is dropped.
  void ResetGrid();
  // No picture, no grid; listeners are told.
  void Clear();
  void Assign(const TUiClip& source);

  // The strip stream: "PCP11" (a length byte and five characters), Rows and Columns
  // (16 bits each), then the picture as a BMP file. "PCP10" streams keep the same
  // fields at offset 256. A bad signature, a short stream or a grid that does not
  // fit the picture raises EUiClipError and leaves the strip cleared.
  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;

 private:
  void CheckNotEmpty() const;
  void BitmapChanged();
  void NewBitmap();
  void SetGrid(uint16_t& field, uint16_t value, int32_t size, const char* name);

  std::unique_ptr<TBitmap> bitmap_;
  std::unique_ptr<TBitmap> cellBitmap_;
  uint16_t rows_ = 0, columns_ = 0;
  int32_t declaredWidth_ = 0, declaredHeight_ = 0;
};

// A strip held once on a form and shared by many images. A change is told to every
// control of the owner (control message 45155 with the strip component).
class TUiPicClip : public TUiComponent {
 public:
  explicit TUiPicClip(TComponent* owner = nullptr);
  ~TUiPicClip() override;
  TUiClip Clip;
  void SetClip(const TUiClip& value);
  TNotifyEvent OnClipChange;  // called first on every change
  void Change() override;
};

enum TUiBitmapStyle : uint8_t { sbNone = 0, sbAutosize = 1, sbCenter = 2, sbStretch = 3, sbTile = 4 };

class TUiCustomImage : public TUiGraphicControl {
 public:
  explicit TUiCustomImage(TComponent* owner = nullptr);
  ~TUiCustomImage() override;
  TUiBitmapStyle Style() const { return style_; }
  void SetStyle(TUiBitmapStyle value);
  TUiTransparent Transparent;
  void Loaded() override;

 protected:
  virtual void TransparentChanged();
  virtual void ClipComponentChanged(TComponent* sender) { (void)sender; }
  // Draws the picture into R by Style and the transparency mode.
  void DrawBitmap(TBitmap* picture, platform::RECT r);
  intptr_t Perform(uint32_t msg, uintptr_t wParam, intptr_t lParam) override;

 private:
  void SetOpaqueByMode();

  TUiBitmapStyle style_ = sbNone;
};

class TUiImage : public TUiCustomImage {
 public:
  explicit TUiImage(TComponent* owner = nullptr);
  ~TUiImage() override;

  // Every write asks for a repaint, also when the value is the same; a cell the
  // strip does not have (or any cell of an empty strip) becomes 0.
  uint16_t Cell() const { return cell_; }
  void SetCell(uint16_t cell);

  TUiClip Clip;
  void SetClip(const TUiClip& value);
  TUiPicClip* ClipControl() const { return clipControl_; }
  void SetClipControl(TUiPicClip* clip);
  // The shared strip when it has a grid, else the image's own.
  const TUiClip& ActiveClip() const { return *activeClip_; }

  bool IsEmpty() const override { return activeClip_ == nullptr || activeClip_->IsEmpty(); }
  // Without a picture the image is a place to click on over what lies under it.
  bool ShowsNothing() const override { return activeClip_ == nullptr || !activeClip_->HasPicture(); }
  void Refresh(TObject* sender) override;
  void Loaded() override;

 protected:
  void Paint() override;
  void ClipComponentChanged(TComponent* sender) override;
  void Notification(TComponent* component, bool removing) override;

 private:
  void UpdateActiveClip();

  uint16_t cell_ = 0;
  TUiPicClip* clipControl_ = nullptr;
  TUiClip* activeClip_ = nullptr;
};

// What fills a panel behind its caption.
enum class TUiBackmode : uint8_t { tmNone, tmCenter, tmGradient, tmTile, tmStretch };

class TUiPanel : public TUiCustomExtPanel {
 public:
  explicit TUiPanel(TComponent* owner = nullptr);
  ~TUiPanel() override;
  TUiBackmode Background() const { return background_; }
  void SetBackground(TUiBackmode value);
  TBitmap Bitmap;
  void SetBitmap(const TBitmap* value);
  TUiGradient Gradient;
  platform::HPALETTE GetPalette() const;

 protected:
  void Paint() override;

 private:
  TUiBackmode background_ = TUiBackmode::tmNone;
};
