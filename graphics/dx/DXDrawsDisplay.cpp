/*
 * Picks a full-screen display mode and sets it through the component's DirectDraw object.
 * DynSetSize tries the exact mode, then Search with the width-to-height ratio held if FixedRatio
 * is set, then Search without it. Searching walks a mode list that is filled on first need and
 * kept until ClearModes. Both ways end in SetDisplayMode, which takes over the new values only on
 * success, so a refused mode leaves the stored request unchanged.
 */
#include "graphics/dx/DXDrawsDisplay.h"

#include <climits>

#include "graphics/dx/DXConsts.h"
#include "graphics/dx/DXDraws.h"
#include "graphics/dx/DXDrawsComponent.h"

using namespace platform;

namespace {

bool ValidBitCount(int32_t v) { return v == 8 || v == 16 || v == 24 || v == 32; }

}  // namespace

void TDirectDrawDisplay::Assign(const TDirectDrawDisplay& source) {
  bitCount_ = source.bitCount_;
  height_ = source.height_;
  width_ = source.width_;
  FixedBitCount = source.FixedBitCount;
  FixedRatio = source.FixedRatio;
  FixedSize = source.FixedSize;
}

void TDirectDrawDisplay::SetBitCount(int32_t value) {
  if (!ValidBitCount(value)) throw EDirectDrawError(MsgBadDisplayBitCount);
  bitCount_ = value;
}

void TDirectDrawDisplay::Enumerate() {
  // Cleared before the DirectDraw check, so without that object the list stays empty and the next
  // Count or Modes call asks again.
  modes_.clear();
  TDirectDraw* dd = dxDraw_ ? dxDraw_->DDraw() : nullptr;
  if (!dd) return;
  auto callback = [](DDSURFACEDESC* desc, void* context) -> HRESULT {
    static_cast<std::vector<TDirectDrawDisplayMode>*>(context)->emplace_back(*desc);
    return DDENUMRET_OK;
  };
  dd->DirectDrawInterface()->EnumDisplayModes(0, nullptr, &modes_, callback);
}

int32_t TDirectDrawDisplay::Count() {
  if (modes_.empty()) Enumerate();
  return static_cast<int32_t>(modes_.size());
}

const TDirectDrawDisplayMode& TDirectDrawDisplay::Modes(int32_t index) {
  if (modes_.empty()) Enumerate();
  return modes_.at(static_cast<size_t>(index));
}

int32_t TDirectDrawDisplay::IndexOf(int32_t width, int32_t height, int32_t bitCount) {
  for (int32_t i = 0; i < Count(); ++i) {
    const TDirectDrawDisplayMode& m = modes_[static_cast<size_t>(i)];
    if (m.Width() == width && m.Height() == height && m.BitCount() == bitCount) return i;
  }
  return -1;
}

bool TDirectDrawDisplay::SetDisplayMode(int32_t width, int32_t height, int32_t bitCount) {
  TDirectDraw* dd = dxDraw_ ? dxDraw_->DDraw() : nullptr;
  if (!dd) return false;
  dd->SetResultCode(dd->DirectDrawInterface()->SetDisplayMode(
      static_cast<uint32_t>(width), static_cast<uint32_t>(height), static_cast<uint32_t>(bitCount)));
  if (dd->ResultCode() != DD_OK) return false;
  width_ = width;
  height_ = height;
  bitCount_ = bitCount;
  return true;
}

bool TDirectDrawDisplay::Search(int32_t width, int32_t height, int32_t bitCount, bool ratio) {
  int32_t bestWidth = INT_MAX, bestHeight = INT_MAX, bestDepth = 0;
  bool found = false;
  const long double wanted = static_cast<long double>(width) / height;
  for (int32_t i = 0; i < Count(); ++i) {
    const TDirectDrawDisplayMode& m = modes_[static_cast<size_t>(i)];
    const int32_t w = m.Width(), h = m.Height(), d = m.BitCount();
    // Equal sizes pass, so a later mode of the same size replaces the depth found before. For
    // 700x500, 800x600 displaces 1024x768.
    if (w > bestWidth || h > bestHeight) continue;
    if (ratio && (h == 0 || static_cast<long double>(w) / h != wanted)) continue;
    if (FixedSize ? (w != width || h != height) : (w < width || h < height)) continue;
    // With FixedBitCount off, depths above 8 stand in for one another: 16 may answer a request for
    // 32, but 8 never answers 16.
    if (FixedBitCount ? d != bitCount : !((d >= 9 && bitCount >= 9) || d >= bitCount)) continue;
    bestWidth = w;
    bestHeight = h;
    bestDepth = d;
    found = true;
  }
  if (!found) return false;
  // The walk may end on another depth of the winning size: asked for 16 with 800x600 listed at 16
  // then 32, it holds 32 and returns to 16 here.
  if (bestDepth != bitCount && IndexOf(bestWidth, bestHeight, bitCount) >= 0) bestDepth = bitCount;
  return SetDisplayMode(bestWidth, bestHeight, bestDepth);
}

bool TDirectDrawDisplay::DynSetSize(int32_t width, int32_t height, int32_t bitCount) {
  if (width < 1 || height < 1 || !ValidBitCount(bitCount)) return false;
  if (SetDisplayMode(width, height, bitCount)) return true;
  if (FixedRatio && Search(width, height, bitCount, true)) return true;
  return Search(width, height, bitCount, false);
}
