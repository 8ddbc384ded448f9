#pragma once
// The full-screen display mode the display component asks for, how strictly it must
// be met, and the modes the display offers.
#include <cstdint>
#include <vector>

#include "platform/DDraw.h"

class TCustomDXDraw;

class TDirectDrawDisplayMode {
 public:
  explicit TDirectDrawDisplayMode(const platform::DDSURFACEDESC& desc) : SurfaceDesc(desc) {}
  int32_t Width() const { return static_cast<int32_t>(SurfaceDesc.dwWidth); }
  int32_t Height() const { return static_cast<int32_t>(SurfaceDesc.dwHeight); }
  int32_t BitCount() const { return static_cast<int32_t>(SurfaceDesc.ddpfPixelFormat.dwRGBBitCount); }
  platform::DDSURFACEDESC SurfaceDesc;
};

class TDirectDrawDisplay {
 public:
  explicit TDirectDrawDisplay(TCustomDXDraw* dxDraw) : dxDraw_(dxDraw) {}

  // Copies the request and the flags, not the mode list.
  void Assign(const TDirectDrawDisplay& source);

  int32_t BitCount() const { return bitCount_; }
  // Only 8, 16, 24 or 32; anything else raises EDirectDrawError and keeps the old value.
  void SetBitCount(int32_t value);
  int32_t Width() const { return width_; }
  void SetWidth(int32_t value) { width_ = value; }
  int32_t Height() const { return height_; }
  void SetHeight(int32_t value) { height_ = value; }
  bool FixedBitCount = true;
  bool FixedRatio = true;
  bool FixedSize = false;

  // The offered modes, asked for on first use.
  int32_t Count();
  const TDirectDrawDisplayMode& Modes(int32_t index);
  void ClearModes() { modes_.clear(); }
  int32_t IndexOf(int32_t width, int32_t height, int32_t bitCount);

  // Sets the mode through the component's DirectDraw object and takes its values.
  bool SetDisplayMode(int32_t width, int32_t height, int32_t bitCount);
  // The mode, or the best acceptable substitute the flags allow.
  bool DynSetSize(int32_t width, int32_t height, int32_t bitCount);

 private:
  void Enumerate();
  bool Search(int32_t width, int32_t height, int32_t bitCount, bool ratio);

  TCustomDXDraw* dxDraw_;
  int32_t bitCount_ = 8;
  int32_t width_ = 640;
  int32_t height_ = 480;
  std::vector<TDirectDrawDisplayMode> modes_;
};
