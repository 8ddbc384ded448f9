/*
 * Provides DirectDraw over ordinary memory: surfaces are vectors of 16-bit pixels, filled and
 * copied by the CPU. An IDirectDraw shares its DDrawDevice with the surfaces it makes, and a
 * duplicate surface also shares pixels and write count. Blt, BltFast and Flip ask Usable first and
 * finish with Written, which raises the count and marks the screen for a primary surface. The
 * primary's pixels are the screen source; Flip copies the back buffer into them and presents.
 * Video memory is a counter against a budget, and loss is a flag that stays until Restore.
 */
#include "platform/DDraw.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/KeyedRow.h"
#include "platform/PixelFormat.h"
#include "platform/Present.h"

namespace platform {

// The object may be gone on return, so a caller must not touch it after giving up its last
// reference.
uint32_t RefCounted::Release() {
  const uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

// ---- Shared state ---------------------------------------------------------------------

namespace {

// Hands out a counted reference to what a surface holds: the out slot is cleared
// first, and a lost surface or nothing held gives an error instead.
template <typename T>
HRESULT HandOut(T* held, T** out, bool lost, HRESULT missing) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  // Loss is reported before absence, so a lost surface without a clipper answers
  // DDERR_SURFACELOST.
  if (lost) return DDERR_SURFACELOST;
  if (!held) return missing;
  // This reference belongs to the caller, who has to Release it.
  held->AddRef();
  *out = held;
  return DD_OK;
}

// Plain bookkeeping in bytes: the pixels themselves live in vectors whatever memory a surface
// names.
struct VideoMemory {
  uint32_t total = 64u << 20;
  uint32_t used = 0;
};
VideoMemory& Vram() {
  static VideoMemory v;
  return v;
}

std::vector<DisplayMode>& Modes() {
  static std::vector<DisplayMode> modes{{640, 480, 16}, {800, 600, 16}, {1024, 768, 16}};
  return modes;
}

// Every SurfaceState enters itself here and leaves in its destructor, which lets LoseAllSurfaces
// reach them without owning them.
std::vector<SurfaceState*>& LiveSurfaces() {
  static std::vector<SurfaceState*> live;
  return live;
}

constexpr uint16_t kRestorePattern = 0xF81F;

}  // namespace

// The state that outlives single calls: cooperative level, window and display mode. Surfaces hold
// it by shared_ptr, so it stays valid when the IDirectDraw goes first.
class DDrawDevice {
 public:
  uint32_t cooperativeFlags = 0;
  HWND window = nullptr;
  bool modeSet = false;
  DisplayMode mode{kScreenWidth, kScreenHeight, 16};

  bool Exclusive() const { return (cooperativeFlags & DDSCL_EXCLUSIVE) != 0; }
  // Does nothing unless a mode was set, so it may be called repeatedly. `mode` keeps its old
  // value, which is why readers test modeSet first.
  void RestoreDesktop() {
    if (modeSet) SetScreenMode(false, kScreenWidth, kScreenHeight);
    modeSet = false;
  }
};

uint64_t NextWriteCountStart() {
  static uint64_t blocks = 0;
  // The first block starts at 0x100000000, the second at 0x200000000; their counts stay apart for
  // 2^32 writes.
  return ++blocks << 32;
}

// What a surface object works on. It owns one reference each to its clipper, palette and back
// buffer, and its destructor gives them back together with the device context and the counted
// video memory.
struct SurfaceState {
  std::shared_ptr<DDrawDevice> device;
  std::shared_ptr<std::vector<uint16_t>> pixels;
  // How often the pixels were written, shared by every object over them. Each
  // new block of pixels counts from a start of its own, so that a surface made
  // where an old one was never shows that one's count.
  std::shared_ptr<uint64_t> writes = std::make_shared<uint64_t>(NextWriteCountStart());
  uint32_t width = 0, height = 0, caps = 0;
  uint32_t vramBytes = 0;  // counted against the budget, given back at the end
  bool hasKey = false;
  DDCOLORKEY key;
  IDirectDrawClipper* clipper = nullptr;
  IDirectDrawPalette* palette = nullptr;
  bool locked = false;
  bool lost = false;
  HDC dc = nullptr;
  IDirectDrawSurface* back = nullptr;  // the attached back buffer of a flip chain's front

