// The sample pictures' text division: a name goes on the fewest lines that fit, at
// blanks, after its own hyphens or at a compound's seam, the lines as even as can be.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/SampleCanvas.h"

namespace {

TEST(SampleCanvas, ANameGoesOnTheFewestLinesThatFitDividedWhereAReaderDividesIt) {
  const tools::TCanvas24 measure(1, 1);
  const struct {
    const char* Text;
    int32_t Width, MaxLines;
    std::vector<std::string> Lines;
  } cases[] = {
      {"Markt", 58, 3, {"Markt"}},
      {"Pelzjägerhütte", 58, 3, {"Pelzjäger-", "hütte"}},
      {"Pelzjägerhütte", 40, 3, {"Pelz-", "jäger-", "hütte"}},
      {"Pelzjägerhütte", 200, 3, {"Pelzjägerhütte"}},
      {"Waffenmeisterei", 58, 3, {"Waffen-", "meisterei"}},
      {"Ausbildungshaus", 58, 3, {"Aus-", "bildungs-", "haus"}},
      {"Ausbildungshaus", 58, 2, {}},  // neither "Aus-" nor "Ausbildungs-" leaves a line that fits
      {"Noch einmal", 40, 2, {"Noch", "einmal"}},
      {"Spiel-Ende", 40, 2, {"Spiel-", "Ende"}},
      {"Schmiede", 20, 3, {}},  // no place to divide
  };
  for (const auto& c : cases)
    EXPECT_EQ(measure.DividedLines(c.Width, c.Text, 11, true, c.MaxLines), c.Lines) << c.Text << " in " << c.Width;
}

// A kind of button writes all its labels in one size: the largest in which the
// longest of them still fits, and no larger than asked.
TEST(SampleCanvas, ButtonsOfAKindCarryTheirLabelsInTheSizeTheLongestAllows) {
  const tools::TCanvas24 measure(1, 1);
  const struct {
    std::vector<std::string> Texts;
    int32_t Width, Height, Largest, MaxLines;
  } cases[] = {
      {{"Korn", "Gold", "Erz"}, 34, 28, 14, 3},
      {{"Korn", "Schmiedewaren", "Sanitaetswaren *"}, 34, 28, 14, 3},
      {{"Haupt", "Klost.", "Kath."}, 26, 38, 14, 2},
      {{"Optionen", "Info", "Statistik"}, 38, 60, 14, 2},
      {{"Markt"}, 200, 60, 12, 1},
  };
  for (const auto& c : cases) {
    const int32_t size = measure.LabelSize(c.Width, c.Height, c.Texts, c.Largest, c.MaxLines);
    EXPECT_LE(size, c.Largest);
    bool largerFitsAll = size < c.Largest;
    for (const std::string& t : c.Texts) {
      const int32_t lines = std::min(c.MaxLines, c.Height / measure.LineHeight(size, true));
      EXPECT_FALSE(measure.DividedLines(c.Width, t, size, true, lines).empty()) << t << " at " << size;
      const int32_t more = std::min(c.MaxLines, c.Height / measure.LineHeight(size + 1, true));
      if (measure.DividedLines(c.Width, t, size + 1, true, more).empty()) largerFitsAll = false;
    }
    EXPECT_FALSE(largerFitsAll) << c.Texts.front() << ": " << size + 1 << " fits every label too";
  }
}

}  // namespace
