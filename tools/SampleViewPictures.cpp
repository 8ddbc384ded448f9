#include "tools/SampleViewPictures.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/InfoPages.h"
#include "shell/ViewPictures.h"
#include "tools/SamplePalette.h"
#include "world/TextTables.h"

namespace tools {

namespace {

constexpr uint32_t Glass = Rgb(78, 70, 64);
constexpr uint32_t Blue = Rgb(50, 100, 235);
constexpr uint32_t Yellow = Rgb(240, 205, 40);
constexpr uint32_t Green = Rgb(40, 190, 70);
constexpr uint32_t Red = Rgb(215, 40, 40);

// A ball of colour c filling a w x h picture at (x, y), shaded with a highlight.
void Ball(TCanvas24& c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  const int32_t rx = w / 2 - 1, ry = h / 2 - 1;
  c.Ellipse(x + w / 2, y + h / 2, rx, ry, Visible(Mix(colour, Rgb(0, 0, 0), 1, 3)));
  c.Ellipse(x + w / 2 - 1, y + h / 2 - 1, rx - 2, ry - 2, colour);
  c.Ellipse(x + w / 3, y + h / 3, std::max(1, w / 9), std::max(1, h / 9), Rgb(250, 250, 245));
}

// The empty glass ball a gauge shows over its part that is not full.
void EmptyBall(TCanvas24& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.FillRect(x, y, w, h, Slot);
  Ball(c, x, y, w, h, Glass);
}

TCanvas24 Picture(int32_t w, int32_t h, uint32_t fill) { return TCanvas24(w, h, fill); }

TCanvas24 BallPicture(int32_t w, int32_t h, uint32_t colour) {
  TCanvas24 c(w, h, Slot);
  Ball(c, 0, 0, w, h, colour);
  return c;
}

TCanvas24 EmptyBallPicture(int32_t w, int32_t h) {
  TCanvas24 c(w, h);
  EmptyBall(c, 0, 0, w, h);
  return c;
}

// ---- The sixteen view pictures

TCanvas24 ViewPicture(const std::string& file, int32_t w, int32_t h) {
  const auto is = [&](const char* name) { return file == std::string("view\\") + name + ".bmp"; };
  if (is("kblau38")) return BallPicture(w, h, Blue);
  if (is("kgelb38")) return BallPicture(w, h, Yellow);
  if (is("kgruen49") || is("verk2gruen")) return BallPicture(w, h, Green);
  if (is("krot49") || is("verk2rot")) return BallPicture(w, h, Red);
  if (is("verk2hellblau")) return BallPicture(w, h, Rgb(120, 180, 250));
  if (is("gv04beli")) {
    TCanvas24 c(w, h);
    c.Gradient(0, 0, w, h, Rgb(250, 220, 90), Rgb(170, 120, 30));
    return c;
  }
  if (is("Grenze")) {
    // A sector border: a grey boundary stone in the tile's corner and a dark dotted
    // line on from it, which read on grass, sand and snow alike (a bright stroke
    // looked like red marks on the snow of the winter ground).
    TCanvas24 c(w, h);
    for (int32_t x = 6; x + 2 < w; x += 4) c.FillRect(x, 1, 2, 2, Rgb(60, 48, 40));
    c.FillRect(0, 0, 6, 9, Rgb(40, 36, 34));
    c.FillRect(1, 1, 4, 7, Rgb(130, 126, 120));
    c.FillRect(1, 1, 4, 2, Rgb(170, 166, 160));
    return c;
  }
  if (is("Fog") || is("Fog1")) {
    // Fog: dark clouds; Fog1, its soft edge, lighter and more open.
    const bool edge = is("Fog1");
    TCanvas24 c(w, h, edge ? Rgb(96, 96, 108) : Rgb(36, 36, 44));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = (y % 2); x < w; x += 2) c.SetPixel(x, y, edge ? Rgb(140, 140, 150) : Rgb(58, 58, 68));
    c.Ellipse(w / 3, h / 2, w / 5, h / 4, edge ? Rgb(170, 170, 180) : Rgb(70, 70, 82));
    return c;
  }
  if (is("Kundbod")) {
    TCanvas24 c(w, h, Rgb(110, 150, 70));
    for (int32_t x = 2; x < w; x += 6) c.Line(x, h - 2, x + 2, h / 2, Rgb(60, 110, 40));
    return c;
  }
  if (is("but15")) {
    TCanvas24 c(w, h);
    c.Button(0, 0, w, h, Wood, false);
    return c;
  }
  if (is("zpfeil") || is("zpfeil2")) {
    // Eleven frames of an arrow pointing down, the second one red.
    TCanvas24 c(w, h);
    const uint32_t col = is("zpfeil2") ? Rgb(240, 60, 40) : Rgb(80, 230, 80);
    const int32_t fh = h / 11;
    for (int32_t f = 0; f < 11; ++f) {
      c.FillRect(w / 2 - 2, f * fh + 1, 4, fh / 2, col);
      c.Triangle(w / 2, f * fh + fh - 1, 2 + f / 2, f * fh + fh / 2, w - 3 - f / 2, f * fh + fh / 2, col);
    }
    return c;
  }
  if (is("Vertrag")) {
    TCanvas24 c(w, h, Rgb(20, 16, 12));
    c.FillRect(6, 2, w - 12, h - 4, Parchment);
    for (int32_t y = 8; y < h - 12; y += 5) c.FillRect(10, y, w - 20, 1, Rgb(90, 70, 50));
    c.Ellipse(w - 12, h - 10, 5, 5, Rgb(190, 30, 30));
    return c;
  }
  return Picture(w, h, Wood);
}

// ---- The building pages: where each page's gauges stand

enum TGaugeKind { BlueBall, YellowBall, Balance, Tall };
struct TGaugeSpot {
  int32_t X, Y;
  TGaugeKind Kind;
};

std::vector<TGaugeSpot> PageGauges(int32_t t) {
  static const std::vector<int32_t> yellow = {1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 17, 19, 24, 30, 31, 32, 34, 35, 36, 37};
  static const std::vector<int32_t> standard = {1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 17, 19, 24, 30, 31, 32, 34, 35, 36, 37};
  std::vector<TGaugeSpot> g;
  const auto has = [](const std::vector<int32_t>& v, int32_t n) { return std::find(v.begin(), v.end(), n) != v.end(); };
  if (has(standard, t)) g.push_back({16, 108, BlueBall});
  if (has(yellow, t)) g.push_back({145, t == 6 ? 109 : 108, YellowBall});
  if (has(standard, t)) g.push_back({75, 91, Balance});
  switch (t) {
    case 4:
      g.push_back({126, 22, Tall});
      break;
    case 10:
    case 15:
      g.push_back({75, 22, Tall});
      break;
    case 13:
      g.push_back({39, 104, BlueBall});
      g.push_back({123, 104, YellowBall});
      g.push_back({76, 23, Tall});
      break;
    case 14:
      g.push_back({16, 90, BlueBall});
      break;
    case 16:
      g.push_back({16, 91, BlueBall});
      g.push_back({104, 93, Tall});
      break;
    case 18:
      g.push_back({16, 108, BlueBall});
      g.push_back({142, 103, Tall});
      break;
    case 20:
      g.push_back({76, 23, Tall});
      break;
    case 25:
      g.push_back({16, 90, BlueBall});
      g.push_back({105, 92, Tall});
      break;
    case 26:
      g.push_back({75, 23, Tall});
      break;
    case 39:
      g.push_back({75, 24, Tall});
      break;
    default:
      break;
  }
  return g;
}

// Words the page carries beside what the page writes or shows.
void Caption(TCanvas24& c, int32_t x, int32_t y, int32_t w, std::string_view text) {
  c.TextIn(x, y, w, 14, text, 10, Gold, true);
}

// The words of the special pages' gauges and buttons: building type, place, width, text.
struct TPageWord {
  int32_t Type, X, Y, Width;
  const char* Text;
};
constexpr TPageWord PageWords[] = {
    {4, 110, 71, 88, "Beliebtheit"},     {10, 55, 71, 90, "Gemeinde"},        {15, 55, 71, 90, "Gemeinde"},
    {13, 56, 72, 90, "Besucher"},        {13, 20, 143, 76, "Getränke"},       {13, 104, 143, 76, "Steuersatz"},
    {14, 4, 129, 62, "Lager"},           {25, 4, 127, 62, "Lager"},           {25, 154, 108, 44, "Pflege"},
    {16, 4, 130, 62, "Lager"},           {16, 90, 141, 80, "Bücher"},         {18, 4, 147, 62, "Lager"},
    {18, 128, 152, 70, "Besucher"},      {20, 56, 73, 90, "Besucher"},        {39, 56, 73, 90, "Besucher"},
    {22, 4, 24, 192, "Handelsverträge"}, {26, 55, 72, 90, "Erfindungen"},     {26, 60, 92, 90, "Fortschritt"},
    {29, 4, 80, 192, "Berater"},
};

// The words of a page's gauges, figures and buttons that have none of their own.
void PageCaptions(TCanvas24& c, int32_t t) {
  if (PageGood(t) >= 0 || t == 37) {
    const bool store = t == 3 || t == 36 || t == 37;
    if (t != 37) Caption(c, 2, 38, 68, "Preis");
    if (!store) Caption(c, 138, 38, 60, "Produktion");
  }
  static const std::vector<int32_t> balls = {1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 17, 19, 24, 30, 31, 32, 34, 35, 36, 37};
  if (std::find(balls.begin(), balls.end(), t) != balls.end()) {
    Caption(c, 4, 148, 62, t == 37 ? "Vorrat" : "Lager");
    Caption(c, 68, 141, 62, t == 37 ? "Zulauf" : "Bilanz");
    Caption(c, 132, 148, 66, t == 37 ? "Verbrauch" : "Arbeiter");
  }
  for (const TPageWord& word : PageWords)
    if (word.Type == t) Caption(c, word.X, word.Y, word.Width, word.Text);
  switch (t) {
    case 22: {
      for (int32_t k = 0; k < 10; ++k) c.TextIn(10 + 18 * k, 63, 18, 12, std::to_string(k + 1), 9, Parchment);
      WordButton(c, 20, 121, 160, 29, "Vertrag kündigen");
      WordButton(c, 20, 161, 160, 19, "Subventionen");
      break;
    }
    case 26:
      // The inventions' bar drawn full; its control covers it down to the progress.
      c.FillRect(92, 106, 24, 49, Slot);
      c.Gradient(94, 108, 20, 45, Rgb(250, 220, 90), Rgb(170, 120, 30));
      break;
    case 28:
      WordButton(c, 31, 63, 131, 31, "Einkauf");
      WordButton(c, 31, 109, 131, 29, "Verkauf");
      break;
    case 29: {
      static const int32_t Lefts[4] = {18, 60, 101, 142}, Rights[4] = {58, 99, 140, 181};
      static const char* const Advisors[4] = {"K", "W", "KA", "S"};
      for (int32_t k = 0; k < 4; ++k) WordButton(c, Lefts[k], 20, Rights[k] - Lefts[k] + 1, 58, Advisors[k]);
      break;
    }
    default:
      break;
  }
}

TCanvas24 PageBackground(int32_t t) {
  constexpr int32_t W = 200, H = 245;
  TCanvas24 c(W, H);
  c.Gradient(0, 0, W, H, Wood, WoodDark);
  c.FrameRect(0, 0, W, H, Gold, 2);
  // The training house's buttons fill the page; the header above names it.
  if (t != 0) c.TextIn(4, 2, W - 8, 18, BuildingTypeNames[size_t(t)], 14, Parchment, true);
  if (t == 15) {
    // The church's four settings: a row each, the marker's column is the setting.
    static const char* const Rows[4] = {"Lehre", "Hilfe", "Pflege", "Mission"};
    static const int32_t Tops[4] = {99, 119, 138, 158};
    for (int32_t r = 0; r < 4; ++r) {
      c.TextIn(2, Tops[r] + 2, 68, 16, Rows[r], 12, Parchment, true);
      for (int32_t col = 0; col < 4; ++col) c.FrameRect(73 + col * 30, Tops[r], 24, 18, Gold);
    }
  }
  for (const TGaugeSpot& s : PageGauges(t)) {
    // The page shows the ball full; the gauge's cover hides what is not.
    switch (s.Kind) {
      case BlueBall:
        c.FillRect(s.X - 2, s.Y - 2, 42, 42, Slot);
        Ball(c, s.X, s.Y, 38, 38, Blue);
        break;
      case YellowBall:
        c.FillRect(s.X - 2, s.Y - 2, 42, 42, Slot);
        Ball(c, s.X, s.Y, 38, 38, Yellow);
        break;
      case Balance:
        // The balance ball is drawn by the page itself, rising from the bottom.
        c.FillRect(s.X - 2, s.Y - 2, 53, 52, Slot);
        EmptyBall(c, s.X, s.Y, 49, 48);
        break;
      case Tall:
        c.FillRect(s.X - 2, s.Y - 2, 53, 52, Slot);
        Ball(c, s.X, s.Y, 49, 48, Green);
        break;
    }
  }
  PageCaptions(c, t);
  return c;
}

// A strip of `cells` stacked button faces with their texts.
TCanvas24 ButtonStrip(int32_t w, int32_t h, const std::vector<std::string>& texts, uint32_t face) {
  TCanvas24 c(w, h * int32_t(texts.size()));
  for (size_t i = 0; i < texts.size(); ++i) {
    const int32_t y = int32_t(i) * h;
    c.Button(0, y, w, h, face, i > 0);
    c.TextIn(2, y + 2, w - 4, h - 4, texts[i], std::min(14, h - 6), i > 0 ? Gold : Parchment, true);
  }
  return c;
}

}  // namespace

