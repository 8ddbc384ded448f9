// The players' lines on the small map: names and scores of any length side by
// side, neither over the other nor past the panel's edge.
#include <gtest/gtest.h>

#include "MapViewFixture.h"
#include "graphics/Drawing.h"
#include "graphics/MiniMapPicture.h"
#include "graphics/PlayerBoxLine.h"

namespace {

class PlayerBoxLineTest : public MapViewFixture {};

TEST_F(PlayerBoxLineTest, NameAndScoreNeverMeetAndStayOnThePanel) {
  const auto surface = Make(200, 60);
  const auto width = [&](std::string_view text, int32_t size) { return TextWidthOn(surface, text, size); };
  const struct {
    const char* Name;
    int32_t Score;
    const char* Shown;  // nullptr: cut short
  } cases[] = {
      {"Luise", 0, "Luise"},
      {"Thusnelda", 1250, "Thusnelda"},
      {"Wilhelmine Gräfin", 0, "Wilhelmine Gräfin"},
      {"MMMMMMMMMMMMMMMM", 0, nullptr},
      {"MMMMMMMMMMMMMMMM", 987654, nullptr},
      {"Ödön Übermuth", -2147483647 - 1, nullptr},
      {"", 2147483647, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPlayerBoxLine line = LayPlayerBoxLine(c.Name, c.Score, width);
    EXPECT_EQ(line.Score, std::to_string(c.Score));
    EXPECT_EQ(line.NameLeft, MiniMapLeft + 44);
    EXPECT_LT(line.NameLeft + width(line.Name, PlayerNameSize), line.ScoreLeft);
    EXPECT_LE(line.ScoreLeft + width(line.Score, PlayerScoreSize), MiniMapLeft + 1 + 180);
    EXPECT_LE(line.ScoreLeft, MiniMapLeft + 140);
    if (c.Shown != nullptr) {
      EXPECT_EQ(line.Name, c.Shown);
    } else {
      ASSERT_FALSE(line.Name.empty());
      EXPECT_EQ(line.Name.back(), '.');
      EXPECT_EQ(std::string(c.Name).rfind(line.Name.substr(0, line.Name.size() - 1), 0), 0u);
    }
  }
  // A short score keeps its place.
  EXPECT_EQ(LayPlayerBoxLine("Luise", 12, width).ScoreLeft, MiniMapLeft + 140);
}

}  // namespace