  SurfaceState() { LiveSurfaces().push_back(this); }
  ~SurfaceState() {
    auto& live = LiveSurfaces();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (dc) DeleteDC(dc);
    if (clipper) clipper->Release();
    if (palette) palette->Release();
    if (back) back->Release();
    // Bounded by `used`, so the unsigned counter cannot wrap below 0.
    Vram().used -= std::min(Vram().used, vramBytes);
    // The screen must let go of the pixels before they are freed. A use count of 1 means no other
    // surface holds this block; the null test covers a state whose pixel allocation failed.
    if (pixels && ScreenSourcePixels() == pixels->data() && pixels.use_count() == 1) SetScreenSource(nullptr, 0, 0);
  }
  uint16_t* Data() { return pixels->data(); }
  bool Primary() const { return (caps & DDSCAPS_PRIMARYSURFACE) != 0; }
  // To be called after each change of the pixels; without it the count stays the same and the
  // screen is not marked.
  void Written() {
    ++*writes;
    if (Primary()) MarkScreenWritten(Data());
  }
  RECT Whole() const { return RECT{0, 0, int32_t(width), int32_t(height)}; }
  // An empty rectangle counts as not contained, so callers may divide by the width and height of
  // one that passes.
  bool Contains(const RECT& r) const {
    return r.left >= 0 && r.top >= 0 && r.right <= int32_t(width) && r.bottom <= int32_t(height) && !r.Empty();
  }
};

// System memory surfaces keep their pictures. The flag alone changes: pixels stay allocated and
// counted until the surface is freed.
void LoseAllSurfaces() {
  for (SurfaceState* s : LiveSurfaces())
    if (s->caps & DDSCAPS_VIDEOMEMORY) s->lost = true;
}

// The budget may drop below what is in use; free memory then reads as 0 and new video memory
// surfaces are refused.
void SetVideoMemoryBudget(uint32_t bytes) { Vram().total = bytes; }

void SetOfferedDisplayModes(std::vector<DisplayMode> modes) {
  const bool has = std::any_of(modes.begin(), modes.end(), [](const DisplayMode& m) {
    return m.width == 800 && m.height == 600 && m.bitCount == 16;
  });
  // 800 x 600 at 16 bits is added when absent, so this mode can be set whatever list is given.
  if (!has) modes.push_back({800, 600, 16});
  Modes() = std::move(modes);
}

std::vector<DisplayMode> OfferedDisplayModes() { return Modes(); }

// ---- Clipper and palette --------------------------------------------------------------

HRESULT IDirectDrawClipper::SetHWnd(uint32_t, HWND window) {
  // Kept for GetHWnd; clipping in Blt does not look at the handle.
  window_ = window;
  return DD_OK;
}

HRESULT IDirectDrawClipper::GetHWnd(HWND* window) {
  if (!window) return DDERR_INVALIDPARAMS;
  *window = window_;
  return DD_OK;
}

HRESULT IDirectDrawPalette::SetEntries(uint32_t, uint32_t start, uint32_t count, const PALETTEENTRY* entries) {
  // Testing start first keeps 256 - start from wrapping. From 250, a count of 6 fits and 7 is
  // refused; start 256 with count 0 passes and copies nothing.
  if (!entries || start > 256 || count > 256 - start) return DDERR_INVALIDPARAMS;
  std::copy(entries, entries + count, entries_ + start);
  return DD_OK;
}

HRESULT IDirectDrawPalette::GetEntries(uint32_t, uint32_t start, uint32_t count, PALETTEENTRY* entries) {
  if (!entries || start > 256 || count > 256 - start) return DDERR_INVALIDPARAMS;
  std::copy(entries_ + start, entries_ + start + count, entries);
  return DD_OK;
}

// ---- Surface --------------------------------------------------------------------------

IDirectDrawSurface::IDirectDrawSurface(std::shared_ptr<SurfaceState> state) : s_(std::move(state)) {}
// Dropping s_ runs the SurfaceState destructor once nothing else holds the state.
IDirectDrawSurface::~IDirectDrawSurface() = default;

uint32_t IDirectDrawSurface::Width() const { return s_->width; }
uint32_t IDirectDrawSurface::Height() const { return s_->height; }
uint32_t IDirectDrawSurface::Caps() const { return s_->caps; }
const uint16_t* IDirectDrawSurface::Pixels() const { return s_->pixels->data(); }

// Two equal results mean no counted write happened in between. The method can be const and still
// raise the count because the count lies behind a pointer.
uint64_t IDirectDrawSurface::Writes() const {
  // Open to writes right now (locked, or a device context out): changed at every look.
  if (s_->locked || s_->dc) ++*s_->writes;
  return *s_->writes;
}

HRESULT IDirectDrawSurface::QueryInterface(Iid iid, void** out) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  // Both interface versions are answered by this same object, with one more reference for the
  // caller.
  if (iid != Iid::IDirectDrawSurface && iid != Iid::IDirectDrawSurface4) return E_NOINTERFACE;
  AddRef();
  *out = this;
  return DD_OK;
}

