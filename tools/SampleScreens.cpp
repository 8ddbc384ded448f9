#include "tools/SampleScreens.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "shell/InterfaceBitmaps.h"
#include "shell/NetworkFormPictures.h"
#include "tools/SampleControlPictures.h"
#include "tools/SampleHelpPictures.h"
#include "tools/SamplePalette.h"
#include "tools/SampleViewPictures.h"
#include "world/TextTables.h"

namespace tools {

namespace {

constexpr uint32_t PageInk = Rgb(40, 28, 20);
constexpr uint32_t WoodLit = Rgb(170, 120, 66);

// A titled background picture.
TCanvas24 Panel(int32_t w, int32_t h, std::string_view title, uint32_t top = Wood, uint32_t bottom = WoodDark) {
  TCanvas24 c(w, h);
  c.Gradient(0, 0, w, h, top, bottom);
  c.FrameRect(0, 0, w, h, Gold, std::max(1, std::min(w, h) / 60));
  if (!title.empty()) c.TextIn(4, 2, w - 8, std::min(24, h - 4), title, std::min(18, h - 4), Parchment, true);
  return c;
}

// Cell texts of the strips: by file, row-major; a missing text shows the cell number.
const std::map<std::string, std::vector<std::string>>& StripTexts() {
  static const std::map<std::string, std::vector<std::string>> texts = [] {
    std::map<std::string, std::vector<std::string>> t;
    t["MapPanbtn.bmp"] = {"Übersicht", "Übersicht", "Sektoren", "Sektoren", "Gelände", "Gelände"};
    t["OptDetBt.bmp"] = {"wenig", "mittel", "voll", "wenig", "mittel", "voll"};
    t["OptDowBt.bmp"] = {"Optionen", "Lautstärke", "Details", "Beenden"};
    t["OptionBt.Bmp"] = {"Optionen", "Optionen"};
    t["Infobt.bmp"] = {"Info", "Info"};
    t["BauenBt.bmp"] = {"Bauen", "Bauen"};
    t["Handelbt.bmp"] = {"Handel", "Handel"};
    t["Statisbt.bmp"] = {"Statistik", "Statistik"};
    t["Powerbt.bmp"] = {"Förderung: aus", "Förderung: wenig", "Förderung: mittel", "Förderung: voll"};
    t["SavokBtn.bmp"] = {"Speichern", "Speichern", "Speichern"};
    t["SavExOk.bmp"] = {"Ja", "Ja"};
    t["SavExNo.bmp"] = {"Nein", "Nein"};
    t["BauGrpIm.Bmp"] = {"Industrie", "Religion", "Militär", "Staat", "Handel"};
    std::vector<std::string> buildings(BuildingTypeNames.begin(), BuildingTypeNames.end());
    t["BauObj.bmp"] = buildings;
    std::vector<std::string> goods;
    for (int32_t g = 0; g < 20; ++g) goods.emplace_back(GoodsNames[size_t(g)]);
    goods.emplace_back("");
    for (int32_t g = 0; g < 20; ++g) goods.emplace_back(std::string(GoodsNames[size_t(g)]) + " *");
    t["HandWare.bmp"] = goods;
    std::vector<std::string> slots;
    for (int32_t row = 0; row < 2; ++row)
      for (int32_t n = 1; n <= 16; ++n) slots.push_back(std::to_string(n));
    t["SaveBank.bmp"] = slots;
    return t;
  }();
  return texts;
}

struct TCellSize {
  int32_t Width, Height;
};

// Cell sizes of the strips; the side panel is 200 pixels wide.
TCellSize CellSize(const std::string& file) {
  static const std::map<std::string, TCellSize> sizes = {
      {"MapPanel.bmp", {200, 220}},  {"MapPanbtn.bmp", {54, 19}},  {"BauObj.bmp", {60, 56}},
      {"OptDetail.bmp", {200, 152}}, {"OptDetBt.bmp", {60, 24}},   {"optgamex.bmp", {200, 152}},
      {"OptDowBt.bmp", {200, 69}},   {"OptVolBt.bmp", {200, 152}}, {"OptSndVo.bmp", {30, 16}},
      {"OptMusVo.bmp", {30, 16}},    {"OptSpdBt.bmp", {200, 152}}, {"OptGamSp.bmp", {30, 16}},
      {"OptScrSp.bmp", {30, 16}},    {"HandWare.bmp", {80, 60}},   {"OptionBt.Bmp", {40, 62}},
      {"Infobt.bmp", {40, 62}},      {"BauenBt.bmp", {40, 62}},    {"Handelbt.bmp", {40, 62}},
      {"Statisbt.bmp", {40, 62}},    {"Powerbt.bmp", {110, 53}},   {"SaveBank.bmp", {24, 20}},
      {"SavBnkBa.bmp", {200, 152}},  {"SavokBtn.bmp", {80, 24}},   {"optsaved.bmp", {200, 152}},
      {"SavExOk.bmp", {60, 24}},     {"SavExNo.bmp", {60, 24}},    {"SavExtQQ.Bmp", {200, 152}},
      {"BauGrpIm.Bmp", {200, 40}},
  };
  return sizes.at(file);
}

std::string BackgroundTitle(const std::string& file) {
  static const std::map<std::string, std::string> titles = {
      {"MapPanel.bmp", "Karte"},
      {"OptDetail.bmp", "Grafikdetails"},
      {"optgamex.bmp", "Spiel beenden"},
      {"OptVolBt.bmp", "Lautstärke"},
      {"OptSpdBt.bmp", "Geschwindigkeit"},
      {"SavBnkBa.bmp", "Spiel speichern"},
      {"optsaved.bmp", "Spiel gespeichert"},
      {"SavExtQQ.Bmp", "Spiel wirklich beenden?"},
  };
  const auto it = titles.find(file);
  return it == titles.end() ? "" : it->second;
}

// The strips drawn cell by cell with their own names on plain buttons (the others
// draw bands, tabs, bars or goods plates of their own).
bool PlainButtonStrip(const TInterfaceBitmap& b) {
  const std::string file = b.File;
  return !(b.Rows <= 1 && b.Columns <= 1 && !BackgroundTitle(file).empty()) && b.Columns != 5 &&
         file != "OptDowBt.bmp" && file != "HandWare.bmp" && file != "BauGrpIm.Bmp";
}

// The cell's text of a strip: its name, or its number where it has none.
std::string CellText(const std::string& file, int32_t i) {
  const auto& all = StripTexts();
  const auto texts = all.find(file);
  if (texts != all.end() && size_t(i) < texts->second.size()) return texts->second[size_t(i)];
  return std::to_string(i);
}

// Buttons of one size read alike: every name on them in the one character height
// that the longest still fits in (the five tabs, say), on up to two lines.
constexpr int32_t ButtonLines = 2;

int32_t ButtonTextSize(const TCellSize& cell) {
  static std::map<std::pair<int32_t, int32_t>, int32_t> sizes;
  const auto key = std::pair(cell.Width, cell.Height);
  if (const auto it = sizes.find(key); it != sizes.end()) return it->second;
  std::vector<std::string> texts;
  for (const TInterfaceBitmap& b : InterfaceBitmaps) {
    const TCellSize other = CellSize(b.File);
    if (other.Width != cell.Width || other.Height != cell.Height || !PlainButtonStrip(b)) continue;
    const int32_t count = std::max<int32_t>(b.Rows, 1) * std::max<int32_t>(b.Columns, 1);
    for (int32_t i = 0; i < count; ++i) texts.push_back(CellText(b.File, i));
  }
  return sizes[key] = TCanvas24(1, 1).LabelSize(cell.Width - 2, cell.Height - 2, texts, 12, ButtonLines);
}

// The building buttons fill the build menu's places (60 x 56): every name in one
// size on up to three lines, so that no name reads smaller than another.
constexpr const char* BuildingButtons = "BauObj.bmp";
constexpr int32_t BuildingButtonLines = 3;

int32_t BuildingButtonTextSize(const TCellSize& cell) {
  static const int32_t size = TCanvas24(1, 1).LabelSize(
      cell.Width - 2, cell.Height - 2, std::vector<std::string>(BuildingTypeNames.begin(), BuildingTypeNames.end()), 12,
      BuildingButtonLines);
  return size;
}

void WriteStrip(TSampleOutput& out, const TInterfaceBitmap& b) {
  const TCellSize cell = CellSize(b.File);
  const int32_t rows = std::max<int32_t>(b.Rows, 1), cols = std::max<int32_t>(b.Columns, 1);
  if (rows == 1 && cols == 1 && !BackgroundTitle(b.File).empty()) {
    TCanvas24 page = Panel(cell.Width, cell.Height, BackgroundTitle(b.File));
    // The two bars of the speed and the volume pages, each under its name.
    const std::string file = b.File;
    if (file == "OptSpdBt.bmp" || file == "OptVolBt.bmp") {
      const bool speed = file == "OptSpdBt.bmp";
      page.TextIn(0, 28, cell.Width, 16, speed ? "Spiel" : "Musik", 12, Parchment, true);
      page.TextIn(0, 88, cell.Width, 16, speed ? "Bildlauf" : "Effekte", 12, Parchment, true);
    }
    out.Save(std::string("GRAPH\\") + b.File, page);
    return;
  }
  TCanvas24 c(cell.Width * cols, cell.Height * rows);
  const auto& all = StripTexts();
  const auto texts = all.find(b.File);
  const bool bar = b.Columns == 5;  // option bars: one row per state, the level across
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t k = 0; k < cols; ++k) {
      const int32_t i = r * cols + k, x = k * cell.Width, y = r * cell.Height;
      // Two-state buttons alternate their cells; the detail buttons' and the save
      // slots' second row is the chosen one, lit as a chosen tab is; the save button
      // reads dim until a slot is chosen (cell 0), raised when ready, sunk when pressed.
      const std::string file = b.File;
      const bool rowChosen = file == "OptDetBt.bmp" || file == "SaveBank.bmp", chosen = rowChosen && r == 1;
      const bool pressed = rowChosen ? chosen : file == "SavokBtn.bmp" ? i == 2 : rows * cols <= 6 && i % 2 == 1;
      if (file == "SavokBtn.bmp" && i == 0) {
        c.FillRect(x, y, cell.Width, cell.Height, WoodDark);
        c.FrameRect(x + 1, y + 1, cell.Width - 2, cell.Height - 2, Rgb(150, 120, 80));
        c.TextIn(x + 1, y + 1, cell.Width - 2, cell.Height - 2, "Speichern", 12, Rgb(150, 120, 80), true);
        continue;
      }
      if (bar) {  // a rising step per level: dark when off, half lit, then full
        c.Button(x, y, cell.Width, cell.Height, r == 0 ? Rgb(60, 50, 40) : Rgb(110, 150, 70), r > 0);
        const int32_t step = (k + 1) * (cell.Height - 6) / 5;
        const bool half = rows == 3 && r == 1;
        if (r > 0)
          c.FillRect(x + 3, y + cell.Height - 3 - step, half ? (cell.Width - 6) / 2 : cell.Width - 6, step, Gold);
        continue;
      }
      if (std::string(b.File) == "OptDowBt.bmp") {  // the four options tabs, the chosen one lit
        static const char* const tabs[4] = {"Tempo", "Ton", "Grafik", "Datei"};
        c.FillRect(x, y, cell.Width, cell.Height, WoodDark);
        for (int32_t tab = 0; tab < 4; ++tab) {
          const int32_t left = x + (tab == 3 ? 152 : 4 + tab * 48);
          c.Button(left, y + 15, 46, 46, tab == r ? Rgb(200, 160, 70) : Wood, tab == r);
          c.TextIn(left, y + 15, 46, 46, tabs[tab], 11, Parchment, true);
        }
        continue;
      }
      if (std::string(b.File) == "HandWare.bmp") {
        // The goods' pictures are shown whole (80 x 60) and by their middle in the
        // smaller places (56 x 44, 64 x 24): a plate in the middle 56 x 24 holds the
        // name, so that every place shows all of it and cuts off no frame.
        const int32_t px = x + (cell.Width - 56) / 2, py = y + (cell.Height - 24) / 2;
        c.FillRect(x, y, cell.Width, cell.Height, WoodDark);
        if (i == 20) {  // no good: an empty place
          c.FrameRect(px, py, 56, 24, Rgb(150, 120, 80));
          c.TextIn(px + 1, py + 1, 54, 22, "leer", 10, Rgb(150, 120, 80));
          continue;
        }
        const bool own = i > 20;  // an offer of the player's own
        c.Button(px, py, 56, 24, own ? Lit : Wood, own);
        std::string name = std::to_string(i);
        if (texts != all.end() && size_t(i) < texts->second.size()) name = texts->second[size_t(i)];
        static const int32_t size = c.LabelSize(54, 22, StripTexts().at(b.File), 12, 2);
        c.Label(px + 1, py + 1, 54, 22, name, size, 2, own ? Gold : Parchment);
        continue;
      }
      c.Button(x, y, cell.Width, cell.Height, chosen ? Rgb(200, 160, 70) : Wood, pressed);
      const std::string text = CellText(b.File, i);
      if (std::string(b.File) == "BauGrpIm.Bmp") {  // the group bar: five bands, one lit per cell
        static const char* const bands[5] = {"Ind.", "Rel.", "Mil.", "Staat", "Han."};
        for (int32_t band = 0; band < 5; ++band) {
          c.Button(x + band * 40, y, 40, cell.Height, band == r ? Rgb(200, 160, 70) : Wood, band == r);
          c.TextIn(x + band * 40, y, 40, cell.Height, bands[band], 11, Parchment, true);
        }
        continue;
      }
      if (file == BuildingButtons) {
        c.Label(x + 1, y + 1, cell.Width - 2, cell.Height - 2, text, BuildingButtonTextSize(cell), BuildingButtonLines,
                Parchment);
        continue;
      }
      c.Label(x + 1, y + 1, cell.Width - 2, cell.Height - 2, text, ButtonTextSize(cell), ButtonLines,
              pressed && !chosen ? Gold : Parchment);
    }
  out.Save(std::string("GRAPH\\") + b.File, c);
}

void WriteInterface(TSampleOutput& out) {
  for (const TInterfaceBitmap& b : InterfaceBitmaps) WriteStrip(out, b);
  TCanvas24 load = Panel(800, 600, "", Rgb(60, 100, 150), Rgb(20, 40, 70));
  load.TextIn(0, 220, 800, 80, "Zavrana", 72, Gold, true);
  load.TextIn(0, 330, 800, 30, "Das Spiel wird geladen ...", 24, Parchment);
  out.Save("GRAPH\\LOAD600.bmp", load);
}

// ---- End pictures -----------------------------------------------------------------------------

constexpr uint32_t EmptyBar = Rgb(44, 32, 22);

// The five development totals, named alike under the statistics page's bars and the
// end summary's: the houses for the people, the economy (trade and the producers),
// the military, the churches, and the time played.
constexpr const char* DevelopmentNames[5] = {"Volk", "Wirt.", "Mil.", "Rel.", "Zeit"};

// The summary: room for the title lines, five development bars (drawn full; the
// sequence covers the top of each from ends.bmp), labels for the figures the game
// writes in white, and the buttons of a won or a lost game.
TCanvas24 EndSummary(bool won) {
  TCanvas24 c = Panel(800, 600, "");
  c.TextIn(0, 40, 800, 60, "Auswertung", 40, Gold, true);
  c.FillRect(60, 128, 680, 66, WoodDark);
  c.FrameRect(60, 128, 680, 66, Gold);
  c.Text(70, 240, "Entwicklung", 14, Gold, true);
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t x = 77 + 46 * k;
    c.FrameRect(x - 2, 301, 37, 182, Gold);
    c.FillRect(x, 303, 33, 178, EmptyBar);
    c.Gradient(x, 303, 33, 178, Rgb(120 + 25 * k, 200 - 20 * k, 90), Rgb(60 + 15 * k, 110 - 10 * k, 40));
    c.TextIn(x - 6, 486, 45, 14, DevelopmentNames[k], 10, Parchment, false);
  }
  c.Text(330, 262, "Name", 12, Gold, true);
  c.Text(520, 262, "Einwohner", 12, Gold, true);
  c.Text(330, 301, "Gebäude", 12, Gold, true);
  c.Text(520, 301, "Taler", 12, Gold, true);
  static const int32_t columns[5] = {405, 479, 556, 635, 709};
  for (int32_t good = 0; good < 20; ++good)
    c.Text(columns[good % 5], 352 + 30 * (good / 5), GoodsNames[size_t(good)], 9, Parchment);
  const auto button = [&](int32_t x, int32_t y, int32_t w, int32_t h, std::string_view text) {
    c.Button(x, y, w, h, Wood, false);
    c.TextIn(x, y, w, h, text, 18, Parchment, true);
  };
  if (won) {
    button(468, 492, 183, 58, "Weiter");
  } else {
    button(358, 494, 174, 54, "Noch einmal");
    button(578, 494, 175, 54, "Beenden");
  }
  return c;
}

