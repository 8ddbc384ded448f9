#include "components/uiobj.h"

bool TUiClip::SetStrip(int32_t width, int32_t height, uint16_t rows, uint16_t columns) {
  const bool fits = width > 0 && height > 0 && rows >= 1 && columns >= 1 && rows <= 256 && columns <= 256 &&
                    width % columns == 0 && height % rows == 0;
  width_ = fits ? width : 0;
  height_ = fits ? height : 0;
  rows_ = fits ? rows : 0;
  columns_ = fits ? columns : 0;
  Change();
  return fits;
}

TUiPicClip::TUiPicClip(TComponent* owner) : TUiComponent(owner) {
  Clip.OnChange = [this](TObject*) { Change(); };
}

TUiImage::TUiImage(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 30, 30);
  Clip.OnChange = [this](TObject*) { Invalidate(); };
}

void TUiImage::SetCell(uint16_t cell) {
  cell_ = cell;
  Invalidate();
}

void TUiImage::SetClipControl(TUiPicClip* clip) {
  clipControl_ = clip;
  Invalidate();
}

void TUiImage::Invalidate() {
  const TUiClip& clip = ActiveClip();
  if (clip.Empty() || cell_ >= clip.CellCount()) cell_ = 0;
  TControl::Invalidate();
}
