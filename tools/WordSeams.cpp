#include "tools/WordSeams.h"

#include <array>
#include <string>

namespace tools {

namespace {

// The compounds among the names of buildings, figures, goods and settings that
// the sample pictures write, each part apart by '|'; a few long names may part at
// a syllable too, so that a narrow button holds them in a legible size.
constexpr std::array<std::string_view, 55> Compounds = {
    "Aus|bildungs|haus", "Bürger|haus",      "Erfinder|hütte",    "Erz|berg|werk",     "Fischer|hütte",
    "Gold|schürf|anlage", "Handels|zentrum", "Holz|fäller|hütte", "Kanonen|stellung", "Kohle|berg|werk",
    "Kranken|haus",     "Pelz|jäger|hütte", "Seiden|plantage",   "Sicher|heits|haus",  "Waffen|meisterei",
    "Wasser|reservoir", "Zinn|berg|werk",   "Stein|bruch",       "Wind|mühle",        "Korn|lager",
    "Haupt|haus",       "Bade|haus",        "Bauern|hof",        "Armee|hütte",       "Wach|turm",
    "Gast|haus",        "Ton|grube",        "Wein|gut",          "Erz|berg|arbeiter", "Zinn|berg|arbeiter",
    "Stein|berg|arbeiter", "Kohle|berg|arbeiter", "Gold|schürfer", "Seiden|bauer",   "Sicherheits|posten",
    "Ton|gräber",       "Wach|mann",        "Wein|bauer",        "Holz|fäller",       "Pelz|jäger",
    "Sani|taets|waren", "Schmie|de|waren", "Bue|cher", "Waf|fen", "Op|tio|nen", "Sta|tis|tik",   "Topf|waren",        "Kranken|pflege",    "Förder|geld",
    "Sonder|vorst.",    "Sonder|spiele",    "Alkohol|steuer",    "Öffnungs|zeit",     "Handels|verträge", "Kathe|drale",
};

}  // namespace

std::vector<size_t> WordSeams(std::string_view text) {
  std::vector<size_t> seams;
  for (std::string_view compound : Compounds) {
    std::string whole;
    std::vector<size_t> parts;
    for (char ch : compound) {
      if (ch == '|')
        parts.push_back(whole.size());
      else
        whole.push_back(ch);
    }
    // Every place the compound stands as a word of its own or as the start of one.
    for (size_t at = text.find(whole); at != std::string_view::npos; at = text.find(whole, at + 1)) {
      if (at > 0 && text[at - 1] != ' ' && text[at - 1] != '-') continue;
      for (size_t p : parts) seams.push_back(at + p);
    }
  }
  return seams;
}

}  // namespace tools
