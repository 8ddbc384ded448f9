// Drawing that happens when pictures are loaded into surfaces and when the game
// writes text: a 24-bit DIB copied (and converted) onto a 16-bit surface, and a
// line of text.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/DDraw.h"
#include "platform/Gdi.h"

using namespace platform;

namespace {

// Both benchmarks draw into an 800 x 600 vector of 16-bit pixels wrapped in a device context, with
// all set-up outside the timed loop. The vector must outlive its context, and selected objects are
// swapped out before they are deleted.
void BM_StretchBlt24To16FullScreen(benchmark::State& state) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = 800;
  info.bmiHeader.biHeight = 600;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* p = static_cast<uint8_t*>(bits);
  // A row takes 800 * 3 = 2400 bytes, a multiple of four, so the DIB has no row padding and this
  // loop fills it exactly.
  for (int i = 0; i < 800 * 600 * 3; ++i) p[i] = uint8_t(i * 13);
  HDC src = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(src, dib);
  std::vector<uint16_t> pixels(800 * 600);
  // The pitch is in bytes: 800 pixels of 2 bytes make 1600.
  HDC dst = CreateDCOverPixels(pixels.data(), 800, 600, 1600, DisplayFormat());
  for (auto _ : state) {
    StretchBlt(dst, 0, 0, 800, 600, src, 0, 0, 800, 600, SRCCOPY);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 800 * 600);
  DeleteDC(dst);
  SelectObject(src, old);
  DeleteObject(dib);
  DeleteDC(src);
}
BENCHMARK(BM_StretchBlt24To16FullScreen);

void BM_TextOutLine(benchmark::State& state) {
  std::vector<uint16_t> pixels(800 * 600);
  HDC dc = CreateDCOverPixels(pixels.data(), 800, 600, 1600, DisplayFormat());
  LOGFONT lf;
  // A negative height asks for the character height, not the cell height that includes internal
  // leading.
  lf.lfHeight = -16;
  std::strcpy(lf.lfFaceName, "Times New Roman");
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const char text[] = "Gold: 1250 Taler  Korn: 300  Einwohner: 1024";
  for (auto _ : state) {
    // The length leaves out the terminating zero that sizeof counts.
    TextOut(dc, 10, 10, text, int(sizeof text - 1));
    benchmark::ClobberMemory();
  }
  // The stock font takes the font's place, as GDI objects should not be deleted while selected.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteDC(dc);
}
BENCHMARK(BM_TextOutLine);

}  // namespace
