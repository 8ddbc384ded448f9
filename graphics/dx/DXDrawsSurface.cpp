// TDirectDrawSurface: creation, copies, fills, locking, pixels and loading.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "graphics/dx/DIB.h"
#include "graphics/dx/DXConsts.h"
#include "graphics/dx/DXDraws.h"
#include "graphics/dx/DXRenderLock.h"
#include "platform/Format.h"

using namespace platform;

// The surface enters itself in the DirectDraw object's list as a plain pointer and leaves it in
// the destructor, so dd must not be null and must outlive the surface.
TDirectDrawSurface::TDirectDrawSurface(TDirectDraw* dd) : dd_(dd) { dd_->surfaces_.push_back(this); }

TDirectDrawSurface::~TDirectDrawSurface() {
  // The canvas goes first, while the interface it draws through is still held.
  canvas_.reset();
  SetSurfaceInterface(nullptr);
  auto& list = dd_->surfaces_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Raises instead of returning null, and adds no reference: the pointer is good only as long as
// this object keeps the surface.
IDirectDrawSurface* TDirectDrawSurface::GetSurfaceInterface() const {
  if (!surface_) throw EDirectDrawSurfaceError(Format(MsgNotMade, "IDirectDrawSurface"));
  return surface_;
}

IDirectDrawSurface4* TDirectDrawSurface::GetSurface4Interface() const {
  if (!surface_) throw EDirectDrawSurfaceError(Format(MsgNotMade, "IDirectDrawSurface4"));
  return surface_;
}

// If the query for the newer interface fails, s4 stays null and the call drops the current
// surface. The reference gained by the query is given back once the pointer has been stored.
void TDirectDrawSurface::SetSurfaceInterface(IDirectDrawSurface* value) {
  IDirectDrawSurface4* s4 = nullptr;
  if (value) {
    void* p = nullptr;
    if (value->QueryInterface(Iid::IDirectDrawSurface4, &p) == DD_OK) s4 = static_cast<IDirectDrawSurface4*>(p);
  }
  SetSurface4Interface(s4);
  if (s4) s4->Release();
}

void TDirectDrawSurface::SetSurface4Interface(IDirectDrawSurface4* value) {
  // A device context belongs to the surface it was taken from, so it is returned before that
  // surface is replaced.
  if (canvas_) canvas_->ReleaseDC();
  HoldReference(surface_, value);
  // What is known of the old surface is reset and read again from the new one, so hasClipper_ and
  // SurfaceDesc describe the surface now held.
  hasClipper_ = false;
  SurfaceDesc = DDSURFACEDESC{};
  if (!surface_) return;
  IDirectDrawClipper* clipper = nullptr;
  if (surface_->GetClipper(&clipper) == DD_OK && clipper) {
    hasClipper_ = true;
    clipper->Release();
  }
  // DirectDraw checks dwSize on entry, so it must be set before the description is asked for.
  SurfaceDesc.dwSize = 108;
  surface_->GetSurfaceDesc(&SurfaceDesc);
  // No 3D device exists, so no surface is a texture; asked for all the same.
  void* texture = nullptr;
  if (surface_->QueryInterface(Iid::IDirect3DTexture2, &texture) == DD_OK && texture)
    static_cast<IDirectDrawSurface*>(texture)->Release();
}

bool TDirectDrawSurface::CreateSurface(DDSURFACEDESC& desc) {
  // The old surface goes before the new one is tried, so a failure leaves this object without a
  // surface.
  DropSurface();
  IDirectDrawSurface* made = nullptr;
  SetResultCode(dd_->DirectDrawInterface()->CreateSurface(&desc, &made, nullptr));
  if (ResultCode() != DD_OK) return false;
  SetSurfaceInterface(made);
  // Gives back the reference from creation; the object keeps the one taken while storing the
  // interface.
  made->Release();
  // A new surface starts with raw pixel value 0 as its transparent colour, so callers set another
  // key after creation, not before.
  SetTransparentColor(0);
  return true;
}

// Sizes below 1 drop the surface without an error. Otherwise the surface is always made anew, even
// at the same size, so its pixels and colour key are lost.
void TDirectDrawSurface::SetSize(int32_t width, int32_t height) {
  if (width < 1 || height < 1) {
    DropSurface();
    return;
  }
  DDSURFACEDESC desc;
  desc.dwSize = 108;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (SystemMemory ? DDSCAPS_SYSTEMMEMORY : 0);
  desc.dwHeight = static_cast<uint32_t>(height);
  desc.dwWidth = static_cast<uint32_t>(width);
  if (CreateSurface(desc)) return;
  if (!SystemMemory) {
    // When the first try fails, the same surface is asked for in system memory. Success is
    // remembered in SystemMemory, so later SetSize calls go straight there.
    desc.ddsCaps.dwCaps = (desc.ddsCaps.dwCaps & ~DDSCAPS_VIDEOMEMORY) | DDSCAPS_SYSTEMMEMORY;
    if (CreateSurface(desc)) {
      SystemMemory = true;
      return;
    }
  }
  throw EDirectDrawSurfaceError(Format(MsgCannotMake, NounSurface));
}

TDirectDrawSurfaceCanvas* TDirectDrawSurface::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TDirectDrawSurfaceCanvas>(this);
  return canvas_.get();
}

