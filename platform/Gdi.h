#pragma once
// The drawing subset: device contexts over bitmaps in memory (compatible bitmaps of
// the display's 16-bit format and DIB sections of 1/4/8/16/24/32 bits), pens,
// brushes, fonts, nearest-pixel StretchBlt/StretchDIBits with four raster operations,
// text through FreeType without anti-aliasing, rectangles, and palettes that are kept
// but change nothing on a 16-bit display.
#include <cstdint>

#include "platform/PixelFormat.h"
#include "platform/WinTypes.h"

namespace platform {

struct GdiObject;
struct GdiBitmap;
struct GdiPen;
struct GdiBrush;
struct GdiFont;
struct GdiPalette;
struct GdiRegion;
struct GdiDC;
using HGDIOBJ = GdiObject*;
using HBITMAP = GdiBitmap*;
using HPEN = GdiPen*;
using HBRUSH = GdiBrush*;
using HFONT = GdiFont*;
using HPALETTE = GdiPalette*;
using HDC = GdiDC*;
using HRGN = GdiRegion*;

// ---- Bitmap records -----------------------------------------------------------------
inline constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3;
inline constexpr uint32_t DIB_RGB_COLORS = 0;

#pragma pack(push, 1)
struct BITMAPFILEHEADER {
  uint16_t bfType;
  uint32_t bfSize;
  uint16_t bfReserved1, bfReserved2;
  uint32_t bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {
  uint32_t biSize = 40;
  int32_t biWidth = 0;
  int32_t biHeight = 0;
  uint16_t biPlanes = 1;
  uint16_t biBitCount = 0;
  uint32_t biCompression = 0;
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0;
  uint32_t biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// A BITMAPINFO is the header followed by three masks (BI_BITFIELDS) or by the colour
// table; functions taking it read as many entries as the header says.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// The answers of GetObject: a device-dependent bitmap gives a BITMAP, a DIB section
// a DIBSECTION. Callers tell them apart by the returned size.
struct BITMAP {
  int32_t bmType = 0;
  int32_t bmWidth = 0;
  int32_t bmHeight = 0;
  int32_t bmWidthBytes = 0;
  uint16_t bmPlanes = 1;
  uint16_t bmBitsPixel = 0;
  void* bmBits = nullptr;
};
struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  uint32_t dsBitfields[3] = {};
  void* dshSection = nullptr;
  uint32_t dsOffset = 0;
};

struct LOGPALETTE {
  uint16_t palVersion = 0x300;
  uint16_t palNumEntries = 0;
  PALETTEENTRY palPalEntry[256];
};

inline constexpr int LF_FACESIZE = 32;
struct LOGFONT {
  int32_t lfHeight = 0;  // < 0: character height in pixels; > 0: cell height
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;  // tenths of a degree, counter-clockwise
  int32_t lfOrientation = 0;
  int32_t lfWeight = 400;  // 700 = bold
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  char lfFaceName[LF_FACESIZE] = {};
};

struct TEXTMETRIC {
  int32_t tmHeight = 0, tmAscent = 0, tmDescent = 0, tmAveCharWidth = 0, tmMaxCharWidth = 0;
};

// ---- Constants ----------------------------------------------------------------------
inline constexpr uint32_t SRCCOPY = 0x00CC0020, NOTSRCCOPY = 0x00330008, SRCAND = 0x008800C6, SRCPAINT = 0x00EE0086,
                          SRCINVERT = 0x00660046, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062;
inline constexpr int BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4;
inline constexpr int TRANSPARENT = 1, OPAQUE = 2;
inline constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5;
inline constexpr int BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3;
inline constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
                     HS_DIAGCROSS = 5;
inline constexpr int WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
                     NULL_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8, SYSTEM_FONT = 13, DEFAULT_PALETTE = 15;
inline constexpr int HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14, LOGPIXELSX = 88, LOGPIXELSY = 90,
                     SIZEPALETTE = 104, NUMRESERVED = 106, RASTERCAPS = 38;
inline constexpr int RC_PALETTE = 0x100;

// ---- Device contexts and objects ----------------------------------------------------
// A memory DC starts with a 1 x 1 monochrome bitmap, a white brush, a black pen and the
// system font, as the drawing code expects.
HDC CreateCompatibleDC(HDC reference);
bool DeleteDC(HDC dc);
// A bitmap of the display's format (16 bits).
HBITMAP CreateCompatibleBitmap(HDC reference, int width, int height);
// A DIB section laid out as the header says (bottom-up for a positive height).
HBITMAP CreateDIBSection(HDC reference, const BITMAPINFO* info, uint32_t usage, void** bits, void* section,
                         uint32_t offset);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
bool DeleteObject(HGDIOBJ object);
// The memory DC a bitmap is drawn through (DIB sections and bitmaps keep one): made
// with the bitmap selected, `previous` keeping what it replaced; null for no bitmap.
HDC OpenBitmapDC(HBITMAP bitmap, HGDIOBJ& previous);
// Selects `previous` back, deletes the DC, then the bitmap (out of every DC by
// then), and clears the three handles. Null handles are skipped.
void CloseBitmapDC(HDC& dc, HGDIOBJ& previous, HBITMAP& bitmap);
// Copies a BITMAP or DIBSECTION (bitmaps), LOGPALETTE entry count (palettes as uint16),
// or LOGFONT; returns the bytes written, or the size needed when `out` is null.
int GetObject(HGDIOBJ object, int size, void* out);
HGDIOBJ GetStockObject(int which);
HGDIOBJ GetCurrentObject(HDC dc, int kind);  // kind: 1 pen, 2 brush, 6 font, 7 bitmap

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateNullBrush();
HFONT CreateFontIndirect(const LOGFONT* font);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// ---- Copies -------------------------------------------------------------------------
// Nearest pixel: source x = srcX + (i * srcW) / dstW. Negative widths or heights mirror.
bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, uint32_t rop);
bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, uint32_t rop);
// The source rectangle is measured from the DIB's lower-left corner for a bottom-up DIB.
// RLE8/RLE4 bits are decoded first, bounded by the image. Returns the lines drawn.
int StretchDIBits(HDC dst, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, uint32_t usage, uint32_t rop);
unsigned SetDIBColorTable(HDC dc, unsigned start, unsigned count, const RGBQUAD* colors);
unsigned GetDIBColorTable(HDC dc, unsigned start, unsigned count, RGBQUAD* colors);

