#pragma once
// A small 32-bit bitmap to draw on, read back as a pixel table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/PixelRows.h"
#include "platform/Graphics.h"

// Colours of the standard legend: the background '.', black 'k', white 'w', the system
// greys (button face 'f', 3D light 'l', button shadow 's', dark shadow 'd'), red 'R',
// green 'G', blue 'B', yellow 'Y'.
inline const TPixelLegend& StandardLegend() {
  static const TPixelLegend legend = {
      {platform::RGB(0, 128, 128), '.'},   {platform::RGB(0, 0, 0), 'k'},       {platform::RGB(255, 255, 255), 'w'},
      {platform::RGB(192, 192, 192), 'f'}, {platform::RGB(223, 223, 223), 'l'}, {platform::RGB(128, 128, 128), 's'},
      {platform::RGB(64, 64, 64), 'd'},    {platform::RGB(255, 0, 0), 'R'},     {platform::RGB(0, 255, 0), 'G'},
      {platform::RGB(0, 0, 255), 'B'},     {platform::RGB(255, 255, 0), 'Y'},
  };
  return legend;
}

inline constexpr TColor kBackground = 0x808000;  // RGB(0, 128, 128)
inline constexpr TColor kRed = clRed, kGreen = clLime, kBlue = clBlue, kYellow = clYellow;

class TSheet {
 public:
  TSheet(int32_t width, int32_t height, TColor background = kBackground) {
    bitmap.SetSize(width, height, 32);
    Clear(background);
  }
  void Clear(TColor color) {
    TCanvas* c = Canvas();
    c->Brush.Bitmap = nullptr;
    c->Brush.Style = TBrushStyle::bsSolid;
    c->Brush.Color = color;
    c->FillRect(platform::RECT{0, 0, bitmap.Width(), bitmap.Height()});
  }
  TCanvas* Canvas() { return bitmap.Canvas(); }
  std::vector<std::string> Rows(const TPixelLegend& legend = StandardLegend()) {
    return PixelRows(Canvas()->Handle(), bitmap.Width(), bitmap.Height(), legend);
  }
  TBitmap bitmap;
};

// A pixel table printed one row per line, so a failing comparison shows the picture.
inline std::string Picture(const std::vector<std::string>& rows) {
  std::string s = "\n";
  for (const std::string& r : rows) s += r + "\n";
  return s;
}
#define EXPECT_PICTURE(sheet, ...) EXPECT_EQ(Picture((sheet).Rows()), Picture(std::vector<std::string>{__VA_ARGS__}))

// A 32-bit picture painted from rows of letters of the standard legend.
inline void PaintRows(TBitmap& bitmap, const std::vector<std::string>& rows) {
  bitmap.SetSize(int32_t(rows[0].size()), int32_t(rows.size()), 32);
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x)
      for (const auto& [colour, letter] : StandardLegend())
        if (letter == rows[y][x]) bitmap.Canvas()->SetPixel(int32_t(x), int32_t(y), TColor(colour));
}
