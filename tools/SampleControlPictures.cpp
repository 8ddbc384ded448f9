#include "tools/SampleControlPictures.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "shell/ControlPictures.h"
#include "tools/SamplePalette.h"
#include "world/TextTables.h"

namespace tools {

namespace {


using TTexts = std::vector<std::string>;

// The words of a level button's four steps after its name.
TTexts Levels(const std::string& name, TTexts steps = {"aus", "wenig", "mittel", "viel"}) {
  for (std::string& s : steps) s = name + ": " + s;
  return steps;
}

// The quantity levels of an offer name the share of the stock each one offers (a
// number would contradict the page's figures, which follow the stock): a sixth, a
// quarter, seven tenths, all of it, and what is left over the players' need.
TTexts QuantityLevels() {
  return {"Menge: 1/6", "Menge: 1/4", "Menge: 7/10", "Menge: alles", "Menge: Überschuss"};
}

// Each cell's words, by file (a '#' file by its number below).
const std::map<std::string, TTexts>& CellTexts() {
  static const std::map<std::string, TTexts> t = {
      {"ctl\\billig.bmp", {"billig", "billig"}},
      {"ctl\\wenig.bmp", {"knapp", "knapp"}},
      {"ctl\\bedarf.bmp", {"Bedarf", "Bedarf"}},
      {"ctl\\alle.bmp", {"alle", "alle"}},
      {"ctl\\zumverkauf.bmp", {"zum Verkauf", "zum Verkauf"}},
      {"ctl\\zumeinkauf.bmp", {"zum Einkauf", "zum Einkauf"}},
      {"ctl\\verkmenge.bmp", QuantityLevels()},
      {"ctl\\verk1preis.bmp", {"Preis: niedrig", "Preis: günstig", "Preis: mittel", "Preis: hoch", "Preis: Wucher"}},
      {"ctl\\verk1go.bmp", {"Anbieten", "Anbieten"}},
      {"ctl\\verk2menge.bmp", QuantityLevels()},
      {"ctl\\verk2preis.bmp", {"Preis: niedrig", "Preis: günstig", "Preis: mittel", "Preis: hoch", "Preis: Wucher"}},
      {"ctl\\verk2go.bmp", {"Anbieten", "Anbieten"}},
      {"ctl\\verk2zurueck.bmp", {"Zurück", "Zurück"}},
      {"ctl\\entlassen.bmp", {"Entlassen", "Wirklich?", "Entlassen ..."}},
      {"ctl\\zumhverkauf.bmp", {"Verkauf", "Verkauf"}},
      {"ctl\\zumheinkauf.bmp", {"Einkauf", "Einkauf"}},
      {"ctl\\weiter.bmp", {"Seite 1", "weiter"}},
      {"ctl\\subvention.bmp", {"keine Subvention", "Subvention: 1", "Subvention: 2", "Subvention: 3"}},
      {"ctl\\zoll.bmp", Levels("Zoll", {"niedrig", "mittel", "hoch", "sehr hoch"})},
      {"ctl\\steuer.bmp", Levels("Steuern", {"keine", "niedrig", "mittel", "hoch"})},
      {"ctl\\tribut.bmp", Levels("Tribut")},
      {"ctl\\foerdergeld.bmp", Levels("Fördergeld")},
      {"ctl\\vorstellungen18.bmp", Levels("Vorstellungen")},
      {"ctl\\sonder18.bmp", Levels("Sondervorst.")},
      {"ctl\\sonder39.bmp", Levels("Sonderspiele")},
      {"ctl\\vorstellungen39.bmp", Levels("Spiele", {"keine", "1 im Monat", "2 im Monat", "3 im Monat"})},
      {"ctl\\alkoholsteuer.bmp", Levels("Alkoholsteuer")},
      {"ctl\\pflege.bmp", Levels("Krankenpflege")},
      {"ctl\\preis20.bmp", Levels("Eintritt")},
      {"ctl\\oeffnung20.bmp", Levels("Öffnungszeit")},
      {"ctl\\technik.bmp", Levels("Forschung")},
      {"ctl\\kurse.bmp", Levels("Kurse")},
      {"ctl\\forschung25.bmp", Levels("Forschung")},
      {"ctl\\buecher.bmp", Levels("Bücher")},
      {"ctl\\reichweite.bmp", Levels("Reichweite", {"kurz", "mittel", "weit", "sehr weit"})},
      {"ctl\\ratschlag.bmp", {"Ratschlag", "Ratschlag"}},
      {"ctl\\hilfe.bmp", {"Hilfe erbitten", "Hilfe erbitten"}},
      {"ctl\\zumgeld.bmp", {"Geld", "Geld"}},
      {"ctl\\zumstd.bmp", {"Häuser", "Häuser"}},
  };
  return t;
}

// A strip of button faces, the first cell up and the others down (lit), each with its words.
TCanvas24 Buttons(int32_t w, int32_t h, const TTexts& texts, uint32_t face = Wood) {
  TCanvas24 c(w, h * int32_t(texts.size()));
  for (size_t i = 0; i < texts.size(); ++i) {
    const int32_t y = int32_t(i) * h;
    WordButton(c, 0, y, w, h, texts[i], i > 0 ? Lit : face, i > 0);
  }
  return c;
}

// As Buttons, for a row of buttons of one kind (the goods to sell, the jumps to the
// houses): every word on them in the one size in which all of `kind` fit.
TCanvas24 KindButtons(int32_t w, int32_t h, const TTexts& texts, const TTexts& kind, int32_t maxLines) {
  TCanvas24 c(w, h * int32_t(texts.size()));
  const int32_t size = c.LabelSize(w, h, kind, 14, maxLines);
  for (size_t i = 0; i < texts.size(); ++i) {
    const int32_t y = int32_t(i) * h;
    c.Button(0, y, w, h, i > 0 ? Lit : Wood, i > 0);
    c.Label(0, y, w, h, texts[i], size, maxLines, Parchment);
  }
  return c;
}

// The goods' names as the market's sell buttons show them, plain and marked.
const TTexts& GoodsButtonTexts() {
  static const TTexts texts = [] {
    TTexts t;
    for (int32_t g = 0; g < 20; ++g) t.emplace_back(GoodsNames[size_t(g)]), t.push_back(t.back() + " *");
    return t;
  }();
  return texts;
}

// The figure page's button: founding the person's building, or the six deposits to mark.
TCanvas24 FigureButton(int32_t w, int32_t h) {
  TCanvas24 c(w, 3 * h, WoodDark);
  c.Button(20, 30, w - 40, h - 60, Wood, false);
  c.TextIn(20, 30, w - 40, h - 60, "Gebäude gründen", 16, Parchment, true);
  static const char* const Names[2][3] = {{"Kohle", "Gold", "Erz"}, {"Ton", "Stein", "Zinn"}};
  static const int32_t Columns[3] = {31, 81, 136}, Tops[2] = {14, 68};
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t col = 0; col < 3; ++col) {
      c.Button(Columns[col], h + Tops[row], 34, 40, Wood, false);
      c.TextIn(Columns[col] - 12, h + Tops[row] + 12, 58, 16, Names[row][col], 11, Parchment, true);
    }
  c.Button(20, 2 * h + 30, w - 40, h - 60, Wood, false);
  c.TextIn(20, 2 * h + 30, w - 40, h - 60, "Sabotage", 16, Parchment, true);
  return c;
}

// The trend of a good: far above its need, above, even, below, far below.
TCanvas24 Trend(int32_t w, int32_t h) {
  TCanvas24 c(w, 5 * h, Slot);
  static const char* const Marks[5] = {"++", "+", "=", "-", "--"};
  static const uint32_t Colours[5] = {Rgb(60, 210, 80), Rgb(150, 220, 90), Rgb(220, 220, 200), Rgb(240, 150, 60),
                                      Rgb(235, 60, 50)};
  for (int32_t i = 0; i < 5; ++i) {
    c.FrameRect(1, i * h + 1, w - 2, h - 2, Colours[i]);
    c.TextIn(2, i * h + 2, w - 4, h - 4, Marks[i], h - 8, Colours[i], true);
  }
  return c;
}

// Up, rising and falling arrows of the top bar.
TCanvas24 Arrows(int32_t w, int32_t h, const char* what) {
  TCanvas24 c(w, 3 * h, WoodDark);
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t y = i * h;
    const uint32_t colour = i == 0 ? Parchment : i == 1 ? Rgb(60, 210, 80) : Rgb(235, 60, 50);
    c.TextIn(0, y + 1, w, 12, what, 9, Parchment, true);
    if (i == 0) c.FillRect(2, y + h / 2 + 4, w - 4, 3, colour);
    if (i == 1) c.Triangle(w / 2, y + 16, 1, y + h - 4, w - 2, y + h - 4, colour);
    if (i == 2) c.Triangle(w / 2, y + h - 4, 1, y + 16, w - 2, y + 16, colour);
  }
  return c;
}