COLORREF GetPixel(HDC dc, int x, int y);  // CLR_INVALID outside
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// ---- Shapes and text ----------------------------------------------------------------
// Outline with the pen on the rectangle's edge (right and bottom exclusive), inside
// filled with the brush.
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
bool MoveToEx(HDC dc, int x, int y, POINT* old);
bool LineTo(HDC dc, int x, int y);
// Text in Windows-1252; (x, y) is the top-left corner of the character cell.
bool TextOut(HDC dc, int x, int y, const char* text, int length);
bool GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size);
bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics);

// ---- Palettes and the display ---------------------------------------------------------
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool forceBackground);
unsigned RealizePalette(HDC dc);
unsigned GetPaletteEntries(HPALETTE palette, unsigned start, unsigned count, PALETTEENTRY* out);
unsigned SetPaletteEntries(HPALETTE palette, unsigned start, unsigned count, const PALETTEENTRY* entries);
// The 20 static colours (10 at each end), zeros between.
unsigned GetSystemPaletteEntries(HDC dc, unsigned start, unsigned count, PALETTEENTRY* out);
int GetDeviceCaps(HDC dc, int index);

inline constexpr int COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2, COLOR_INACTIVECAPTION = 3,
                     COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6, COLOR_MENUTEXT = 7, COLOR_WINDOWTEXT = 8,
                     COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10, COLOR_INACTIVEBORDER = 11, COLOR_APPWORKSPACE = 12,
                     COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16,
                     COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19, COLOR_BTNHIGHLIGHT = 20,
                     COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23, COLOR_INFOBK = 24;
COLORREF GetSysColor(int index);

