#include "tools/StarterScreens.h"

#include "tools/SampleCanvas.h"

namespace tools {
namespace {

constexpr uint32_t Night = Rgb(18, 28, 48), Dusk = Rgb(70, 60, 90), Gold = Rgb(230, 190, 90),
                   Parchment = Rgb(230, 220, 190), Hill = Rgb(40, 70, 45), HillFar = Rgb(60, 85, 80),
                   Roof = Rgb(130, 60, 40), Wall = Rgb(170, 150, 120);

// A settlement on the hills under an evening sky: the backdrop of every page.
TCanvas24 Landscape() {
  TCanvas24 c(800, 600);
  c.Gradient(0, 0, 800, 420, Night, Dusk);
  c.Ellipse(640, 110, 34, 34, Rgb(240, 225, 170));
  c.Ellipse(200, 640, 420, 260, HillFar);
  c.Ellipse(620, 660, 420, 250, Hill);
  c.FillRect(0, 520, 800, 80, Hill);
  for (int32_t i = 0; i < 7; ++i) {
    const int32_t x = 430 + i * 46, y = 440 + (i % 3) * 12;
    c.FillRect(x, y, 34, 26, Wall);
    c.Triangle(x - 4, y, x + 38, y, x + 17, y - 20, Roof);
    c.FillRect(x + 13, y + 12, 8, 14, Rgb(60, 40, 30));
  }
  c.FillRect(372, 380, 26, 80, Wall);  // the church tower
  c.Triangle(366, 380, 404, 380, 385, 330, Roof);
  return c;
}

// A dark, framed field on which a page draws its lists and buttons.
void Field(TCanvas24& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  for (int32_t yy = y; yy < y + h; ++yy)
    for (int32_t xx = x; xx < x + w; ++xx) c.SetPixel(xx, yy, Visible(Mix(c.Pixel(xx, yy), Rgb(10, 10, 16), 3, 4)));
  c.FrameRect(x, y, w, h, Gold, 2);
}

TCanvas24 Menu() {
  TCanvas24 c = Landscape();
  c.TextIn(0, 60, 800, 90, "Zavrana", 80, Gold, true);
  c.TextIn(0, 150, 800, 30, "Eine Siedlung im Land der Hügel", 20, Parchment);
  Field(c, 260, 186, 280, 340);
  return c;
}

TCanvas24 SinglePage() {
  TCanvas24 c = Landscape();
  Field(c, 30, 30, 412, 340);
  Field(c, 440, 30, 350, 400);
  Field(c, 440, 432, 350, 44);
  c.TextIn(30, 380, 400, 40, "Einzelspieler", 30, Gold, true);
  return c;
}

TCanvas24 LoadPage() {
  TCanvas24 c = Landscape();
  Field(c, 30, 50, 730, 430);
  c.TextIn(0, 10, 800, 36, "Gespeicherte Spiele", 28, Gold, true);
  return c;
}

// The credits strip: 640 wide, rolled upwards over the start menu.
TCanvas24 Credits() {
  static const char* const lines[] = {"Zavrana",          "", "Spielidee und Regeln",
                                      "Das Zavrana-Team", "", "Programmierung",
                                      "Das Zavrana-Team", "", "Grafik",
                                      "Das Zavrana-Team", "", "Musik und Klang",
                                      "Das Zavrana-Team", "", "Dank an alle Spieler"};
  const int32_t n = int32_t(sizeof lines / sizeof lines[0]);
  TCanvas24 c(640, 600 + n * 40, Rgb(8, 8, 16));
  for (int32_t i = 0; i < n; ++i)
    c.TextIn(0, 600 + i * 40, 640, 36, lines[i], i == 0 ? 34 : 22, i % 4 == 2 || i == 0 ? Gold : Parchment, i == 0);
  return c;
}

}  // namespace

bool WriteStarterScreens(TSampleOutput& out) {
  out.Save("GRAPH\\MENU600.BMP", Menu());
  out.Save("GRAPH\\SZENARIO\\Back9.bmp", SinglePage());
  out.Save("GRAPH\\SZENARIO\\Back8.bmp", LoadPage());
  out.Save("GRAPH\\MENU600S.bmp", Credits());
  return out.Ok();
}

}  // namespace tools