// The first end pictures: the verdict above a box for the scenario's title lines,
// room below for the date and the player's figures the game writes in white, and at
// their foot that any click or key goes on.
TCanvas24 EndPage(std::string_view title, const std::string& line) {
  TCanvas24 c = Panel(800, 600, "");
  c.TextIn(0, 30, 800, 50, title, 40, Gold, true);
  c.TextIn(0, 84, 800, 30, line, 18, Parchment, true);
  c.FillRect(60, 128, 680, 66, WoodDark);
  c.FrameRect(60, 128, 680, 66, Gold);
  c.TextIn(0, 540, 800, 30, "Weiter mit einem Klick, der Leertaste, Eingabe oder Esc", 18, Parchment, true);
  return c;
}

void WriteEnd(TSampleOutput& out) {
  out.Save("GRAPH\\ende\\end0.bmp", EndPage("Gewonnen!", "Sie haben das Ziel erreicht."));
  out.Save("GRAPH\\ende\\end00.bmp", EndSummary(true));
  // By the reason of the loss, 1..8.
  static const char* const reasons[8] = {"zu hohe Schulden",
                                         "zu wenige Einwohner",
                                         "weder Prinz noch Haupthaus",
                                         "Ihr Ansehen ist zu gering",
                                         "Spieler 1 erreichte das Ziel zuerst",
                                         "Spieler 2 erreichte das Ziel zuerst",
                                         "Spieler 3 erreichte das Ziel zuerst",
                                         "Spieler 4 erreichte das Ziel zuerst"};
  for (int32_t n = 1; n <= 8; ++n)
    out.Save("GRAPH\\ende\\end1-" + std::to_string(n) + ".bmp",
             EndPage("Verloren", std::string("Grund: ") + reasons[n - 1]));
  out.Save("GRAPH\\ende\\end11.bmp", EndSummary(false));
  // The covers of the bars: strip k at (33 k, 0), in the colour of an empty bar.
  TCanvas24 covers(800, 600, EmptyBar);
  out.Save("GRAPH\\ende\\ends.bmp", covers);
  const auto banner = [&](const char* file, std::string_view text) {
    TCanvas24 c = Panel(800, 120, "", Rgb(60, 100, 150), Rgb(20, 40, 70));
    c.TextIn(0, 30, 800, 60, text, 40, Gold, true);
    out.Save(std::string("GRAPH\\ende\\") + file, c);
  };
  banner("end000.bmp", "Auf Wiedersehen");
  banner("end111-1.bmp", "Zurück zum Menü");
  banner("end111-2.bmp", "Noch einmal spielen");
}

