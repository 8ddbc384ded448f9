// The sample scenario texts as the starter shows them: every title, goal and
// description line, read back from the file image, fits its row at the row's own
// font, so that no line is set smaller than its neighbours.
#include "tools/SampleScenarioTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Text1252.h"
#include "starter/SinglePlayerPage.h"
#include "starter/StarterForm.h"

namespace {

// The font height the row sets the line at, and what the line measures at the row's own font.
struct TFit {
  int32_t Height = 0, Width = 0;
};

TFit FitOf(starter::TStarterLabel& row, TCanvas& canvas, const std::string& line) {
  row.Text = line;
  TFit fit;
  fit.Height = row.FittedFontHeight(canvas);
  canvas.Font.Height = -row.FontHeight;
  fit.Width = canvas.TextWidth(platform::ToCp1252(line));
  return fit;
}

TEST(SampleScenarioTextsTest, EveryLineFitsItsStarterRowAtTheRowsFont) {
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(tools::EncodeScenarioTextFile(tools::SampleScenarioTexts(), &file, &error)) << error;
  starter::TStarterForm form;
  starter::TStarterLabel& listRow = *form.ScenarioRows.back();
  starter::TStarterLabel& textRow = *form.TextRows.front();
  TBitmap probe;
  probe.SetSize(8, 8, 32);
  // Each line once, with the first record that holds it (blocks share most lines).
  std::map<std::string, std::string> tooLong;
  const auto check = [&](starter::TStarterLabel& row, const std::string& line, const std::string& where) {
    const TFit fit = FitOf(row, *probe.Canvas(), line);
    if (fit.Height != row.FontHeight)
      tooLong.emplace(line, where + ": " + std::to_string(fit.Width) + " px, set at " + std::to_string(fit.Height));
  };
  for (int32_t scenario = 1; scenario <= sztext::ScenarioCount; ++scenario)
    for (int32_t seat = 0; seat < sztext::SeatCount; ++seat) {
      const TScenarioText t = DecodeScenarioText(file, scenario, seat);
      const std::string where = "scenario " + std::to_string(scenario) + " seat " + std::to_string(seat + 1);
      // The list numbers the campaign's scenarios 1..20 and the free ones 1..20 again.
      const int32_t listed = scenario > 20 ? scenario - 20 : scenario;
      check(listRow, starter::ListRowText({listed, t.Title}), where + " title");
      check(textRow, t.GoalLine1, where + " goal");
      check(textRow, t.GoalLine2, where + " goal");
      for (const std::string& line : t.Description) check(textRow, line, where + " description");
    }
  std::string report;
  for (const auto& [line, where] : tooLong) report += "\n  \"" + line + "\" (" + where + ")";
  EXPECT_TRUE(tooLong.empty()) << tooLong.size() << " lines too long for the row at " << textRow.FontHeight
                               << " px (" << textRow.Width() << " px less the margins):" << report;
}

// A user's own text file may hold longer lines: the row sets them smaller, down to a floor.
TEST(SampleScenarioTextsTest, ALineTooLongForTheRowIsSetSmallerDownToAFloor) {
  starter::TStarterForm form;
  starter::TStarterLabel& row = *form.TextRows.front();
  TBitmap probe;
  probe.SetSize(8, 8, 32);
  const std::string longer = "Lehmgruben und Holzfäller liefern, was gebraucht wird.";
  const int32_t smaller = FitOf(row, *probe.Canvas(), longer).Height;
  EXPECT_LT(smaller, row.FontHeight);
  EXPECT_GT(smaller, 10);
  probe.Canvas()->Font.Height = -smaller;
  EXPECT_LE(probe.Canvas()->TextWidth(platform::ToCp1252(longer)), row.Width() - 2 * 6);  // the margins
  EXPECT_EQ(FitOf(row, *probe.Canvas(), std::string(200, 'W')).Height, 10);
}

}  // namespace