bool TDirectDrawSurface::Blt(const RECT* destRect, TDirectDrawSurface* source, const RECT* sourceRect, uint32_t flags,
                             const DDBLTFX& fx) {
  // Without a surface the result code is left as it was; a false return alone does not mean that
  // ResultCode() describes this call.
  if (!surface_) return false;
  SetResultCode(surface_->Blt(destRect, source ? source->surface_ : nullptr, sourceRect, flags, &fx));
  return ResultCode() == DD_OK;
}

bool TDirectDrawSurface::BltFast(int32_t x, int32_t y, TDirectDrawSurface* source, const RECT* sourceRect,
                                 uint32_t flags) {
  if (!surface_) return false;
  SetResultCode(surface_->BltFast(x, y, source ? source->surface_ : nullptr, sourceRect, flags));
  return ResultCode() == DD_OK;
}

namespace {

// Moves a rectangle's low edge up to its bound, and the partner's edge alike.
void RaiseEdge(int32_t& edge, int32_t bound, int32_t& partner) {
  // With edge -5, bound 0 and partner 20, the edge becomes 0 and the partner 25.
  if (edge < bound) {
    partner += bound - edge;
    edge = bound;
  }
}

// Moves a high edge down to its bound, and the partner's edge alike.
void LowerEdge(int32_t& edge, int32_t bound, int32_t& partner) {
  if (edge > bound) {
    partner -= edge - bound;
    edge = bound;
  }
}

}  // namespace

// Clips an unscaled copy on both sides at once: what is cut from one rectangle is cut from the
// other, so equal sizes stay equal. A destination of -10..90 against bounds starting at 0, with
// source 0..100, becomes 0..90 and 10..100. Low edges only move up and high edges only down, so a
// later step cannot undo an earlier bound. False means that nothing is left to copy; the
// rectangles have been changed even then.
bool ClipRectPair(RECT& d, RECT& s, const RECT& db, const RECT& sb) {
  RaiseEdge(d.left, db.left, s.left);
  RaiseEdge(d.top, db.top, s.top);
  RaiseEdge(s.left, sb.left, d.left);
  RaiseEdge(s.top, sb.top, d.top);
  LowerEdge(d.right, db.right, s.right);
  LowerEdge(d.bottom, db.bottom, s.bottom);
  LowerEdge(s.right, sb.right, d.right);
  LowerEdge(s.bottom, sb.bottom, d.bottom);
  return d.left < d.right && d.top < d.bottom && s.left < s.right && s.top < s.bottom;
}