// ---- Side-panel, view and gauge pictures ------------------------------------------------------

// Words the picture carries beside the figures the page writes: (x, y, width, text).
struct TCaption {
  int32_t X, Y, Width;
  const char* Text;
};

void Captions(TCanvas24& c, std::initializer_list<TCaption> captions, int32_t size = 11) {
  for (const TCaption& k : captions) c.TextIn(k.X, k.Y, k.Width, size + 4, k.Text, size, Gold, true);
}

// An arrow button pointing left or right.
void ArrowButton(TCanvas24& c, int32_t x, int32_t y, int32_t w, int32_t h, bool right) {
  c.Button(x, y, w, h, Wood, false);
  const int32_t cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) / 2 - 3;
  if (right)
    c.Triangle(cx + r, cy, cx - r + 2, cy - r, cx - r + 2, cy + r, Parchment);
  else
    c.Triangle(cx - r, cy, cx + r - 2, cy - r, cx + r - 2, cy + r, Parchment);
}

// The top bar's money page: the words left of the figures, month and year right of them.
TCanvas24 MoneyBar() {
  TCanvas24 c = Panel(600, 48, "");
  Captions(c, {{10, 4, 60, "Geld"}, {10, 24, 60, "Einwohner"}});
  return c;
}

// The statistics page: the figures' names, the five bars drawn full (each control covers
// its bar down to its value) with their names below.
TCanvas24 StatisticsPage() {
  TCanvas24 c = Panel(200, 318, "Statistik");
  Captions(c, {{6, 30, 110, "Eigene Sektoren"},
               {6, 50, 110, "Freie Sektoren"},
               {6, 70, 110, "Einnahmen"},
               {6, 90, 110, "Ausgaben"},
               {6, 110, 110, "Einwohner +/-"},
               {6, 130, 110, "Spieldauer"},
               {0, 154, 200, "Entwicklung"}});
  static const int32_t Lefts[5] = {22, 56, 90, 125, 159};
  for (int32_t k = 0; k < 5; ++k) {
    c.FillRect(Lefts[k] - 1, 173, 22, 91, Rgb(34, 26, 20));
    c.Gradient(Lefts[k], 174, 20, 89, Rgb(120 + 25 * k, 200 - 20 * k, 90), Rgb(60 + 15 * k, 110 - 10 * k, 40));
    c.TextIn(Lefts[k] - 7, 266, 34, 14, DevelopmentNames[k], 9, Parchment, true);
  }
  return c;
}

