#include "tools/StarterScreens.h"

#include <map>
#include <string>

#include "starter/StarterPictures.h"
#include "tools/SampleCanvas.h"

namespace tools {
namespace {

constexpr uint32_t Night = Rgb(18, 28, 48), Dusk = Rgb(70, 60, 90), Gold = Rgb(230, 190, 90),
                   Parchment = Rgb(230, 220, 190), Hill = Rgb(40, 70, 45), HillFar = Rgb(60, 85, 80),
                   Roof = Rgb(130, 60, 40), Wall = Rgb(170, 150, 120), Wood = Rgb(96, 64, 40),
                   StarterWoodLit = Rgb(170, 110, 50), Slate = Rgb(44, 52, 70), StarterInk = Rgb(16, 16, 24),
                   ListShade = Rgb(56, 66, 98);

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

// A framed field on which a page draws its lists and buttons, of one shade so that
// nothing of the landscape (the moon) shows behind the texts.
void Field(TCanvas24& c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t shade = Rgb(10, 10, 16)) {
  c.FillRect(x, y, w, h, Visible(shade));
  c.FrameRect(x, y, w, h, Gold, 2);
}

TCanvas24 Menu() {
  TCanvas24 c = Landscape();
  c.TextIn(0, 60, 800, 90, "Zavrana", 80, Gold, true);
  c.TextIn(0, 150, 800, 30, "Eine Siedlung im Land der Hügel", 20, Parchment);
  Field(c, 260, 192, 280, 320);
  return c;
}

// Behind the credits: the landscape darkened, the title small at the top left.
TCanvas24 CreditsBackground() {
  TCanvas24 c = Landscape();
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) c.SetPixel(x, y, Visible(Mix(c.Pixel(x, y), StarterInk, 2, 3)));
  c.TextIn(20, 20, 180, 60, "Zavrana", 40, Gold, true);
  return c;
}

TCanvas24 SinglePage() {
  TCanvas24 c = Landscape();
  // The scenario list shows a locked scenario in black, an open one silver, the
  // chosen one yellow: on a dark shade the open names stand out bright and the
  // locked ones read dim, as closed.
  Field(c, 30, 30, 412, 340, ListShade);
  Field(c, 440, 30, 350, 170);
  Field(c, 440, 202, 350, 228);
  Field(c, 440, 432, 350, 44);
  return c;
}

TCanvas24 LoadPage() {
  TCanvas24 c = Landscape();
  Field(c, 30, 54, 740, 430);
  c.TextIn(0, 10, 800, 36, "Gespeicherte Spiele", 28, Gold, true);
  return c;
}

// The credits strip: 640 wide, rolled upwards over the start menu. The screen
// shows its left 577 columns, so the text keeps to them.
TCanvas24 Credits() {
  static const char* const lines[] = {"Zavrana",
                                      "",
                                      "Spielidee und Regeln",
                                      "Das Zavrana-Team",
                                      "",
                                      "Programmierung",
                                      "Das Zavrana-Team",
                                      "",
                                      "Grafik",
                                      "Das Zavrana-Team",
                                      "",
                                      "Musik und Klang",
                                      "Das Zavrana-Team",
                                      "",
                                      "Karten und Szenarien",
                                      "Das Zavrana-Team",
                                      "",
                                      "Dank an alle Spieler",
                                      "",
                                      "Viel Glück beim Aufbau!"};
  const int32_t n = int32_t(sizeof lines / sizeof lines[0]);
  TCanvas24 c(640, 600 + n * 60 + 600, StarterInk);
  for (int32_t i = 0; i < n; ++i) {
    const bool title = i == 0,
               heading = i + 1 < n && lines[i + 1][0] != 0 && std::string(lines[i + 1]) == "Das Zavrana-Team";
    c.TextIn(0, 600 + i * 60, 577, 50, lines[i], title ? 44 : 24, title || heading ? Gold : Parchment, title);
  }
  return c;
}

// ---- Button strips -------------------------------------------------------------------

void Face(TCanvas24& c, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& text, bool lit, bool pressed,
          int32_t textHeight = 14) {
  c.Button(x, y, w, h, lit ? StarterWoodLit : Wood, pressed);
  const int32_t shift = pressed ? 1 : 0;
  c.TextIn(x + 2 + shift, y + 2 + shift, w - 4, h - 4, text, textHeight, lit ? Rgb(255, 240, 160) : Parchment, true);
}

// An arrow up or down in a square button.
void Arrow(TCanvas24& c, int32_t x, int32_t y, int32_t w, int32_t h, bool up, bool pressed) {
  c.Button(x, y, w, h, Slate, pressed);
  const int32_t cx = x + w / 2 + (pressed ? 1 : 0), cy = y + h / 2 + (pressed ? 1 : 0), r = std::min(w, h) / 3;
  if (up)
    c.Triangle(cx - r, cy + r / 2, cx + r, cy + r / 2, cx, cy - r, pressed ? Gold : Parchment);
  else
    c.Triangle(cx - r, cy - r / 2, cx + r, cy - r / 2, cx, cy + r, pressed ? Gold : Parchment);
}

// A flag on a pole: furled grey or flying in the player's colour.
void Flag(TCanvas24& c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t player, bool flying) {
  c.FillRect(x, y, w, h, StarterInk);
  c.FillRect(x + 5, y + 3, 2, h - 6, Wall);
  if (flying)
    c.FillRect(x + 7, y + 4, w - 11, h / 2 - 2, OwnerColor(player));
  else
    c.FillRect(x + 7, y + 4, 4, h / 2, Rgb(90, 90, 90));
  c.Text(x + 16, y + h - 14, std::to_string(player + 1), 10, Parchment, true);
}

TCanvas24 Strip(const starter::TStarterPicture& p) {
  const std::string file = p.File;
  const int32_t w = p.CellWidth, h = p.CellHeight;
  TCanvas24 c(w * p.Columns, h * p.Rows);
  static const std::map<std::string, std::string> menu = {{"menu600b1.bmp", "Netzwerkspiel"},
                                                          {"menu600b2.bmp", "Einzelspiel"},
                                                          {"menu600b3.bmp", "Spiel laden"},
                                                          {"menu600b4.bmp", "Spiel beenden"}};
  if (const auto it = menu.find(file); it != menu.end()) {
    Face(c, 0, 0, w, h, it->second, true, false, 22);  // cell 0 lit
    Face(c, w, 0, w, h, it->second, false, false, 22);
    return c;
  }
  if (file == "menu600t.bmp") {
    c.FillRect(0, 0, w, h, StarterInk);
    c.FrameRect(0, 0, w, h, Gold);
    c.TextIn(2, 2, w - 4, h - 4, "Mitwirkende", 16, Gold);
    return c;
  }
  if (file == "SZENARIO\\szupdobt.bmp" || file == "SZENARIO\\Txupdobt.bmp") {
    for (int32_t i = 0; i < 4; ++i) Arrow(c, (i % 2) * w, (i / 2) * h, w, h, i < 2, i % 2 == 1);
    return c;
  }
  if (file == "SZENARIO\\SzBeZibt.bmp") {  // description dark, lit; goal dark, lit
    for (int32_t i = 0; i < 4; ++i)
      Face(c, (i % 2) * w, (i / 2) * h, w, h, i < 2 ? "Beschreibung" : "Ziel", i % 2 == 1, false);
    return c;
  }
  if (file == "SZENARIO\\szgefrbt.bmp") {  // finished dark, free dark; finished lit, free lit
    for (int32_t i = 0; i < 4; ++i)
      Face(c, (i % 2) * w, (i / 2) * h, w, h, i % 2 == 0 ? "Kampagne" : "Freie Szenarien", i >= 2, false);
    return c;
  }
  if (file.rfind("SZENARIO\\Players", 0) == 0) {
    const std::string n = file.substr(16, 1);
    const char* states[4] = {"offen", "Mensch", "Computer", "offen"};
    for (int32_t i = 0; i < 4; ++i) Face(c, i * w, 0, w, h, n + "  " + states[i], i == 1, i == 3, 13);
    return c;
  }
  if (file == "SZENARIO\\NetPlayer.bmp") {  // the number of players; the row below lit
    for (int32_t i = 0; i < 6; ++i)
      Face(c, (i % 3) * w, (i / 3) * h, w, h, std::to_string(i % 3 + 2) + " Spieler", i >= 3, false, 15);
    return c;
  }
  if (file == "SZENARIO\\PlayFlag.BMP") {
    for (int32_t i = 0; i < 8; ++i) Flag(c, (i % 2) * w, (i / 2) * h, w, h, i / 2, i % 2 == 1);
    return c;
  }
  static const std::map<std::string, std::string> twoState = {
      {"SZENARIO\\PLAYSTAR.BMP", "Starten"}, {"SZENARIO\\PLAYBACK.BMP", "Zurück"}, {"SZENARIO\\OkBtn.BMP", "OK"},
      {"SZENARIO\\BackBt2.BMP", "Zurück"},   {"SZENARIO\\PlayLev1.BMP", "Leicht"}, {"SZENARIO\\PlayLev2.BMP", "Mittel"},
      {"SZENARIO\\PlayLev3.BMP", "Schwer"}};
  if (const auto it = twoState.find(file); it != twoState.end()) {
    const bool level = file.find("PlayLev") != std::string::npos;
    // A level: dark, lit. A button: at rest, pressed.
    Face(c, 0, 0, w, h, it->second, false, false, 18);
    Face(c, 0, h, w, h, it->second, level, !level, 18);
    return c;
  }
  if (file == "SZENARIO\\LoadBtn0.bmp" || file == "SZENARIO\\LoadBtn1.bmp") {  // slot k: dark, lit
    const int32_t first = file == "SZENARIO\\LoadBtn0.bmp" ? 1 : 9;
    for (int32_t k = 0; k < 8; ++k)
      for (int32_t lit = 0; lit < 2; ++lit)
        Face(c, lit * w, k * h, w, h, std::to_string(first + k), lit == 1, false, 18);
    return c;
  }
  // Any strip without its own drawing shows its cell numbers.
  for (int32_t i = 0; i < p.Columns * p.Rows; ++i)
    Face(c, (i % p.Columns) * w, (i / p.Columns) * h, w, h, std::to_string(i), false, false);
  return c;
}

}  // namespace

bool WriteStarterScreens(TSampleOutput& out) {
  for (const starter::TStarterPicture& p : starter::StarterPictures) {
    const std::string file = p.File;
    const std::string path = "GRAPH\\" + file;
    if (file == "MENU600.BMP")
      out.Save(path, Menu());
    else if (file == "MENU600b.BMP")
      out.Save(path, CreditsBackground());
    else if (file == "SZENARIO\\Back9.bmp")
      out.Save(path, SinglePage());
    else if (file == "SZENARIO\\Back8.bmp")
      out.Save(path, LoadPage());
    else if (file == "MENU600S.bmp")
      out.Save(path, Credits());
    else if (p.Clip[0] != 0)
      out.Save(path, Strip(p));
    // LOAD600.bmp is the game's loading picture, written with the game's screens.
  }
  return out.Ok();
}

}  // namespace tools
