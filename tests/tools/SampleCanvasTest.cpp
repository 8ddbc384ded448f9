// The sample pictures' text division: a name goes on the fewest lines that fit, at
// blanks, after its own hyphens or at a compound's seam, the lines as even as can be.
#include <gtest/gtest.h>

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

}  // namespace
