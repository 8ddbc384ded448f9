#include "graphics/PlayerBoxLine.h"

#include <algorithm>

#include "graphics/MiniMapPicture.h"
#include "platform/Text1252.h"

namespace {
constexpr int32_t NameLeft = MiniMapLeft + 44;
constexpr int32_t ScoreLeft = MiniMapLeft + 140;
constexpr int32_t PanelRight = MiniMapLeft + 1 + 180 - 3;  // inside the picture's frame
constexpr int32_t Gap = 6;
}  // namespace

TPlayerBoxLine LayPlayerBoxLine(std::string name, int32_t score,
                                const std::function<int32_t(std::string_view, int32_t)>& width) {
  TPlayerBoxLine line;
  line.Score = std::to_string(score);
  line.ScoreLeft = std::min(ScoreLeft, PanelRight - width(line.Score, PlayerScoreSize));
  line.NameLeft = NameLeft;
  const int32_t room = line.ScoreLeft - Gap - NameLeft;
  if (width(name, PlayerNameSize) > room) {
    // Cut with a mark, so that a shortened name is not taken for another player's.
    while (!name.empty() && width(name + ".", PlayerNameSize) > room) platform::DropLastCharacter(name);
    name += ".";
  }
  line.Name = name;
  return line;
}