// The harbour's pages: the consignment's figures under their words, the page's offers,
// the way to the other page and on.
TCanvas24 HarbourPage(const char* title) {
  TCanvas24 c = Panel(200, 318, title);
  Captions(c, {{8, 62, 60, "Menge"}, {70, 62, 60, "Stückpreis"}, {132, 62, 60, "Gesamt"}});
  return c;
}

// The subsidies: the arrows either side of the good, the way back at the foot.
TCanvas24 SubsidyPage() {
  TCanvas24 c = Panel(200, 318, "Subventionen");
  ArrowButton(c, 13, 86, 31, 123, false);
  ArrowButton(c, 155, 86, 31, 123, true);
  Captions(c, {{50, 110, 100, "Ware"}});
  WordButton(c, 1, 296, 199, 18, "Zurück");
  return c;
}

// The contract terms: a line per term with its arrows, the offer, the way back.
TCanvas24 ContractPage() {
  TCanvas24 c = Panel(200, 318, "Handelsverträge");
  Captions(c, {{8, 62, 60, "Menge"}, {70, 62, 60, "Stückpreis"}, {132, 62, 60, "Gesamt"}});
  static const int32_t Tops[5] = {120, 144, 168, 191, 214};
  static const char* const Terms[5] = {"Partner", "Ware", "Preis", "Menge", "Dauer"};
  for (int32_t i = 0; i < 5; ++i) {
    ArrowButton(c, 1, Tops[i], 18, 16, false);
    ArrowButton(c, 181, Tops[i], 18, 16, true);
    c.TextIn(21, Tops[i], 48, 16, Terms[i], 11, Gold, true);
  }
  WordButton(c, 19, 242, 180, 34, "Vertrag anbieten");
  WordButton(c, 1, 296, 199, 18, "Zurück");
  return c;
}

