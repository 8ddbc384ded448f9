/*
 * Lays out help pages as pictures, choosing the print size by trial, and saves one bitmap for each
 * entry of the picture list. DrawHelpPage runs DrawSections first as a measurement, with smaller
 * print each time the text is too long, and then once more to draw. The page texts come from the
 * help text functions.
 */
#include "tools/SampleHelpPictures.h"

#include <cstdio>

#include "tools/SamplePalette.h"
#include "world/WorldTypes.h"

namespace tools {

namespace {

constexpr uint32_t HelpInk = Rgb(40, 28, 20);
constexpr uint32_t HeadingInk = Rgb(120, 36, 16);
constexpr uint32_t PaperTop = Parchment;
constexpr uint32_t PaperBottom = Rgb(216, 198, 160);
constexpr int32_t HelpMargin = 22;
constexpr int32_t HelpTitleSize = 26;
constexpr int32_t HelpTitleBottom = 50;
constexpr int32_t LargestPrint = 17;
constexpr int32_t SmallestPrint = 11;

// Print 17 gives lines of 17 + 4 + 2 = 23 pixels, print 11 lines of 15.
int32_t HelpLineHeight(int32_t size) { return size + size / 4 + 2; }

// Draws the sections below the title in print `size`; returns where they end.
// With `draw` false only measures.
int32_t DrawSections(TCanvas24& c, const THelpPage& page, int32_t size, bool draw) {
  const int32_t width = c.Width() - 2 * HelpMargin;
  int32_t y = HelpTitleBottom;
  for (const THelpSection& section : page.Sections) {
    y += size / 2;
    if (!section.Heading.empty()) {
      if (draw) c.Text(HelpMargin, y, section.Heading, size + 1, HeadingInk, true);
      y += HelpLineHeight(size + 1);
    }
    for (const std::string& paragraph : section.Paragraphs) {
      for (const std::string& line : c.WrapLines(paragraph, width, size)) {
        if (draw) c.Text(HelpMargin, y, line, size, HelpInk);
        y += HelpLineHeight(size);
      }
      y += size / 4;
    }
  }
  return y;
}

// The empty heading makes DrawSections leave out the heading line and its height.
THelpPage PlainHelp(std::string title, std::vector<std::string> lines) { return {std::move(title), {{"", std::move(lines)}}}; }

}  // namespace

TCanvas24 DrawHelpPage(const THelpPage& page) {
  TCanvas24 c(HelpPictureWidth, HelpPictureHeight);
  c.Gradient(0, 0, c.Width(), c.Height(), PaperTop, PaperBottom);
  c.FrameRect(0, 0, c.Width(), c.Height(), Gold, 9);
  c.TextIn(HelpMargin, 12, c.Width() - 2 * HelpMargin, 34, page.Title, HelpTitleSize, HelpInk, true);
  int32_t size = LargestPrint;
  while (size > SmallestPrint && DrawSections(c, page, size, false) > c.Height() - HelpMargin) --size;
  DrawSections(c, page, size, true);
  return c;
}

std::vector<THelpPicture> HelpPictures() {
  std::vector<THelpPicture> pictures = {
      {"HLPPAUSE", PlainHelp("Pause", {"Das Spiel ist angehalten.", "P setzt es fort."})},
      {"HLPNET", PlainHelp("Netzwerk", {"Die Verbindung zu einem Mitspieler ist unterbrochen."})},
      {"KEYHELP", KeyHelp()},
      {"HLPBAUO1", BuildMenuHelp()},
      {"HLPBAUO2", PlacingHelp()},
      {"HLPHANDL", MarketHelp()},
  };
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    char name[16];
    // Two digits with a leading zero: type 1 gives HLPBAU01, a different name from HLPBAUO1 above,
    // which has the letter O.
    std::snprintf(name, sizeof name, "HLPBAU%02d", int(t));
    pictures.push_back({name, BuildingHelp(t)});
  }
  return pictures;
}

void WriteHelpPictures(TSampleOutput& out) {
  for (const THelpPicture& p : HelpPictures()) out.Save("GRAPH\\HELP\\" + p.Name + ".bmp", DrawHelpPage(p.Page));
}

}  // namespace tools