void TDirectDrawSurface::Draw(int32_t x, int32_t y, RECT sourceRect, TDirectDrawSurface* source, bool transparent) {
  if (!source || x >= Width() || y >= Height()) return;
  const int t = transparent ? 1 : 0;
  DDBLTFX fx;
  fx.dwSize = 100;

  // A source rectangle with reversed edges asks for a mirrored picture: left > right flips it
  // sideways, top > bottom upside down.
  if (sourceRect.left > sourceRect.right || sourceRect.top > sourceRect.bottom) {
    if (std::abs(sourceRect.left - sourceRect.right) + x <= 0 || std::abs(sourceRect.top - sourceRect.bottom) + y <= 0)
      return;
    uint32_t mirror = 0;
    if (sourceRect.left > sourceRect.right) {
      // The edges are put in order so that width and height are positive; the flip lives on in the
      // mirror flags alone.
      std::swap(sourceRect.left, sourceRect.right);
      mirror |= DDBLTFX_MIRRORLEFTRIGHT;
    }
    if (sourceRect.top > sourceRect.bottom) {
      std::swap(sourceRect.top, sourceRect.bottom);
      mirror |= DDBLTFX_MIRRORUPDOWN;
    }
    // The blitter mirrors within the source rectangle, so the cut is made where the
    // mirrored picture lies: in the source's mirror image, and mapped back after.
    auto mapMirrored = [&] {
      // Applying the mapping twice gives the rectangle back. In a source 100 wide, 10..30 maps to
      // 70..90; drawn at x = -5, clipping leaves 75..90, which maps back to 10..25, the columns
      // still visible once flipped.
      if (mirror & DDBLTFX_MIRRORLEFTRIGHT) {
        const int32_t left = sourceRect.left;
        sourceRect.left = source->Width() - sourceRect.right;
        sourceRect.right = source->Width() - left;
      }
      if (mirror & DDBLTFX_MIRRORUPDOWN) {
        const int32_t top = sourceRect.top;
        sourceRect.top = source->Height() - sourceRect.bottom;
        sourceRect.bottom = source->Height() - top;
      }
    };
    RECT destRect = Bounds(x, y, sourceRect.Width(), sourceRect.Height());
    mapMirrored();
    if (!ClipRectPair(destRect, sourceRect, ClientRect(), source->ClientRect())) return;
    mapMirrored();
    fx.dwDDFX = mirror;
    Blt(&destRect, source, &sourceRect, BltFlags[t] | DDBLT_DDFX, fx);
    return;
  }

  RECT destRect = Bounds(x, y, sourceRect.Width(), sourceRect.Height());
  if (!ClipRectPair(destRect, sourceRect, ClientRect(), source->ClientRect())) return;
  // BltFast cannot work with a clipper attached, so a clipped surface goes through Blt.
  if (hasClipper_) {
    Blt(&destRect, source, &sourceRect, BltFlags[t], fx);
    return;
  }
  if (BltFast(destRect.left, destRect.top, source, &sourceRect, BltFastFlags[t])) return;
  // A clipper can be attached without hasClipper_ knowing of it. This error reveals that: the flag
  // is corrected for later calls and the picture is drawn through Blt. After other errors nothing
  // is drawn, and the code stays in ResultCode().
  if (ResultCode() == DDERR_BLTFASTCANTCLIP) {
    IDirectDrawClipper* clipper = nullptr;
    if (surface_->GetClipper(&clipper) == DD_OK && clipper) {
      hasClipper_ = true;
      clipper->Release();
    }
    Blt(&destRect, source, &sourceRect, BltFlags[t], fx);
  }
}

void TDirectDrawSurface::DrawAlpha(const RECT& destRect, const RECT& sourceRect, TDirectDrawSurface* source,
                                   bool transparent, int32_t alpha) {
  // An alpha below 1 would leave the destination as it is, so no lock is taken.
  if (!source || Width() == 0 || Height() == 0 || source->Width() == 0 || source->Height() == 0 || alpha < 1) return;
  RenderSurface dest{}, src{};
  if (!LockRenderSurface(surface_, dest)) return;
  DDSURFACEDESC sourceDesc;
  if (!LockRenderSurfaceDesc(source->surface_, sourceDesc, src)) {
    // The source cannot be locked (lost, busy, or this very surface): give the
    // destination back and draw nothing.
    UnlockRenderSurface(surface_, dest);
    return;
  }
  // Palette indices cannot be mixed, so an indexed destination gets a plain copy whatever the
  // alpha, as does 255 or more. An alpha of 128 on a true-colour surface mixes.
  const uint32_t blend = (dest.ColorType == ColorTypeIndexed || alpha >= 255) ? BlendFirst : BlendAlphaMix;
  DrawRectBlendStretched(dest, RenderRect{destRect.left, destRect.top, destRect.right, destRect.bottom}, src,
                         RenderRect{sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom},
                         sourceDesc.ddckCKSrcBlt.dwColorSpaceLowValue, transparent,
                         static_cast<uint32_t>(std::min(alpha, 255)), blend);
  // Both locks are given back, in the reverse of the order they were taken.
  UnlockRenderSurface(source->surface_, src);
  UnlockRenderSurface(surface_, dest);
}

