#pragma once
// One player's line on the small map: the name on the left, the score on the right.
// A long name or a large score must not run into the other or off the panel: the
// score keeps to the panel's right edge and the name is cut short before it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct TPlayerBoxLine {
  std::string Name, Score;
  int32_t NameLeft = 0, ScoreLeft = 0;
};

constexpr int32_t PlayerNameSize = 8, PlayerScoreSize = 10;

// width(text, size): the text's width in pixels at that font size.
TPlayerBoxLine LayPlayerBoxLine(std::string name, int32_t score,
                                const std::function<int32_t(std::string_view, int32_t)>& width);