namespace {

void DescribeFormat(DDPIXELFORMAT& pf, uint32_t bitCount) {
  pf = DDPIXELFORMAT{};
  pf.dwSize = sizeof(DDPIXELFORMAT);
  pf.dwRGBBitCount = bitCount;
  if (bitCount == 8) {
    pf.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
  } else if (bitCount == 16) {
    // The 16-bit masks come from DisplayFormat, the same format GetDC hands to its device context,
    // so both views of the pixels agree.
    const PixelFormat& f = DisplayFormat();
    pf.dwFlags = DDPF_RGB;
    pf.dwRBitMask = f.redMask, pf.dwGBitMask = f.greenMask, pf.dwBBitMask = f.blueMask;
  } else {
    pf.dwFlags = DDPF_RGB;
    pf.dwRBitMask = 0xFF0000, pf.dwGBitMask = 0xFF00, pf.dwBBitMask = 0xFF;
  }
}

void Describe(const SurfaceState& s, DDSURFACEDESC& d) {
  // dwSize belongs to the caller and is carried over the clearing of the struct.
  const uint32_t size = d.dwSize;
  d = DDSURFACEDESC{};
  d.dwSize = size;
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | (s.hasKey ? DDSD_CKSRCBLT : 0) |
              (s.back ? DDSD_BACKBUFFERCOUNT : 0);
  d.dwWidth = s.width;
  d.dwHeight = s.height;
  // The pitch is in bytes, two per pixel: 640 pixels give 1280. Pointer steps elsewhere count in
  // pixels.
  d.lPitch = int32_t(s.width * 2);
  d.dwBackBufferCount = s.back ? 1 : 0;
  d.ddsCaps.dwCaps = s.caps;
  if (s.hasKey) d.ddckCKSrcBlt = s.key;
  DescribeFormat(d.ddpfPixelFormat, 16);
}

// Which of a surface's calls may go on: lost first, then busy with a lock or a DC.
HRESULT Usable(const SurfaceState& s) {
  if (s.lost) return DDERR_SURFACELOST;
  if (s.locked || s.dc) return DDERR_SURFACEBUSY;
  return DD_OK;
}

// The copy kernel shared by Blt and BltFast: `d` is the destination rectangle the whole
// source rectangle `r` maps onto, `clip` the part of `d` to write.
void CopyRect(SurfaceState& dst, const RECT& d, const RECT& clip, const uint16_t* src, int32_t srcPitch, const RECT& r,
              bool keyed, DDCOLORKEY key, bool mirrorLR, bool mirrorUD) {
  const int32_t dw = d.Width(), dh = d.Height(), sw = r.Width(), sh = r.Height();
  uint16_t* out = dst.Data();
  const int32_t pitch = int32_t(dst.width);
  // One unsigned comparison tests both ends of the key range. With low 5 and high 7 the span is 2:
  // 6 - 5 = 1 is keyed out, while 4 - 5 wraps to a huge value and is copied.
  const uint32_t low = key.dwColorSpaceLowValue, span = key.dwColorSpaceHighValue - low;
  // Upside-down copies still count as straight, since rows are picked one by one; only scaling or
  // a left-right mirror needs the column table.
  const bool straight = dw == sw && dh == sh && !mirrorLR;
  std::vector<int32_t> columns;
  if (!straight) {
    columns.resize(std::size_t(clip.Width()));
    for (int32_t x = clip.left; x < clip.right; ++x) {
      // Nearest source column, worked out once for all rows. Two columns stretched to four give 0,
      // 0, 1, 1, and mirrored 1, 1, 0, 0. Measuring from d.left, not clip.left, keeps a clipped
      // copy aligned with the unclipped one; 64 bits hold the product.
      int32_t k = int32_t(int64_t(x - d.left) * sw / dw);
      if (mirrorLR) k = sw - 1 - k;
      columns[std::size_t(x - clip.left)] = r.left + k;
    }
  }
  for (int32_t y = clip.top; y < clip.bottom; ++y) {
    int32_t k = int32_t(int64_t(y - d.top) * sh / dh);
    if (mirrorUD) k = sh - 1 - k;
    const uint16_t* srow = src + std::ptrdiff_t(r.top + k) * srcPitch;
    uint16_t* drow = out + std::ptrdiff_t(y) * pitch;
    if (straight) {
      // The part clipped off at the left is skipped in the source as well.
      const uint16_t* s = srow + r.left + (clip.left - d.left);
      uint16_t* o = drow + clip.left;
      const int32_t n = clip.Width();
      if (!keyed) {
        // A duplicate shares its pixels with its source, so the two rows may overlap, which memcpy
        // does not allow.
        std::memmove(o, s, std::size_t(n) * 2);
      } else {
        CopyKeyedRow(o, s, n, low, span);
      }
      continue;
    }
    for (int32_t x = clip.left; x < clip.right; ++x) {
      const uint16_t v = srow[columns[std::size_t(x - clip.left)]];
      if (keyed && uint32_t(v) - low <= span) continue;
      drow[x] = v;
    }
  }
}

// A copy of a rectangle of a surface, for copies within one surface.
std::vector<uint16_t> Snapshot(SurfaceState& s, const RECT& r) {
  // Rows are packed without gaps, so the copy's pitch is r.Width() and its rectangle starts at 0,
  // 0.
  std::vector<uint16_t> copy(std::size_t(r.Width()) * std::size_t(r.Height()));
  for (int32_t y = r.top; y < r.bottom; ++y)
    std::memcpy(copy.data() + std::size_t(y - r.top) * std::size_t(r.Width()),
                s.Data() + std::size_t(y) * s.width + std::size_t(r.left), std::size_t(r.Width()) * 2);
  return copy;
}

}  // namespace