// ---- Brushes and bitmaps beyond the plain ones -----------------------------------------
// Hatch lines in `color` over the background colour (when the background mode is opaque).
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// A snapshot of the bitmap's colours, repeated from the bitmap origin; a monochrome
// pattern takes the text and background colours when it is used.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// A device-dependent bitmap: 1 bit (monochrome) or the display's 16 bits. `bits` are
// rows padded to 16 bits, or null for a black one.
HBITMAP CreateBitmap(int width, int height, unsigned planes, unsigned bitCount, const void* bits);
// The bitmap's pixels as a DIB of info's width, height and bit count (1, 4, 8, 24 or 32)
// from scan line `start` (counted from the bottom for a bottom-up DIB); indexed depths
// get a colour table (the bitmap's own when it has one of that depth, else black and
// white, the 16 standard colours, or the system colours and a colour cube). With
// `bits` null only the header's image size and the colour table are filled in.
// Returns the lines copied, 0 on failure (no bitmap, a bad header).
int GetDIBits(HDC dc, HBITMAP bitmap, unsigned start, unsigned lines, void* bits, BITMAPINFO* info, unsigned usage);

// ---- Clip regions (rectangles) --------------------------------------------------------
inline constexpr int ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2;
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// The DC takes a copy of the region; null removes the clip.
int SelectClipRgn(HDC dc, HRGN region);
// 1 with the DC's clip copied into `region`, 0 when the DC has none, -1 on error.
int GetClipRgn(HDC dc, HRGN region);
// Limits the clip (or the whole bitmap) to its common part with the rectangle.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, RECT* rect);

// ---- More shapes ------------------------------------------------------------------------
// Filled with the brush (pixels whose centre lies inside or on the outline, alternate
// rule), outlined with the pen.
bool Polygon(HDC dc, const POINT* points, int count);
// Lines from point to point with the pen; the last point is not drawn.
bool Polyline(HDC dc, const POINT* points, int count);
// The ellipse inside the rectangle, outlined with the pen; without a pen the right and
// bottom edges are left out, as with Rectangle.
bool Ellipse(HDC dc, int left, int top, int right, int bottom);

// DrawEdge: each edge is a one-pixel ring; the outer ring lies on the rectangle's
// border, the inner ring inside it. Raised: outer 3D light / dark shadow, inner
// highlight / shadow; sunken outer shadow / highlight, inner dark shadow / 3D light.
// BF_SOFT swaps the top-left colours of the two rings. Top and left are drawn first,
// so the two far corners take the bottom-right colour.
inline constexpr unsigned BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4, BDR_SUNKENINNER = 0x8,
                          EDGE_RAISED = 0x5, EDGE_ETCHED = 0x6, EDGE_BUMP = 0x9, EDGE_SUNKEN = 0xA;
inline constexpr unsigned BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8, BF_TOPLEFT = 0x3,
                          BF_BOTTOMRIGHT = 0xC, BF_RECT = 0xF, BF_MIDDLE = 0x800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000;
// With BF_ADJUST the rectangle shrinks by one pixel per ring on every side drawn.
bool DrawEdge(HDC dc, RECT* rect, unsigned edge, unsigned flags);

// ---- Formatted text -----------------------------------------------------------------------
inline constexpr unsigned DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
                          DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
                          DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800;
int SetTextCharacterExtra(HDC dc, int extra);
int GetTextCharacterExtra(HDC dc);
// TextOut with options; the rectangle and the spacing array are not used.
bool ExtTextOut(HDC dc, int x, int y, unsigned options, const RECT* rect, const char* text, int length, const int* dx);
// Lines split at line breaks (one line with DT_SINGLELINE) and, with DT_WORDBREAK, at
// blanks to fit the width; "&x" underlines x and "&&" is "&" unless DT_NOPREFIX; tabs
// are 8 average characters with DT_EXPANDTABS. DT_CALCRECT only measures: the right and
// bottom edges take the text's extent. Returns the text's height.
int DrawText(HDC dc, const char* text, int length, RECT* rect, unsigned format);

// ---- Glue for DirectDraw surfaces -----------------------------------------------------
// A DC drawing straight on a top-down pixel block of the display's format. The block is
// not owned and must outlive the DC (deleted with DeleteDC).
HDC CreateDCOverPixels(void* pixels, int width, int height, int pitch, const PixelFormat& format);

}  // namespace platform

// The objects behind the handles, so that every handle converts to HGDIOBJ.
#include "platform/GdiObjects.h"  // IWYU pragma: export
