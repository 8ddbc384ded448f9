#pragma once
// The image list: a non-visual component that owns a picture collection and keeps
// it in step with a display component (surfaces made when the display initialises,
// rebuilt when it is restored, freed when it finalises or goes).
#include "graphics/dx/DXPictureCollection.h"

class TCustomDXImageList {
 public:
  TCustomDXImageList() = default;
  virtual ~TCustomDXImageList();
  TCustomDXImageList(const TCustomDXImageList&) = delete;
  TCustomDXImageList& operator=(const TCustomDXImageList&) = delete;

  TCustomDXDraw* DXDraw() const { return dxDraw_; }
  // Leaves the old display component's receivers and joins the new one's.
  void SetDXDraw(TCustomDXDraw* value);
  TPictureCollection& Items() { return items_; }
  const TPictureCollection& Items() const { return items_; }

 private:
  TCustomDXDraw* dxDraw_ = nullptr;
  TPictureCollection items_;
};

class TDXImageList : public TCustomDXImageList {};