HRESULT IDirectDrawSurface::GetSurfaceDesc(DDSURFACEDESC* desc) {
  if (!desc) return DDERR_INVALIDPARAMS;
  Describe(*s_, *desc);
  return DD_OK;
}

HRESULT IDirectDrawSurface::Lock(const RECT* rect, DDSURFACEDESC* desc, uint32_t, void*) {
  if (!desc) return DDERR_INVALIDPARAMS;
  // A second lock is refused as busy, as is a lock while a device context is out.
  if (HRESULT hr = Usable(*s_); hr != DD_OK) return hr;
  const RECT r = rect ? *rect : s_->Whole();
  if (!s_->Contains(r)) return DDERR_INVALIDRECT;
  Describe(*s_, *desc);
  desc->dwFlags |= DDSD_LPSURFACE;
  // Points at the rectangle's first pixel while lPitch stays that of the whole surface. On a
  // surface 640 wide, left 10 and top 2 give 2 * 640 + 10 = 1290 pixels in.
  desc->lpSurface = s_->Data() + std::size_t(r.top) * s_->width + std::size_t(r.left);
  s_->locked = true;
  return DD_OK;
}

HRESULT IDirectDrawSurface::Unlock(void*) {
  if (s_->lost) return DDERR_SURFACELOST;
  if (!s_->locked) return DDERR_NOTLOCKED;
  s_->locked = false;
  // Writes through the locked pointer cannot be seen, so every unlock counts as one.
  s_->Written();
  return DD_OK;
}

HRESULT IDirectDrawSurface::Blt(const RECT* destRect, IDirectDrawSurface* source, const RECT* sourceRect,
                                uint32_t flags, const DDBLTFX* fx) {
  SurfaceState& d = *s_;
  if (HRESULT hr = Usable(d); hr != DD_OK) return hr;
  const RECT dr = destRect ? *destRect : d.Whole();
  // CopyRect divides by the destination's width and height, so an empty one must stop here.
  if (dr.Empty()) return DDERR_INVALIDRECT;
  RECT bounds = d.Whole();
  if (d.clipper) {
    // A clipper cuts the copy to its window's client area, which is the whole screen.
    bounds = IntersectRects(bounds, RECT{0, 0, kScreenWidth, kScreenHeight});
  } else if (!d.Contains(dr)) {
    return DDERR_INVALIDRECT;
  }
  // Only the part to write is cut. `dr` stays whole, because the scale is taken from it.
  const RECT clip = IntersectRects(dr, bounds);

  if (flags & DDBLT_COLORFILL) {
    if (!fx) return DDERR_INVALIDPARAMS;
    const uint16_t v = uint16_t(fx->dwFillColor);
    // One row is filled, the others are copies of it (copying is the faster loop).
    uint16_t* first = d.Data() + std::size_t(clip.top) * d.width + std::size_t(clip.left);
    std::fill_n(first, clip.Width(), v);
    for (int32_t y = clip.top + 1; y < clip.bottom; ++y)
      std::memcpy(d.Data() + std::size_t(y) * d.width + std::size_t(clip.left), first, std::size_t(clip.Width()) * 2);
    if (!clip.Empty()) d.Written();
    return DD_OK;
  }
  if (!source) return DDERR_INVALIDPARAMS;
  SurfaceState& s = *source->s_;
  // When a surface is copied onto itself, its state was already checked above as the destination.
  if (source != this)
    if (HRESULT hr = Usable(s); hr != DD_OK) return hr;
  const RECT sr = sourceRect ? *sourceRect : s.Whole();
  if (!s.Contains(sr)) return DDERR_INVALIDRECT;
  // Comes after the source checks: a copy wholly outside the bounds succeeds, but a bad source
  // rectangle is still refused.
  if (clip.Empty()) return DD_OK;

  // The key flag on a source without a key gives a plain copy, not an error.
  const bool keyed = (flags & DDBLT_KEYSRC) && s.hasKey;
  const uint32_t fxBits = (flags & DDBLT_DDFX) && fx ? fx->dwDDFX : 0;
  const bool mirrorLR = fxBits & DDBLTFX_MIRRORLEFTRIGHT, mirrorUD = fxBits & DDBLTFX_MIRRORUPDOWN;
  if (source == this) {
    // Copying in place could read pixels this same copy has already written, so the source is set
    // aside first.
    const std::vector<uint16_t> copy = Snapshot(s, sr);
    CopyRect(d, dr, clip, copy.data(), sr.Width(), RECT{0, 0, sr.Width(), sr.Height()}, keyed, s.key, mirrorLR,
             mirrorUD);
  } else {
    CopyRect(d, dr, clip, s.Data(), int32_t(s.width), sr, keyed, s.key, mirrorLR, mirrorUD);
  }
  d.Written();
  return DD_OK;
}