void WriteView(TSampleOutput& out) {
  const auto save = [&](const std::string& name, const TCanvas24& c) { out.Save("GRAPH\\view\\" + name + ".bmp", c); };
  save("leiste1", MoneyBar());
  save("leiste2", Panel(600, 48, ""));
  TCanvas24 buy = Panel(200, 318, "Handel: Kaufen");
  Captions(buy, {{92, 24, 52, "Menge"}, {92, 40, 52, "Preis"}, {92, 56, 52, "Gesamt"}});
  save("Handel", buy);
  TCanvas24 sell = Panel(200, 318, "Handel: Verkaufen");
  Captions(sell, {{70, 22, 48, "Preis"}, {70, 38, 48, "Lager"}, {4, 276, 42, "Gesamt"}});
  save("verk1", sell);
  TCanvas24 one = Panel(200, 318, "Verkaufen");
  // The insets the balance and the offer gauges fill from their foot (at 28 and 126, 35).
  for (int32_t left : {28, 126}) {
    one.FillRect(left - 1, 34, 48, 49, Slot);
    one.FrameRect(left - 1, 34, 48, 49, Wood);
  }
  Captions(one, {{20, 84, 48, "Bilanz"}, {132, 84, 48, "Angebot"}, {10, 222, 60, "Menge"}, {70, 222, 60, "Preis"},
                 {130, 222, 60, "Gesamt"}});
  save("verk2", one);
  static const std::pair<const char*, const char*> pages[] = {
      {"gv-grund", ""},  // the page header writes the building's name over it
      {"baum", "Bauen"},
      {"mv", "Spielfigur"},
      {"sview", "Zavrana"},
      {"gib", "Menschen"},
      {"anderen", "Andere Spieler"},
  };
  for (const auto& [name, title] : pages) save(name, Panel(200, 318, title));
  save("heinkauf", HarbourPage("Hafen: Einkauf"));
  save("hverkauf", HarbourPage("Hafen: Verkauf"));
  save("stati", StatisticsPage());
  // The statistics bars' covers: the empty part of a bar.
  for (int32_t k = 1; k <= 5; ++k) save("s" + std::to_string(k), TCanvas24(20, 89, Rgb(34, 26, 20)));
  // The info pages: the columns' heads, the five views' tabs at their foot, the page's own one lit.
  static const char* const views[5] = {"Waren 1", "Waren 2", "Ziele", "Trend 1", "Trend 2"};
  static const int32_t tabs[5][4] = {
      {14, 283, 57, 15}, {14, 300, 57, 20}, {146, 279, 41, 39}, {80, 283, 60, 15}, {80, 300, 60, 20}};
  for (int32_t view = 0; view < 5; ++view) {
    TCanvas24 c = Panel(200, 318, view == 2 ? "Ziele" : "");
    if (view < 2) Captions(c, {{4, 8, 64, "Ware"}, {76, 8, 56, "Lager"}, {136, 8, 56, "Produktion"}});
    if (view > 2)
      Captions(c, {{4, 8, 64, "Ware"}, {72, 8, 30, "Sp. 1"}, {103, 8, 30, "Sp. 2"}, {134, 8, 30, "Sp. 3"},
                   {165, 8, 30, "Sp. 4"}},
               9);
    for (int32_t t = 0; t < 5; ++t) {
      c.Button(tabs[t][0], tabs[t][1], tabs[t][2], tabs[t][3], t == view ? Rgb(200, 160, 70) : Wood, t == view);
      c.TextIn(tabs[t][0], tabs[t][1], tabs[t][2], tabs[t][3], views[t], 10, Parchment, true);
    }
    save("info" + std::to_string(view + 1), c);
  }
  save("Subimage", SubsidyPage());
  save("hvimage", ContractPage());
  WriteControlPictures(out);
  static const char* const people[4] = {"m-b", "m-r", "m-g", "m-v"};
  for (int32_t p = 0; p < 4; ++p) {
    // One 50 x 62 picture per person type, the training buttons' size.
    TCanvas24 c(50, 62 * 23);
    for (int32_t i = 0; i < 23; ++i) {
      // The foot stays free for the count of a running training.
      c.Button(0, i * 62, 50, 62, OwnerColor(p), false);
      c.TextWrapped(2, i * 62 + 4, 46, 42, FigureTypeNames[size_t(i)], 11, Parchment, true);
    }
    save(people[p], c);
  }
  WriteViewPictures(out);
}