// devColor is a raw pixel value in the surface's own format, such as ColorMatch returns. The null
// rectangle covers the whole surface.
bool TDirectDrawSurface::Fill(uint32_t devColor) {
  DDBLTFX fx;
  fx.dwSize = 100;
  fx.dwFillColor = devColor;
  return Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, fx);
}

// The caller sets desc.dwSize first and calls Unlock after a successful lock. DDLOCK_WAIT makes
// the call wait while the surface is busy drawing.
bool TDirectDrawSurface::Lock(const RECT* rect, DDSURFACEDESC& desc) {
  if (!surface_) return false;
  SetResultCode(surface_->Lock(rect, &desc, DDLOCK_WAIT, nullptr));
  return ResultCode() == DD_OK;
}

void TDirectDrawSurface::Unlock(void* pointer) {
  if (!surface_) return;
  SetResultCode(surface_->Unlock(pointer));
}

// Returns the raw stored value, not a TColor. A point outside, a missing surface and a failed lock
// all give 0, which is also a possible pixel. Each call locks the whole surface, so it is slow for
// loops.
uint32_t TDirectDrawSurface::Pixels(int32_t x, int32_t y) {
  if (!surface_ || x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  DDSURFACEDESC desc;
  desc.dwSize = 108;
  if (!Lock(nullptr, desc) || !desc.lpSurface) return 0;
  // Rows are lPitch bytes apart, which can be more than the width needs.
  const uint8_t* row = static_cast<const uint8_t*>(desc.lpSurface) + static_cast<ptrdiff_t>(y) * desc.lPitch;
  uint32_t value = 0;
  switch (desc.ddpfPixelFormat.dwRGBBitCount) {
    case 1:
      // The leftmost pixel is the top bit: x = 10 is in byte 1, shifted down by 5.
      value = (row[x >> 3] >> (7 - (x & 7))) & 1;
      break;
    case 4:
      // Two pixels share a byte, the even x in the high half: x = 5 is the low half of byte 2.
      value = (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
      break;
    case 8:
      value = row[x];
      break;
    case 16: {
      uint16_t v;
      std::memcpy(&v, row + x * 2, 2);
      value = v;
      break;
    }
    case 24: {
      const uint8_t* p = row + x * 3;
      value = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
      break;
    }
    case 32:
      std::memcpy(&value, row + x * 4, 4);
      break;
    default:
      break;
  }
  Unlock(desc.lpSurface);
  return value;
}

// Takes a raw pixel value as Pixels returns it, and quietly does nothing for a point outside the
// surface or when the lock fails.
void TDirectDrawSurface::SetPixels(int32_t x, int32_t y, uint32_t value) {
  if (!surface_ || x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  DDSURFACEDESC desc;
  desc.dwSize = 108;
  if (!Lock(nullptr, desc) || !desc.lpSurface) return;
  uint8_t* row = static_cast<uint8_t*>(desc.lpSurface) + static_cast<ptrdiff_t>(y) * desc.lPitch;
  switch (desc.ddpfPixelFormat.dwRGBBitCount) {
    case 1: {
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      // Any nonzero value sets the bit; the seven neighbours in the byte are kept.
      row[x >> 3] = static_cast<uint8_t>(value ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit));
      break;
    }
    case 4: {
      uint8_t& b = row[x >> 1];
      // The other pixel's half is kept: writing 0xA at x = 4 turns byte 0x37 into 0xA7.
      b = (x & 1) ? static_cast<uint8_t>((b & 0xF0) | (value & 0x0F))
                  : static_cast<uint8_t>((b & 0x0F) | ((value & 0x0F) << 4));
      break;
    }
    case 8:
      row[x] = static_cast<uint8_t>(value);
      break;
    case 16: {
      const uint16_t v = static_cast<uint16_t>(value);
      std::memcpy(row + x * 2, &v, 2);
      break;
    }
    case 24: {
      uint8_t* p = row + x * 3;
      p[0] = static_cast<uint8_t>(value >> 16);
      p[1] = static_cast<uint8_t>(value >> 8);
      p[2] = static_cast<uint8_t>(value);
      break;
    }
    case 32:
      std::memcpy(row + x * 4, &value, 4);
      break;
    default:
      break;
  }
  Unlock(desc.lpSurface);
}

namespace {

// An 8-bit channel into a mask's field, keeping its top bits.
uint32_t PackTruncated(uint8_t v, uint32_t mask) {
  // An empty mask would give a shift of 32 below, which is undefined for a 32-bit value.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  // With mask 0x07E0 (6 bits from bit 5), 200 becomes 200 >> 2 = 50, stored as 50 << 5 = 0x640.
  // Fields wider than 8 bits get zeros in their low bits.
  const uint32_t t = bits >= 8 ? uint32_t(v) << (bits - 8) : uint32_t(v) >> (8 - bits);
  return (t << shift) & mask;
}

}  // namespace

// Turns a colour into the raw value this surface stores for it. Colour-mask formats are computed
// from SurfaceDesc; palette formats draw a test pixel, so those need a surface that can be locked
// and drawn on at that moment.
uint32_t TDirectDrawSurface::ColorMatch(TColor color) {
  if (!surface_) return 0;
  const COLORREF rgb = ColorToRGB(color);
  const DDPIXELFORMAT& pf = SurfaceDesc.ddpfPixelFormat;
  constexpr uint32_t indexed =
      DDPF_PALETTEINDEXED1 | DDPF_PALETTEINDEXED2 | DDPF_PALETTEINDEXED4 | DDPF_PALETTEINDEXED8;
  if (!(pf.dwFlags & indexed)) {
    // What drawing the colour through the device context would store, without
    // touching the surface (it may be locked or on screen).
    return PackTruncated(GetRValue(rgb), pf.dwRBitMask) | PackTruncated(GetGValue(rgb), pf.dwGBitMask) |
           PackTruncated(GetBValue(rgb), pf.dwBBitMask);
  }
  // Palette surfaces: let the drawing layer pick the index, through pixel (0, 0).
  const uint32_t kept = Pixels(0, 0);
  // A one-pixel picture whose single pixel uses entry 0, the wanted colour; drawing it makes the
  // palette match happen.
  TDIB dib;
  dib.ColorTable[0] = MakeRGBQuad(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  dib.SetSize(1, 1, 8);
  dib.SetPixel(0, 0, 0);
  Canvas()->Draw(0, 0, &dib);
  // A surface cannot be locked while its device context is out, so the context goes back before
  // Pixels reads the result.
  Canvas()->ReleaseDC();
  const uint32_t result = Pixels(0, 0);
  // Puts the borrowed pixel back, so the surface looks unchanged afterwards.
  SetPixels(0, 0, kept);
  return result;
}

// Low and high key are the same, so exactly one raw pixel value is transparent. The key works when
// this surface is the source of a copy; DrawAlpha reads it as well.
void TDirectDrawSurface::SetTransparentColor(uint32_t value) { SetColorKey(DDCKEY_SRCBLT, DDCOLORKEY{value, value}); }

bool TDirectDrawSurface::SetColorKey(uint32_t flags, const DDCOLORKEY& key) {
  if (!surface_) return false;
  SetResultCode(surface_->SetColorKey(flags, &key));
  return ResultCode() == DD_OK;
}

// Brings back the memory of a lost surface but not its picture, which must be drawn or loaded
// again.
bool TDirectDrawSurface::Restore() {
  if (!surface_) return false;
  SetResultCode(surface_->Restore());
  return ResultCode() == DD_OK;
}

void TDirectDrawSurface::SetClipper(TDirectDrawClipper* clipper) {
  if (!surface_) return;
  SetResultCode(surface_->SetClipper(clipper ? clipper->IDDClipper() : nullptr));
  // Draw chooses between BltFast and Blt by this flag, so it is set only when the clipper was
  // really attached.
  hasClipper_ = clipper && ResultCode() == DD_OK;
}

void TDirectDrawSurface::SetPalette(TDirectDrawPalette* palette) {
  if (!surface_) return;
  SetResultCode(surface_->SetPalette(palette ? palette->IDDPalette() : nullptr));
}

// ---- Loading ----------------------------------------------------------------------------

void TDirectDrawSurface::LoadFromFile(const std::string& fileName) {
  RegisterDIBFileFormats();  // the picture classes this library brings
  TPicture picture;
  picture.LoadFromFile(fileName);
  // The picture lives only until this method returns; the surface keeps a copy of its pixels, not
  // the graphic.
  LoadFromGraphic(picture.Graphic());
}

void TDirectDrawSurface::LoadFromGraphic(TGraphic* graphic) {
  if (!graphic) return;
  LoadFromGraphicRect(graphic, 0, 0, RECT{0, 0, graphic->Width(), graphic->Height()});
}

// Loads part of a graphic, stretched to width by height. A 0 takes that measure from sourceRect,
// each on its own: a 64x32 part with width 128 and height 0 gives a 128x32 surface.
void TDirectDrawSurface::LoadFromGraphicRect(TGraphic* graphic, int32_t width, int32_t height, const RECT& sourceRect) {
  if (!graphic) return;
  if (width == 0) width = sourceRect.Width();
  if (height == 0) height = sourceRect.Height();
  SetSize(width, height);
  // SetSize drops the surface for measures below 1, as with an empty source rectangle, and then
  // there is nothing to draw on.
  if (!surface_) return;
  TDirectDrawSurfaceCanvas* canvas = Canvas();
  // A TDIB has a device context of its own, so one StretchBlt both cuts out the part and scales
  // it.
  if (auto* dib = dynamic_cast<TDIB*>(graphic)) {
    if (HDC dc = canvas->Handle())
      StretchBlt(dc, 0, 0, width, height, dib->Canvas()->Handle(), sourceRect.left, sourceRect.top, sourceRect.Width(),
                 sourceRect.Height(), SRCCOPY);
    canvas->ReleaseDC();
  } else if (sourceRect.Width() == width && sourceRect.Height() == height) {
    // Drawing at the negative offset brings the wanted corner to (0, 0): a part starting at (10,
    // 20) puts the graphic at (-10, -20), and the surface's edges cut off the rest.
    canvas->Draw(-sourceRect.left, -sourceRect.top, graphic);
    canvas->ReleaseDC();
  } else {
    // Other graphics are drawn whole, so the part is first cut out into a 24-bit picture of its
    // own size, and that is stretched.
    TDIB temp;
    temp.SetSize(sourceRect.Width(), sourceRect.Height(), 24);
    temp.Canvas()->Draw(-sourceRect.left, -sourceRect.top, graphic);
    canvas->StretchDraw(RECT{0, 0, width, height}, &temp);
    canvas->ReleaseDC();
  }
}

void TDirectDrawSurface::Assign(TGraphic* source) {
  if (!source)
    DropSurface();
  else
    LoadFromGraphic(source);
}

void TDirectDrawSurface::Assign(const TPicture* source) {
  if (!source)
    DropSurface();
  else
    LoadFromGraphic(source->Graphic());
}

void TDirectDrawSurface::Assign(TDirectDrawSurface* source) {
  if (!source || !source->surface_) {
    DropSurface();
    return;
  }
  IDirectDrawSurface* duplicate = nullptr;
  // A duplicate shares its pixel memory with the source, so drawing on either shows in both. If
  // duplication fails, this object keeps the surface it had.
  SetResultCode(dd_->DirectDrawInterface()->DuplicateSurface(source->surface_, &duplicate));
  if (ResultCode() == DD_OK) {
    SetSurfaceInterface(duplicate);
    duplicate->Release();
  }
}

void TDirectDrawSurface::AssignTo(TDIB* dest) {
  if (!dest) return;
  // The picture is always 24-bit, whatever the surface's depth, so palette indices arrive as
  // colours.
  dest->SetSize(Width(), Height(), 24);
  dest->Canvas()->CopyRect(ClientRect(), Canvas(), ClientRect());
  // Only this surface's context is returned here, so that it can be locked and copied again.
  Canvas()->ReleaseDC();
}