HRESULT IDirectDrawSurface::BltFast(int32_t x, int32_t y, IDirectDrawSurface* source, const RECT* sourceRect,
                                    uint32_t flags) {
  SurfaceState& d = *s_;
  if (HRESULT hr = Usable(d); hr != DD_OK) return hr;
  // There is no clipping here: the destination must lie wholly inside the surface, and one with a
  // clipper is refused even if the copy would fit.
  if (d.clipper) return DDERR_BLTFASTCANTCLIP;
  if (!source) return DDERR_INVALIDPARAMS;
  SurfaceState& s = *source->s_;
  if (source != this)
    if (HRESULT hr = Usable(s); hr != DD_OK) return hr;
  const RECT sr = sourceRect ? *sourceRect : s.Whole();
  if (!s.Contains(sr)) return DDERR_INVALIDRECT;
  // The destination takes the source's size, so BltFast never scales; the same rectangle also
  // serves as the clip.
  const RECT dr = Bounds(x, y, sr.Width(), sr.Height());
  if (!d.Contains(dr)) return DDERR_INVALIDRECT;
  const bool keyed = (flags & DDBLTFAST_SRCCOLORKEY) && s.hasKey;
  if (source == this) {
    const std::vector<uint16_t> copy = Snapshot(s, sr);
    CopyRect(d, dr, dr, copy.data(), sr.Width(), RECT{0, 0, sr.Width(), sr.Height()}, keyed, s.key, false, false);
  } else {
    CopyRect(d, dr, dr, s.Data(), int32_t(s.width), sr, keyed, s.key, false, false);
  }
  d.Written();
  return DD_OK;
}

HRESULT IDirectDrawSurface::GetDC(HDC* dc) {
  if (!dc) return DDERR_INVALIDPARAMS;
  *dc = nullptr;
  if (s_->lost) return DDERR_SURFACELOST;
  // Asked before the lock, so a second GetDC gets its own error code instead of busy.
  if (s_->dc) return DDERR_DCALREADYCREATED;
  if (s_->locked) return DDERR_SURFACEBUSY;
  // The context draws straight into the surface's pixels, so nothing has to be copied back in
  // ReleaseDC.
  s_->dc = CreateDCOverPixels(s_->Data(), int(s_->width), int(s_->height), int(s_->width * 2), DisplayFormat());
  *dc = s_->dc;
  return DD_OK;
}

HRESULT IDirectDrawSurface::ReleaseDC(HDC dc) {
  // Loss is not tested, so a context can be given back after the surface was lost. Only the one
  // handed out by GetDC is accepted.
  if (!s_->dc || dc != s_->dc) return DDERR_INVALIDPARAMS;
  DeleteDC(s_->dc);
  s_->dc = nullptr;
  s_->Written();
  return DD_OK;
}

HRESULT IDirectDrawSurface::SetColorKey(uint32_t flags, const DDCOLORKEY* key) {
  if (s_->lost) return DDERR_SURFACELOST;
  if (!(flags & DDCKEY_SRCBLT)) return DDERR_INVALIDPARAMS;
  // A null key removes the key; later keyed copies from this surface then copy every pixel.
  s_->hasKey = key != nullptr;
  s_->key = key ? *key : DDCOLORKEY{};
  return DD_OK;
}

HRESULT IDirectDrawSurface::GetColorKey(uint32_t flags, DDCOLORKEY* key) {
  if (!key || !(flags & DDCKEY_SRCBLT)) return DDERR_INVALIDPARAMS;
  if (s_->lost) return DDERR_SURFACELOST;
  if (!s_->hasKey) return DDERR_NOTFOUND;
  *key = s_->key;
  return DD_OK;
}

HRESULT IDirectDrawSurface::SetClipper(IDirectDrawClipper* clipper) {
  if (s_->lost) return DDERR_SURFACELOST;
  // From here on Blt clips to the screen and BltFast refuses this surface as destination. The
  // state's destructor releases whatever is held.
  HoldReference(s_->clipper, clipper);
  return DD_OK;
}

