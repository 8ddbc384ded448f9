// The help pictures: what each says comes from the game's own tables (what a
// building makes, stores, unlocks and trains, who founds it), every page's words
// fit the picture whole, and the data set's pictures carry those words.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "SampleSetFixture.h"
#include "components/FormLoader.h"
#include "shell/ControlPictures.h"
#include "shell/MainForm.h"
#include "simulation/BuildingBonus.h"
#include "simulation/Production.h"
#include "simulation/Unlocks.h"
#include "tools/HelpTexts.h"
#include "tools/SampleHelpPictures.h"
#include "tools/SampleOutput.h"
#include "world/FoundedBuildings.h"
#include "world/TextTables.h"
#include "world/WorldTypes.h"

namespace {

using namespace tools;

std::string AllText(const THelpPage& page) {
  std::string text = page.Title;
  for (const THelpSection& s : page.Sections) {
    if (!s.Heading.empty()) text += " " + s.Heading;
    for (const std::string& p : s.Paragraphs) text += " " + p;
  }
  return text;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The words the data set's picture holds, in the order they were written, joined by blanks.
std::map<std::string, std::string> PictureTexts(const std::string& folder) {
  std::map<std::string, std::string> texts;
  std::ifstream list(folder + "/" + PictureWordsFile, std::ios::binary);
  for (std::string line; std::getline(list, line);) {
    std::vector<std::string> f;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) f.push_back(field);
    if (f.size() < 8) continue;
    std::string& t = texts[f[0]];
    t += (t.empty() ? "" : " ") + f[7];
  }
  return texts;
}

std::string BuildingPicture(int32_t type) {
  char name[40];
  std::snprintf(name, sizeof name, "GRAPH\\HELP\\HLPBAU%02d.bmp", int(type));
  return name;
}

// What the tables say a building's help must name: its good, its founder, what it
// unlocks, whom it trains.
std::vector<std::string> NamesOwedBy(int32_t type) {
  std::vector<std::string> owed;
  if (const int32_t good = ProducedGood(type); good != NoGood) owed.push_back(HelpGoodName(good));
  if (const TStorageBonus b = StorageBonusOf(type); b.Good != NoGood)
    owed.push_back(std::to_string(b.Amount) + " " + HelpGoodName(b.Good));
  for (int32_t k = 0; k <= LastPersonType; ++k)
    if (FoundedBuildingType(k) == type) owed.emplace_back(FigureTypeNames[size_t(k)]);
  for (const TMilestoneRule& rule : MilestoneRules()) {
    const bool asks = (rule.When.Test == TMilestoneTest::Count || rule.When.Test == TMilestoneTest::NoMarkt) &&
                      rule.When.Type == type;
    if (!asks) continue;
    for (const TUnlockedItem& item : rule.Unlocks)
      owed.emplace_back(item.Training ? FigureTypeNames[size_t(item.Type)] : BuildingTypeNames[size_t(item.Type)]);
  }
  return owed;
}

class HelpPictureWords : public SampleSet {};

// The data set's pictures, as the game shows them: each building's help names
// what the tables say of it, none is a bare number.
TEST_F(HelpPictureWords, EachBuildingsPictureNamesWhatItMakesStoresUnlocksAndTrains) {
  const auto texts = PictureTexts(Folder());
  for (int32_t type = 0; type < BuildingTypeCount; ++type) {
    const auto found = texts.find(BuildingPicture(type));
    ASSERT_NE(found, texts.end()) << BuildingPicture(type);
    const std::string& text = found->second;
    EXPECT_FALSE(Has(text, "Gebäude Nummer")) << text;
    for (const std::string& name : NamesOwedBy(type)) EXPECT_TRUE(Has(text, name)) << type << " " << name << ": " << text;
  }
  for (const auto& [file, text] : texts) {
    if (!Has(file, "\\HELP\\")) continue;
    EXPECT_FALSE(Has(text, "Gebäude Nummer")) << file;
  }
}

// What players could not find out: what unlocks the Holzfäller, the Erzbergarbeiter
// and the Tongräber, and why Holz stops at 500.
TEST_F(HelpPictureWords, SayWhatUnlocksThePersonsAndWhereStocksStop) {
  const auto texts = PictureTexts(Folder());
  const struct {
    int32_t Type;
    const char* Says;
  } cases[] = {
      {btAusbildungshaus, "Holzfäller: 550 Taler, Dauer 5; frei ab: Bauernhof."},
      {btAusbildungshaus, "Erzbergarbeiter: 750 Taler, Dauer 6; frei ab: Holzfällerhütte."},
      {btAusbildungshaus, "Tongräber: 900 Taler, Dauer 4; frei ab: Schmiede."},
      {btBauernhof, "Ausbilden: Holzfäller."},
      {btHolzfaellerhuette, "ausbilden: Erzbergarbeiter"},
      {btSchmiede, "ausbilden: Tongräber"},
      {btHolzfaellerhuette, "Lager: 500 Holz je Holzfällerhütte. Ein Vorrat an Holz über 500 wird am 7. und 24."},
      {btToepferei, "Ein Vorrat an Topfwaren über 500 wird"},
      {btKornlager, "Lager: 2500 Korn je Kornlager."},
      {btStall, "Vergrößert kein Lager: ein Vorrat an Vieh über 500 wird auf 500 gekürzt."},
      {btErzbergwerk, "Ein „!“ über dem Haus: es erzeugt zur Zeit nichts. Ein Klick auf das Haus sagt in der "
                      "Statuszeile, warum (Förderung aus, kein Vorkommen in Reichweite)."},
      {btSchmiede, "(Förderung aus, zu wenig Erz auf Lager)"},
  };
  for (const auto& c : cases) {
    // A paragraph may run over several lines: the words joined by blanks read it whole.
    EXPECT_TRUE(Has(texts.at(BuildingPicture(c.Type)), c.Says)) << c.Type << ": " << c.Says;
  }
  const std::string& keys = texts.at("GRAPH\\HELP\\KEYHELP.bmp");
  EXPECT_TRUE(Has(keys, "„Gebäude gründen“ zweimal klicken")) << keys;
  EXPECT_TRUE(Has(keys, "dort, wo die Figur steht")) << keys;
  EXPECT_TRUE(Has(keys, "Holzfäller\u00a0→\u00a0Holzfällerhütte")) << keys;
}

// Clicks that cost: the help says what a click on the tax, a church row or a market
// offer does and costs, and when an offer's money comes.
TEST_F(HelpPictureWords, TheTaxChurchAndMarketHelpSayWhatAClickDoesAndCosts) {
  const auto texts = PictureTexts(Folder());
  const struct {
    const char* Picture;
    const char* Says;
  } cases[] = {
      {"GRAPH\\HELP\\HLPBAU04.bmp", "Danach bleibt die Steuer etwa 159 Sekunden fest"},
      {"GRAPH\\HELP\\HLPBAU15.bmp", "Lehre 75/125/200, Hilfe 50/100/150, Mission 50/100/200, Pflege 60/80/100 Taler"},
      {"GRAPH\\HELP\\HLPBAU15.bmp", "alles auf Stufe 3 kostet je Kirche 1300 Taler im Monat"},
      {"GRAPH\\HELP\\HLPHANDL.bmp", "Ein Klick kauft das ganze Angebot für „Gesamt“"},
      {"GRAPH\\HELP\\HLPHANDL.bmp", "Bei 250 Korn bietet „Menge: 1/6“ also 41 Korn an."},
      {"GRAPH\\HELP\\HLPHANDL.bmp", "Geld kommt erst, wenn ein anderer Spieler das ganze Angebot kauft"},
      {"GRAPH\\HELP\\HLPHANDL.bmp", "niedrig 2/7, günstig die Hälfte, mittel der Marktpreis"},
      {"GRAPH\\HELP\\HLPHANDL.bmp", "(0, solange keine markiert ist)"},
  };
  for (const auto& c : cases) EXPECT_TRUE(Has(texts.at(c.Picture), c.Says)) << c.Picture << ": " << c.Says;
}

// The end summary and the statistics page show the same five totals: both name
// their bars alike, and the help says what the names stand for.
TEST_F(HelpPictureWords, TheEndSummaryNamesItsBarsAsTheStatisticsPageDoes) {
  const auto texts = PictureTexts(Folder());
  const std::string bars = "Volk Wirt. Mil. Rel. Zeit";
  for (const char* picture : {"GRAPH\\view\\stati.bmp", "GRAPH\\ende\\end00.bmp", "GRAPH\\ende\\end11.bmp"})
    EXPECT_TRUE(Has(texts.at(picture), bars)) << picture << ": " << texts.at(picture);
  const std::string& help = texts.at("GRAPH\\HELP\\KEYHELP.bmp");
  for (const char* says : {"Volk (Haupthaus", "Wirt. (Markt", "Mil. (Wachen", "Rel. (Kirchen", "Zeit (wächst"})
    EXPECT_TRUE(Has(help, says)) << says << ": " << help;
}

// Every help page drawn: the words stay inside the picture's frame, none lies over
// another, and every word of the page is there, divided only at its blanks.
TEST(HelpPicturePages, FitTheirPictureWholeWithNoWordOverAnother) {
  constexpr int32_t Frame = 9;
  for (const THelpPicture& p : HelpPictures()) {
    const TCanvas24 c = DrawHelpPage(p.Page);
    ASSERT_EQ(c.Width(), 600);
    ASSERT_EQ(c.Height(), 552);
    const auto& words = c.Words();
    std::string drawn;
    for (size_t i = 0; i < words.size(); ++i) {
      const TPictureWord& a = words[i];
      EXPECT_TRUE(a.Left >= Frame && a.Top >= Frame && a.Right <= c.Width() - Frame && a.Bottom <= c.Height() - Frame)
          << p.Name << ": \"" << a.Text << "\" at " << a.Left << "," << a.Top << "-" << a.Right << "," << a.Bottom;
      for (size_t j = i + 1; j < words.size(); ++j) {
        const TPictureWord& b = words[j];
        const bool apart = a.Right <= b.Left || b.Right <= a.Left || a.Bottom <= b.Top || b.Bottom <= a.Top;
        EXPECT_TRUE(apart) << p.Name << ": \"" << a.Text << "\" and \"" << b.Text << "\" overlap";
      }
      drawn += (drawn.empty() ? "" : " ") + a.Text;
    }
    EXPECT_EQ(drawn, AllText(p.Page)) << p.Name;
    // Legible: the print is no smaller than 11 pixels, so a line's ink is at least 8 high.
    for (const TPictureWord& w : words) EXPECT_GE(w.Bottom - w.Top, 8) << p.Name << ": \"" << w.Text << "\"";
  }
}

// The buttons a building page shows are the ones its help explains.
TEST(HelpPicturePages, ExplainEveryButtonOfTheirBuildingsPage) {
  const TFormDescription form = MainFormDescription();
  const auto onPage = [&form](const std::string& control, int32_t type) {
    return std::any_of(form.begin(), form.end(), [&](const TComponentDesc& c) {
      return c.name == control && c.parent == "AAGebaeudeNoteBook:" + std::to_string(type);
    });
  };
  for (int32_t type = 0; type < BuildingTypeCount; ++type) {
    const std::vector<std::string> explained = ExplainedPageControls(type);
    for (const std::string& control : explained) EXPECT_TRUE(onPage(control, type)) << type << ": " << control;
    for (const TControlPicture& picture : ControlPictures()) {
      const bool button = picture.Cells == 2 || picture.Cells == 4;
      if (!button || !onPage(picture.Control, type)) continue;
      EXPECT_NE(std::find(explained.begin(), explained.end(), picture.Control), explained.end())
          << type << ": " << picture.Control << " is not explained";
    }
  }
}

}  // namespace