void WriteViewPictures(TSampleOutput& out) {
  const auto save = [&](const std::string& file, const TCanvas24& c) { out.Save("GRAPH\\" + file, c); };
  for (const TViewPicture& v : ViewSurfacePictures()) save(v.File, ViewPicture(v.File, v.Width, v.Height));
  // The third arrow of the weather code (the months of snow).
  save("view\\zpfeil1.bmp", ViewPicture("view\\zpfeil.bmp", 27, 187));
  for (const TGaugePicture& g : InfoPageGaugePictures()) save(g.File, EmptyBallPicture(g.Width, g.Height));
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    char name[24];
    std::snprintf(name, sizeof name, "view\\gv-%02d.bmp", int(t));
    save(name, PageBackground(t));
  }
  // The form's own pictures of the inn's two balls, the church's markers and the
  // header's two bars.
  save("view\\leer38.bmp", EmptyBallPicture(38, 38));
  TCanvas24 marker(24, 24, Slot);
  marker.Ellipse(12, 12, 10, 10, Gold);
  marker.FillRect(11, 5, 3, 14, Rgb(120, 30, 20));
  marker.FillRect(7, 9, 11, 3, Rgb(120, 30, 20));
  save("view\\marke.bmp", marker);
  TCanvas24 bar(100, 8);
  bar.Gradient(0, 0, 100, 8, Rgb(120, 230, 90), Rgb(40, 120, 30));
  save("view\\balken.bmp", bar);
  save("view\\abriss.bmp", ButtonStrip(46, 55, {"Abriss", "Sicher?"}, Rgb(150, 60, 40)));
  save("view\\stufe.bmp", ButtonStrip(110, 26, {"Stufe 0", "Stufe 1", "Stufe 2", "Stufe 3"}, Wood));
  save("view\\abgabe.bmp", ButtonStrip(110, 26, {"Abgabe klein", "Abgabe mittel", "Abgabe groß"}, Wood));
  save("view\\erheben.bmp", ButtonStrip(66, 26, {"Erheben", "Erhoben"}, Rgb(60, 110, 60)));
}

}  // namespace tools