HRESULT IDirectDrawSurface::GetClipper(IDirectDrawClipper** clipper) {
  return HandOut(s_->clipper, clipper, s_->lost, DDERR_NOCLIPPERATTACHED);
}

HRESULT IDirectDrawSurface::SetPalette(IDirectDrawPalette* palette) {
  if (s_->lost) return DDERR_SURFACELOST;
  HoldReference(s_->palette, palette);
  return DD_OK;
}

HRESULT IDirectDrawSurface::GetPalette(IDirectDrawPalette** palette) {
  return HandOut(s_->palette, palette, s_->lost, DDERR_NOTFOUND);
}

HRESULT IDirectDrawSurface::GetAttachedSurface(const DDSCAPS* caps, IDirectDrawSurface** attached) {
  if (!caps) return DDERR_INVALIDPARAMS;
  // The back buffer is the only attachment; asking for other caps finds nothing. The front keeps
  // its own reference besides the one handed out.
  return HandOut((caps->dwCaps & DDSCAPS_BACKBUFFER) ? s_->back : nullptr, attached, s_->lost, DDERR_NOTFOUND);
}

HRESULT IDirectDrawSurface::Flip(IDirectDrawSurface*, uint32_t) {
  // Only the front of a chain has `back` set, so the back buffer itself cannot be flipped.
  if (!s_->back) return DDERR_NOTFLIPPABLE;
  if (HRESULT hr = Usable(*s_); hr != DD_OK) return hr;
  SurfaceState& back = *s_->back->s_;
  // A back buffer still locked or with a device context out holds the flip up, as its picture may
  // be unfinished.
  if (HRESULT hr = Usable(back); hr != DD_OK) return hr;
  // The buffers stay put: the back buffer's picture is copied to the front.
  std::copy(back.pixels->begin(), back.pixels->end(), s_->pixels->begin());
  // The front is marked as written before the pending frame is presented.
  s_->Written();
  PresentPendingFrame();
  return DD_OK;
}

HRESULT IDirectDrawSurface::IsLost() { return s_->lost ? DDERR_SURFACELOST : DD_OK; }

HRESULT IDirectDrawSurface::Restore() {
  auto restore = [](SurfaceState& s) {
    if (!s.lost) return;
    s.lost = false;
    // The old picture does not come back: the caller has to draw it again.
    std::fill(s.pixels->begin(), s.pixels->end(), kRestorePattern);
    s.Written();
  };
  restore(*s_);
  // Restoring the front of a chain also restores its back buffer; each is refilled only if it was
  // itself lost.
  if (s_->back) restore(*s_->back->s_);
  return DD_OK;
}

// ---- DirectDraw -------------------------------------------------------------------------

IDirectDraw::IDirectDraw() : device_(std::make_shared<DDrawDevice>()) {}

IDirectDraw::~IDirectDraw() {
  // Releasing the object gives the desktop back.
  device_->RestoreDesktop();
}

HRESULT IDirectDraw::QueryInterface(Iid iid, void** out) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  if (iid != Iid::IDirectDraw && iid != Iid::IDirectDraw4) return E_NOINTERFACE;
  AddRef();
  *out = this;
  return DD_OK;
}

HRESULT IDirectDraw::GetCaps(DDCAPS* driverCaps, DDCAPS* helCaps) {
  for (DDCAPS* caps : {driverCaps, helCaps}) {
    if (!caps) continue;
    // Both structs get the same figures, each keeping the size its caller set.
    const uint32_t size = caps->dwSize;
    *caps = DDCAPS{};
    caps->dwSize = size;
    caps->dwVidMemTotal = Vram().total;
    caps->dwVidMemFree = Vram().total - std::min(Vram().total, Vram().used);
  }
  return DD_OK;
}

HRESULT IDirectDraw::SetCooperativeLevel(HWND window, uint32_t flags) {
  const bool full = flags & DDSCL_FULLSCREEN, exclusive = flags & DDSCL_EXCLUSIVE;
  // Full screen and exclusive are accepted only together; without them the normal flag is
  // required.
  if (full != exclusive) return DDERR_INVALIDPARAMS;
  if (!full && !(flags & DDSCL_NORMAL)) return DDERR_INVALIDPARAMS;
  // Must run before the new flags are stored, since Exclusive reads the old ones. Leaving
  // exclusive mode gives the desktop back.
  if (!exclusive && device_->Exclusive()) device_->RestoreDesktop();
  device_->cooperativeFlags = flags;
  device_->window = window;
  return DD_OK;
}

