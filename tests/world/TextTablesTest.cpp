/*
 * Guards the fixed German name tables, their sizes, order and spelling, and the filling of the
 * type records from them. Enum constants index several of the tables, so a missing or inserted
 * entry shows up as a wrong size, end or name.
 */
#include "world/TextTables.h"

#include <gtest/gtest.h>

#include "platform/Text1252.h"
#include "world/TypeTables.h"

TEST(TextTables, SizesAndEnds) {
  struct TRow {
    const char* table;
    size_t size;
    std::string_view first, last;
  };
  // Matched with expected by position, so a new table needs a row at the same place in both
  // arrays.
  const TRow rows[] = {
      {"GoodsNames", GoodsNames.size(), GoodsNames.front(), GoodsNames.back()},
      {"MonthNames", MonthNames.size(), MonthNames.front(), MonthNames.back()},
      {"SeasonNames", SeasonNames.size(), SeasonNames.front(), SeasonNames.back()},
      {"BuildingTypeNames", BuildingTypeNames.size(), BuildingTypeNames.front(), BuildingTypeNames.back()},
      {"FigureTypeNames", FigureTypeNames.size(), FigureTypeNames.front(), FigureTypeNames.back()},
      {"EffectVolumeNames", EffectVolumeNames.size(), EffectVolumeNames.front(), EffectVolumeNames.back()},
      {"SpeechVolumeNames", SpeechVolumeNames.size(), SpeechVolumeNames.front(), SpeechVolumeNames.back()},
      {"FirstNames", FirstNames.size(), FirstNames.front(), FirstNames.back()},
  };
  const TRow expected[] = {
      {"GoodsNames", 21, "Korn", ""},
      {"MonthNames", 12, "Januar", "Dezember"},
      {"SeasonNames", 4, "Winter", "Herbst"},
      {"BuildingTypeNames", 40, "Ausbildungshaus", "Arena"},
      {"FigureTypeNames", 29, "Bauer", "Frosch"},
      {"EffectVolumeNames", 11, "Effekt: aus", "Effekt: 100%"},
      {"SpeechVolumeNames", 11, "Sprache: aus", "Sprache: 100%"},
      {"FirstNames", 537, "Abraham", "Zora"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].table);
    EXPECT_EQ(rows[i].size, expected[i].size);
    EXPECT_EQ(rows[i].first, expected[i].first);
    EXPECT_EQ(rows[i].last, expected[i].last);
  }
  EXPECT_EQ(MonthNames[2], "März");
  EXPECT_EQ(BuildingTypeNames[btBuergerhaus], "Bürgerhaus");
  EXPECT_EQ(FigureTypeNames[ftBaer], "Bär");
  // This entry is spelled with ae although other tables use umlauts, and the test holds it to
  // that.
  EXPECT_EQ(GoodsNames[gSanitaetswaren], "Sanitaetswaren");
  EXPECT_EQ(GameSpeedNames[5], "ultra schnell");
  EXPECT_EQ(DetailLevelNames[1], "mittlere Grafikdetails");
}

TEST(TextTables, MonthSeasonNamesEndInABlankFromMarchOn) {
  EXPECT_EQ(MonthSeasonNames[0], "Winter");
  EXPECT_EQ(MonthSeasonNames[1], "Frühling");
  EXPECT_EQ(MonthSeasonNames[7], "Spätsommer ");
  EXPECT_EQ(MonthSeasonNames[11], "Winter ");
  // Month 0 is January, so March is 2. Code that compares or joins these strings has to reckon
  // with the blank.
  for (size_t m = 2; m < 12; ++m) EXPECT_EQ(MonthSeasonNames[m].back(), ' ') << m;
}

TEST(TextTables, FirstNamesAreSortedUniqueAndFitThePlayerRecord) {
  // Builds the sort key. In CP1252 an umlaut is one byte above z, so without the mapping to a, o
  // and u a name with an umlaut would sort after the plain letters.
  auto fold = [](std::string_view utf8) {
    std::string s = platform::ToCp1252(utf8);
    for (char& c : s) {
      // Where char is signed, 0xE4 would be negative and match no case without the cast.
      switch (static_cast<unsigned char>(c)) {
        case 0xE4:
          c = 'a';
          break;
        case 0xF6:
          c = 'o';
          break;
        case 0xFC:
          c = 'u';
          break;
        default:
          break;
      }
    }
    return s;
  };
  for (size_t i = 0; i < FirstNames.size(); ++i) {
    // Measured in CP1252, where an umlaut takes one byte; UTF-8 would count two.
    EXPECT_LE(platform::ToCp1252(FirstNames[i]).size(), 16u) << FirstNames[i];
    if (i > 0) {
      // Strictly less also rules out duplicates, including two names that differ by a folded
      // umlaut alone.
      EXPECT_LT(fold(FirstNames[i - 1]), fold(FirstNames[i])) << FirstNames[i];
    }
  }
}

TEST(TextTables, InitTypeNamesFillsTheTypeRecords) {
  InitTypeNames();
  EXPECT_STREQ(BuildingTypes[btHafen].Name, "Hafen");
  EXPECT_STREQ(BuildingTypes[btGoldschuerfanlage].Name, "Goldschürfanlage");
  EXPECT_STREQ(FigureTypes[ftFrosch].Name, "Frosch");
  EXPECT_STREQ(FigureTypes[ftSicherheitsposten].Name, "Sicherheitsposten");
}