TCanvas24 Picture(const TControlPicture& p) {
  const int32_t w = p.Width, h = p.Height;
  const std::string& f = p.File;
  const auto texts = CellTexts().find(f);
  if (texts != CellTexts().end()) return Buttons(w, h, texts->second);
  if (f == "ctl\\mvbau.bmp") return FigureButton(w, h);
  if (f == "ctl\\trend.bmp") return Trend(w, h);
  if (f == "ctl\\versorgung.bmp") return Arrows(w, h, "Vers.");
  if (f == "ctl\\einwohner.bmp") return Arrows(w, h, "Einw.");
  if (f.starts_with("ctl\\vk")) {  // a good to sell, marked or not
    const int32_t good = std::stoi(f.substr(6)) - 1;
    const std::string name(GoodsNames[size_t(std::clamp(good, 0, 19))]);
    return KindButtons(w, h, {name, name + " *"}, GoodsButtonTexts(), 3);
  }
  if (f == "ctl\\fahne.bmp") {  // the stock of a good: none, little ... full
    TCanvas24 c(w, 5 * h, Slot);
    for (int32_t i = 0; i < 5; ++i) c.FillRect(1, i * h + 1, (w - 2) * i / 4, h - 2, Mix(Rgb(235, 60, 50), Rgb(60, 210, 80), i, 4));
    return c;
  }
  if (f == "ctl\\vertrag.bmp") {  // a contract slot: empty, used, chosen
    TCanvas24 c(w, 3 * h, Slot);
    c.FrameRect(0, 0, w, h, Parchment);
    c.Button(0, h, w, h, Rgb(60, 150, 70), false);
    c.Button(0, 2 * h, w, h, Gold, true);
    return c;
  }
  if (f == "ctl\\sgstufe.bmp") {  // the subsidy level as a bar of three steps
    TCanvas24 c(w, 4 * h, Slot);
    for (int32_t i = 0; i < 4; ++i)
      for (int32_t k = 0; k < i; ++k) c.FillRect(2 + k * (w - 4) / 3, i * h + 3, (w - 4) / 3 - 2, h - 6, Gold);
    return c;
  }
  if (f == "ctl\\erfindung.bmp") {  // the cover of the inventions' bar
    TCanvas24 c(w, p.Cells * h, Slot);
    return c;
  }
  if (f.starts_with("ctl\\toph")) {  // the jumps to the houses
    static const TTexts Jumps = {"Haupt", "Ausb.", "Markt", "Hand.", "Armee", "Sich.", "Hafen", "Klost.", "Kath."};
    const int32_t n = std::clamp(std::stoi(f.substr(8)), 1, 9);
    return KindButtons(w, h, {Jumps[size_t(n - 1)], Jumps[size_t(n - 1)]}, Jumps, 2);
  }
  return Buttons(w, h, TTexts(p.Cells, f));
}

}  // namespace

void WriteControlPictures(TSampleOutput& out) {
  std::map<std::string, bool> written;
  for (const TControlPicture& p : ControlPictures()) {
    if (written[p.File]) continue;  // a row of controls shares it
    written[p.File] = true;
    out.Save("GRAPH\\" + p.File, Picture(p));
  }
}

}  // namespace tools