HRESULT IDirectDraw::EnumDisplayModes(uint32_t, const DDSURFACEDESC*, void* context, LPDDENUMMODESCALLBACK callback) {
  if (!callback) return DDERR_INVALIDPARAMS;
  // Walks the live list, so the callback must not call SetOfferedDisplayModes, which replaces it.
  for (const DisplayMode& m : Modes()) {
    DDSURFACEDESC d;
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    d.dwWidth = m.width;
    d.dwHeight = m.height;
    d.lPitch = int32_t(m.width * m.bitCount / 8);
    DescribeFormat(d.ddpfPixelFormat, m.bitCount);
    if (callback(&d, context) == DDENUMRET_CANCEL) break;
  }
  return DD_OK;
}

HRESULT IDirectDraw::SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitCount) {
  const auto& modes = Modes();
  // Width, height and depth must all match an offered mode; there is no nearest choice.
  const bool offered = std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& m) {
    return m.width == width && m.height == height && m.bitCount == bitCount;
  });
  if (!offered) return DDERR_INVALIDMODE;
  device_->mode = DisplayMode{width, height, bitCount};
  // A flip chain can be created only after this, and a primary surface takes its size from this
  // mode. One made earlier keeps its size.
  device_->modeSet = true;
  SetScreenMode(true, int(width), int(height));
  return DD_OK;
}

HRESULT IDirectDraw::RestoreDisplayMode() {
  device_->RestoreDesktop();
  return DD_OK;
}

HRESULT IDirectDraw::GetDisplayMode(DDSURFACEDESC* desc) {
  if (!desc) return DDERR_INVALIDPARAMS;
  const uint32_t size = desc->dwSize;
  *desc = DDSURFACEDESC{};
  desc->dwSize = size;
  desc->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
  // Without a set mode the desktop's size is given, not the last mode used.
  const DisplayMode m = device_->modeSet ? device_->mode : DisplayMode{kScreenWidth, kScreenHeight, 16};
  desc->dwWidth = m.width;
  desc->dwHeight = m.height;
  desc->lPitch = int32_t(m.width * m.bitCount / 8);
  DescribeFormat(desc->ddpfPixelFormat, m.bitCount);
  return DD_OK;
}

namespace {

// Makes the state of one surface; null when memory runs out (video or system).
std::shared_ptr<SurfaceState> MakeSurface(const std::shared_ptr<DDrawDevice>& device, uint32_t w, uint32_t h,
                                          uint32_t caps, HRESULT* result) {
  // CreateSurface limits the sides of plain surfaces to 16384; 16384 * 16384 * 2 is 536870912 and
  // fits 32 bits.
  const uint32_t bytes = w * h * 2;
  if (caps & DDSCAPS_VIDEOMEMORY) {
    // The free amount is taken as 0 when the budget lies below what is in use.
    if (bytes > Vram().total - std::min(Vram().total, Vram().used)) {
      *result = DDERR_OUTOFVIDEOMEMORY;
      return nullptr;
    }
  }
  auto s = std::make_shared<SurfaceState>();
  try {
    s->pixels = std::make_shared<std::vector<uint16_t>>(std::size_t(w) * h, uint16_t(0));
  } catch (const std::bad_alloc&) {
    *result = DDERR_OUTOFMEMORY;
    return nullptr;
  }
  s->device = device;
  s->width = w;
  s->height = h;
  s->caps = caps;
  if (caps & DDSCAPS_VIDEOMEMORY) {
    s->vramBytes = bytes;
    // Counted only once the pixels exist, so a failed allocation leaves the budget as it was.
    Vram().used += bytes;
  }
  *result = DD_OK;
  return s;
}

}  // namespace