// ---- Network dialog ---------------------------------------------------------------------------

// The strips the form shares with the starter are the starter's (StarterScreens).
void WriteNetwork(TSampleOutput& out) {
  // Each page's background carries its title; the form lays its controls below it.
  static const char* const titles[6] = {"Netzwerkspiel",        "Spiel eröffnen oder beitreten",
                                        "Netzwerkspiele",       "Ein Spiel eröffnen",
                                        "Szenario und Spieler", "Das Spiel des Gastgebers"};
  for (int32_t n = 2; n <= 7; ++n) {
    TCanvas24 c = Panel(800, 600, "", Rgb(50, 80 + n * 10, 120), Rgb(20, 30, 50));
    const int32_t titleTop = n == 6 || n == 7 ? 24 : 40;  // the game pages' lists start higher
    c.TextIn(40, titleTop - (n == 6 ? 20 : 0), 720, 36, titles[n - 2], 28, Gold, true);
    out.Save("GRAPH\\Szenario\\back" + std::to_string(n) + ".BMP", c);
  }
  const auto cells = [&](const TNetFormPicture& p, auto draw) {
    TCanvas24 c(p.CellWidth * p.Columns, p.CellHeight * p.Rows);
    for (int32_t i = 0; i < p.Columns * p.Rows; ++i)
      draw(c, (i % p.Columns) * p.CellWidth, (i / p.Columns) * p.CellHeight, p.CellWidth, p.CellHeight, i);
    out.Save(std::string("GRAPH\\") + p.File, c);
  };
  for (const TNetFormPicture& p : NetworkFormPictures) {
    const std::string file = p.File;
    if (file == "SZENARIO\\NetHost.bmp" || file == "SZENARIO\\NetJoin.bmp") {
      const char* text = file == "SZENARIO\\NetHost.bmp" ? "Ein Spiel eröffnen" : "Einem Spiel beitreten";
      cells(p, [&](TCanvas24& c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t i) {
        c.Button(x, y, w, h, Wood, i == 1);
        c.TextIn(x + 2 + i, y + 2 + i, w - 4, h - 4, text, 18, i == 1 ? Gold : Parchment, true);
      });
    } else if (file.rfind("SZENARIO\\NetProv", 0) == 0 || file == "SZENARIO\\Netprov1.bmp") {
      // The network: three linked stations; without one, greyed.
      const bool none = file == "SZENARIO\\Netprov1.bmp";
      cells(p, [&](TCanvas24& c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t i) {
        c.Button(x, y, w, h, none ? Rgb(70, 70, 70) : Wood, i == 1);
        const uint32_t ink = none ? Rgb(130, 130, 130) : (i == 1 ? Gold : Parchment);
        c.Line(x + 10, y + 26, x + 20, y + 10, ink), c.Line(x + 20, y + 10, x + 30, y + 26, ink);
        c.Line(x + 10, y + 26, x + 30, y + 26, ink);
        for (const auto& [px, py] : {std::pair{10, 26}, std::pair{20, 10}, std::pair{30, 26}})
          c.Ellipse(x + px, y + py, 4, 4, ink);
      });
    } else if (file.rfind("SZENARIO\\NetSess", 0) == 0) {
      const std::string number = std::to_string(file[16] - '0' + 1);
      cells(p, [&](TCanvas24& c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t i) {
        c.Button(x, y, w, h, i == 1 ? WoodLit : Wood, false);
        c.TextIn(x + 2, y + 2, w - 4, h - 4, number, 20, i == 1 ? Gold : Parchment, true);
      });
    }
  }
}

}  // namespace

const std::vector<TSampleStrip>& SampleInterfaceStrips() {
  static const std::vector<TSampleStrip> strips = [] {
    std::vector<TSampleStrip> s;
    for (const TInterfaceBitmap& b : InterfaceBitmaps) {
      const TCellSize cell = CellSize(b.File);
      s.push_back({b.File, b.Rows, b.Columns, cell.Width, cell.Height});
    }
    return s;
  }();
  return strips;
}

bool WriteSamplePanelPictures(TSampleOutput& out) {
  WriteInterface(out);
  WriteView(out);
  return out.Ok();
}

bool WriteSampleScreens(TSampleOutput& out) {
  WriteInterface(out);
  WriteHelpPictures(out);
  WriteEnd(out);
  WriteView(out);
  WriteNetwork(out);
  return out.Ok();
}

}  // namespace tools