HRESULT IDirectDraw::CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface, void*) {
  if (!desc || !surface) return DDERR_INVALIDPARAMS;
  *surface = nullptr;
  const uint32_t asked = (desc->dwFlags & DDSD_CAPS) ? desc->ddsCaps.dwCaps : 0;
  // Refusing these caps keeps callers from getting a surface for 3D use.
  if (asked & (DDSCAPS_3DDEVICE | DDSCAPS_ZBUFFER | DDSCAPS_TEXTURE)) return DDERR_INVALIDCAPS;
  HRESULT hr = DD_OK;

  if (asked & DDSCAPS_PRIMARYSURFACE) {
    const bool chain = asked & DDSCAPS_FLIP;
    // A primary surface ignores any size in `desc`: it covers the set mode, or the desktop without
    // one.
    DisplayMode size{kScreenWidth, kScreenHeight, 16};
    if (device_->modeSet) size = device_->mode;
    if (chain) {
      // A chain is a front with exactly one back buffer and must be asked for as complex.
      if (!(asked & DDSCAPS_COMPLEX) || !(desc->dwFlags & DDSD_BACKBUFFERCOUNT) || desc->dwBackBufferCount != 1)
        return DDERR_INVALIDPARAMS;
      // Exclusive level and display mode have to be set before a chain is made.
      if (!device_->Exclusive() || !device_->modeSet) return DDERR_NOEXCLUSIVEMODE;
    }
    const uint32_t caps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY |
                          (chain ? DDSCAPS_FRONTBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX : 0);
    auto front = MakeSurface(device_, size.width, size.height, caps, &hr);
    if (!front) return hr;
    if (chain) {
      auto back = MakeSurface(device_, size.width, size.height,
                              DDSCAPS_BACKBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_VIDEOMEMORY, &hr);
      // Leaving here frees `front`, which returns its share of the video memory.
      if (!back) return hr;
      // The front's state owns this object and releases it in its destructor.
      front->back = new IDirectDrawSurface(std::move(back));
    }
    // Has to happen before `front` is moved into the surface object, which leaves it null.
    SetScreenSource(front->Data(), int(size.width), int(size.height));
    *surface = new IDirectDrawSurface(std::move(front));
    return DD_OK;
  }

  if ((desc->dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
  if (desc->dwWidth < 1 || desc->dwHeight < 1 || desc->dwWidth > 16384 || desc->dwHeight > 16384)
    return DDERR_INVALIDPARAMS;
  // System memory only on request: with neither kind named the surface counts against the video
  // budget and can be lost.
  const uint32_t memory = (asked & DDSCAPS_SYSTEMMEMORY) ? DDSCAPS_SYSTEMMEMORY : DDSCAPS_VIDEOMEMORY;
  const uint32_t caps = (asked & ~(DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY)) | DDSCAPS_OFFSCREENPLAIN | memory;
  auto s = MakeSurface(device_, desc->dwWidth, desc->dwHeight, caps, &hr);
  if (!s) return hr;
  if (desc->dwFlags & DDSD_CKSRCBLT) {
    s->hasKey = true;
    s->key = desc->ddckCKSrcBlt;
  }
  *surface = new IDirectDrawSurface(std::move(s));
  return DD_OK;
}

HRESULT IDirectDraw::CreatePalette(uint32_t caps, const PALETTEENTRY* entries, IDirectDrawPalette** palette, void*) {
  if (!palette) return DDERR_INVALIDPARAMS;
  auto p = new IDirectDrawPalette(caps);
  // Given entries must number 256, as the whole table is copied.
  if (entries) p->SetEntries(0, 0, 256, entries);
  *palette = p;
  return DD_OK;
}

HRESULT IDirectDraw::CreateClipper(uint32_t, IDirectDrawClipper** clipper, void*) {
  if (!clipper) return DDERR_INVALIDPARAMS;
  *clipper = new IDirectDrawClipper;
  return DD_OK;
}

HRESULT IDirectDraw::DuplicateSurface(IDirectDrawSurface* source, IDirectDrawSurface** duplicate) {
  if (!source || !duplicate) return DDERR_INVALIDPARAMS;
  *duplicate = nullptr;
  const SurfaceState& s = *source->s_;
  if (s.lost) return DDERR_SURFACELOST;
  // The screen's own surface cannot be duplicated, nor one that has a back buffer.
  if (s.back || (s.caps & DDSCAPS_PRIMARYSURFACE)) return DDERR_INVALIDPARAMS;
  // vramBytes stays 0, so the shared pixels are counted once. Lock, device context, clipper,
  // palette and loss belong to each object alone.
  auto d = std::make_shared<SurfaceState>();
  d->device = device_;
  d->pixels = s.pixels;  // the same pixels, seen through a second object
  d->writes = s.writes;
  d->width = s.width;
  d->height = s.height;
  d->caps = s.caps;
  d->hasKey = s.hasKey;
  d->key = s.key;
  *duplicate = new IDirectDrawSurface(std::move(d));
  return DD_OK;
}

// Returns at once, so a loop that waits here is not slowed to the screen's rate.
HRESULT IDirectDraw::WaitForVerticalBlank(uint32_t, void*) { return DD_OK; }

HRESULT DirectDrawCreate(const GUID* guid, IDirectDraw** out, void*) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  // Only the default device, named by a null GUID, can be opened.
  if (guid) return DDERR_INVALIDPARAMS;
  *out = new IDirectDraw;
  return DD_OK;
}

HRESULT DirectDrawEnumerateA(LPDDENUMCALLBACKA callback, void* context) {
  if (!callback) return DDERR_INVALIDPARAMS;
  // The one device is reported with a null GUID, the value DirectDrawCreate accepts. Its answer is
  // ignored, as nothing follows.
  callback(nullptr, "Primary Display Driver", "display", context);
  return DD_OK;
}

}  // namespace platform
